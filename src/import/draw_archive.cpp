#include "import/draw_archive.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "draws/calendar.h"
#include "platform/text.h"

namespace zw {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Text from the file, quoted for a message.
std::string shownValue(const std::string& s) {
    return "\"" + printableText(s, 40) + "\"";
}

bool allDigits(const std::string& s) {
    return !s.empty() && s.size() <= 4 &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "-3": a negative number, which no lottery draws; reported as the number it is.
bool negativeNumber(const std::string& s) {
    return s.size() >= 2 && s[0] == '-' && allDigits(s.substr(1));
}

// An archive holds a few thousand draws; beyond these limits a file is no draw list, and
// reading on would only fill the memory with faults.
constexpr std::size_t kMaxRows = 200000;
constexpr std::size_t kMaxFaults = 1000;
constexpr std::size_t kMaxJsonValues = 1000000;

// A field that is meant as a date: digits with '-' or '.' in between.
bool looksLikeDate(const std::string& s) {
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

ExtraKind kindOfName(const std::string& name) {
    const std::string n = lower(name);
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
bool ignoredColumn(const std::string& name) {
    const std::string n = lower(name);
    for (const char* word : {"joker", "replay", "rule", "spiel", "super6", "super 6", "jackpot"})
        if (n.find(word) != std::string::npos) return true;
    return n == "id" || n == "nr";
}

std::vector<std::string> splitFields(const std::string& line, char sep) {
    std::vector<std::string> out;
    std::string cur;
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == sep && !quoted) {
            out.push_back(trim(cur));
            cur.clear();
        } else
            cur += c;
    }
    out.push_back(trim(cur));
    return out;
}

// "[7, 8, 12]" -> the numbers; false when anything else is in the brackets.
bool parseList(const std::string& field, std::vector<int>& out) {
    if (field.size() < 2 || field.front() != '[' || field.back() != ']') return false;
    std::string inner = field.substr(1, field.size() - 2);
    for (char& c : inner)
        if (c == ',' || c == ';') c = ' ';
    std::size_t i = 0;
    while (i < inner.size()) {
        while (i < inner.size() && inner[i] == ' ') ++i;
        if (i >= inner.size()) break;
        std::size_t j = i;
        while (j < inner.size() && inner[j] != ' ') ++j;
        const std::string tok = inner.substr(i, j - i);
        if (!allDigits(tok)) return false;
        out.push_back(std::stoi(tok));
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
        const std::string h = lower(header[i]);
        if (h == "type" || h == "variable" || h == "typ") l.type = int(i);
        if (h == "number" || h == "value" || h == "zahl" || h == "wert") l.value = int(i);
        if (h == "date" || h == "datum") l.date = int(i);
    }
    if (l.type < 0 || l.value < 0) l.date = -1;
    return l;
}

void addLongFormValue(Archive& a, std::map<std::string, std::size_t>& rowOfDate,
                      const ArchiveRow& lineRow, const std::vector<std::string>& f,
                      const LongForm& l, std::size_t dateAt) {
    const std::string key = f[dateAt];
    auto [it, fresh] = rowOfDate.try_emplace(key, a.rows.size());
    if (fresh) a.rows.push_back(lineRow);
    ArchiveRow& r = a.rows[it->second];
    const std::string type = lower(f[std::size_t(l.type)]);
    const std::string& v = f[std::size_t(l.value)];
    if (ignoredColumn(type)) return;
    if (!allDigits(v) && !negativeNumber(v)) {
        if (r.fault.empty())
            r.fault = "keine Zahl in Zeile " + std::to_string(lineRow.line) + ": " + shownValue(v);
        return;
    }
    const ExtraKind kind = kindOfName(type);
    if (kind != ExtraKind::Unnamed)
        r.extras.push_back({kind, std::stoi(v)});
    else if (type == "normal" || type == "main" || type.find("lottozahl") != std::string::npos ||
             type == "zahl")
        r.mains.push_back(std::stoi(v));
    else
        r.extras.push_back({ExtraKind::Unnamed, std::stoi(v)});
}

Archive parseCsv(const std::string& name, const std::string& text, int mainCount) {
    Archive a;
    a.name = name;
    std::vector<std::string> header;
    LongForm longForm;
    std::map<std::string, std::size_t> rowOfDate;
    bool seenRow = false;
    std::size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;
    int lineNo = 0;
    std::size_t faults = 0, counted = 0;
    while (pos <= text.size()) {
        for (; counted < a.rows.size(); ++counted)
            if (!a.rows[counted].fault.empty()) ++faults;
        if (a.rows.size() >= kMaxRows || faults >= kMaxFaults) {
            ArchiveRow stop;
            stop.line = lineNo + 1;
            stop.fault = faults >= kMaxFaults
                             ? "zu viele unlesbare Zeilen; der Rest der Datei wird nicht gelesen"
                             : "mehr als " + std::to_string(kMaxRows) +
                                   " Zeilen: keine Ziehungsliste; der Rest der Datei wird "
                                   "nicht gelesen";
            a.rows.push_back(stop);
            break;
        }

        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trim(line).empty()) {
            if (end == text.size()) break;
            continue;
        }
        // Per line: a title line before the header has no separator to tell.
        const char sep = splitFields(line, ';').size() > 1 ? ';' : ',';
        std::vector<std::string> f = splitFields(line, sep);

        ArchiveRow row;
        row.line = lineNo;
        // The date is the first field shaped like one; a running number may stand before it.
        std::size_t at = 0;
        while (at < f.size() && !looksLikeDate(f[at])) ++at;
        if (at == f.size()) {
            if (!seenRow) {
                header = f;  // a header line (the last one before the rows counts)
                longForm = longFormColumns(header);
            } else {
                row.fault = "kein Datum in der Zeile: " + shownValue(f[0]);
                a.rows.push_back(row);
            }
            continue;
        }
        seenRow = true;
        if (!parseArchiveDate(f[at], row.day, row.month, row.year)) {
            row.fault = "ungültiges Datum " + shownValue(f[at]);
            a.rows.push_back(row);
            continue;
        }
        if (!header.empty() && f.size() < header.size()) {
            row.fault = "Zeile unvollständig: " + std::to_string(f.size()) + " von " +
                        std::to_string(header.size()) + " Feldern";
            a.rows.push_back(row);
            continue;
        }
        if (longForm.date >= 0) {
            addLongFormValue(a, rowOfDate, row, f, longForm, at);
            continue;
        }
        for (std::size_t i = at + 1; i < f.size() && row.fault.empty(); ++i) {
            const std::string colName = i < header.size() ? header[i] : std::string();
            if (ignoredColumn(colName)) continue;
            const std::string& v = f[i];
            std::vector<int> list;
            const bool inMains = int(row.mains.size()) < mainCount;
            if (parseList(v, list)) {
                if (row.mains.empty())
                    row.mains = list;
                else
                    for (int x : list) row.extras.push_back({kindOfName(colName), x});
            } else if (allDigits(v) || (negativeNumber(v) && v != "-1")) {
                if (inMains && kindOfName(colName) == ExtraKind::Unnamed)
                    row.mains.push_back(std::stoi(v));
                else
                    row.extras.push_back({kindOfName(colName), std::stoi(v)});
            } else if (v.empty() || v == "-1") {
                if (inMains)
                    row.fault = "Zahl " + std::to_string(row.mains.size() + 1) + " fehlt";
                else
                    row.extras.push_back({kindOfName(colName), -1});
            } else if (inMains) {
                row.fault = "keine Zahl: " + shownValue(v);
            }
            // Text after the numbers (the name of a game formula, a comment) is not ours.
        }
        a.rows.push_back(row);
        if (end == text.size()) break;
    }
    return a;
}

// --- JSON: a small reader for the two archive layouts; nothing else is needed.

struct JValue {
    enum Type { Null, Number, String, Array, Object, Other } type = Null;
    double number = 0;
    std::string text;
    std::vector<JValue> items;
    std::vector<std::pair<std::string, JValue>> members;
    int line = 0;

    const JValue* member(const std::string& key) const {
        for (const auto& [k, v] : members)
            if (k == key) return &v;
        return nullptr;
    }
};

class JsonReader {
public:
    explicit JsonReader(const std::string& s) : s_(s) {}
    bool parse(JValue& out) {
        if (!value(out, 0)) return false;
        space();
        return pos_ == s_.size();
    }
    int line() const { return line_; }
    // Why parse() failed, when it knows more than "malformed".
    const std::string& problem() const { return problem_; }

private:
    void space() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) {
            if (s_[pos_] == '\n') ++line_;
            ++pos_;
        }
    }
    bool string(std::string& out) {
        if (pos_ >= s_.size() || s_[pos_] != '"') return false;
        ++pos_;
        while (pos_ < s_.size() && s_[pos_] != '"') {
            if (s_[pos_] == '\\' && pos_ + 1 < s_.size()) ++pos_;
            if (s_[pos_] == '\n') return false;
            out += s_[pos_++];
        }
        if (pos_ >= s_.size()) return false;
        ++pos_;
        return true;
    }
    bool value(JValue& v, int depth) {
        if (depth > 32) return false;
        if (++values_ > kMaxJsonValues) {
            problem_ = "mehr als " + std::to_string(kMaxJsonValues) +
                       " Werte: keine Ziehungsliste; die Datei wird nicht gelesen";
            return false;
        }
        space();
        if (pos_ >= s_.size()) return false;
        v.line = line_;
        const char c = s_[pos_];
        if (c == '{') {
            v.type = JValue::Object;
            ++pos_;
            space();
            if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
            for (;;) {
                space();
                std::string key;
                if (!string(key)) return false;
                if (v.member(key)) {
                    // Which of the two values is meant cannot be told.
                    problem_ = "Schlüssel " + shownValue(key) + " doppelt in einem Eintrag";
                    return false;
                }
                space();
                if (pos_ >= s_.size() || s_[pos_] != ':') return false;
                ++pos_;
                JValue m;
                if (!value(m, depth + 1)) return false;
                v.members.emplace_back(std::move(key), std::move(m));
                space();
                if (pos_ < s_.size() && s_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
                return false;
            }
        }
        if (c == '[') {
            v.type = JValue::Array;
            ++pos_;
            space();
            if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
            for (;;) {
                JValue item;
                if (!value(item, depth + 1)) return false;
                v.items.push_back(std::move(item));
                space();
                if (pos_ < s_.size() && s_[pos_] == ',') {
                    ++pos_;
                    continue;
                }
                if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
                return false;
            }
        }
        if (c == '"') {
            v.type = JValue::String;
            return string(v.text);
        }
        if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = pos_;
            ++pos_;
            while (pos_ < s_.size() &&
                   (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.' ||
                    s_[pos_] == 'e' || s_[pos_] == 'E' || s_[pos_] == '+' || s_[pos_] == '-'))
                ++pos_;
            v.type = JValue::Number;
            const auto number = parseDecimal(std::string_view(s_).substr(start, pos_ - start));
            if (!number) return false;
            v.number = *number;
            return true;
        }
        for (const char* word : {"true", "false", "null"}) {
            const std::string w(word);
            if (s_.compare(pos_, w.size(), w) == 0) {
                pos_ += w.size();
                v.type = w == "null" ? JValue::Null : JValue::Other;
                return true;
            }
        }
        return false;
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t values_ = 0;
    std::string problem_;
};

// Checked before converting: a double outside int's range has no int value at all.
bool wholeNumber(const JValue& v, int& out) {
    if (v.type != JValue::Number || !std::isfinite(v.number) || std::fabs(v.number) > 1e6 ||
        v.number != std::trunc(v.number))
        return false;
    out = int(v.number);
    return true;
}

void collectObjects(const JValue& v, std::vector<const JValue*>& out) {
    if (v.type == JValue::Object && v.member("date")) {
        out.push_back(&v);
        return;
    }
    for (const auto& item : v.items) collectObjects(item, out);
    for (const auto& [k, m] : v.members) collectObjects(m, out);
}

void addExtra(ArchiveRow& row, ExtraKind kind, const JValue& v) {
    int x = 0;
    if (v.type == JValue::Null || (wholeNumber(v, x) && x == -1))
        row.extras.push_back({kind, -1});
    else if (wholeNumber(v, x))
        row.extras.push_back({kind, x});
    else
        row.fault = "keine Zahl im Wert der Zusatzangabe";
}

Archive parseJson(const std::string& name, const std::string& text) {
    Archive a;
    a.name = name;
    JValue root;
    JsonReader reader(text);
    if (!reader.parse(root)) {
        ArchiveRow r;
        r.line = reader.line();
        r.fault = reader.problem().empty() ? "JSON-Datei fehlerhaft oder abgeschnitten"
                                           : "JSON-Datei: " + reader.problem();
        a.rows.push_back(r);
        return a;
    }
    std::vector<const JValue*> objects;
    collectObjects(root, objects);
    // The long form spreads one draw over several records: gather them by date, in order.
    std::map<std::string, std::size_t> rowOfDate;
    for (const JValue* o : objects) {
        ArchiveRow row;
        row.line = o->line;
        row.entry = int(a.rows.size()) + 1;
        const JValue* date = o->member("date");
        if (date->type != JValue::String ||
            !parseArchiveDate(date->text, row.day, row.month, row.year)) {
            row.fault = "ungültiges Datum " + shownValue(date->text);
            a.rows.push_back(row);
            continue;
        }
        const JValue* variable = o->member("variable");
        const JValue* value = o->member("value");
        if (variable && value && variable->type == JValue::String) {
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
            if (v.type == JValue::Array) {
                for (const JValue& item : v.items) {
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
    const int last = kDays[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    return day <= last;
}

std::string decodeArchiveText(const std::string& bytes, std::string& why) {
    why.clear();
    auto utf8 = [](std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    };
    // UTF-16 (as some spreadsheet programs save "Unicode text"): by its byte-order mark, or
    // without one by the zero bytes of plain ASCII text.
    int order = 0;  // 1 little-endian, 2 big-endian
    std::size_t at = 0;
    if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFF\xFE") == 0)
        order = 1, at = 2;
    else if (bytes.size() >= 2 && bytes.compare(0, 2, "\xFE\xFF") == 0)
        order = 2, at = 2;
    else if (bytes.size() >= 4 && bytes[0] != 0 && bytes[1] == 0 && bytes[2] != 0 && bytes[3] == 0)
        order = 1;
    else if (bytes.size() >= 4 && bytes[0] == 0 && bytes[1] != 0 && bytes[2] == 0 && bytes[3] != 0)
        order = 2;
    std::string text;
    if (order) {
        if ((bytes.size() - at) % 2) {
            why = "UTF-16-Text mit ungerader Länge (abgeschnitten?)";
            return {};
        }
        text.reserve(bytes.size() / 2);
        auto unit = [&](std::size_t k) {
            const auto a = static_cast<unsigned char>(bytes[k]);
            const auto b = static_cast<unsigned char>(bytes[k + 1]);
            return std::uint32_t(order == 1 ? a | (b << 8) : (a << 8) | b);
        };
        for (std::size_t k = at; k < bytes.size(); k += 2) {
            std::uint32_t cp = unit(k);
            if (cp >= 0xD800 && cp < 0xDC00 && k + 3 < bytes.size()) {
                const std::uint32_t lo = unit(k + 2);
                if (lo >= 0xDC00 && lo < 0xE000) {
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                    k += 2;
                }
            }
            if (cp == 0) {
                why = "keine Textdatei (Nullzeichen im UTF-16-Text)";
                return {};
            }
            utf8(text, cp);
        }
    } else {
        if (bytes.find('\0') != std::string::npos) {
            why = "keine Textdatei (sie enthält Nullbytes)";
            return {};
        }
        text = bytes;
    }
    // Line ends of the old Mac: CR alone.
    if (text.find('\n') == std::string::npos && text.find('\r') != std::string::npos)
        std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

Archive parseArchive(const std::string& name, const std::string& text, int mainCount) {
    std::size_t i = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '{' || text[i] == '['))
        return parseJson(name, text.substr(i));
    return parseCsv(name, text, mainCount);
}

Archive readArchive(const std::string& name, const std::string& bytes, int mainCount,
                    std::string& why) {
    const std::string text = decodeArchiveText(bytes, why);
    if (!why.empty()) return Archive{name, {}};
    return parseArchive(name, text, mainCount);
}

}  // namespace zw
