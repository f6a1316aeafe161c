#pragma once
// Reading the public draw archives: CSV in its many dialects (comma or semicolon, ISO,
// DD.MM.YYYY or DD-MM-YYYY dates, header lines, quoted number lists, CR LF or LF) and the JSON
// of the form {"data":[{"date":..,"Lottozahl":[..],"Superzahl":..}]} or its long form of
// {"date","variable","value"} records. Only the shape is read here; whether a row fits a game
// is decided by the import.

#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/text.h"

namespace zw {

// What an extra value is, when the archive says so (a column header or a JSON key).
enum class ExtraKind { Unnamed, Superzahl, Zusatzzahl, Glueckszahl };

struct ArchiveExtra {
    ExtraKind kind = ExtraKind::Unnamed;
    int value = -1;  // -1: the field is there but empty
};

struct ArchiveRow {
    int line = 0;   // 1-based line of the row in its file
    int entry = 0;  // 1-based record of a JSON archive (whose lines say little); 0 for CSV
    int day = 0, month = 0, year = 0;
    std::vector<int> mains;  // in the archive's order
    std::vector<ArchiveExtra> extras;
    std::string fault;  // non-empty: the row cannot be read (the German reason)
};

struct Archive {
    std::string name;  // the file name as given, for the report
    std::vector<ArchiveRow> rows;
};

// Parses the text of one archive. mainCount tells how many numbers of a plain CSV row are
// main numbers (the rest are extras). Lines that cannot be read become rows with a fault,
// except header lines before the first row.
Archive parseArchive(const std::string& name, const std::string& text, int mainCount);

// The bytes of an archive file as UTF-8 text: UTF-16 (with or without byte-order mark) is
// converted, CR-only line ends become LF. A file that is no text (zero bytes) fails with what
// it is instead ("keine Textdatei (…)").
Result<std::string> decodeArchiveText(const std::string& bytes);

// The one way in for an archive's bytes, from a file or an address: decoded as above, then
// parsed. Bytes that are no text fail as decodeArchiveText does.
Result<Archive> readArchive(const std::string& name, const std::string& bytes, int mainCount);

// An archive file, read as readArchive reads its bytes. A UTF-8 CSV file is read piece by piece
// and only as far as its rows are read: a file beyond the row cap is never held whole. Fails
// with one sentence when the file cannot be read, is larger than maxBytes, or is no text
// ("Die Datei NAME ist keine Textdatei (…); sie wird nicht gelesen.").
Result<Archive> readArchiveFile(const std::string& name, const std::string& path, int mainCount,
                                std::size_t maxBytes);

// A date "YYYY-MM-DD", "DD.MM.YYYY" or "DD-MM-YYYY" that exists in the Gregorian calendar.
bool parseArchiveDate(const std::string& text, int& day, int& month, int& year);

}  // namespace zw
