/*
 * Checks that the JSON reader reports bad text as a result with a fault kind and a byte position,
 * and that it reads good text just as the JSON library does. Two helpers build deeply nested text,
 * which tests the depth limit from both sides.
 */
#include "engine/storage/JsonText.h"

#include <gtest/gtest.h>

#include <string>

using engine::JsonTextFault;
using engine::kMaxJsonDepth;
using engine::ParseJsonText;

namespace {

// Depth counts the brackets around the inner text: Nested(3, "1") gives [[[1]]].
std::string Nested(std::size_t depth, const std::string& inside = "")
{
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

// Puts one object per level around a final 1, so DeepObjects(2) gives {"a":{"a":1}}.
std::string DeepObjects(std::size_t depth)
{
    std::string text;
    for (std::size_t i = 0; i < depth; ++i)
        text += "{\"a\":";
    return text + "1" + std::string(depth, '}');
}

// Byte positions count from 1. The cut-short text has 8 bytes and fails at 9, one past its end,
// while the overflow in [1e400] is reported at 6, the last digit of the number.
TEST(JsonText, EveryFaultIsAResultNeverAnException)
{
    const struct {
        const char* name;
        std::string text;
        JsonTextFault fault;
        std::size_t byte; // 0: not checked
        const char* described;
    } cases[] = {
        { "cut short", R"({"a": 1,)", JsonTextFault::Syntax, 9, "is not valid JSON (at byte 9)" },
        { "empty", "", JsonTextFault::Syntax, 1, "is not valid JSON" },
        { "text after the value", R"({"a": 1} x)", JsonTextFault::Syntax, 10, "is not valid JSON" },
        { "bad UTF-8", "[\"\xff\"]", JsonTextFault::Syntax, 0, "is not valid JSON" },
        { "overflow in a member", R"({"windowScale": 1e400})", JsonTextFault::NumberOutOfRange, 21,
          "holds a number beyond the range of a double (at byte 21)" },
        { "overflow in an array", "[1e400]", JsonTextFault::NumberOutOfRange, 6, "beyond the range of a double" },
        { "negative overflow", R"({"x": -1e999})", JsonTextFault::NumberOutOfRange, 12, "beyond the range of a double" },
        { "one level too deep", Nested(kMaxJsonDepth + 1), JsonTextFault::TooDeep, 0,
          "is nested deeper than 128 levels" },
        { "far too deep", Nested(100000), JsonTextFault::TooDeep, 0, "nested deeper" },
        { "deep objects", DeepObjects(100000), JsonTextFault::TooDeep, 0, "nested deeper" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::JsonTextResult result = ParseJsonText(c.text);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.fault, c.fault);
        if (c.byte != 0) {
            EXPECT_EQ(result.byte, c.byte);
        }
        // Searched for as a part, since some rows give only a piece of the message.
        EXPECT_NE(result.Describe().find(c.described), std::string::npos) << result.Describe();
    }
}

// The edge cases here must not count as faults: the largest 64-bit unsigned integer, -1e-400,
// which is too close to zero rather than too large, and nesting at exactly the limit.
TEST(JsonText, GoodTextReadsAsTheLibraryReadsIt)
{
    const std::string texts[] = {
        R"({"b": [1, -2, 18446744073709551615, 1.5e308, -1e-400], "a": {"x": null, "y": "\u00e9"}, "c": true})",
        Nested(kMaxJsonDepth, "1"),
        "  42  ",
        // Past the unsigned range an integer is read as a double, not an overflow.
        "[99999999999999999999999]",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        const engine::JsonTextResult result = ParseJsonText(text);
        // Ends the test on failure, since the lines below read the value.
        ASSERT_TRUE(result.ok()) << result.Describe();
        EXPECT_EQ(result.fault, JsonTextFault::None);
        EXPECT_EQ(result.value->dump(), nlohmann::ordered_json::parse(text).dump());
    }
    // Members keep the order they were written in.
    EXPECT_EQ(ParseJsonText(R"({"z": 1, "a": 2})").value->begin().key(), "z");
}

} // namespace
