/*
 * Reads JSON by recursive descent: parse() starts value() on the root, which looks at the first
 * character and hands over to object(), array(), string() or number(); the first two call value()
 * again for what they hold. The methods share one position that moves forward, a line count and a
 * tally of values. A false from any of them passes straight up and ends the reading, so position
 * and line stay where the trouble was found.
 */
#include "import/json_value.h"

#include <cctype>

#include "platform/text.h"

namespace zw {

const JsonValue* JsonValue::member(std::string_view key) const {
    for (const JsonMember& m : members)
        if (m.key == key) return &m.value;
    return nullptr;
}

// After the root value just white space may follow, so "{} x" fails. problem_ is set for a double
// key or too many values; other failures get the general sentence.
Result<JsonValue> JsonReader::parse() {
    JsonValue root;
    bool ok = value(root, 0);
    if (ok) {
        space();
        ok = pos_ == s_.size();
    }
    if (!ok) return failure(problem_.empty() ? kJsonMalformed : problem_);
    return root;
}

// Line ends are counted here alone, which suffices because string() refuses raw ones.
void JsonReader::space() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) {
        if (s_[pos_] == '\n') ++line_;
        ++pos_;
    }
}

// Each digit shifts the earlier ones up four bits: "00e4" gives 0, 0, 0xE, then 0xE4.
bool JsonReader::hex4(unsigned& out) {
    if (pos_ + 4 > s_.size()) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = s_[pos_++];
        out <<= 4;
        if (c >= '0' && c <= '9')
            out |= unsigned(c - '0');
        else if (c >= 'a' && c <= 'f')
            out |= unsigned(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            out |= unsigned(c - 'A' + 10);
        else
            return false;
    }
    return true;
}

// After the backslash: the escapes JSON has, \uXXXX with its surrogate pairs as one
// character. Any other is no JSON.
bool JsonReader::escape(std::string& out) {
    if (pos_ >= s_.size()) return false;
    const char c = s_[pos_++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            out += c;
            return true;
        case 'b':
            out += '\b';
            return true;
        case 'f':
            out += '\f';
            return true;
        case 'n':
            out += '\n';
            return true;
        case 'r':
            out += '\r';
            return true;
        case 't':
            out += '\t';
            return true;
        case 'u':
            break;
        default:
            return false;
    }
    unsigned unit = 0;
    if (!hex4(unit)) return false;
    char32_t cp = unit;
    if (unit >= 0xD800 && unit < 0xDC00) {
        unsigned low = 0;
        if (s_.substr(pos_, 2) != "\\u") return false;
        pos_ += 2;
        if (!hex4(low) || low < 0xDC00 || low >= 0xE000) return false;
        cp = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    } else if (unit >= 0xDC00 && unit < 0xE000) {
        return false;  // half a pair
    }
    out += utf8Encode(cp);
    return true;
}

bool JsonReader::string(std::string& out) {
    if (pos_ >= s_.size() || s_[pos_] != '"') return false;
    ++pos_;
    while (pos_ < s_.size() && s_[pos_] != '"') {
        const char c = s_[pos_++];
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and be
        // refused here.
        if (static_cast<unsigned char>(c) < 0x20) return false;  // a line end inside a string
        if (c != '\\')
            out += c;
        else if (!escape(out))
            return false;
    }
    // The loop also ends when the text runs out before the closing quote.
    if (pos_ >= s_.size()) return false;
    ++pos_;
    return true;
}

bool JsonReader::object(JsonValue& v, int depth) {
    v.type = JsonValue::Object;
    ++pos_;
    space();
    if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
    for (;;) {
        space();
        JsonMember m;
        if (!string(m.key)) return false;
        if (v.member(m.key)) {
            problem_ = "JSON-Datei: Schlüssel \"" + printableText(m.key, 40) +
                       "\" doppelt in einem Eintrag";
            return false;
        }
        space();
        if (pos_ >= s_.size() || s_[pos_] != ':') return false;
        ++pos_;
        if (!value(m.value, depth + 1)) return false;
        v.members.push_back(std::move(m));
        space();
        // A comma demands another member: in {"a":1,} string() meets the brace and fails.
        if (pos_ < s_.size() && s_[pos_] == ',') {
            ++pos_;
            continue;
        }
        if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
        return false;
    }
}

bool JsonReader::array(JsonValue& v, int depth) {
    v.type = JsonValue::Array;
    ++pos_;
    space();
    if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
    for (;;) {
        JsonValue item;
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

// value() has already seen a minus or a digit. The loop gathers characters loosely, so "1-2" is
// taken whole and parseDecimal decides whether it is a number.
bool JsonReader::number(JsonValue& v) {
    const std::size_t start = pos_;
    ++pos_;
    while (pos_ < s_.size() &&
           (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.' ||
            s_[pos_] == 'e' || s_[pos_] == 'E' || s_[pos_] == '+' || s_[pos_] == '-'))
        ++pos_;
    v.type = JsonValue::Number;
    const auto n = parseDecimal(s_.substr(start, pos_ - start));
    if (!n) return false;
    v.number = *n;
    return true;
}

bool JsonReader::value(JsonValue& v, int depth) {
    // The root has depth 0, so a value inside 33 nested arrays is refused before the recursion can
    // exhaust the stack.
    if (depth > kMaxJsonDepth) return false;
    if (++values_ > kMaxJsonValues) {
        problem_ = "JSON-Datei: mehr als " + std::to_string(kMaxJsonValues) +
                   " Werte: keine Ziehungsliste; die Datei wird nicht gelesen";
        return false;
    }
    space();
    if (pos_ >= s_.size()) return false;
    // Taken after the white space, so that it names the value's own line and not that of the colon
    // or comma before it.
    v.line = line_;
    const char c = s_[pos_];
    if (c == '{') return object(v, depth);
    if (c == '[') return array(v, depth);
    if (c == '"') {
        v.type = JsonValue::String;
        return string(v.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number(v);
    for (std::string_view word : {"true", "false", "null"}) {
        if (s_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            v.type = word == "null" ? JsonValue::Null : JsonValue::Boolean;
            return true;
        }
    }
    return false;
}

}  // namespace zw
