#include "import/draw_archive.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "draws/calendar.h"
#include "import/json_value.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zw {

namespace {

bool space(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && space(s[a])) ++a;
    while (b > a && space(s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Text from the file, quoted for a message.
std::string shownValue(std::string_view s) {
    return "\"" + printableText(std::string(s), 40) + "\"";
}

bool allDigits(std::string_view s) {
    return !s.empty() && s.size() <= 4 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "-3": a negative number, which no lottery draws; reported as the number it is.
bool negativeNumber(std::string_view s) {
    return s.size() >= 2 && s[0] == '-' && allDigits(s.substr(1));
}

// The value of a field that allDigits or negativeNumber accepted.
int smallNumber(std::string_view s) {
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// An archive holds a few thousand draws; beyond these limits a file is no draw list, and
// reading on would only fill the memory with faults.
constexpr std::size_t kMaxRows = 200000;
constexpr std::size_t kMaxFaults = 1000;

// A field that is meant as a date: digits with '-' or '.' in between.
bool looksLikeDate(std::string_view s) {
    if (s.size() < 8 || s.size() > 10) return false;
    bool sep = false;
    for (char c : s) {
        if (c == '-' || c == '.')
            sep = true;
        else if (c < '0' || c > '9')
            return false;
    }
    return sep;
}

ExtraKind kindOfName(std::string_view name) {
    const std::string n = toLowerAscii(name);
    if (n.find("super") != std::string::npos) return ExtraKind::Superzahl;
    if (n.find("zusatz") != std::string::npos || n.find("complementary") != std::string::npos)
        return ExtraKind::Zusatzzahl;
    if (n.find("lucky") != std::string::npos || n.find("glück") != std::string::npos ||
        n.find("glueck") != std::string::npos)
        return ExtraKind::Glueckszahl;
    return ExtraKind::Unnamed;
}

// Columns of other games and bets that share the archive (Joker, Replay, Spiel 77, Super 6,
// the text of the rules): never numbers of the draw.
bool ignoredColumn(std::string_view name) {
    const std::string n = toLowerAscii(name);
    for (const char* word : {"joker", "replay", "rule", "spiel", "super6", "super 6", "jackpot"})
        if (n.find(word) != std::string::npos) return true;
    return n == "id" || n == "nr";
}

// "[7, 8, 12]" -> the numbers; false when anything else is in the brackets.
bool parseList(std::string_view field, std::vector<int>& out) {
    if (field.size() < 2 || field.front() != '[' || field.back() != ']') return false;
    const std::string_view inner = field.substr(1, field.size() - 2);
    auto separator = [](char c) { return c == ' ' || c == ',' || c == ';'; };
    std::size_t i = 0;
    while (i < inner.size()) {
        while (i < inner.size() && separator(inner[i])) ++i;
        if (i >= inner.size()) break;
        std::size_t j = i;
        while (j < inner.size() && !separator(inner[j])) ++j;
        const std::string_view tok = inner.substr(i, j - i);
        if (!allDigits(tok)) return false;
        out.push_back(smallNumber(tok));
        i = j;
    }
    return true;
}

// --- CSV

// The long form spreads a draw over one line per value: "type,number,date" with the types
// "normal" (a main number), "lucky", "replay" and the like.
struct LongForm {
    int type = -1, value = -1, date = -1;
};

LongForm longFormColumns(const std::vector<std::string>& header) {
    LongForm l;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string h = toLowerAscii(header[i]);
        if (h == "type" || h == "variable" || h == "typ") l.type = int(i);
        if (h == "number" || h == "value" || h == "zahl" || h == "wert") l.value = int(i);
        if (h == "date" || h == "datum") l.date = int(i);
    }
    if (l.type < 0 || l.value < 0) l.date = -1;
    return l;
}

// What a header column means, worked out once per header.
struct Column {
    bool ignored = false;
    ExtraKind kind = ExtraKind::Unnamed;
};

// Reads a CSV archive line by line: each line is split once into views of its fields, the
// columns are known from the header, and only what a row keeps is copied. Lines are the pieces
// between '\n' (the last one after the last '\n', empty when the text ends with one).
class CsvReader {
public:
    CsvReader(const std::string& name, int mainCount) : mainCount_(mainCount) { a_.name = name; }

    // False once the reader stops: the row cap or too many faults; the rest is not wanted.
    bool line(std::string_view text) {
        for (; counted_ < a_.rows.size(); ++counted_)
            if (!a_.rows[counted_].fault.empty()) ++faults_;
        if (a_.rows.size() >= kMaxRows || faults_ >= kMaxFaults) {
            ArchiveRow stop;
            stop.line = lineNo_ + 1;
            stop.fault = faults_ >= kMaxFaults
                             ? "zu viele unlesbare Zeilen; der Rest der Datei wird nicht gelesen"
                             : "mehr als " + std::to_string(kMaxRows) +
                                   " Zeilen: keine Ziehungsliste; der Rest der Datei wird "
                                   "nicht gelesen";
            a_.rows.push_back(std::move(stop));
            return false;
        }
        ++lineNo_;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (!trim(text).empty()) row(text);
        return true;
    }

    Archive finish() { return std::move(a_); }

private:
    // The fields between unquoted separators, quotes taken out, blanks trimmed. A field with
    // quotes is copied without them into the line's buffer, which holds the whole line and so
    // never moves while the views are in use.
    void split(std::string_view text, char sep) {
        fields_.clear();
        buffer_.clear();
        buffer_.reserve(text.size());
        bool quoted = false, copied = false;
        std::size_t start = 0, copyStart = 0;
        auto finish = [&](std::size_t end) {
            fields_.push_back(trim(copied ? std::string_view(buffer_).substr(copyStart)
                                          : text.substr(start, end - start)));
        };
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                if (!copied) {
                    copyStart = buffer_.size();
                    buffer_.append(text.substr(start, i - start));
                    copied = true;
                }
                quoted = !quoted;
            } else if (c == sep && !quoted) {
                finish(i);
                start = i + 1;
                copied = false;
            } else if (copied) {
                buffer_ += c;
            }
        }
        finish(text.size());
    }

    static bool hasUnquoted(std::string_view text, char sep) {
        bool quoted = false;
        for (char c : text) {
            if (c == '"')
                quoted = !quoted;
            else if (c == sep && !quoted)
                return true;
        }
        return false;
    }

    void fault(ArchiveRow& r, std::string why) {
        r.fault = std::move(why);
        a_.rows.push_back(std::move(r));
    }

    void row(std::string_view text) {
        // Per line: a title line before the header has no separator to tell.
        split(text, hasUnquoted(text, ';') ? ';' : ',');
        const auto& f = fields_;
        ArchiveRow r;
        r.line = lineNo_;
        // The date is the first field shaped like one; a running number may stand before it.
        std::size_t at = 0;
        while (at < f.size() && !looksLikeDate(f[at])) ++at;
        if (at == f.size()) {
            if (!seenRow_) {
                // A header line (the last one before the rows counts).
                header_.assign(f.begin(), f.end());
                longForm_ = longFormColumns(header_);
                columns_.clear();
                for (const std::string& h : header_)
                    columns_.push_back({ignoredColumn(h), kindOfName(h)});
            } else {
                fault(r, "kein Datum in der Zeile: " + shownValue(f[0]));
            }
            return;
        }
        seenRow_ = true;
        if (!parseArchiveDate(std::string(f[at]), r.day, r.month, r.year))
            return fault(r, "ungültiges Datum " + shownValue(f[at]));
        if (!header_.empty() && f.size() < header_.size())
            return fault(r, "Zeile unvollständig: " + std::to_string(f.size()) + " von " +
                                std::to_string(header_.size()) + " Feldern");
        if (longForm_.date >= 0) return addLongFormValue(r, at);
        for (std::size_t i = at + 1; i < f.size() && r.fault.empty(); ++i) {
            const Column column = i < columns_.size() ? columns_[i] : Column{};
            if (column.ignored) continue;
            const std::string_view v = f[i];
            list_.clear();
            const bool inMains = int(r.mains.size()) < mainCount_;
            if (parseList(v, list_)) {
                if (r.mains.empty())
                    r.mains = list_;
                else
                    for (int x : list_) r.extras.push_back({column.kind, x});
            } else if (allDigits(v) || (negativeNumber(v) && v != "-1")) {
                if (inMains && column.kind == ExtraKind::Unnamed)
                    r.mains.push_back(smallNumber(v));
                else
                    r.extras.push_back({column.kind, smallNumber(v)});
            } else if (v.empty() || v == "-1") {
                if (inMains)
                    r.fault = "Zahl " + std::to_string(r.mains.size() + 1) + " fehlt";
                else
                    r.extras.push_back({column.kind, -1});
            } else if (inMains) {
                r.fault = "keine Zahl: " + shownValue(v);
            }
            // Text after the numbers (the name of a game formula, a comment) is not ours.
        }
        a_.rows.push_back(std::move(r));
    }

    void addLongFormValue(const ArchiveRow& lineRow, std::size_t dateAt) {
        const auto& f = fields_;
        auto [it, fresh] = rowOfDate_.try_emplace(std::string(f[dateAt]), a_.rows.size());
        if (fresh) a_.rows.push_back(lineRow);
        ArchiveRow& r = a_.rows[it->second];
        const std::string type = toLowerAscii(f[std::size_t(longForm_.type)]);
        const std::string_view v = f[std::size_t(longForm_.value)];
        if (ignoredColumn(type)) return;
        if (!allDigits(v) && !negativeNumber(v)) {
            if (r.fault.empty())
                r.fault =
                    "keine Zahl in Zeile " + std::to_string(lineRow.line) + ": " + shownValue(v);
            return;
        }
        const ExtraKind kind = kindOfName(type);
        if (kind != ExtraKind::Unnamed)
            r.extras.push_back({kind, smallNumber(v)});
        else if (type == "normal" || type == "main" ||
                 type.find("lottozahl") != std::string::npos || type == "zahl")
            r.mains.push_back(smallNumber(v));
        else
            r.extras.push_back({ExtraKind::Unnamed, smallNumber(v)});
    }

    Archive a_;
    int mainCount_;
    int lineNo_ = 0;
    std::size_t faults_ = 0, counted_ = 0;
    bool seenRow_ = false;
    std::vector<std::string> header_;
    std::vector<Column> columns_;
    LongForm longForm_;
    std::map<std::string, std::size_t> rowOfDate_;
    std::vector<std::string_view> fields_;
    std::string buffer_;
    std::vector<int> list_;
};

// The pieces of a text between '\n', as the reader takes them.
Archive parseCsv(const std::string& name, std::string_view text, int mainCount) {
    CsvReader reader(name, mainCount);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (;;) {
        const std::size_t end = text.find('\n');
        if (!reader.line(text.substr(0, end)) || end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return reader.finish();
}

// --- JSON: the two archive layouts in the tree of the JSON reader.

// Checked before converting: a double outside int's range has no int value at all.
bool wholeNumber(const JsonValue& v, int& out) {
    if (v.type != JsonValue::Number || !std::isfinite(v.number) || std::fabs(v.number) > 1e6 ||
        v.number != std::trunc(v.number))
        return false;
    out = int(v.number);
    return true;
}

void collectObjects(const JsonValue& v, std::vector<const JsonValue*>& out) {
    if (v.type == JsonValue::Object && v.member("date")) {
        out.push_back(&v);
        return;
    }
    for (const auto& item : v.items) collectObjects(item, out);
    for (const JsonMember& m : v.members) collectObjects(m.value, out);
}

void addExtra(ArchiveRow& row, ExtraKind kind, const JsonValue& v) {
    int x = 0;
    if (v.type == JsonValue::Null || (wholeNumber(v, x) && x == -1))
        row.extras.push_back({kind, -1});
    else if (wholeNumber(v, x))
        row.extras.push_back({kind, x});
    else
        row.fault = "keine Zahl im Wert der Zusatzangabe";
}

Archive parseJson(const std::string& name, std::string_view text) {
    Archive a;
    a.name = name;
    JsonReader reader(text);
    const Result<JsonValue> root = reader.parse();
    if (!root) {
        ArchiveRow r;
        r.line = reader.line();
        r.fault = root.why();
        a.rows.push_back(r);
        return a;
    }
    std::vector<const JsonValue*> objects;
    collectObjects(*root, objects);
    // The long form spreads one draw over several records: gather them by date, in order.
    std::map<std::string, std::size_t> rowOfDate;
    for (const JsonValue* o : objects) {
        ArchiveRow row;
        row.line = o->line;
        row.entry = int(a.rows.size()) + 1;
        const JsonValue* date = o->member("date");
        if (date->type != JsonValue::String ||
            !parseArchiveDate(date->text, row.day, row.month, row.year)) {
            row.fault = "ungültiges Datum " + shownValue(date->text);
            a.rows.push_back(row);
            continue;
        }
        const JsonValue* variable = o->member("variable");
        const JsonValue* value = o->member("value");
        if (variable && value && variable->type == JsonValue::String) {
            auto [it, fresh] = rowOfDate.try_emplace(date->text, a.rows.size());
            if (fresh) {
                row.entry = int(a.rows.size()) + 1;
                a.rows.push_back(row);
            }
            ArchiveRow& r = a.rows[it->second];
            const ExtraKind kind = kindOfName(variable->text);
            int x = 0;
            if (kind != ExtraKind::Unnamed)
                addExtra(r, kind, *value);
            else if (wholeNumber(*value, x))
                r.mains.push_back(x);
            else
                r.fault = "keine Zahl im Wert von " + shownValue(variable->text);
            continue;
        }
        bool mainsSeen = false;
        for (const auto& [key, v] : o->members) {
            if (key == "date" || !row.fault.empty()) continue;
            if (v.type == JsonValue::Array) {
                for (const JsonValue& item : v.items) {
                    int x = 0;
                    if (!wholeNumber(item, x)) {
                        row.fault = "keine Zahl in " + shownValue(key);
                        break;
                    }
                    if (!mainsSeen)
                        row.mains.push_back(x);
                    else
                        row.extras.push_back({kindOfName(key), x});
                }
                mainsSeen = true;
            } else if (kindOfName(key) != ExtraKind::Unnamed) {
                addExtra(row, kindOfName(key), v);
            }
        }
        a.rows.push_back(row);
    }
    return a;
}

}  // namespace

// Accepts YYYY-MM-DD, DD.MM.YYYY and DD-MM-YYYY with leading zeros. On failure the output values
// may already be partly written, so callers must go by the result.
bool parseArchiveDate(const std::string& t, int& day, int& month, int& year) {
    auto num = [&](std::size_t at, std::size_t len, int& out) {
        if (at + len > t.size()) return false;
        out = 0;
        for (std::size_t i = at; i < at + len; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    // Also makes the fixed positions read below valid.
    if (t.size() != 10) return false;
    bool ok;
    if (t[4] == '-' && t[7] == '-')
        ok = num(0, 4, year) && num(5, 2, month) && num(8, 2, day);
    else if ((t[2] == '.' && t[5] == '.') || (t[2] == '-' && t[5] == '-'))
        ok = num(0, 2, day) && num(3, 2, month) && num(6, 4, year);
    else
        return false;
    if (!ok || month < 1 || month > 12 || day < 1 || year < 1900) return false;
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 29.02.2024 passes because the leap year raises the last day to 29; 29.02.2023 fails.
    const int last = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    return day <= last;
}

namespace {

// Line ends of the old Mac: CR alone, and no LF anywhere.
bool crOnly(std::string_view text) {
    return text.find('\n') == std::string_view::npos && text.find('\r') != std::string_view::npos;
}

constexpr const char* kNullBytes = "keine Textdatei (sie enthält Nullbytes)";

}  // namespace

Result<std::string> decodeArchiveText(const std::string& bytes) {
    std::size_t at = 0;
    const Utf16Order order = utf16Order(bytes, at);
    std::string text;
    if (order != Utf16Order::None) {
        if ((bytes.size() - at) % 2)
            return failure("UTF-16-Text mit ungerader Länge (abgeschnitten?)");
        text = utf16ToUtf8(std::string_view(bytes).substr(at), order);
        if (text.find('\0') != std::string::npos)
            return failure("keine Textdatei (Nullzeichen im UTF-16-Text)");
    } else {
        if (bytes.find('\0') != std::string::npos) return failure(kNullBytes);
        text = bytes;
    }
    if (crOnly(text)) std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

namespace {

// Where JSON starts: the first character after a byte-order mark and blanks, when it opens an
// object or array; npos for any other text.
std::size_t jsonStart(std::string_view text) {
    std::size_t i = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") i = 3;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i < text.size() && (text[i] == '{' || text[i] == '[') ? i : std::string_view::npos;
}

Archive parseText(const std::string& name, std::string_view text, int mainCount) {
    const std::size_t json = jsonStart(text);
    if (json == std::string_view::npos) return parseCsv(name, text, mainCount);
    return parseJson(name, text.substr(json));
}

}  // namespace

Archive parseArchive(const std::string& name, const std::string& text, int mainCount) {
    return parseText(name, text, mainCount);
}

Result<Archive> readArchive(const std::string& name, const std::string& bytes, int mainCount) {
    std::size_t at = 0;
    // Text that needs no converting is read where it lies.
    if (utf16Order(bytes, at) == Utf16Order::None && !crOnly(bytes)) {
        if (bytes.find('\0') != std::string::npos) return failure(kNullBytes);
        return parseText(name, bytes, mainCount);
    }
    const Result<std::string> text = decodeArchiveText(bytes);
    if (!text) return failure(text.why());
    return parseText(name, *text, mainCount);
}

namespace {

std::string notAnArchive(const std::string& name, const std::string& why) {
    return "Die Datei " + name + " ist " + why + "; sie wird nicht gelesen.";
}

}  // namespace

Result<Archive> readArchiveFile(const std::string& name, const std::string& path, int mainCount,
                                std::size_t maxBytes) {
    const std::int64_t size = fileSize(path);
    if (size > std::int64_t(maxBytes))
        return failure(tooLargeReason(path, std::uint64_t(size), maxBytes));
    // The first piece tells how to read: a UTF-8 CSV with line ends goes line by line, as far
    // as the reader wants it; anything else (UTF-16, JSON, CR alone) is read whole.
    enum class Mode { Unknown, Lines, Whole } mode = Mode::Unknown;
    std::string whole, carry;
    CsvReader reader(name, mainCount);
    bool first = true, stopped = false, nullBytes = false;
    auto lines = [&](std::string_view chunk) {
        if (first && chunk.substr(0, 3) == "\xEF\xBB\xBF") chunk.remove_prefix(3);
        first = false;
        for (;;) {
            const std::size_t end = chunk.find('\n');
            if (end == std::string_view::npos) {
                carry.append(chunk);
                return true;
            }
            bool more;
            if (carry.empty()) {
                more = reader.line(chunk.substr(0, end));
            } else {
                carry.append(chunk.substr(0, end));
                more = reader.line(carry);
                carry.clear();
            }
            if (!more) return false;
            chunk.remove_prefix(end + 1);
        }
    };
    const Status read = readFileChunks(path, maxBytes, [&](std::string_view chunk) {
        if (mode == Mode::Unknown) {
            std::size_t at = 0;
            const bool blank = std::all_of(chunk.begin(), chunk.end(), [](char c) {
                return std::isspace(static_cast<unsigned char>(c)) != 0;
            });
            mode = utf16Order(chunk, at) != Utf16Order::None ||
                           jsonStart(chunk) != std::string_view::npos || blank ||
                           chunk.find('\n') == std::string_view::npos
                       ? Mode::Whole
                       : Mode::Lines;
        }
        if (mode == Mode::Whole) {
            whole.append(chunk);
            return true;
        }
        if (chunk.find('\0') != std::string_view::npos) {
            nullBytes = true;
            return false;
        }
        if (!lines(chunk)) stopped = true;
        return !stopped;
    });
    if (!read) return failure(read.why());
    if (nullBytes) return failure(notAnArchive(name, kNullBytes));
    if (mode != Mode::Lines) {
        Result<Archive> archive = readArchive(name, whole, mainCount);
        if (!archive) return failure(notAnArchive(name, archive.why()));
        return archive;
    }
    // The last piece: what follows the last line end, empty when the file ends with one.
    if (!stopped) reader.line(carry);
    return reader.finish();
}

}  // namespace zw
