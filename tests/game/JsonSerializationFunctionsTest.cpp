/*
 * Pins down how save records turn into JSON text and back, using exact strings, so that a change
 * in the stored form shows up as a failing test. A record goes through Serialize, FromText brings
 * the text back through Deserialize, and then both the fields and the rewritten text are compared.
 * Other tests feed in damaged or odd text and check whether the reader falls back to a blank value
 * with a log entry or throws a RecordFormatError that names the place. Date texts and raw bytes
 * are tested on their own, and local times run under a time zone that is set before the test and
 * put back after it.
 */
#include "SaveTestRecords.h"
#include "support/EngineFixture.h"

#include "game/json/JsonSerializationFunctions.h"
#include "game/save/SaveFileModel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::JsonSerializationFunctions;
using game::OrderedJson;
using game::RecordErrorKind;
using numbers::BigDouble;

ticks::test::StaticReset resetJson{[] { JsonSerializationFunctions::ResetForTests(); }};

class JsonSerializationFunctionsTest : public ticks::test::EngineFixture {};

// Lets a RecordFormatError pass through to the caller, which the test of unreadable text relies on
// to look at the error's kind and path.
game::SaveFileModel FromText(const std::string& text) {
    return JsonSerializationFunctions::Deserialize<game::SaveFileModel>(text);
}

TEST_F(JsonSerializationFunctionsTest, NewRecordIsWrittenCompactInDeclarationOrder) {
    // The adjacent literals join into one string without line breaks, so field order, spacing and
    // default values all count. Big numbers stand in quotes, as in Ticks "5", while plain doubles
    // keep a decimal point, as in Gems 100.0. Adding, renaming or moving a written field changes
    // this text.
    const std::string expected =
        R"({"Version":null,"LastTimePlayed":"0001-01-01T00:00:00","DateStarted":"0001-01-01T00:00:00",)"
        R"("TotalTimePlayed":0.0,"AskedToCreateAccount":false,"Consent":null,"SoundVolume":0.0,"MusicVolume":0.0,)"
        R"("KeepScreenAwake":false,"HasLoggedIntoGooglePlay":false,"HasLeftReview":false,"BatterySaver":false,)"
        R"("HideParticles":false,"TutorialModel":{"TutorialFinished":false},)"
        R"("AdDataModel":{"TimeForRandomAd":0.0,"NextTimeToShowDailyReward":"0001-01-01T00:00:00","SelectedAdType":0},)"
        R"("FirebaseData":{"TimesDelayed":0.0,"HasWrittenRemoteConfig":false,"RemoteConfig_UnlockAllAfterTutorial":false,)"
        R"("RemoteConfig_SkipTutorial":false,"DontAskNotificationsAgain":false},)"
        R"("PlayerDailyReward":{"CurrentDay":1,"NextCheckTime":0},"HasSetNameOnce":false,"AutoPlaySet":false,)"
        R"("Resources":{"Gems":100.0,"Gold":0.0,"Ticks":"5","Gears":"0","EnhancementOrb":"0"},"AutoBuyers":{},)"
        R"("PrestigeModel":{"TimesPrestiged":"0","CurrentPrestigeItems":"0","CurrentPrestigePoints":"0",)"
        R"("PrestigeGearLevel":"0","PrestigeGearUpgradeCostLevel":"0"},)"
        R"("LastSelectedAutoBuyer":"00000000-0000-0000-0000-000000000000","PercentBuying":3,)"
        R"("Stats":{"TotalTicksEver":"0","TotalPrestigePointsEver":"0"},)"
        R"("ItemDataModel":{"ItemsOwned":{},"ItemsBoughtThisPrestigeWithAutobuyers":0.0,)"
        R"("ItemsBoughtThisPrestigeWithGems":0.0,"ItemsBoughtEver":0.0,)"
        R"("SelectedAutoBuyer":"00000000-0000-0000-0000-000000000000","HalfPriceBought":false,)"
        R"("ChangeAutoBought":false,"NeverBoughtItem":true},)"
        R"("ExchangeModel":{"EnhancementOrbsBought":0.0,"GemsBought":0.0},"ShowBetaNotice":true})";
    const std::string text = JsonSerializationFunctions::Serialize(game::SaveFileModel{});
    EXPECT_EQ(text, expected);

    // Consent must come back as absent, not as an empty object; writing the record again compares
    // the remaining fields without naming them.
    const game::SaveFileModel back = FromText(text);
    EXPECT_FALSE(back.Consent.has_value());
    EXPECT_EQ(JsonSerializationFunctions::Serialize(back), expected);
}

TEST_F(JsonSerializationFunctionsTest, RoundTripKeepsFifteenDigitsKeysTimesAndPlainNumbers) {
    game::SaveFileModel original = save_test::OddRecord();
    // Finite big numbers: non-finite ones have no readable text form.
    original.Resources.Ticks = BigDouble(1.23456789012345678e200);
    original.Resources.Gears = BigDouble(-0.000123456789012345);
    original.Resources.EnhancementOrb = BigDouble::fromStringNoCache("ee1e100");
    // A reference into the map, so the assignments change the record about to be written, and the
    // expected values further down read the same entry.
    game::AutoBuyerModel& a = original.AutoBuyers.at(save_test::kBuyerA);
    a.Level = BigDouble(98765.4321);
    a.PowerLevel = BigDouble::dZero;
    a.MultiLevel = BigDouble(7.0);
    a.GearLevel = BigDouble(1e15);
    a.EnhancementPowerCostLevel = BigDouble(1.0 / 3.0);
    a.PrestigLevel = BigDouble(2.0);
    a.AutomateAutobuyGearLevelBuyLevel = BigDouble(1e308);
    original.PrestigeModel.PrestigeGearUpgradeCostLevel = BigDouble(4.0);
    // 1e1000000 is far past the largest double, about 1.8e308, so it has to be built from text,
    // unlike the 1e308 above.
    original.Stats.TotalTicksEver = BigDouble::fromStringNoCache("1e1000000");
    // Local times read back in the host's zone; keep this one in UTC.
    original.AdDataModel.NextTimeToShowDailyReward.Kind = game::DateTimeKind::Utc;

    const std::string text = JsonSerializationFunctions::Serialize(original);
    const game::SaveFileModel back = FromText(text);

    struct Pair {
        const char* what;
        BigDouble expected, actual;
    };
    const game::AutoBuyerModel& b = back.AutoBuyers.at(save_test::kBuyerA);
    // Fields left out here, such as GearLevel and PrestigLevel, are covered by the comparison of
    // the rewritten text below.
    const Pair pairs[] = {
        {"Ticks", original.Resources.Ticks, back.Resources.Ticks},
        {"Gears", original.Resources.Gears, back.Resources.Gears},
        {"EnhancementOrb", original.Resources.EnhancementOrb, back.Resources.EnhancementOrb},
        {"Level", a.Level, b.Level},
        {"PowerLevel", a.PowerLevel, b.PowerLevel},
        {"EnhancementPowerCostLevel", a.EnhancementPowerCostLevel, b.EnhancementPowerCostLevel},
        {"AutomateAutobuyGearLevelBuyLevel", a.AutomateAutobuyGearLevelBuyLevel, b.AutomateAutobuyGearLevelBuyLevel},
        {"TotalTicksEver", original.Stats.TotalTicksEver, back.Stats.TotalTicksEver},
        {"AmountOwned", original.ItemDataModel.ItemsOwned.at(save_test::kItem).AmountOwned,
         back.ItemDataModel.ItemsOwned.at(save_test::kItem).AmountOwned},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        // Fifteen digits cannot hold 1.0 / 3.0 exactly: 0.333333333333333 is about 3e-16 off. So
        // the printed forms must match, while the values need to agree only within the tolerance.
        EXPECT_EQ(p.actual.ToString(), p.expected.ToString());
        EXPECT_TRUE(p.actual.eqTolerance(p.expected, 1e-14));
    }
    EXPECT_EQ(b.MultiLevel, BigDouble(7.0));

    // Two entries, with kBuyerB counted next and kBuyerA already found by the at call above, which
    // throws on a missing key.
    EXPECT_EQ(back.AutoBuyers.size(), 2u);
    EXPECT_EQ(back.AutoBuyers.count(save_test::kBuyerB), 1u);
    EXPECT_EQ(back.ItemDataModel.ItemsOwned.count(save_test::kItem), 1u);
    EXPECT_EQ(back.LastSelectedAutoBuyer, save_test::kBuyerA);
    EXPECT_EQ(back.ItemDataModel.SelectedAutoBuyer, save_test::kBuyerB);
    EXPECT_EQ(back.LastTimePlayed.Ticks, save_test::kSomeTicks);
    EXPECT_EQ(back.LastTimePlayed.Kind, game::DateTimeKind::Utc);
    EXPECT_EQ(back.DateStarted.Ticks, game::DateTime::MaxTicks);
    EXPECT_EQ(back.DateStarted.Kind, game::DateTimeKind::Unspecified);
    // One tick more than LastTimePlayed, so a reader that drops the seventh decimal or mixes up
    // the two fields is caught.
    EXPECT_EQ(back.AdDataModel.NextTimeToShowDailyReward.Ticks, save_test::kSomeTicks + 1);
    EXPECT_EQ(back.TotalTimePlayed, 0.1f);
    EXPECT_EQ(back.SoundVolume, original.SoundVolume);
    EXPECT_EQ(back.MusicVolume, original.MusicVolume);
    // A plain == takes 0.0 and -0.0 as equal and would not notice a lost sign.
    EXPECT_EQ(save_test::Bits(back.Resources.Gold), save_test::Bits(original.Resources.Gold));
    EXPECT_EQ(back.Resources.Gems, original.Resources.Gems);
    EXPECT_EQ(back.PlayerDailyReward.NextCheckTime, original.PlayerDailyReward.NextCheckTime);
    EXPECT_EQ(back.Version, original.Version);
    EXPECT_EQ(back.Consent->ConsentDescription, original.Consent->ConsentDescription);
    EXPECT_EQ(JsonSerializationFunctions::Serialize(back), text);

    // The forms of the values themselves.
    const OrderedJson json = OrderedJson::parse(text);
    // Reading back only shows that the reader undoes the writer; the same mistake in both would go
    // unnoticed, so the raw text is checked as well.
    EXPECT_EQ(json["LastTimePlayed"], "2024-03-05T07:08:09.1234567Z");
    EXPECT_EQ(json["DateStarted"], "9999-12-31T23:59:59.9999999");
    // The field is a float. Widened to double before writing, 0.1f would come out as
    // 0.10000000149011612.
    EXPECT_EQ(json["TotalTimePlayed"].dump(), "0.1");
    // Written as 42, the value would be parsed as an integer and dumped without the .0, so this
    // shows that whole doubles keep their decimal point.
    EXPECT_EQ(json["ItemDataModel"]["ItemsBoughtEver"].dump(), "42.0");
    EXPECT_EQ(json["AutoBuyers"].begin().key(), "0123abcd-4567-89ef-0123-456789abcdef");
    EXPECT_EQ(json["ItemDataModel"]["SelectedAutoBuyer"], "ffffffff-ffff-ffff-ffff-ffffffffffff");
}

TEST_F(JsonSerializationFunctionsTest, ABigNumberThatDoesNotParseIsBlankAndLogged) {
    // A big number is read from text in quotes, so even the bare 5 counts as unreadable here, as
    // do a word, a null, a text for infinity and an object.
    for (const char* ticks : {"5", "\"five\"", "null", "\"Infinity\"", "{}"}) {
        SCOPED_TRACE(ticks);
        engine::Log::ClearRecords();
        const game::SaveFileModel record =
            FromText(std::string(R"({"Resources":{"Gems":3.0,"Ticks":)") + ticks + R"(,"Gears":"7"}})");
        // A new record starts with Ticks at 5, so zero shows that the failed read replaced the
        // default instead of leaving it in place.
        EXPECT_EQ(record.Resources.Ticks.mag, 0.0);
        EXPECT_EQ(record.Resources.Ticks.layerStorage, 0u);
        // Gears follows the bad value in the text, so reading it shows that one unreadable big
        // number does not stop the rest of the record.
        EXPECT_EQ(record.Resources.Gears, BigDouble(7.0));
        EXPECT_EQ(record.Resources.Gems, 3.0);
        EXPECT_EQ(LogCount(engine::LogType::Exception), 1u);
    }

    // The log sink stands in for the remote error log.
    std::vector<std::string> sunk;
    game::BigDoubleConverter::SetLogSink(
        [&](std::string_view message, std::string_view, engine::LogType type) {
            EXPECT_EQ(type, engine::LogType::Exception);
            sunk.emplace_back(message);
        });
    engine::Log::ClearRecords();
    // The record itself is dropped; what counts is that the message quotes the text that failed,
    // so the entry can be traced to its value.
    FromText(R"({"Stats":{"TotalTicksEver":"1e5e"}})");
    ASSERT_EQ(sunk.size(), 1u);
    EXPECT_NE(sunk[0].find("1e5e"), std::string::npos);
    // With a sink set, the entry goes there instead of to the engine log, not to both.
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
}

TEST_F(JsonSerializationFunctionsTest, UnknownMembersAndTypeNamesAreIgnoredAndObjectsBuiltAnew) {
    const game::SaveFileModel record = FromText(R"({
        "$type": "SomethingElse, Assembly",
        "Resources": {"$type": "System.Object", "Gems": 12.0, "Extra": [1, {"a": null}]},
        "NotAField": {"deep": true},
        "ItemDataModel": {"ItemsOwned": {}}
    })");
    EXPECT_EQ(record.Resources.Gems, 12.0);
    // Ticks is missing from the text although its parent object is present, so it keeps the 5 of a
    // new record.
    EXPECT_EQ(record.Resources.Ticks, BigDouble::dFive);
    EXPECT_TRUE(record.AutoBuyers.empty());
    EXPECT_TRUE(record.ItemDataModel.ItemsOwned.empty());
    // Both flags start out true in a new record, so an object that was merely zeroed would fail
    // here.
    EXPECT_TRUE(record.ItemDataModel.NeverBoughtItem);
    EXPECT_TRUE(record.ShowBetaNotice);
}

TEST_F(JsonSerializationFunctionsTest, UnreadableTextIsAnErrorForTheCaller) {
    // The path joins member names with dots and puts a map key in brackets. It is empty when the
    // text is not JSON or the top-level value itself is wrong.
    struct Case {
        std::string text;
        RecordErrorKind kind;
        const char* path;
    };
    // The brackets balance, so the text is well-formed JSON and is refused for its depth alone.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The kind depends on how far a value gets. 1e999 overflows a double, so parsing fails before
    // any member is looked at, even in an array. 2147483648 is a whole number one above the
    // largest 32-bit int, hence BadValue, while 1e30 is not written as an integer, hence
    // WrongType. In the same way 18446744073709551615 still fits an unsigned 64-bit integer and is
    // only out of range, but the 23-digit number fits no integer type and is taken as floating
    // point.
    const Case cases[] = {
        {"{\"Resources\":", RecordErrorKind::NotJson, ""},
        {"", RecordErrorKind::NotJson, ""},
        {"{\"Gems\": 1e999}", RecordErrorKind::NotJson, ""},
        {R"({"Resources":{"Gems":-1e999}})", RecordErrorKind::NotJson, ""},
        {"[1e400]", RecordErrorKind::NotJson, ""},
        // A big number that is not a text is shown in the log, which writes
        // the value out by recursion: a deep one must not get that far.
        {R"({"Resources":{"Ticks":)" + deep + "}}", RecordErrorKind::NotJson, ""},
        {R"({"Unknown":)" + deep + "}", RecordErrorKind::NotJson, ""},
        {R"({"PlayerDailyReward":{"CurrentDay":2147483648}})", RecordErrorKind::BadValue, "PlayerDailyReward.CurrentDay"},
        {R"({"PlayerDailyReward":{"CurrentDay":1e30}})", RecordErrorKind::WrongType, "PlayerDailyReward.CurrentDay"},
        {R"({"PlayerDailyReward":{"NextCheckTime":99999999999999999999999}})", RecordErrorKind::WrongType,
         "PlayerDailyReward.NextCheckTime"},
        {R"({"PlayerDailyReward":{"NextCheckTime":18446744073709551615}})", RecordErrorKind::BadValue,
         "PlayerDailyReward.NextCheckTime"},
        {R"({"Resources":{"Gems":[1]}})", RecordErrorKind::WrongType, "Resources.Gems"},
        {"[]", RecordErrorKind::WrongType, ""},
        {"null", RecordErrorKind::NullRecord, ""},
        {R"({"Resources":null})", RecordErrorKind::NullRecord, "Resources"},
        {R"({"AutoBuyers":null})", RecordErrorKind::NullRecord, "AutoBuyers"},
        {R"({"AutoBuyers":{"0123abcd-4567-89ef-0123-456789abcdef":null}})", RecordErrorKind::NullRecord,
         "AutoBuyers[0123abcd-4567-89ef-0123-456789abcdef]"},
        {R"({"AutoBuyers":{"zz":{}}})", RecordErrorKind::BadValue, "AutoBuyers[zz]"},
        {R"({"Resources":{"Gems":"12"}})", RecordErrorKind::WrongType, "Resources.Gems"},
        {R"({"Resources":{"Gems":"NaN"}})", RecordErrorKind::NonFinite, "Resources.Gems"},
        {R"({"ShowBetaNotice":"true"})", RecordErrorKind::WrongType, "ShowBetaNotice"},
        {R"({"LastTimePlayed":"2024-02-30T00:00:00Z"})", RecordErrorKind::BadValue, "LastTimePlayed"},
        {R"({"LastTimePlayed":638452192891234567})", RecordErrorKind::WrongType, "LastTimePlayed"},
        {R"({"PercentBuying":9})", RecordErrorKind::BadValue, "PercentBuying"},
    };
    for (const Case& c : cases) {
        // The deep cases are over 200000 characters long, so the trace shows just the start.
        SCOPED_TRACE(c.text.substr(0, 60));
        // Caught by hand because the kind and path are needed from the error. The failure after
        // the call is reached when nothing was thrown, and it does not stop the remaining cases.
        try {
            FromText(c.text);
            ADD_FAILURE() << "read without an error";
        } catch (const game::RecordFormatError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
            EXPECT_EQ(error.path(), c.path) << error.what();
        }
    }

    game::SaveFileModel record;
    // JSON has no number for infinity, so the writer throws here instead of producing text that
    // could not be read again.
    record.ExchangeModel.GemsBought = -std::numeric_limits<double>::infinity();
    EXPECT_THROW(JsonSerializationFunctions::Serialize(record), game::RecordFormatError);
}

TEST_F(JsonSerializationFunctionsTest, DateTimesUseTheRoundTripIsoForm) {
    using game::DateTime;
    using game::DateTimeKind;
    using game::IsoDateTime;
    struct Case {
        DateTime value;
        const char* text;
    };
    // A tick is a ten-millionth of a second, so the fraction has up to seven digits and trailing
    // zeros are dropped: 1,200,000 ticks give .12 and a single tick gives .0000001. The year 2000
    // entry covers the leap day of a century year that divides by 400.
    const Case cases[] = {
        {{0, DateTimeKind::Unspecified}, "0001-01-01T00:00:00"},
        {{0, DateTimeKind::Utc}, "0001-01-01T00:00:00Z"},
        {{save_test::kSomeTicks, DateTimeKind::Utc}, "2024-03-05T07:08:09.1234567Z"},
        {{638452192890000000 + 1'200'000, DateTimeKind::Utc}, "2024-03-05T07:08:09.12Z"},
        {{638452192890000000 + 1, DateTimeKind::Unspecified}, "2024-03-05T07:08:09.0000001"},
        {{DateTime::UnixEpochTicks + 951782400LL * DateTime::TicksPerSecond, DateTimeKind::Utc},
         "2000-02-29T00:00:00Z"},
        {{DateTime::MaxTicks, DateTimeKind::Utc}, "9999-12-31T23:59:59.9999999Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsoDateTime::Write(c.value), c.text);
        const std::optional<DateTime> back = IsoDateTime::Parse(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Ticks, c.value.Ticks);
        EXPECT_EQ(back->Kind, c.value.Kind);
    }
    // A short fraction counts from the decimal point: .5 is half a second, 5,000,000 ticks on top
    // of 638452192890000000.
    EXPECT_EQ(IsoDateTime::Parse("2024-03-05T07:08:09.5")->Ticks, 638452192895000000);
    // Each text breaks one rule, among them 29 February in a common year, a point with no digits
    // after it, an eighth decimal and a one-digit offset hour. The last is well-formed, but one
    // hour earlier in UTC falls before year 1, which ticks cannot express.
    for (const char* bad : {"2024-03-05", "2024-13-01T00:00:00", "2023-02-29T00:00:00", "2024-03-05T24:00:00",
                            "2024-03-05T07:08:60", "0000-01-01T00:00:00", "2024-03-05T07:08:09.",
                            "2024-03-05T07:08:09.12345678", "2024-03-05T07:08:09Zx", "2024-03-05T07:08:09+1:00",
                            "2024-03-05T07:08:09+15:00", " 2024-03-05T07:08:09", "0001-01-01T00:00:00+01:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(IsoDateTime::Parse(bad).has_value());
    }
}

// The host's zone decides local times; this fixes it for one test.
class JsonLocalTimeTest : public JsonSerializationFunctionsTest {
protected:
    void SetUp() override {
        JsonSerializationFunctionsTest::SetUp();
        // Copied into a string, since the pointer from getenv may not outlive the setenv below.
        if (const char* tz = std::getenv("TZ"))
            savedTz_ = tz;
        // POSIX zone texts give the hours to add to local time to reach UTC, so a zone ahead of
        // UTC has a minus sign.
        setenv("TZ", "XST-02:00", 1); // two hours east of UTC, no clock changes
        // Makes the C library take up the changed variable; TearDown needs the same call after
        // restoring it.
        tzset();
    }
    void TearDown() override {
        if (savedTz_)
            setenv("TZ", savedTz_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        JsonSerializationFunctionsTest::TearDown();
    }

private:
    // Empty when TZ was not set at all, in which case TearDown removes the variable instead of
    // setting it to an empty text.
    std::optional<std::string> savedTz_;
};

TEST_F(JsonLocalTimeTest, LocalTimesCarryTheHostOffsetAndReadBackAsLocal) {
    using game::DateTimeKind;
    using game::IsoDateTime;
    const std::int64_t noon = 638397072000000000; // 2024-01-01T12:00:00
    // The ticks of a local time are already local clock time, so noon is written as noon and the
    // offset is only appended.
    EXPECT_EQ(IsoDateTime::Write({noon, DateTimeKind::Local}), "2024-01-01T12:00:00+02:00");
    // Three spellings of 10:00 UTC: 12:00 less two hours, 09:00 plus one, and 10:30 less half an
    // hour. In the host's zone each is noon again.
    for (const char* text : {"2024-01-01T12:00:00+02:00", "2024-01-01T09:00:00-01:00", "2024-01-01T10:30:00+00:30"}) {
        SCOPED_TRACE(text);
        const auto back = IsoDateTime::Parse(text);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(back->Kind, DateTimeKind::Local);
        EXPECT_EQ(back->Ticks, noon);
    }
}

TEST_F(JsonSerializationFunctionsTest, BytesAreDecodedAsUtf8) {
    const std::vector<std::uint8_t> good = {'{', '"', 0xC3, 0xA9, '"', '}'};
    EXPECT_EQ(JsonSerializationFunctions::BytesToString(good), "{\"\xC3\xA9\"}");
    // A stray continuation byte, a cut sequence and an overlong form.
    const std::vector<std::uint8_t> bad = {'a', 0x80, 'b', 0xE2, 0x82, 'c', 0xC0, 0xAF};
    // EF BF BD is the replacement character U+FFFD. E2 82 is the valid start of a longer sequence
    // and becomes one mark, while C0 can never start one, so C0 and AF get a mark each. The
    // literal is split because b and c are hex digits and would be drawn into the escape before
    // them.
    EXPECT_EQ(JsonSerializationFunctions::BytesToString(bad),
              "a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(JsonSerializationFunctions::BytesToString({}), "");
}

TEST_F(JsonSerializationFunctionsTest, TextThatIsNotUtf8IsWrittenReplacedNotRefused) {
    game::SaveFileModel record;
    record.Version = std::string("v\xFF", 2);
    // The JSON library's dump throws on invalid UTF-8 by default; here a bad byte costs one
    // character of the text, not the whole save.
    const game::SaveFileModel back = FromText(JsonSerializationFunctions::Serialize(record));
    EXPECT_EQ(back.Version, "v\xEF\xBF\xBD");
}

} // namespace
