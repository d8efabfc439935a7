/*
 * Checks how manager designer data and saved card collections are read from JSON. Designer data is
 * read from the content directory or from a text placed in a content set, and bad variants are
 * made by replacing one piece of a good text. Those must fail with an error that names the file
 * and the entry at fault. A collection is written to JSON, read back and compared, then damaged
 * one field at a time to show that the reader refuses it.
 */
#include "game/content/ContentError.h"
#include "game/content/ContentSet.h"
#include "managers/ManagerBaseDataSO.h"
#include "managers/ManagerCardsModel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using game::AbilityType;
using game::ManagerBaseDataSO;

TEST(ManagerData, TheShippedDataReads) {
    const char* source = std::getenv("TICKS_SOURCE_DIR");
    // Without the variable there is no path to the content, and a path must not be built from a
    // null pointer. The test is skipped rather than failed.
    if (source == nullptr) GTEST_SKIP() << "TICKS_SOURCE_DIR not set (run through ctest)";
    const ManagerBaseDataSO data = ManagerBaseDataSO::Load(std::filesystem::path(source) / "content");
    EXPECT_EQ(data.GemCostPerCardSlot, 100);
    EXPECT_GE(data.MaleManagerImages.size(), 2u);
    EXPECT_GE(data.FemaleManagerImages.size(), 2u);
    // NONE marks an empty ability slot, so it must not carry a level.
    EXPECT_EQ(data.AbilityLevelPerStar.count(AbilityType::NONE), 0u);
}

} // namespace

namespace {

using game::ContentError;
using game::ContentSet;
using game::ManagerCardsModel;

// The valid base for the cases below. They search it for exact pieces of text, so a change of
// spacing or values here must be repeated in their search strings.
constexpr const char* kGood = R"({
  "MaleManagerImages": {"0": "m0", "1": "m1", "2": "m2"},
  "FemaleManagerImages": {"0": "f0", "1": "f1"},
  "AbilityLevelPerStar": {"IncreaseArmorPercent": 0.05, "PlusMaxHeat": 2},
  "MaxStarLevel": 15,
  "GemCostPerCardSlot": 120,
  "MaxEquippedManagers": 8,
  "MaxPurchasesManagers": 40
})";

// Puts the text into a content set under the name the reader looks for, so no file on disk is
// needed.
ManagerBaseDataSO ReadText(const std::string& text) {
    ContentSet content;
    content.AddFile(ManagerBaseDataSO::kFileName, text);
    return ManagerBaseDataSO::Read(content);
}

// Replaces the first match only. A piece that is not found fails the test, since the unchanged
// text would still be valid and the case would prove nothing.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(ManagerData, AllFieldsAreRead) {
    const ManagerBaseDataSO data = ReadText(kGood);
    EXPECT_EQ(data.MaleManagerImages.size(), 3u);
    EXPECT_EQ(data.MaleManagerImages.at(2), "m2");
    EXPECT_EQ(data.FemaleManagerImages.at(1), "f1");
    // The value is stored as a float, so it is compared with 0.05f; the double 0.05 would not be
    // equal.
    EXPECT_EQ(data.AbilityLevelPerStar.at(AbilityType::IncreaseArmorPercent), 0.05f);
    EXPECT_EQ(data.AbilityLevelPerStar.at(AbilityType::PlusMaxHeat), 2.0f);
    EXPECT_EQ(data.AbilityLevelPerStar.size(), 2u);
    EXPECT_EQ(data.MaxStarLevel, 15);
    EXPECT_EQ(data.GemCostPerCardSlot, 120);
    EXPECT_EQ(data.MaxEquippedManagers, 8);
    EXPECT_EQ(data.MaxPurchasesManagers, 40);
}

TEST(ManagerData, BadDataIsRefusedNamingTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* entry;
        const char* detail;  // part of the message
    };
    // A fault inside a map is reported under that map's name, one in a single value or an unknown
    // field under ManagerBaseDataSO. The portrait ids must run from 0 without a gap: 0, 2 and 3
    // are refused because 1 is missing, although three portraits are there.
    const Case cases[] = {
        {R"("0": "f0", "1": "f1")", R"("0": "f0")", "FemaleManagerImages", "at least two portraits"},
        {R"("0": "m0", "1": "m1", "2": "m2")", R"("0": "m0", "2": "m2", "3": "m3")", "MaleManagerImages",
         "lacks portrait 1"},
        {R"("1": "m1")", R"("one": "m1")", "MaleManagerImages", "not a whole number"},
        {R"("1": "m1")", R"("1": "")", "MaleManagerImages", "no sprite id"},
        {R"("PlusMaxHeat": 2)", R"("PlusMaxHeet": 2)", "AbilityLevelPerStar", "unknown ability 'PlusMaxHeet'"},
        {R"("PlusMaxHeat": 2)", R"("NONE": 2)", "AbilityLevelPerStar", "NONE"},
        {R"("PlusMaxHeat": 2)", R"("PlusMaxHeat": -2)", "AbilityLevelPerStar", ""},
        {R"("MaxStarLevel": 15)", R"("MaxStarLevel": 0)", "ManagerBaseDataSO", "1 or more"},
        {R"("GemCostPerCardSlot": 120)", R"("GemCostPerCardSlot": 1.5)", "ManagerBaseDataSO", ""},
        {R"("MaxPurchasesManagers": 40)", R"("MaxPurchasesManager": 40)", "ManagerBaseDataSO", "unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        try {
            ReadText(Replace(kGood, c.from, c.to));
            // Reached only when the read did not throw. An exception of another type passes the
            // handler below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            EXPECT_EQ(error.file(), "managers.json");
            EXPECT_EQ(error.entry(), c.entry);
            EXPECT_NE(std::string(error.what()).find(c.detail), std::string::npos) << error.what();
        }
    }
}

TEST(ManagerData, ACollectionReadsBackAsItWasWritten) {
    ManagerCardsModel model;
    auto card = std::make_shared<game::ManagerModel>();
    card->Id = 4;
    card->ManagerName = "Ada";
    card->ImageId = 2;
    card->StarLevel = 13;
    card->Rarity = game::ManagerRarity::Legendary;
    card->AbilityOne = AbilityType::PlusSpeed;
    card->AbilityTwo = AbilityType::NONE;
    card->AbilityThree = AbilityType::IncreaseDodgeTime;
    model.AssignedCards.Add(card);
    // Copies the card's fields into a second object. It needs an id of its own, because ids must
    // be unique across both lists.
    auto other = std::make_shared<game::ManagerModel>(*card);
    other->Id = 5;
    other->isMale = true;
    model.UnassignedCards.Add(other);
    model.CurrentCardSlots = 3;
    // The counter must be above every id in use; the highest here is 5.
    model.CurrentManagerIdCounter = 6;

    const auto json = model.ToJson();
    const ManagerCardsModel back = ManagerCardsModel::FromJson(json);
    // The cards are held by pointer, so the written forms are compared and not the objects.
    EXPECT_EQ(back.ToJson(), json);
    ASSERT_EQ(back.AssignedCards.size(), 1u);
    EXPECT_EQ(back.AssignedCards[0]->AbilityThree, AbilityType::IncreaseDodgeTime);
    EXPECT_TRUE(back.UnassignedCards[0]->isMale);

    // A broken record is refused whole, never half read.
    auto twoIds = json;
    // Gives the unequipped card the id of the equipped one, which shows that the check spans both
    // lists.
    twoIds["UnassignedCards"][0]["Id"] = 4;
    EXPECT_THROW(ManagerCardsModel::FromJson(twoIds), std::invalid_argument);
    auto counterBehind = json;
    // A counter equal to the highest id is already refused, as the next card could receive an id
    // that is taken.
    counterBehind["CurrentManagerIdCounter"] = 5;
    EXPECT_THROW(ManagerCardsModel::FromJson(counterBehind), std::invalid_argument);
    auto badRarity = json;
    badRarity["AssignedCards"][0]["Rarity"] = 3;
    EXPECT_THROW(ManagerCardsModel::FromJson(badRarity), std::invalid_argument);
    auto noSlots = json;
    // A missing field is an error too and is not filled with a default.
    noSlots.erase("CurrentCardSlots");
    EXPECT_THROW(ManagerCardsModel::FromJson(noSlots), std::invalid_argument);
}

} // namespace
