#pragma once
// Bringing public draw archives into a game's draw file. Every row is dated through our own
// draw calendar (the file has no dates, only positions), checked against the game's rules of
// its era, and written only where the history stays gap-free: an existing file is extended
// after its last draw, never shortened and never changed where a draw already stands.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "draws/game.h"
#include "import/draw_archive.h"

namespace zw {

struct ImportOptions {
    bool checkOnly = false;  // report only, write nothing
    // Accept a row dated up to two days off a calendar draw that has no row of its own in the
    // same file (the holiday shifts of the old years); each such row is reported as a note.
    bool allowShifted = false;
    std::optional<long> untilDay;  // rows after this day (dayNumber) are left out
    std::optional<long> today;     // rows after this day are refused: no draw has been yet
    // A calendar draw that no archive has, followed by a known draw, is stored as an unknown
    // draw (a record of zeros) instead of ending the import before it; each one is reported.
    bool unknownGaps = false;
    // A damaged value of a row (a number out of range or twice, an extra value that cannot
    // be) is stored as unknown (0) instead of refusing the row; each row is reported.
    bool unknownValues = false;
    // Archives of different sources that disagree on a new draw: its numbers are refused and
    // it is stored as an unknown draw (a later import can fill it), reported as a note, and
    // the draws after it are still taken. Without it the disagreement is an error.
    bool disputedAsUnknown = false;
};

struct ImportMessage {
    enum class Level { Note, Error };
    Level level = Level::Error;
    std::string file;  // empty for messages about the whole import
    int line = 0;
    int entry = 0;  // the record of a JSON archive
    std::string text;
};

struct ImportResult {
    std::vector<ImportMessage> messages;
    int existingDraws = 0;  // draws in the file before the import
    int newDraws = 0;       // draws appended (or that would be, when only checking)
    int lastRowDraw = 0;    // highest draw number any accepted row maps to
    int firstGap = 0;       // first draw after the file's end without a row; 0 = none
    int unknownDraws = 0;   // unknown draws appended for calendar draws no archive has
    int filledDraws = 0;    // unknown draws of the file that the archives now fill
    int filledValues = 0;   // unknown values (a Superzahl stored as 0) of known draws filled
    int disputedDraws = 0;  // new draws stored as unknown because the sources disagree
    std::string fileImage;  // the draw file after the import (header and records)
    bool errors() const;
};

// Maps the rows of the archives to the game's draws, checks them and builds the new image of
// the draw file. `existing` is the current file's content (empty when there is none).
ImportResult importDraws(GameId game, const std::vector<Archive>& archives,
                         const std::string& existing, const ImportOptions& options);

}  // namespace zw
