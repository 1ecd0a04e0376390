/*
 * Checks what parseJson gives back: values with their kind, order and line, or an error with the
 * line where it was found. The texts are written so that comments, line ends and the end of input
 * fall where a line count could easily slip.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/scene/json_value.h"

namespace fd {
namespace {

TEST(ParseJson, ValuesKeepTheirLinesAcrossComments) {
    JsonParse p = parseJson(R"({
  // a comment
  "a": 5,
  /* a block
     comment */ "b": [1.5,
     "x"],
  "c": true, "d": null,
  "e": 12
})");
    ASSERT_EQ(p.error, "");
    const JValue& v = p.value;
    EXPECT_EQ(v.line, 1);
    EXPECT_EQ(v.get("a")->line, 3);  // a number at the end of its line
    EXPECT_EQ(v.get("a")->integer, 5);
    EXPECT_EQ(v.get("b")->line, 5);
    EXPECT_DOUBLE_EQ(v.get("b")->items[0].number, 1.5);
    EXPECT_EQ(v.get("b")->items[1].line, 6);
    EXPECT_EQ(v.get("c")->kind, JValue::Kind::Bool);
    EXPECT_EQ(v.get("d")->kind, JValue::Kind::Null);
    EXPECT_EQ(v.get("e")->line, 8);      // the last number, before the closing brace's line
    EXPECT_EQ(v.members[0].first, "a");  // members keep the file's order
}

TEST(ParseJson, FaultsGiveTheirLine) {
    struct Case {
        const char* text;
        int line;
    };
    const Case cases[] = {
        {"{\n\"a\": 1,\n\"b\": tru\n}", 3},
        {"{\n\"a\": 1,\n}", 3},
        {"[1,\n2", 2},
        {"{\"a\": 1,\n \"a\": 2}", 2},  // duplicate key
        {"", 1},
        {"{} {}", 1},
        {"{\n\"a\": \"unterminated\n}", 2},
        {"[1,\n1e999]", 2},  // too large for a double
    };
    for (const Case& c : cases) {
        JsonParse p = parseJson(c.text);
        EXPECT_NE(p.error, "") << c.text;
        EXPECT_EQ(p.errorLine, c.line) << c.text << " -> " << p.error;
        // The parsing library's own exception tag must not show in the message.
        EXPECT_EQ(p.error.find("json.exception"), std::string::npos) << p.error;
    }
}

TEST(ParseJson, RefusesNestingDeeperThanScenesNeed) {
    // The brackets are never closed either, so what counts is that parsing returns an error
    // instead of running out of stack.
    std::string deep(100000, '[');
    JsonParse p = parseJson(deep);
    EXPECT_NE(p.error, "");
    std::string fine = std::string(50, '[') + std::string(50, ']');
    EXPECT_EQ(parseJson(fine).error, "");
}

TEST(ParseJson, LargeIntegersBecomeNumbers) {
    // The first number is 2^64 - 1, beyond a signed 64-bit integer.
    JsonParse p = parseJson("[18446744073709551615, -3]");
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.value.items[0].kind, JValue::Kind::Float);
    EXPECT_EQ(p.value.items[1].integer, -3);
}

}  // namespace
}  // namespace fd
