/*
 * Tests a GUID value type and the wrapper that stores it as text. The wrapper holds the live value
 * in guid and the stored one in serializedGuid; OnBeforeSerialize fills the text from the value
 * and OnAfterDeserialize does the reverse, so the two can differ until one of them is called. Its
 * tests also read the static engine log, which the fixture resets before and after each one.
 */
#include "engine/core/Log.h"
#include "game/helpers/Guid.h"
#include "game/helpers/SerializableGuid.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using game::Guid;
using game::SerializableGuid;

// Lower case with hyphens is the form ToString gives, so this text serves both as input and as
// expected output.
constexpr const char* kText = "0f8fad5b-d9cb-469f-a165-70867728950e";

TEST(HelpersGuid, ParsesTheAcceptedFormsInAnyCase) {
    const Guid expected = Guid::Parse(kText);
    for (const char* text : {"0f8fad5b-d9cb-469f-a165-70867728950e", "0F8FAD5B-D9CB-469F-A165-70867728950E",
                             "0f8fad5bd9cb469fa16570867728950e", "{0f8fad5b-d9cb-469f-a165-70867728950e}",
                             "(0f8fad5b-d9cb-469f-a165-70867728950e)", "  0f8fad5b-d9cb-469f-a165-70867728950e\t"}) {
        SCOPED_TRACE(text);
        const std::optional<Guid> parsed = Guid::TryParse(text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, expected);
    }
    EXPECT_EQ(expected.ToString(), kText);
}

TEST(HelpersGuid, RejectsTextThatIsNoGuid) {
    // Each text fails in its own way: empty, a digit short, a digit too many, a hyphen out of
    // place, a letter beyond f, brackets that do not match, brackets around the form without
    // hyphens, and spaces in place of hyphens.
    for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5b-d9cb-469f-a165-70867728950e0",
                             "0f8fad5bd-9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-70867728950g",
                             "{0f8fad5b-d9cb-469f-a165-70867728950e)", "{0f8fad5bd9cb469fa16570867728950e}",
                             "0f8fad5b d9cb 469f a165 70867728950e"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Guid::TryParse(text).has_value());
        EXPECT_THROW(Guid::Parse(text), std::invalid_argument);
    }
}

TEST(HelpersGuid, NewGuidIsRandomVersionFour) {
    std::set<Guid> seen;
    for (int i = 0; i < 64; ++i) {
        const Guid guid = Guid::NewGuid();
        const std::string text = guid.ToString();
        // Index 14 is the first digit of the third group (8 + 1 + 4 + 1) and holds the version.
        // Index 19 opens the fourth group, where the variant bits leave 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
        EXPECT_EQ(Guid::Parse(text), guid);
        seen.insert(guid);
    }
    // The set drops duplicates, so a size of 64 means that no two draws were alike.
    EXPECT_EQ(seen.size(), 64u);
}

class HelpersSerializableGuid : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Reset();
        engine::Log::SetEcho(false);
    }
    void TearDown() override { engine::Log::Reset(); }
};

TEST_F(HelpersSerializableGuid, AfterDeserialisation) {
    const std::string invalidWarning =
        "Attempted to parse invalid GUID string 'abc'. GUID will set to System.Guid.Empty";
    const std::string noneWarning = "Attempted to parse invalid GUID string ''. GUID will set to System.Guid.Empty";
    struct Case {
        const char* name;
        // No text and an empty text are different cases: the first gives the empty GUID with a
        // warning, the second a new random one without any.
        std::optional<std::string> stored;
        bool expectEmpty;
        bool expectRandom;
        std::string warning;  // empty: none expected
    };
    const Case cases[] = {
        {"valid", std::string("0F8FAD5B-D9CB-469F-A165-70867728950E"), false, false, ""},
        {"empty text", std::string(""), false, true, ""},
        {"invalid text", std::string("abc"), true, false, invalidWarning},
        {"none", std::nullopt, true, false, noneWarning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::ClearRecords();
        // Starts from a random value, so the empty and the parsed results can appear only if the
        // call really overwrites it.
        SerializableGuid id(Guid::NewGuid());
        id.serializedGuid = c.stored;
        id.OnAfterDeserialize();
        if (c.expectEmpty) {
            EXPECT_TRUE(id.guid.IsEmpty());
        } else if (!c.expectRandom) {
            EXPECT_EQ(id.ToString(), kText);
        }
        if (c.expectRandom) {
            EXPECT_FALSE(id.guid.IsEmpty());
            SerializableGuid again;
            again.serializedGuid = std::string("");
            again.OnAfterDeserialize();
            EXPECT_NE(again, id) << "each load of an empty text draws a new identity";
        }
        // For the empty text this covers both loads above, and neither may log.
        const auto& records = engine::Log::Records();
        if (c.warning.empty()) {
            EXPECT_TRUE(records.empty());
        } else {
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0].type, engine::LogType::Warning);
            EXPECT_EQ(records[0].message, c.warning);
        }
    }
}

TEST_F(HelpersSerializableGuid, RoundTripsThroughItsStoredText) {
    const SerializableGuid original(Guid::Parse(kText));
    EXPECT_FALSE(original.serializedGuid.has_value());
    SerializableGuid written = original;
    written.OnBeforeSerialize();
    EXPECT_EQ(written.serializedGuid, std::optional<std::string>(kText));

    SerializableGuid read;
    read.serializedGuid = written.serializedGuid;
    read.OnAfterDeserialize();
    // original has no stored text while read has one, so equality and hash must go by the GUID
    // alone.
    EXPECT_EQ(read, original);
    EXPECT_TRUE(read.Equals(original));
    EXPECT_EQ(read.GetHashCode(), original.GetHashCode());
    EXPECT_NE(read, SerializableGuid(Guid::NewGuid()));

    const Guid back = read;
    EXPECT_EQ(back, Guid::Parse(kText));
    EXPECT_EQ(static_cast<std::string>(read), kText);
    EXPECT_EQ(SerializableGuid(std::string_view(kText)), original);
    EXPECT_THROW(SerializableGuid(std::string_view("abc")), std::invalid_argument);
}

} // namespace
