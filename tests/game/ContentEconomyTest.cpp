// The economy's designer data: a small content folder of the test's own read
// into linked definitions, a table of broken variants each refused with a
// message naming its file and entry, and the game's own data loading and
// starting the main scene.

#include "EconomyFixture.h"

#include "game/content/ContentError.h"
#include "game/content/ContentSet.h"
#include "game/content/EconomyContent.h"
#include "game/content/GameContent.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using game::ContentError;
using game::EconomyContent;
using Json = nlohmann::ordered_json;

// The ids starting with 1 belong to autobuyers and those starting with 2 to items. The data and
// the expected error entries both use these constants, so a changed id stays in step.
constexpr const char* kT = "10000000-0000-4000-8000-000000000001";
constexpr const char* kG1 = "10000000-0000-4000-8000-000000000002";
constexpr const char* kG2 = "10000000-0000-4000-8000-000000000003";
constexpr const char* kGearFlat = "20000000-0000-4000-8000-000000000001";
constexpr const char* kFreeLevel = "20000000-0000-4000-8000-000000000002";
constexpr const char* kPower = "20000000-0000-4000-8000-000000000003";
constexpr const char* kMulti = "20000000-0000-4000-8000-000000000004";
constexpr const char* kGearBonus = "20000000-0000-4000-8000-000000000005";
constexpr const char* kShardBonus = "20000000-0000-4000-8000-000000000006";
constexpr const char* kShardGearBonus = "20000000-0000-4000-8000-000000000007";

// The four economy files of a small, sound economy: T <- G1 <- G2.
struct EconomyFiles {
    // Each raw string is closed, an id is added and the next raw string is opened. The first id is
    // wrapped in std::string because two plain character pointers can't be added; after that the
    // sum is already a string. T's parent is G1 and G1's child is T, and likewise for G1 and G2,
    // because the reader refuses a link that isn't matched from the other side.
    Json autobuyers = Json::parse(R"({
      "TickGeneratingAutobuyerList": {"autobuyers": [
        {"autoName": "T", "Id": ")" + std::string(kT) + R"(", "tickCost": "10", "gearCost": "1",
         "parent": ")" + kG1 + R"(", "generatedPerLevel": "1"}]},
      "AutobuyerGeneratingAutobuyerList": {"baseTickCost": 3, "autobuyers": [
        {"autoName": "G1", "Id": ")" + kG1 + R"(", "tickCost": "100", "gearCost": "5", "childCost": "4",
         "child": ")" + kT + R"(", "parent": ")" + kG2 + R"(", "generatedPerLevel": "0.5",
         "powerLevelCost": "12", "gearUpgradeTimeCost": "1e3"},
        {"autoName": "G2", "Id": ")" + kG2 + R"(", "tickCost": "1e4", "gearCost": "20", "childCost": "2",
         "child": ")" + kG1 + R"(", "generatedPerLevel": "0.25"}]}
    })");
    // Tests reach these by position, so the order matters: 0 is the gear item, 1 the free level
    // item, 2 and 3 the power and multi pair on G1, and 4 to 6 the percent bonuses. The pair must
    // stay complete, as one without the other is refused. Item 1 has no dropChance on purpose,
    // which lets a test see the default.
    Json items = Json::parse(R"({"items": [
        {"kind": "GearFlatIncreaseItemSO", "itemId": ")" + std::string(kGearFlat) + R"(", "effectAmountPer": "10",
         "dropChance": 100, "timeToRun": 4},
        {"kind": "AutoBuyerFreeLevelItemSO", "itemId": ")" + kFreeLevel + R"(", "effectAmountPer": "2",
         "timeToRun": 2.5, "autobuyerAffected": ")" + kT + R"("},
        {"kind": "AutobuyerPowerItemSO", "itemId": ")" + kPower + R"(", "effectAmountPer": "0.1", "dropChance": 30,
         "autobuyerAffected": ")" + kG1 + R"("},
        {"kind": "AutobuyerMultiItemSO", "itemId": ")" + kMulti + R"(", "effectAmountPer": "0.1", "dropChance": 30,
         "autobuyerAffected": ")" + kG1 + R"("},
        {"kind": "GearPercentBonusItemSO", "itemId": ")" + kGearBonus + R"(", "effectAmountPer": "0.5"},
        {"kind": "PrestigePointsPercentBonusItemSO", "itemId": ")" + kShardBonus + R"(", "effectAmountPer": "0.25"},
        {"kind": "PrestigePointsGearBonusPercentItemSO", "itemId": ")" + kShardGearBonus + R"(",
         "effectAmountPer": "0.25"}]})");
    // The price per level of the gear upgrade is left out here, so the reader has to supply its
    // default.
    Json prestige = Json::parse(R"({
        "PrestigeGearUpgradeSO": {"prestigeGearCost": "20"},
        "PrestigeGearCostUpgradeSO": {"prestigeGearUpgradeCostEffectPerLevel": "4"}})");
    // Refers to items and an autobuyer by id, so it holds together only while those ids exist in
    // the other files and name the right kind.
    Json scene = Json::parse(R"({
        "ItemController": {"firstItemPromisedDrop": ")" + std::string(kGearFlat) + R"(", "requiredToUnlock": ")" +
                             kG1 + R"("},
        "GearsController": {"gearPercentBonusItemSO": ")" + kGearBonus + R"("},
        "PrestigeController": {"prestigePointsPercentBonusItemSO": ")" + kShardBonus + R"(",
                               "prestigePointsGearBonusPercentItemSO": ")" + kShardGearBonus + R"("}})");

    // List 0 is the tick-generating one and any other number the generating one, so autobuyer(1,
    // 0) is G1 and autobuyer(1, 1) is G2. The result refers into the JSON, so assigning through it
    // changes what Load writes.
    Json& autobuyer(std::size_t list, std::size_t i) {
        return autobuyers[list == 0 ? "TickGeneratingAutobuyerList" : "AutobuyerGeneratingAutobuyerList"]
                         ["autobuyers"][i];
    }
    // Refers into the array as well; adding or erasing items can leave an earlier reference
    // dangling.
    Json& item(std::size_t i) { return items["items"][i]; }

    // Goes through real files and the game's own reader instead of building definitions by hand,
    // so parsing, linking and checks all run. Whatever the reader throws passes straight to the
    // caller.
    std::shared_ptr<game::EconomyData> Load(const fs::path& folder, bool withScene = true) const {
        fs::create_directories(folder / "economy");
        // Each stream is a temporary that closes at the end of its statement, so the text is on
        // disk before ContentSet reads the folder.
        std::ofstream(folder / EconomyContent::kAutoBuyersFile) << autobuyers.dump(2);
        std::ofstream(folder / EconomyContent::kItemsFile) << items.dump(2);
        std::ofstream(folder / EconomyContent::kPrestigeUpgradesFile) << prestige.dump(2);
        if (withScene) std::ofstream(folder / EconomyContent::kSceneFile) << scene.dump(2);
        game::ContentSet set = game::ContentSet::Load(folder);
        // The set is local and gone after the return, while the tests go on using the data, so the
        // definitions can't lean on it.
        return EconomyContent::Read(set);
    }
};

TEST(ContentEconomy, ReadsLinkedDefinitionsAndTheSceneReferences) {
    ticks::test::TempFolder folder;
    const auto data = EconomyFiles{}.Load(folder.path());

    // Sizes are asserted, not just expected, since the lines below index into the lists.
    ASSERT_EQ(data->tickGeneratingAutoBuyers->TickGeneratingAutoBuyers.size(), 1u);
    ASSERT_EQ(data->autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers.size(), 2u);
    // Plain pointers to objects that data owns. Holding both kinds as the base type lets links
    // between the two lists be compared directly.
    game::BaseAutoBuyerSO* t = data->tickGeneratingAutoBuyers->TickGeneratingAutoBuyers[0].get();
    game::BaseAutoBuyerSO* g1 = data->autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers[0].get();
    game::BaseAutoBuyerSO* g2 = data->autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers[1].get();
    EXPECT_EQ(t->AutoBuyerType(), game::AutoBuyerType::TickGenerating);
    EXPECT_EQ(g1->AutoBuyerType(), game::AutoBuyerType::AutoBuyerGenerating);
    // The chain is checked from both sides. T has no child and G2 no parent, so the two ends must
    // be null, and each link between must lead to the same object from either direction.
    EXPECT_EQ(t->child, nullptr);
    EXPECT_EQ(t->parent, g1);
    EXPECT_EQ(g1->child, t);
    EXPECT_EQ(g1->parent, g2);
    EXPECT_EQ(g2->child, g1);
    EXPECT_EQ(g2->parent, nullptr);
    EXPECT_EQ(g1->GuidId(), game::Guid::Parse(kG1));
    EXPECT_EQ(g1->childCost.ActualValue, numbers::BigDouble(4.0));
    EXPECT_EQ(g1->powerLevelCost.ActualValue, numbers::BigDouble(12.0));
    EXPECT_EQ(g1->gearUpgradeTimeCost._textValue, "1e3"); // the designer's text is kept
    EXPECT_EQ(g1->gearUpgradeTimeCost.ActualValue, numbers::BigDouble(1000.0));
    EXPECT_EQ(g1->multiLevelCost.ActualValue, numbers::BigDouble(10.0)); // absent: the code default
    EXPECT_EQ(data->autoBuyerGeneratingAutoBuyers->baseTickCost, 3.0);
    // Absent from the JSON, unlike baseTickCost on the line above, so this is the default.
    EXPECT_EQ(data->autoBuyerGeneratingAutoBuyers->tickCostPerItem, 0.05);

    const auto& items = data->itemList->Items;
    ASSERT_EQ(items.size(), 7u);
    // The cast succeeds only if the kind text picked the right class, which a check through the
    // base type would not show.
    auto* freeLevel = dynamic_cast<game::AutoBuyerFreeLevelItemSO*>(items[1].get());
    ASSERT_NE(freeLevel, nullptr);
    EXPECT_EQ(freeLevel->autobuyerAffected, t);
    // 2.5 has an exact float value, so comparing with == is sound here.
    EXPECT_EQ(freeLevel->timeToRun, 2.5f);
    EXPECT_EQ(freeLevel->dropChance, 50); // absent: the code default
    EXPECT_EQ(freeLevel->EffectAmountPer(), numbers::BigDouble(2.0));
    EXPECT_EQ(dynamic_cast<game::AutobuyerPowerItemSO*>(items[2].get())->autobuyerAffected, g1);
    EXPECT_EQ(items[0]->dropChance, 100);

    // Compares addresses: the scene reference must lead to the object in the item list, not to an
    // equal copy. The cast brings both sides to the same pointer type.
    EXPECT_EQ(static_cast<game::BaseItemSO*>(data->firstItemPromisedDrop), items[0].get());
    EXPECT_EQ(data->requiredToUnlock, g1);
    EXPECT_EQ(static_cast<game::BaseItemSO*>(data->gearPercentBonusItemSO), items[4].get());
    EXPECT_EQ(static_cast<game::BaseItemSO*>(data->prestigePointsPercentBonusItemSO), items[5].get());
    EXPECT_EQ(static_cast<game::BaseItemSO*>(data->prestigePointsGearBonusPercentItemSO), items[6].get());
    EXPECT_EQ(data->prestigeGearUpgradeSO->prestigeGearCost.ActualValue, numbers::BigDouble(20.0));
    // The JSON gives no price per level, so 5 comes from the code.
    EXPECT_EQ(data->prestigeGearUpgradeSO->prestigeGearCostPerLevel.ActualValue, numbers::BigDouble(5.0));
    EXPECT_EQ(data->prestigeGearCostUpgradeSO->prestigeGearUpgradeCostEffectPerLevel.ActualValue,
              numbers::BigDouble(4.0));
}

TEST(ContentEconomy, ThePrestigePassiveItemsMayBeLeftOut) {
    ticks::test::TempFolder folder;
    EconomyFiles files;
    // Whole sections go, not single fields. The reader then leaves these references null, whereas
    // a first drop left out of ItemController is refused, as the table of broken variants shows.
    files.scene.erase("PrestigeController");
    files.scene.erase("GearsController");
    const auto data = files.Load(folder.path());
    EXPECT_EQ(data->gearPercentBonusItemSO, nullptr);
    EXPECT_EQ(data->prestigePointsPercentBonusItemSO, nullptr);
    EXPECT_NE(data->firstItemPromisedDrop, nullptr);
}

// The entry named in an error depends on the file: an autobuyer goes by its autoName, an item by
// its kind and id, and scene and prestige data by the section. An item whose kind isn't known goes
// by its position, as in items[0].
TEST(ContentEconomy, BrokenDataIsRefusedNamingTheFileAndTheEntry) {
    const std::string abFile = EconomyContent::kAutoBuyersFile;
    const std::string itemFile = EconomyContent::kItemsFile;
    const std::string sceneFile = EconomyContent::kSceneFile;
    const std::string gearFlat = std::string("GearFlatIncreaseItemSO ") + kGearFlat;
    const std::string freeLevel = std::string("AutoBuyerFreeLevelItemSO ") + kFreeLevel;
    const std::string power = std::string("AutobuyerPowerItemSO ") + kPower;
    const std::string multi = std::string("AutobuyerMultiItemSO ") + kMulti;
    // One broken variant. The file and entry must match exactly, while detail need only occur
    // somewhere in the message, so the wording around it can change.
    struct Case {
        const char* what;
        std::function<void(EconomyFiles&)> breakIt;
        std::string file;
        std::string entry;
        const char* detail;
    };
    // Each case makes one change to sound data. One change can upset several rules, so the
    // expected values also fix which is reported and against whom. When G2 takes T's id, for
    // example, the later entry G2 is blamed, not T.
    const std::vector<Case> cases = {
        // Identity and references
        {"id used twice", [](EconomyFiles& f) { f.autobuyer(1, 1)["Id"] = kT; }, abFile, "G2", "already used"},
        {"id shared by an item and an autobuyer", [](EconomyFiles& f) { f.item(1)["itemId"] = kT; }, itemFile,
         std::string("AutoBuyerFreeLevelItemSO ") + kT, "already used"},
        {"child names an item", [](EconomyFiles& f) { f.autobuyer(1, 0)["child"] = kGearFlat; }, abFile, "G1",
         "names no autobuyer"},
        {"autobuyerAffected names an item", [](EconomyFiles& f) { f.item(1)["autobuyerAffected"] = kPower; },
         itemFile, freeLevel, "names no autobuyer"},
        {"requiredToUnlock names an item",
         [](EconomyFiles& f) { f.scene["ItemController"]["requiredToUnlock"] = kGearFlat; }, sceneFile,
         "ItemController", "names no autobuyer"},
        {"first drop of the wrong kind",
         [](EconomyFiles& f) { f.scene["ItemController"]["firstItemPromisedDrop"] = kGearBonus; }, sceneFile,
         "ItemController", "must name a GearFlatIncreaseItemSO"},
        {"first drop names an autobuyer",
         [](EconomyFiles& f) { f.scene["ItemController"]["firstItemPromisedDrop"] = kT; }, sceneFile,
         "ItemController", "names no item"},
        {"gear bonus of the wrong kind",
         [](EconomyFiles& f) { f.scene["GearsController"]["gearPercentBonusItemSO"] = kPower; }, sceneFile,
         "GearsController", "must name a GearPercentBonusItemSO"},
        {"shard bonus of the wrong kind",
         [](EconomyFiles& f) { f.scene["PrestigeController"]["prestigePointsPercentBonusItemSO"] = kShardGearBonus; },
         sceneFile, "PrestigeController", "must name a PrestigePointsPercentBonusItemSO"},
        {"first drop missing", [](EconomyFiles& f) { f.scene["ItemController"].erase("firstItemPromisedDrop"); },
         sceneFile, "ItemController", "'firstItemPromisedDrop' is missing"},
        // The chain
        {"no tick-generating autobuyer",
         [](EconomyFiles& f) { f.autobuyers["TickGeneratingAutobuyerList"]["autobuyers"] = Json::array(); }, abFile,
         "TickGeneratingAutobuyerList", "at least one tick-generating"},
        {"bottom generator on a generator", [](EconomyFiles& f) { f.autobuyer(1, 0)["child"] = kG2; }, abFile, "G1",
         "must stand on a tick-generating"},
        {"a step of the chain skipped", [](EconomyFiles& f) { f.autobuyer(1, 1)["child"] = kT; }, abFile, "G2",
         "must name the autobuyer listed before this one ('G1')"},
        {"generator without child", [](EconomyFiles& f) { f.autobuyer(1, 1).erase("child"); }, abFile, "G2",
         "'child' is missing"},
        {"tick-generating autobuyer with a child", [](EconomyFiles& f) { f.autobuyer(0, 0)["child"] = kG1; }, abFile,
         "T", "unknown field 'child'"},
        {"parent that does not point back", [](EconomyFiles& f) { f.autobuyer(0, 0)["parent"] = kG2; }, abFile, "T",
         "'G2' does not name this autobuyer as its child"},
        {"child that does not point back", [](EconomyFiles& f) { f.autobuyer(1, 0).erase("parent"); }, abFile, "G2",
         "'G1' does not name this autobuyer as its parent"},
        // Paired autobuyer items
        {"power item without multi item", [](EconomyFiles& f) { f.items["items"].erase(3); }, itemFile, power,
         "has this power item but no multi item"},
        {"multi item without power item", [](EconomyFiles& f) { f.items["items"].erase(2); }, itemFile, multi,
         "has this multi item but no power item"},
        {"two power items on one autobuyer",
         [](EconomyFiles& f) {
             // A copy, not a reference, because push_back may move the array's elements.
             Json twin = f.item(2);
             // A new id keeps this case clear of the rule against repeated ids, leaving the second
             // power item on G1 as the sole offence.
             twin["itemId"] = "20000000-0000-4000-8000-0000000000ff";
             f.items["items"].push_back(twin);
         },
         itemFile, "AutobuyerPowerItemSO 20000000-0000-4000-8000-0000000000ff", "already has a power item"},
        // Numbers
        {"period of 0", [](EconomyFiles& f) { f.item(0)["timeToRun"] = 0; }, itemFile, gearFlat, "greater than 0"},
        {"cyclic item without period", [](EconomyFiles& f) { f.item(1).erase("timeToRun"); }, itemFile, freeLevel,
         "'timeToRun' is missing"},
        {"period on a passive item", [](EconomyFiles& f) { f.item(4)["timeToRun"] = 3; }, itemFile,
         std::string("GearPercentBonusItemSO ") + kGearBonus, "unknown field 'timeToRun'"},
        {"drop chance above 100", [](EconomyFiles& f) { f.item(0)["dropChance"] = 101; }, itemFile, gearFlat,
         "from 0 to 100"},
        {"negative drop chance", [](EconomyFiles& f) { f.item(0)["dropChance"] = -1; }, itemFile, gearFlat,
         "must not be negative"},
        {"negative effect", [](EconomyFiles& f) { f.item(0)["effectAmountPer"] = "-1"; }, itemFile, gearFlat,
         "must not be negative"},
        {"negative tick cost", [](EconomyFiles& f) { f.autobuyer(1, 0)["tickCost"] = "-5"; }, abFile, "G1",
         "must not be negative"},
        {"unreadable big number", [](EconomyFiles& f) { f.autobuyer(0, 0)["gearCost"] = "lots"; }, abFile, "T",
         "not a big number"},
        {"price ratio of 1", [](EconomyFiles& f) { f.autobuyer(1, 0)["powerGearCost"] = "1"; }, abFile, "G1",
         "greater than 1"},
        {"gear-upgrade start price 0", [](EconomyFiles& f) { f.autobuyer(1, 1)["gearUpgradeLevelCost"] = "0"; },
         abFile, "G2", "greater than 0"},
        {"negative prestige price",
         [](EconomyFiles& f) { f.prestige["PrestigeGearUpgradeSO"]["prestigeGearCostPerLevel"] = "-5"; },
         EconomyContent::kPrestigeUpgradesFile, "PrestigeGearUpgradeSO", "must not be negative"},
        {"unknown item kind", [](EconomyFiles& f) { f.item(0)["kind"] = "GearFlatItem"; }, itemFile, "items[0]",
         "unknown item kind 'GearFlatItem'"},
        {"misspelt field", [](EconomyFiles& f) { f.autobuyer(1, 0)["tickcost"] = "1"; }, abFile, "G1",
         "unknown field 'tickcost'"},
    };
    for (const Case& c : cases) {
        // Files and folder are made anew in each round, so one case's damage can't leak into the
        // next.
        EconomyFiles files;
        c.breakIt(files);
        ticks::test::TempFolder folder;
        try {
            files.Load(folder.path());
            // Reached when the broken data was accepted. ADD_FAILURE records it without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "taken: " << c.what;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), c.file) << c.what << ": " << e.what();
            EXPECT_EQ(e.entry(), c.entry) << c.what << ": " << e.what();
            // The full message is printed on a mismatch, because the case's short name alone
            // wouldn't show what the reader objected to.
            EXPECT_NE(e.detail().find(c.detail), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(ContentEconomy, AMissingFileIsNamed) {
    ticks::test::TempFolder folder;
    try {
        // Passing false writes the other three files and leaves out the scene file.
        EconomyFiles{}.Load(folder.path(), false);
        // FAIL leaves the test at once, which costs nothing as no other case follows.
        FAIL() << "taken without scene.json";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), EconomyContent::kSceneFile);
        EXPECT_NE(e.detail().find("missing"), std::string::npos);
    }
}

// ---------------------------------------------------------------------------
// The game's own data

fs::path ShippedContent() {
    // getenv gives null when the variable isn't set. The empty path returned then is the sign for
    // the caller to skip, and it must be tested before anything is loaded.
    const char* source = std::getenv("TICKS_SOURCE_DIR");
    return source == nullptr ? fs::path() : fs::path(source) / "content";
}

class ShippedEconomy : public ticks::test::EconomyFixture {};

TEST_F(ShippedEconomy, LoadsWithEveryItemKindAndStartsTheMainScene) {
    // Skips instead of failing, so the test program can also be run by hand without the variable.
    if (ShippedContent().empty()) GTEST_SKIP() << "TICKS_SOURCE_DIR not set (run through ctest)";
    const game::GameContent content = game::GameContent::Load(ShippedContent());
    ASSERT_NE(content.economy, nullptr);
    // A reference into data that content shares ownership of, so it stays good to the end of the
    // test.
    const game::EconomyData& shipped = *content.economy;

    std::set<std::string> kinds;
    for (const auto& item : shipped.itemList->Items) {
        const game::BaseItemSO& definition = *item;
        // typeid on a reference to a polymorphic type gives the object's real class, not
        // BaseItemSO. Two items of one class add the same name, so the set's size is the number of
        // different kinds.
        kinds.insert(typeid(definition).name());
    }
    // An exact count: a kind dropped from the game's data fails here, and so does a new one until
    // this number is raised.
    EXPECT_EQ(kinds.size(), 12u) << "one item at least of each kind";
    EXPECT_GE(shipped.autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers.size(), 1u);
    EXPECT_NE(shipped.firstItemPromisedDrop, nullptr);
    // The reader lets the passive bonus items be absent, but the game's own data must supply all
    // three.
    EXPECT_NE(shipped.gearPercentBonusItemSO, nullptr);
    EXPECT_NE(shipped.prestigePointsPercentBonusItemSO, nullptr);
    EXPECT_NE(shipped.prestigePointsGearBonusPercentItemSO, nullptr);

    // Puts the loaded data in the fixture's place for it before StartEconomy, so that the scene
    // runs on the game's data.
    data = content.economy;
    StartEconomy();
    // Runs the scene for a while so that trouble in starting or updating has a chance to reach the
    // log checked below.
    StepFrames(30);
    const auto& registry = game::AutoBuyerController::Instance()->CombinedAutoBuyers();
    // The controller's combined registry must hold both lists in full: a dropped autobuyer makes
    // it smaller than the sum, a doubled entry larger.
    EXPECT_EQ(registry.size(), shipped.tickGeneratingAutoBuyers->TickGeneratingAutoBuyers.size() +
                                   shipped.autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers.size());
    EXPECT_EQ(game::ItemController::Instance()->itemSOs().size(), shipped.itemList->Items.size());
    // Trouble that is logged and not thrown would otherwise go unseen, so both kinds of log entry
    // must be at zero.
    EXPECT_EQ(LogCount(engine::LogType::Error), 0u);
    EXPECT_EQ(LogCount(engine::LogType::Exception), 0u);
}

} // namespace
