#pragma once
// A small JSON reader for the draw archives: the whole text into a tree of values, each with
// the line it starts on (the report names it). Limits keep a file that is no draw list from
// filling the memory; a key twice in one object is refused, as which value is meant cannot be
// told.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace zw {

struct JsonMember;

struct JsonValue {
    enum Type { Null, Number, String, Array, Object, Boolean } type = Null;
    double number = 0;
    std::string text;  // a string's value, UTF-8
    std::vector<JsonValue> items;
    std::vector<JsonMember> members;  // in the order of the text
    int line = 0;

    // The member of an object under key, or nullptr.
    const JsonValue* member(std::string_view key) const;
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

inline constexpr std::size_t kMaxJsonValues = 1000000;
inline constexpr int kMaxJsonDepth = 32;

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : s_(text) {}
    // The one value the text holds, or why it is no JSON, as a sentence about the file: a key
    // twice, too many values, or kJsonMalformed.
    Result<JsonValue> parse();
    // The line the reader stopped on; after a failure, where the text went wrong.
    int line() const { return line_; }

private:
    void space();
    bool string(std::string& out);
    bool escape(std::string& out);
    bool hex4(unsigned& out);
    bool value(JsonValue& v, int depth);
    bool object(JsonValue& v, int depth);
    bool array(JsonValue& v, int depth);
    bool number(JsonValue& v);

    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::size_t values_ = 0;
    std::string problem_;
};

// Why parse() failed when nothing more is known.
inline constexpr const char* kJsonMalformed = "JSON-Datei fehlerhaft oder abgeschnitten";

}  // namespace zw
