/*
 * Checks strict JSON reading: which texts are refused and how the problem is worded, which numbers
 * convert, and how keys are shortened for messages. Accepted texts are compared with nlohmann's
 * own parser, so the stricter rules must not change the resulting document.
 */
#include "platform/core/JsonText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace kivrana {
namespace {

using json = nlohmann::json;

// Nest(2) gives "[[]]": arrays alone, so every step of the path in the message is /0.
std::string Nest(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

// What is refused is named by the path of the slot it would have filled.
TEST(JsonText, RefusesWithThePathOfTheValue) {
    // Paths are written as JSON Pointers, with indices for array slots and escaped keys: "b/c~"
    // becomes b~1c~0.
    struct Case {
        std::string text;
        std::string problem; // empty: accepted
    } cases[] = {
        {R"({"a": [1, {"b": 2}], "c": "x"})", ""},
        {Nest(JsonText::kMaxDepth), ""},
        {Nest(JsonText::kMaxDepth + 1), "/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
                                        "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
                                        "0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
        {R"({"a": [1, 2, {"b/c~": [1e400]}]})", "/a/2/b~1c~0/0: number out of range"},
        {"-1e400", "/: number out of range"},
        {R"({"a": 1,})", "malformed JSON: parse error at line 1, column 9"},
        {"", "malformed JSON: parse error at line 1, column 1"},
        {"[1] [2]", "malformed JSON: parse error at line 1, column 5"},
    };
    for (const Case& c : cases) {
        json doc;
        std::string problem;
        bool ok = JsonText::Parse(c.text, &doc, &problem);
        EXPECT_EQ(ok, c.problem.empty()) << c.text.substr(0, 80) << ": " << problem;
        if (ok) {
            EXPECT_EQ(doc, json::parse(c.text)) << "the same document as nlohmann's own parser";
        } else {
            // Compared by its start, because the parser's own wording follows the position of a
            // syntax error.
            EXPECT_TRUE(problem.starts_with(c.problem)) << problem;
        }
    }
}

TEST(JsonText, NumbersAreTakenOnlyWhereTheyFit) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(JsonText::Int32(json(kMax)), kMax);
    EXPECT_EQ(JsonText::Int32(json(kMin)), kMin);
    // One past either end must give no value; a plain cast would wrap round to the other end.
    EXPECT_EQ(JsonText::Int32(json(int64_t(kMax) + 1)), std::nullopt);
    EXPECT_EQ(JsonText::Int32(json(int64_t(kMin) - 1)), std::nullopt);
    EXPECT_EQ(JsonText::Int32(json::parse("18446744073709551615")), std::nullopt) << "not -1";
    // Refused by type, although the value is whole; a quoted number is refused as well.
    EXPECT_EQ(JsonText::Int32(json(1.0)), std::nullopt);
    EXPECT_EQ(JsonText::Int32(json("1")), std::nullopt);
    EXPECT_EQ(JsonText::Float(json(2.5)), 2.5f);
    EXPECT_EQ(JsonText::Float(json::parse("18446744073709551615")), 18446744073709551615.0f);
    // The largest float is about 3.4e38, so this would otherwise turn into infinity.
    EXPECT_EQ(JsonText::Float(json(1e39)), std::nullopt);
    EXPECT_EQ(JsonText::Float(json(-1e39)), std::nullopt);
    EXPECT_EQ(JsonText::Float(json(true)), std::nullopt);
}

TEST(JsonText, ATokenStaysShortAndOnOneLine) {
    // In JSON Pointer "~" is written ~0 and "/" is written ~1, so a key containing a slash cannot
    // be read as two steps.
    EXPECT_EQ(JsonText::Token("a/b~c"), "a~1b~0c");
    // The explicit length keeps the zero byte in the string; it and the newline each become "?".
    EXPECT_EQ(JsonText::Token(std::string("a\0\nb", 4)), "a??b");
    std::string longKey(1000, 'k');
    // Cut to 64 characters, with the dots added on top.
    EXPECT_EQ(JsonText::Token(longKey), std::string(64, 'k') + "...");
}

} // namespace
} // namespace kivrana
