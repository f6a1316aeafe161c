#pragma once
// The draw history of the current game, held as the raw records of its draw file.
//
// File layout ("<baseName>.DAT", little-endian): byte 0 printShiftX, byte 1 printShiftY
// (126 + 5 x millimetres, 0 read as 126), bytes 2-3 the ticket word (bits 0-7 the federal
// state index, bit 15 set when the ticket does not enter the printer centred), then the draw
// records, oldest first, recordSize bytes each. An incomplete last record is ignored.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/result.h"

namespace zw {

class DrawTable {
public:
    static constexpr int kBufferBytes = 8000 * 7 + 1;

    std::array<std::uint8_t, kBufferBytes> records{};
    int recordSize = 7;
    int drawCount = 0;
    int rangeFirst = 0, rangeLast = 0, rangeCount = 1;
    int printShiftX = 126, printShiftY = 126;
    int ticketStateIndex = 0;
    bool ticketOption = true;
    bool drawFileLoaded = false;
    // False when the file on disk was not loaded (too large, unreadable): saving would
    // destroy it, so every save is refused.
    bool writable = true;
    std::string fileName;
    // Why the last load could not create a missing file; "" otherwise.
    std::string createProblem;

    int capacity() const { return (kBufferBytes - 1) / recordSize; }
    // Byte i of draw n (1-based); 0 outside the stored draws.
    std::uint8_t drawValue(int n, int i) const;
    const std::uint8_t* draw(int n) const { return &records[std::size_t(recordSize) * (n - 1)]; }
    // Whether stored draw n took place with numbers nobody knows (see isUnknown below).
    bool isUnknown(int n) const;
    // The last known draw at or before draw n (0 when there is none): what a window shows as
    // "Letzte Ziehung" when the newest stored draws are unknown.
    int lastKnownDraw(int n) const;
    void resetRange();
};

// A draw that took place but whose numbers are not known is stored as a record of zeros: its
// date keeps its place in the calendar and no later draw moves. Lists show it as "unbekannt";
// counts, comparison and winnings skip it. Only an import turns it into a known draw.
bool isUnknown(const std::uint8_t* record, int recordSize);

enum class DrawLoadResult {
    Loaded,
    Created,     // the file was missing and has been created empty
    Missing,     // missing and could not be created: the table is empty
    Unreadable,  // exists but cannot be read: the table is empty, saves are refused
    TooLarge,    // more draws than the capacity: not read, the table is empty, saves refused
};

// Reads the whole file into the table (the header as described above).
DrawLoadResult loadDrawFile(DrawTable& table, const std::string& path, int recordSize);
// The file image of the table: header and the first recordSize x drawCount bytes.
std::string encodeDrawFile(const DrawTable& table);
// Writes the table atomically to table.fileName; a failure when refused (a table that could not
// be read is never saved) or when the write failed.
Status saveDrawFile(const DrawTable& table);
// Writes count bytes of values at draw n (1 <= n <= drawCount + 1), extends the range when
// appending, then saves. A failure (and no change) for an n outside that span or when the save
// fails.
Status storeDraw(DrawTable& table, int n, const std::uint8_t* values, int count);
// Removes the last draw, then saves.
Status deleteLastDraw(DrawTable& table);

// Start-up check: for each name, a missing draw file whose backup name + ".bot" exists gets
// the backup back. An existing draw file is never replaced.
void restoreBackups(const std::vector<std::string>& drawFileNames);

}  // namespace zw
