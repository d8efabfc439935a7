// Loaded records whose economy would break (NaN or negative numbers, a grade
// outside the enumeration) are mended field by field on every load path,
// with a warning naming the field, and the rest of the record is kept.

#include "FrameFixture.h"
#include "SaveTestRecords.h"

#include "game/save/EconomyRecordCheck.h"
#include "game/save/LocalSaveFormat.h"
#include "game/save/SaveGameController.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using game::ItemLevel;
using game::SaveFileModel;
using game::SaveGameController;
using numbers::BigDouble;

const game::Guid kBuyer = game::Guid::Parse("0123abcd-4567-89ef-0123-456789abcdef");
const game::Guid kItem = game::Guid::Parse("a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90");
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A record with something in every economy field the check reads.
SaveFileModel GoodRecord() {
    // The numbers set here are all above zero and the grade is not NONE, so a field that is mended
    // by mistake shows up as a difference.
    SaveFileModel record;
    record.ShowBetaNotice = false;
    game::AutoBuyerModel& buyer = record.AutoBuyers[kBuyer];
    buyer.Level = BigDouble(12.5);
    buyer.PowerLevel = BigDouble(3.0);
    buyer.EnhancementGearUpgradeCost = BigDouble(2.0);
    buyer.AutomateAutobuyLevelBuyEnabled = false;
    record.Resources.Gems = 42.0;
    record.Resources.Ticks = BigDouble(1e20);
    record.Resources.Gears = BigDouble(75.0);
    record.Resources.EnhancementOrb = BigDouble(4.0);
    record.PrestigeModel.CurrentPrestigeItems = BigDouble(1.5);
    record.PrestigeModel.TimesPrestiged = BigDouble(1.0);
    game::OwnedItemModel& item = record.ItemDataModel.ItemsOwned[kItem];
    item.AmountOwned = BigDouble(2.0);
    item.ItemLevel = ItemLevel::Silver;
    item.TimeLeft = 1.5f;
    record.ItemDataModel.ItemsBoughtThisPrestigeWithAutobuyers = 3.0;
    record.Stats.TotalTicksEver = BigDouble(5e20);
    return record;
}

// Everything the check looks at, read back for comparison.
struct Seen {
    BigDouble level, power, enhancement, ticks, gears, prestigeItems, times, amount;
    double gems, bought;
    ItemLevel grade;
    float timeLeft;
    bool automate;
    BigDouble totalTicks, orbs;
    // Compares member by member. A NaN left in gems also fails, since a NaN double is not equal
    // even to itself.
    bool operator==(const Seen&) const = default;
};

Seen Look(const SaveFileModel& r) {
    // Uses at() on both maps, so a mend that dropped the whole autobuyer or item, instead of
    // fixing its field, would throw here.
    const game::AutoBuyerModel& b = r.AutoBuyers.at(kBuyer);
    const game::OwnedItemModel& i = r.ItemDataModel.ItemsOwned.at(kItem);
    // The values are matched to Seen's members by position. Many neighbours share a type, so a
    // swapped pair would still compile; keep this list in the order of the declaration.
    return {b.Level,          b.PowerLevel, b.EnhancementGearUpgradeCost, r.Resources.Ticks,
            r.Resources.Gears, r.PrestigeModel.CurrentPrestigeItems,    r.PrestigeModel.TimesPrestiged,
            i.AmountOwned,    r.Resources.Gems,                        r.ItemDataModel.ItemsBoughtThisPrestigeWithAutobuyers,
            i.ItemLevel,      i.TimeLeft, b.AutomateAutobuyLevelBuyEnabled, r.Stats.TotalTicksEver,
            r.Resources.EnhancementOrb};
}

class SaveEconomyClamp : public ticks::test::FrameFixture {};

TEST_F(SaveEconomyClamp, EachBadFieldIsMendedAloneWithAWarningNamingIt) {
    const std::string buyer = "AutoBuyers[" + kBuyer.ToString() + "].";
    const std::string item = "ItemDataModel.ItemsOwned[" + kItem.ToString() + "].";
    struct Case {
        // The full path of the field as the warning has to spell it, including the id of the
        // autobuyer or item.
        std::string field;
        std::function<void(SaveFileModel&)> spoil;
        std::function<void(Seen&)> mended; // the good values with the one field mended
    };
    // The rows cover NaN, negative numbers, negative infinity, and grades on both sides of the
    // enumeration. Numbers are mended to zero and grades to NONE. Resources.Gems is spoiled with
    // NaN only, because a negative gem balance is allowed.
    const std::vector<Case> cases = {
        {buyer + "Level", [](SaveFileModel& r) { r.AutoBuyers[kBuyer].Level = BigDouble::dNaN; },
         [](Seen& s) { s.level = BigDouble::dZero; }},
        {buyer + "PowerLevel", [](SaveFileModel& r) { r.AutoBuyers[kBuyer].PowerLevel = BigDouble(-3.0); },
         [](Seen& s) { s.power = BigDouble::dZero; }},
        {buyer + "EnhancementGearUpgradeCost",
         [](SaveFileModel& r) { r.AutoBuyers[kBuyer].EnhancementGearUpgradeCost = BigDouble(-1e300); },
         [](Seen& s) { s.enhancement = BigDouble::dZero; }},
        {"Resources.Ticks", [](SaveFileModel& r) { r.Resources.Ticks = BigDouble::dNaN; },
         [](Seen& s) { s.ticks = BigDouble::dZero; }},
        {"Resources.Gears", [](SaveFileModel& r) { r.Resources.Gears = BigDouble(-0.5); },
         [](Seen& s) { s.gears = BigDouble::dZero; }},
        {"Resources.Gems", [](SaveFileModel& r) { r.Resources.Gems = kNaN; }, [](Seen& s) { s.gems = 0.0; }},
        {"Resources.EnhancementOrb", [](SaveFileModel& r) { r.Resources.EnhancementOrb = BigDouble::dNegInf; },
         [](Seen& s) { s.orbs = BigDouble::dZero; }},
        {"PrestigeModel.CurrentPrestigeItems",
         [](SaveFileModel& r) { r.PrestigeModel.CurrentPrestigeItems = BigDouble::dNaN; },
         [](Seen& s) { s.prestigeItems = BigDouble::dZero; }},
        {"PrestigeModel.TimesPrestiged", [](SaveFileModel& r) { r.PrestigeModel.TimesPrestiged = BigDouble(-1.0); },
         [](Seen& s) { s.times = BigDouble::dZero; }},
        {item + "AmountOwned", [](SaveFileModel& r) { r.ItemDataModel.ItemsOwned[kItem].AmountOwned = BigDouble(-2.0); },
         [](Seen& s) { s.amount = BigDouble::dZero; }},
        {item + "ItemLevel", [](SaveFileModel& r) { r.ItemDataModel.ItemsOwned[kItem].ItemLevel = static_cast<ItemLevel>(7); },
         [](Seen& s) { s.grade = ItemLevel::NONE; }},
        {item + "ItemLevel", [](SaveFileModel& r) { r.ItemDataModel.ItemsOwned[kItem].ItemLevel = static_cast<ItemLevel>(-1); },
         [](Seen& s) { s.grade = ItemLevel::NONE; }},
        {item + "TimeLeft", [](SaveFileModel& r) { r.ItemDataModel.ItemsOwned[kItem].TimeLeft = -4.0f; },
         [](Seen& s) { s.timeLeft = 0.0f; }},
        {"ItemDataModel.ItemsBoughtThisPrestigeWithAutobuyers",
         [](SaveFileModel& r) { r.ItemDataModel.ItemsBoughtThisPrestigeWithAutobuyers = -1.0; },
         [](Seen& s) { s.bought = 0.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SaveFileModel record = GoodRecord();
        c.spoil(record);
        // Expected values come from a second good record with the one mend applied, so the
        // comparison covers the mended field and all the others at once.
        Seen expected = Look(GoodRecord());
        c.mended(expected);
        // Without this, warnings from the row before would be counted as this row's.
        engine::Log::ClearRecords();

        // The return value is the number of fields mended.
        EXPECT_EQ(game::ClampEconomyRecord(record), 1);
        EXPECT_TRUE(Look(record) == expected);
        // Asserted because the lines below index the first record.
        ASSERT_EQ(engine::Log::Records().size(), 1u);
        EXPECT_EQ(engine::Log::Records()[0].type, engine::LogType::Warning);
        // The words on both sides of the path pin it at each end, so a warning about a field whose
        // longer name merely contains this one does not match.
        EXPECT_NE(engine::Log::Records()[0].message.find("record's " + c.field + " was"), std::string::npos)
            << engine::Log::Records()[0].message;
    }
}

// What may stand in a sound record: balances below zero, blank numbers
// (raw fields all zero, which compare below zero but hold no amount) and
// negative zero.
SaveFileModel UnusualButSoundRecord() {
    SaveFileModel record = GoodRecord();
    // A gem balance may be negative and is kept, while a NaN in the same field is mended.
    record.Resources.Gems = -10.0;
    // The smallest double below zero. It would turn into zero if the text form lost any precision.
    record.Resources.Gold = -4.9e-324;
    record.Resources.Ticks = BigDouble(-0.0);
    record.Resources.EnhancementOrb = BigDouble();
    record.AutoBuyers[kBuyer].MultiLevel = BigDouble();
    record.PrestigeModel.CurrentPrestigePoints = BigDouble();
    record.ItemDataModel.ItemsOwned[kItem].AmountOwned = BigDouble();
    return record;
}

TEST_F(SaveEconomyClamp, ASoundRecordIsLeftAsItIs) {
    for (const SaveFileModel& sound : {GoodRecord(), UnusualButSoundRecord()}) {
        // The check works in place, so it gets a copy and the original stays as the measure.
        SaveFileModel record = sound;
        // The log is not cleared here; the count before and after is compared instead.
        const std::size_t warnings = LogCount(engine::LogType::Warning);
        EXPECT_EQ(game::ClampEconomyRecord(record), 0);
        // The local form writes every raw field, so equal text is equal bits.
        EXPECT_EQ(game::LocalSaveFormat::ToJson(record).dump(), game::LocalSaveFormat::ToJson(sound).dump());
        EXPECT_EQ(LogCount(engine::LogType::Warning), warnings);
    }
}

TEST_F(SaveEconomyClamp, NegativeBalancesAndBlankNumbersSurviveALoadAndASaveExactly) {
    // Keeps only the four economy blocks, as one array in a fixed order, so that other parts of
    // the saved entry cannot affect the comparison.
    const auto economy = [](const game::OrderedJson& entry) {
        return game::OrderedJson{entry.at("Resources"), entry.at("AutoBuyers"), entry.at("PrestigeModel"),
                                 entry.at("ItemDataModel")}
            .dump();
    };
    const auto stored = [] {
        // Reads the entry through the save settings and not from the controller's memory. The
        // check is an EXPECT because gtest's ASSERT can only be used in functions that return
        // void.
        const auto loaded = SaveGameController::saveFileSettings()->Load(game::LocalSaveFormat::fileName,
                                                                         game::LocalSaveFormat::entryName);
        EXPECT_TRUE(loaded.ok()) << loaded.message();
        return loaded.ok() ? loaded.value() : game::OrderedJson();
    };
    SaveGameController::SetSaveFile(UnusualButSoundRecord());
    SaveGameController::QuickSave();
    const std::string written = economy(stored());
    // Drops the record in memory, so what is loaded next has to come from the file.
    SaveGameController::UnloadGame();

    SaveGameController::LoadLocalGame();
    const SaveFileModel& loaded = *SaveGameController::GetSaveFile();
    // Comparing bits is stricter than comparing values: a negative zero equals zero but has other
    // bits.
    EXPECT_EQ(save_test::Bits(loaded.Resources.Gems), save_test::Bits(-10.0));
    EXPECT_EQ(save_test::Bits(loaded.Resources.Gold), save_test::Bits(-4.9e-324));
    // The blank number comes back with its raw fields still zero. Had the check taken it for a
    // negative number, it would have been mended.
    EXPECT_EQ(loaded.Resources.EnhancementOrb.layerStorage, 0u);
    EXPECT_EQ(save_test::Bits(loaded.Resources.EnhancementOrb.mag), 0u);
    // A second save of the loaded record has to give the same text as the first, so that loading
    // and saving again and again does not make the numbers drift.
    SaveGameController::QuickSave();
    EXPECT_EQ(economy(stored()), written);
}

TEST_F(SaveEconomyClamp, TheLocalFileAndACloudRecordAreMendedOnLoad) {
    // Local: written as it stands (the file keeps a NaN exactly), read back mended.
    SaveFileModel spoiled = GoodRecord();
    // Two fields in different parts of the record are spoiled at once, a NaN and a negative, and
    // both must be mended in the same load.
    spoiled.AutoBuyers[kBuyer].Level = BigDouble::dNaN;
    spoiled.Resources.Gears = BigDouble(-5.0);
    SaveGameController::SetSaveFile(spoiled);
    SaveGameController::QuickSave();
    SaveGameController::UnloadGame();

    SaveGameController::LoadLocalGame();
    ASSERT_NE(SaveGameController::GetSaveFile(), nullptr);
    // A record that needed mending still counts as the player's existing save and is not replaced
    // by a new one.
    EXPECT_FALSE(SaveGameController::IsNewSave());
    Seen expected = Look(GoodRecord());
    expected.level = BigDouble::dZero;
    expected.gears = BigDouble::dZero;
    EXPECT_TRUE(Look(*SaveGameController::GetSaveFile()) == expected);

    // Cloud: mended before it replaces the record and is written locally.
    SaveFileModel cloud = GoodRecord();
    // Nine is outside the enumeration. The local file still holds Silver for this item at this
    // point.
    cloud.ItemDataModel.ItemsOwned[kItem].ItemLevel = static_cast<ItemLevel>(9);
    SaveGameController::LoadCloudGame(std::move(cloud));
    EXPECT_EQ(SaveGameController::GetSaveFile()->ItemDataModel.ItemsOwned.at(kItem).ItemLevel, ItemLevel::NONE);
    EXPECT_EQ(SaveGameController::GetSaveFile()->Resources.Gems, 42.0);
    // The item is Silver in the file until LoadCloudGame runs, so finding NONE after dropping the
    // record and loading again means that the cloud record was written locally.
    SaveGameController::UnloadGame();
    SaveGameController::LoadLocalGame();
    EXPECT_EQ(SaveGameController::GetSaveFile()->ItemDataModel.ItemsOwned.at(kItem).ItemLevel, ItemLevel::NONE);
}

} // namespace
