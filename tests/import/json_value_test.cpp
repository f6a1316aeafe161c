#include "import/json_value.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// Strings as JSON has them: every escape read, anything else that is no JSON refused.
TEST(JsonReader, StringsAndTheirEscapes) {
    struct Case {
        const char* json;
        const char* text;  // nullptr: refused
    };
    const Case cases[] = {
        {R"("Superzahl")", "Superzahl"},
        {R"("a\"b\\c\/d")", "a\"b\\c/d"},
        {R"("\b\f\n\r\t")", "\b\f\n\r\t"},
        {R"("Gl\u00fcckszahl")", "Glückszahl"},
        {R"("\u20AC")", "€"},
        {R"("\ud83c\udfb2")", "\xF0\x9F\x8E\xB2"},  // a pair is one character
        {R"("\d")", nullptr},                       // no escape of JSON
        {R"("\u12")", nullptr},
        {R"("\ud83c")", nullptr},  // half a pair
        {R"("\udfb2x")", nullptr},
        {"\"zwei\nZeilen\"", nullptr},
        {R"("offen)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        JsonReader reader(c.json);
        const Result<JsonValue> v = reader.parse();
        if (!c.text) {
            EXPECT_FALSE(v);
            EXPECT_EQ(v.why(), kJsonMalformed);
            continue;
        }
        ASSERT_TRUE(v) << v.why();
        EXPECT_EQ(v->type, JsonValue::String);
        EXPECT_EQ(v->text, c.text);
    }
}

TEST(JsonReader, TreeLinesAndRefusals) {
    JsonReader reader(
        "{\"data\": [\n {\"date\": \"2024-01-03\", \"n\": [1, 2.5e1, -3]},\n"
        " {\"date\": null, \"ok\": true}\n]}");
    const Result<JsonValue> root = reader.parse();
    ASSERT_TRUE(root) << root.why();
    const JsonValue* data = root->member("data");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->items.size(), 2u);
    EXPECT_EQ(data->items[0].line, 2);
    EXPECT_EQ(data->items[1].line, 3);
    const JsonValue* n = data->items[0].member("n");
    ASSERT_TRUE(n);
    ASSERT_EQ(n->items.size(), 3u);
    EXPECT_EQ(n->items[1].number, 25);
    EXPECT_EQ(n->items[2].number, -3);
    EXPECT_EQ(data->items[1].member("date")->type, JsonValue::Null);
    EXPECT_EQ(data->items[1].member("ok")->type, JsonValue::Boolean);
    EXPECT_EQ(data->items[1].member("fehlt"), nullptr);

    // A key twice: which value is meant cannot be told. Where it went wrong is known.
    JsonReader twice("[{\"date\": 1},\n{\"date\": 1, \"date\": 2}]");
    const Result<JsonValue> t = twice.parse();
    EXPECT_FALSE(t);
    EXPECT_EQ(t.why(), "JSON-Datei: Schlüssel \"date\" doppelt in einem Eintrag");
    EXPECT_EQ(twice.line(), 2);

    std::string deep(kMaxJsonDepth + 2, '[');
    deep += std::string(kMaxJsonDepth + 2, ']');
    EXPECT_FALSE(JsonReader(deep).parse());
    EXPECT_FALSE(JsonReader("[1, 2] 3").parse());  // one value only
    EXPECT_FALSE(JsonReader("[1,]").parse());
}

}  // namespace
}  // namespace zw
