/*
 * Checks the local save form in two layers. The first tests turn a SaveFileModel into OrderedJson
 * and back in memory, and pin exact bits, the written text, defaults for missing fields, and the
 * kind and path of a RecordFormatError. The SaveLocalFileTest cases then go through a real
 * SaveStore in the fixture's data folder, where failures come back as results with an error
 * instead of exceptions. Shared odd values and ids come from save_test, so a change to OddRecord
 * moves what several tests here expect.
 */
#include "SaveTestRecords.h"
#include "support/EngineFixture.h"

#include "engine/storage/SaveStore.h"
#include "game/save/LocalSaveFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>
#include <limits>
#include <memory>
#include <string>

namespace {

using game::LocalSaveFormat;
using game::OrderedJson;
using game::RecordErrorKind;
using numbers::BigDouble;
using save_test::Bits;

// Compares raw fields, because == would accept -0.0 for 0.0 and reject NaN against itself. With a
// NaN expected, another NaN of different bits passes here, so a caller who needs the exact pattern
// must check it separately.
void ExpectSameBits(const BigDouble& expected, const BigDouble& actual, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(expected.layerStorage, actual.layerStorage);
    if (std::isnan(expected.mag))
        EXPECT_TRUE(std::isnan(actual.mag));
    else
        EXPECT_EQ(Bits(expected.mag), Bits(actual.mag));
}

TEST(SaveLocalFormatTest, RoundTripKeepsEveryValueBitForBit) {
    const game::SaveFileModel original = save_test::OddRecord();
    const OrderedJson json = LocalSaveFormat::ToJson(original);
    // Through text, as the store keeps it.
    const game::SaveFileModel back = LocalSaveFormat::FromJson(OrderedJson::parse(json.dump()));

    ExpectSameBits(original.Resources.Ticks, back.Resources.Ticks, "NaN mag");
    // ExpectSameBits accepts some other NaN; this pins the one the reader must rebuild from the
    // word "NaN", which carries no payload bits.
    EXPECT_EQ(Bits(back.Resources.Ticks.mag), Bits(BigDouble::dNaN.mag));
    ExpectSameBits(original.Resources.Gears, back.Resources.Gears, "dInf");
    ExpectSameBits(original.Resources.EnhancementOrb, back.Resources.EnhancementOrb, "negative infinity");
    const game::AutoBuyerModel& a = back.AutoBuyers.at(save_test::kBuyerA);
    const game::AutoBuyerModel& a0 = original.AutoBuyers.at(save_test::kBuyerA);
    ExpectSameBits(a0.Level, a.Level, "all bits of the layer word");
    ExpectSameBits(a0.PowerLevel, a.PowerLevel, "blank");
    ExpectSameBits(a0.MultiLevel, a.MultiLevel, "negative zero mag");
    ExpectSameBits(a0.GearLevel, a.GearLevel, "PositiveInfinity");
    ExpectSameBits(a0.EnhancementPowerCostLevel, a.EnhancementPowerCostLevel, "NegativeInfinity");
    ExpectSameBits(a0.PrestigLevel, a.PrestigLevel, "subnormal mag");
    ExpectSameBits(a0.AutomateAutobuyGearLevelBuyLevel, a.AutomateAutobuyGearLevelBuyLevel, "dNumberMax");
    ExpectSameBits(original.PrestigeModel.PrestigeGearUpgradeCostLevel, back.PrestigeModel.PrestigeGearUpgradeCostLevel,
                   "sign bits 3");
    EXPECT_FALSE(a.AutomateAutobuyPowerLevelBuyEnabled);
    EXPECT_EQ(back.AutoBuyers.size(), 2u);
    EXPECT_EQ(back.AutoBuyers.count(save_test::kBuyerB), 1u);
    EXPECT_EQ(back.ItemDataModel.ItemsOwned.count(save_test::kItem), 1u);
    EXPECT_EQ(back.ItemDataModel.ItemsOwned.at(save_test::kItem).ItemLevel, game::ItemLevel::Gold);

    EXPECT_EQ(Bits(back.TotalTimePlayed), Bits(0.1f));
    EXPECT_EQ(Bits(back.SoundVolume), Bits(std::numeric_limits<float>::max()));
    EXPECT_EQ(Bits(back.MusicVolume), Bits(std::numeric_limits<float>::denorm_min()));
    EXPECT_EQ(Bits(back.AdDataModel.TimeForRandomAd), Bits(-0.0f));
    EXPECT_EQ(Bits(back.ItemDataModel.ItemsOwned.at(save_test::kItem).TimeLeft), Bits(1.0f / 3.0f));
    EXPECT_EQ(Bits(back.Resources.Gems), Bits(original.Resources.Gems));
    EXPECT_EQ(Bits(back.Resources.Gold), Bits(original.Resources.Gold));
    EXPECT_EQ(Bits(back.FirebaseData.TimesDelayed), Bits(original.FirebaseData.TimesDelayed));

    EXPECT_EQ(back.LastTimePlayed.Ticks, save_test::kSomeTicks);
    EXPECT_EQ(back.LastTimePlayed.Kind, game::DateTimeKind::Utc);
    EXPECT_EQ(back.DateStarted.Ticks, game::DateTime::MaxTicks);
    EXPECT_EQ(back.DateStarted.Kind, game::DateTimeKind::Unspecified);
    EXPECT_EQ(back.AdDataModel.NextTimeToShowDailyReward.Kind, game::DateTimeKind::Local);
    EXPECT_EQ(back.PlayerDailyReward.NextCheckTime, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(back.LastSelectedAutoBuyer, save_test::kBuyerA);
    EXPECT_EQ(back.ItemDataModel.SelectedAutoBuyer, save_test::kBuyerB);
    EXPECT_EQ(back.Version, original.Version);
    ASSERT_TRUE(back.Consent.has_value());
    EXPECT_EQ(back.Consent->ConsentDescription, original.Consent->ConsentDescription);
    // An empty string and an unset one must stay apart through the file: the footer comes back as
    // "" and the next field as nullopt.
    EXPECT_EQ(back.Consent->ConsentFooter, std::optional<std::string>(""));
    EXPECT_EQ(back.Consent->AdMobConsentDescription, std::nullopt);

    // Whatever the checks above missed: the same record writes the same text.
    EXPECT_EQ(LocalSaveFormat::ToJson(back).dump(), json.dump());
}

TEST(SaveLocalFormatTest, WritesRawFieldsExplicitNonFiniteMagsAndShortestFloats) {
    const OrderedJson json = LocalSaveFormat::ToJson(save_test::OddRecord());
    // A big number's mag may be non-finite, and JSON has no number for that, so it is spelled as a
    // word. layerStorage stays an unsigned integer beside it.
    EXPECT_EQ(json["Resources"]["Ticks"].dump(), R"({"mag":"NaN","layerStorage":0})");
    EXPECT_EQ(json["Resources"]["Gears"].dump(), R"({"mag":"Infinity","layerStorage":13835058055282163711})");
    EXPECT_EQ(json["Resources"]["EnhancementOrb"]["mag"], "-Infinity");
    // This is 2^64 - 1, above the signed 64-bit range and beyond what a double holds exactly, so
    // the word must be written and read as an unsigned integer.
    EXPECT_EQ(json["AutoBuyers"]["0123abcd-4567-89ef-0123-456789abcdef"]["Level"]["layerStorage"].dump(),
              "18446744073709551615");
    // Widening 0.1f straight to double would print 0.10000000149011612; the writer picks the
    // shortest decimal that leads back to the same float.
    EXPECT_EQ(json["TotalTimePlayed"].dump(), "0.1");
    // As a double, 3.4028235e+38 is slightly larger than the greatest float, about 3.40282347e+38,
    // so a reader that compared it with max() before rounding to float would refuse a valid value.
    EXPECT_EQ(json["SoundVolume"].dump(), "3.4028235e+38");
    EXPECT_EQ(json["LastTimePlayed"].dump(), R"({"ticks":638452192891234567,"kind":1})");
}

TEST(SaveLocalFormatTest, EveryFloatReadsBackFromItsShortestText) {
    // Written as a double holding the float's shortest text: that text must
    // bring back the same float, through the JSON text, for any float.
    std::mt19937 random(20240305);
    // Hand-picked edges come first. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal becomes 16777216; 524288.03 lies just under halfway between two floats 0.0625 apart
    // and becomes 524288.
    std::vector<float> floats = {0.1f, 1.0f / 3.0f, 16777217.0f, std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(), -0.0f, 0.0f, 524288.03f};
    // The target of 100000 includes the ten values above. Random bit patterns, rather than a
    // numeric range, spread the samples over the exponents, subnormals included; the one pattern
    // in 256 with a full exponent is infinity or NaN and is skipped. The fixed seed gives the same
    // floats on each run.
    while (floats.size() < 100000) {
        const std::uint32_t bits = static_cast<std::uint32_t>(random());
        float value = 0;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value))
            floats.push_back(value);
    }
    for (const float value : floats) {
        const OrderedJson json = LocalSaveFormat::Codec::Write(value);
        const float back = LocalSaveFormat::Codec::Read<float>(OrderedJson::parse(json.dump()));
        ASSERT_EQ(Bits(back), Bits(value)) << json.dump();
    }
}

TEST(SaveLocalFormatTest, FieldsMissingAtAnyDepthKeepTheirNewRecordValues) {
    // An older file: no ShowBetaNotice, no AdDataModel, a partial autobuyer,
    // a resources record without gears and an item without its grade.
    const OrderedJson old = OrderedJson::parse(R"({
        "Version": "0.0.9",
        "TotalTimePlayed": 12.5,
        "Resources": {"Gems": 7.0, "Ticks": {"mag": 2.0, "layerStorage": 9223372036854775808}},
        "AutoBuyers": {"0123abcd-4567-89ef-0123-456789abcdef": {"Level": {"mag": 3.0, "layerStorage": 9223372036854775808},
                                                               "AutomateAutobuyLevelBuyEnabled": false}},
        "ItemDataModel": {"ItemsOwned": {"a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90": {"TimeLeft": 4.0}}},
        "SomethingFromTheFuture": [1, 2, 3]
    })");
    // Reading works as if it started from default-built records, at the top and inside map
    // entries, and overwrote what the text holds. The unknown SomethingFromTheFuture is passed
    // over without an error.
    const game::SaveFileModel record = LocalSaveFormat::FromJson(old);
    const game::SaveFileModel fresh;

    EXPECT_EQ(record.Version, "0.0.9");
    EXPECT_EQ(record.TotalTimePlayed, 12.5f);
    EXPECT_TRUE(record.ShowBetaNotice);
    EXPECT_EQ(record.PercentBuying, game::BuyAmountPercent::Hundred);
    EXPECT_EQ(record.PlayerDailyReward.CurrentDay, 1);
    EXPECT_EQ(record.Resources.Gems, 7.0);
    EXPECT_EQ(record.Resources.Ticks, BigDouble(2.0));
    EXPECT_EQ(record.Resources.Gears.layerStorage, fresh.Resources.Gears.layerStorage);
    const game::AutoBuyerModel& buyer = record.AutoBuyers.at(save_test::kBuyerA);
    EXPECT_EQ(buyer.Level, BigDouble(3.0));
    EXPECT_EQ(buyer.PowerLevel, BigDouble::dZero);
    // The file turns one flag off while the other two, absent from it, keep their default of true;
    // reading missing booleans as false would switch them off.
    EXPECT_FALSE(buyer.AutomateAutobuyLevelBuyEnabled);
    EXPECT_TRUE(buyer.AutomateAutobuyPowerLevelBuyEnabled);
    EXPECT_TRUE(buyer.AutomateAutobuyGearLevelBuyEnabled);
    const game::OwnedItemModel& item = record.ItemDataModel.ItemsOwned.at(save_test::kItem);
    EXPECT_EQ(item.TimeLeft, 4.0f);
    EXPECT_EQ(item.AmountOwned, BigDouble::dZero);
    EXPECT_TRUE(record.ItemDataModel.NeverBoughtItem);
    EXPECT_EQ(LocalSaveFormat::Codec::Write(record.AdDataModel).dump(),
              LocalSaveFormat::Codec::Write(fresh.AdDataModel).dump());
}

TEST(SaveLocalFormatTest, DamagedFieldsAreErrorsNamingTheField) {
    game::SaveFileModel base;
    // One entry in each map gives the pointers below a complete record to damage. Assigning
    // through a pointer would otherwise create the missing levels, and the case would test a
    // partial entry.
    base.AutoBuyers[save_test::kBuyerA] = {};
    base.ItemDataModel.ItemsOwned[save_test::kItem] = {};
    const OrderedJson good = LocalSaveFormat::ToJson(base);
    const std::string buyer = "/AutoBuyers/0123abcd-4567-89ef-0123-456789abcdef";
    const std::string item = "/ItemDataModel/ItemsOwned/a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90";

    // pointer says where to put the damage, in JSON pointer form; path is the form the error must
    // report, with dots between fields and a map key in brackets. value is JSON text, so a string
    // needs its own inner quotes.
    struct Case {
        std::string pointer;
        const char* value;
        RecordErrorKind kind;
        std::string path;
    };
    // The kinds separate a wrong JSON type from a right type with an unusable value. CurrentDay
    // refuses 1.0 as WrongType, being a float token, and 2147483648 as BadValue, one past the
    // 32-bit maximum. 1e39 fits a double but overflows the float TotalTimePlayed, hence NonFinite.
    // Unlike ordinary records, a big number may not omit a field: {"mag": 5.0} is an error at
    // layerStorage, since a default there would make up a number that was not stored.
    const Case cases[] = {
        {"/Resources", "null", RecordErrorKind::NullRecord, "Resources"},
        {"/AutoBuyers", "null", RecordErrorKind::NullRecord, "AutoBuyers"},
        {buyer, "null", RecordErrorKind::NullRecord, "AutoBuyers[0123abcd-4567-89ef-0123-456789abcdef]"},
        {"/TutorialModel", "[]", RecordErrorKind::WrongType, "TutorialModel"},
        {"/Consent", "true", RecordErrorKind::WrongType, "Consent"},
        {"/Resources/Gems", "\"100\"", RecordErrorKind::WrongType, "Resources.Gems"},
        {"/Resources/Gems", "null", RecordErrorKind::WrongType, "Resources.Gems"},
        {"/Resources/Gems", "\"NaN\"", RecordErrorKind::NonFinite, "Resources.Gems"},
        {"/TotalTimePlayed", "1e39", RecordErrorKind::NonFinite, "TotalTimePlayed"},
        {"/ShowBetaNotice", "1", RecordErrorKind::WrongType, "ShowBetaNotice"},
        {"/Version", "5", RecordErrorKind::WrongType, "Version"},
        {"/PlayerDailyReward/CurrentDay", "2147483648", RecordErrorKind::BadValue, "PlayerDailyReward.CurrentDay"},
        {"/PlayerDailyReward/CurrentDay", "1.0", RecordErrorKind::WrongType, "PlayerDailyReward.CurrentDay"},
        {"/PercentBuying", "4", RecordErrorKind::BadValue, "PercentBuying"},
        {item + "/ItemLevel", "-1", RecordErrorKind::BadValue,
         "ItemDataModel.ItemsOwned[a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90].ItemLevel"},
        {"/LastSelectedAutoBuyer", "\"not a guid\"", RecordErrorKind::BadValue, "LastSelectedAutoBuyer"},
        {"/Resources/Ticks", "5", RecordErrorKind::WrongType, "Resources.Ticks"},
        {"/Resources/Ticks", "{\"mag\": 5.0}", RecordErrorKind::BadValue, "Resources.Ticks.layerStorage"},
        {"/Resources/Ticks/mag", "\"five\"", RecordErrorKind::BadValue, "Resources.Ticks.mag"},
        {"/Resources/Ticks/mag", "null", RecordErrorKind::WrongType, "Resources.Ticks.mag"},
        {"/Resources/Ticks/layerStorage", "4.6e18", RecordErrorKind::WrongType, "Resources.Ticks.layerStorage"},
        {"/Resources/Ticks/layerStorage", "-1", RecordErrorKind::BadValue, "Resources.Ticks.layerStorage"},
        {"/LastTimePlayed", "\"2024-01-01T00:00:00Z\"", RecordErrorKind::WrongType, "LastTimePlayed"},
        {"/LastTimePlayed/ticks", "-1", RecordErrorKind::BadValue, "LastTimePlayed.ticks"},
        {"/LastTimePlayed/kind", "3", RecordErrorKind::BadValue, "LastTimePlayed.kind"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer + " = " + c.value);
        // A fresh copy per case, so that one case's damage cannot cause the next one's error.
        OrderedJson bad = good;
        bad[OrderedJson::json_pointer(c.pointer)] = OrderedJson::parse(c.value);
        try {
            LocalSaveFormat::FromJson(bad);
            // Reached when nothing was thrown; without it, a reader that accepted the damage would
            // let the case pass unchecked.
            ADD_FAILURE() << "read without an error";
        } catch (const game::RecordFormatError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
            EXPECT_EQ(error.path(), c.path) << error.what();
        }
    }

    // Keys and the entry itself.
    OrderedJson badKey = good;
    // An empty object is a valid autobuyer, with defaults throughout, so the key alone causes the
    // error. The path quotes the key as found.
    badKey["AutoBuyers"]["not-a-guid"] = OrderedJson::object();
    try {
        LocalSaveFormat::FromJson(badKey);
        ADD_FAILURE() << "read a bad key";
    } catch (const game::RecordFormatError& error) {
        EXPECT_EQ(error.kind(), RecordErrorKind::BadValue);
        EXPECT_EQ(error.path(), "AutoBuyers[not-a-guid]");
    }
    OrderedJson sameKeyTwice = good;
    // This is kBuyerA's key in capitals: two different JSON keys that parse to one id. Accepting
    // both would let one entry silently overwrite the other.
    sameKeyTwice["AutoBuyers"]["0123ABCD-4567-89EF-0123-456789ABCDEF"] = OrderedJson::object();
    EXPECT_THROW(LocalSaveFormat::FromJson(sameKeyTwice), game::RecordFormatError);
    EXPECT_THROW(LocalSaveFormat::FromJson(OrderedJson(5)), game::RecordFormatError);
}

TEST(SaveLocalFormatTest, ANonFinitePlainNumberIsRefusedOnWrite) {
    game::SaveFileModel record;
    // A plain double has no word form for NaN, unlike a big number's mag, so the writer refuses it
    // before a text exists that the reader would reject.
    record.Resources.Gems = std::numeric_limits<double>::quiet_NaN();
    try {
        LocalSaveFormat::ToJson(record);
        ADD_FAILURE() << "wrote a NaN balance";
    } catch (const game::RecordFormatError& error) {
        EXPECT_EQ(error.kind(), RecordErrorKind::NonFinite);
        EXPECT_EQ(error.path(), "Resources.Gems");
    }
    record.Resources.Gems = 1.0;
    record.ItemDataModel.ItemsOwned[save_test::kItem].TimeLeft = -std::numeric_limits<float>::infinity();
    EXPECT_THROW(LocalSaveFormat::ToJson(record), game::RecordFormatError);
}

class SaveLocalFileTest : public ticks::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        store_ = std::make_unique<engine::SaveStore>(engine::AppDataFolder(dataDir()), "a test password", 1000);
    }
    void TearDown() override {
        // Drops the store before the base fixture tears down, in the reverse order of SetUp; left
        // to the destructor, it would outlive TearDown.
        store_.reset();
        EngineFixture::TearDown();
    }
    engine::SaveStore& store() { return *store_; }

private:
    std::unique_ptr<engine::SaveStore> store_;
};

TEST_F(SaveLocalFileTest, WritesTheOneEntryOfTheSaveFileAndReadsItBack) {
    EXPECT_FALSE(LocalSaveFormat::Exists(store()));
    const game::LocalLoadResult missing = LocalSaveFormat::ReadLocal(store());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error->source, game::LocalSaveError::Source::Store);
    EXPECT_EQ(missing.error->storeError, engine::StoreError::FileMissing);

    const game::SaveFileModel original = save_test::OddRecord();
    ASSERT_TRUE(LocalSaveFormat::WriteLocal(store(), original).ok());
    // The names are spelled out instead of taken from LocalSaveFormat's constants, so that
    // renaming those, which would orphan files already written, fails here.
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "QuorvaneStandardSaveFile.qv"));
    EXPECT_TRUE(store().Exists("QuorvaneStandardSaveFile.qv", "QuorvaneStandardSaveFile"));

    const game::LocalLoadResult loaded = LocalSaveFormat::ReadLocal(store());
    ASSERT_TRUE(loaded.ok()) << loaded.error->message;
    EXPECT_EQ(LocalSaveFormat::ToJson(*loaded.record).dump(), LocalSaveFormat::ToJson(original).dump());
}

TEST_F(SaveLocalFileTest, ARecordThatCannotBeWrittenLeavesTheFileAsItWas) {
    game::SaveFileModel record;
    record.Resources.Gems = 55.0;
    ASSERT_TRUE(LocalSaveFormat::WriteLocal(store(), record).ok());

    record.Resources.Gems = std::numeric_limits<double>::infinity();
    const game::LocalWriteResult refused = LocalSaveFormat::WriteLocal(store(), record);
    ASSERT_FALSE(refused.ok());
    // ToJson throws for such a value; WriteLocal hands the kind and path back in its result, with
    // source Record to set it apart from a store failure.
    EXPECT_EQ(refused.error->source, game::LocalSaveError::Source::Record);
    EXPECT_EQ(refused.error->recordError, RecordErrorKind::NonFinite);
    EXPECT_EQ(refused.error->path, "Resources.Gems");

    const game::LocalLoadResult loaded = LocalSaveFormat::ReadLocal(store());
    ASSERT_TRUE(loaded.ok());
    // The refusal has to come before the store touches the file, or the earlier 55 gems would be
    // lost.
    EXPECT_EQ(loaded.record->Resources.Gems, 55.0);
}

TEST_F(SaveLocalFileTest, AStoredRecordWithANullPartIsALoadErrorNotANewRecord) {
    OrderedJson json = LocalSaveFormat::ToJson(game::SaveFileModel{});
    json["Stats"] = nullptr;
    // Goes straight to the store, past WriteLocal, to plant a record that the writer itself would
    // not produce.
    ASSERT_TRUE(store().Save(LocalSaveFormat::fileName, LocalSaveFormat::entryName, json).ok());

    const game::LocalLoadResult loaded = LocalSaveFormat::ReadLocal(store());
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error->source, game::LocalSaveError::Source::Record);
    EXPECT_EQ(loaded.error->recordError, RecordErrorKind::NullRecord);
    EXPECT_EQ(loaded.error->path, "Stats");
    EXPECT_NE(loaded.error->message.find("Stats"), std::string::npos);
}

TEST_F(SaveLocalFileTest, TheBackupHoldsTheRecordBeforeTheLastWrite) {
    game::SaveFileModel record;
    record.Resources.Gems = 1.0;
    ASSERT_TRUE(LocalSaveFormat::WriteLocal(store(), record).ok());
    record.Resources.Gems = 2.0;
    ASSERT_TRUE(LocalSaveFormat::WriteLocal(store(), record).ok());

    // Two writes are needed: the first makes the file, the second puts that earlier version, with
    // 1 gem, in the backup.
    const game::LocalLoadResult backup = LocalSaveFormat::ReadLocalBackup(store());
    ASSERT_TRUE(backup.ok());
    EXPECT_EQ(backup.record->Resources.Gems, 1.0);
}

} // namespace
