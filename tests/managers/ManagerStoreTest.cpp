// The host's store of the player's cards (managers.json), and what the host
// connects the module to: the visit calendar's manager days, the tutorial
// check of the reveal and the server messages of push messages.

#include "ManagersFixture.h"

#include "engine/storage/AppDataFolder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"
#include "managers/servermessage/ServerMessagePrefab.h"
#include "managers/ui/MergeManagerPrefab.h"
#include "managers/ui/NewManagerRevealPrefab.h"
#include "services/calendar/DailyRewardController.h"
#include "services/push/PushMessages.h"
#include "services/tutorial/TutorialController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

namespace fs = std::filesystem;
using game::AbilityType;
using game::ManagerCardsModel;
using game::ManagerPtr;
using game::ManagerRarity;
using game::ManagersHost;

// The tests below create a calendar and a tutorial and fire a push message. These keep static
// state, which must not carry over from one test to the next.
StaticReset managerStoreResets{[] {
    game::DailyRewardController::ResetForTests();
    game::Singleton<game::TutorialController>::ResetForTests();
    game::PushMessages::ResetForTests();
}};

// What must survive a restart, card by card in list order.
struct CardFacts {
    int id = 0;
    int stars = 0;
    ManagerRarity rarity = ManagerRarity::Common;
    AbilityType one = AbilityType::NONE, two = AbilityType::NONE, three = AbilityType::NONE;
    bool operator==(const CardFacts&) const = default;
};
// A whole collection as plain values. The defaulted comparison also covers list order, so a reload
// that shuffled the cards would count as a difference.
struct CollectionFacts {
    std::vector<CardFacts> unassigned, assigned;
    int slots = 0, counter = 0;
    bool operator==(const CollectionFacts&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CollectionFacts. Without it a failed comparison would not show the cards in readable form.
void PrintTo(const CollectionFacts& facts, std::ostream* out) {
    const auto list = [out](const char* name, const std::vector<CardFacts>& cards) {
        *out << name << " [";
        for (const CardFacts& c : cards) {
            *out << " #" << c.id << " " << c.stars << "* r" << static_cast<int>(c.rarity) << " a"
                 << static_cast<int>(c.one) << "/" << static_cast<int>(c.two) << "/" << static_cast<int>(c.three);
        }
        *out << " ] ";
    };
    list("unassigned", facts.unassigned);
    list("assigned", facts.assigned);
    *out << "slots " << facts.slots << " counter " << facts.counter;
}

// Copies values rather than card pointers. A merge or an equip changes the live cards and lists,
// and a result taken earlier must keep what was true at that time.
CollectionFacts FactsOf(const ManagerCardsModel& cards) {
    CollectionFacts facts;
    const auto take = [](const game::ManagerList& list, std::vector<CardFacts>& into) {
        for (const ManagerPtr& card : list) {
            into.push_back({card->Id, card->StarLevel, card->Rarity, card->AbilityOne, card->AbilityTwo,
                            card->AbilityThree});
        }
    };
    take(cards.UnassignedCards, facts.unassigned);
    take(cards.AssignedCards, facts.assigned);
    facts.slots = cards.CurrentCardSlots;
    facts.counter = cards.CurrentManagerIdCounter;
    return facts;
}

// A read that fails gives an empty string, so a file that does not exist yet compares as different
// from any file with content.
std::string Bytes(const fs::path& path) {
    const engine::FileRead read = engine::ReadWholeFile(path);
    return read.status == engine::ReadStatus::Ok ? read.bytes : std::string();
}

// Binary mode keeps zero bytes and line ends exactly as given, which the byte-for-byte comparison
// relies on. The stream closes on return, so the file is complete before it is read.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class ManagerStore : public ManagersFixture {
protected:
    // The store is set before a test starts the managers, so the controller works from the start
    // on the collection that gets saved.
    void SetUp() override {
        ManagersFixture::SetUp();
        UseStore();
    }

    // A host with the store in the test's data folder, as the program sets it.
    void UseStore() {
        ManagersHost::SetStore(engine::AppDataFolder(dataDir()));
        // Fetched after SetStore, so that cards refers to the collection the host holds with this
        // store.
        cards = ManagersHost::Cards();
    }
    fs::path File() const { return dataDir() / ManagersHost::kStoreFileName; }

    // What the file holds now, read as a new host reads it.
    CollectionFacts OnDisk() const {
        const engine::JsonTextResult parsed = engine::ParseJsonText(Bytes(File()));
        // Text that does not parse gives facts with counter 0. A fresh collection counts from 1,
        // so a missing or broken file cannot pass for a saved empty collection.
        if (!parsed.ok()) return {};
        return FactsOf(ManagerCardsModel::FromJson(*parsed.value));
    }

    // The next start: a new host on the same folder, the main scene built again.
    void Restart() {
        // The order matters: the reset drops what the host had in memory, the data and the store
        // are set again, and only then is the scene built, because its controller takes its cards
        // from the host. The frame after that starts the controller.
        ManagersHost::ResetForTests();
        ManagersHost::SetData(data);
        ManagersHost::SetStore(engine::AppDataFolder(dataDir()));
        OpenMainScene();
        StepFrames(1);
        // In a helper this assertion ends only the helper, not the test that called it.
        ASSERT_NE(controller(), nullptr);
    }

    // The files a damaged store was moved to.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const fs::directory_entry& entry : fs::directory_iterator(dataDir())) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. The end of the name is left open because it differs from file to file.
            if (entry.path().filename().string().rfind("managers.json.damaged-", 0) == 0) found.push_back(entry.path());
        }
        return found;
    }

    // A purchase of tier 2 that draws a 3-star Common card with PlusCooling.
    ManagerPtr BuyThreeStarCommon() {
        // In order: 0.5 is not above 0.93, so three stars; 10 is Common; 0.9 is male; name 1;
        // portrait 1; ability index 14.
        ScriptRandom({0.5, 10.0, 0.9, 1.0, 1.0, 14.0});
        return controller()->MidManagerPurchase();
    }
};

TEST_F(ManagerStore, EveryChangeIsWrittenAtOnceAndTheNextStartHasTheSameCards) {
    StartManagers();
    // Buying a slot is paid in gems, so the balance must be there before that step is reached.
    SetGems(1000.0);
    ManagerPtr first, a, b, c;
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps depend on their order. The lambdas share the card variables by reference, so the
    // purchases fill what later steps equip and merge. The bought slot makes room for the second
    // card, and selecting that card again takes it off, which frees it for the merge.
    const std::vector<Step> steps = {
        {"first purchase",
         [&] {
             ScriptRandom({0.9, 4.0, 2.0});
             first = controller()->LowManagerPurchase();
         }},
        {"three purchases",
         [&] {
             a = BuyThreeStarCommon();
             b = BuyThreeStarCommon();
             c = BuyThreeStarCommon();
         }},
        {"equip", [&] { game::ManagerEvents::FireManagerSelected(first); }},
        {"slot bought", [&] { ASSERT_TRUE(controller()->BuyNewManagerSlot()); }},
        {"equip a second", [&] { game::ManagerEvents::FireManagerSelected(c); }},
        {"unequip", [&] { game::ManagerEvents::FireManagerSelected(c); }},
        {"merge",
         [&] {
             Click(*OpenPanel().combineManagersButton);
             game::MergeManagerPrefab* merge = Shown<game::MergeManagerPrefab>();
             ASSERT_NE(merge, nullptr);
             for (const ManagerPtr& card : {a, b, c}) game::ManagerEvents::FireManagerMergeSelected(card);
             ScriptRandom({0.97, 3.0});  // a Common becomes Rare, with a second ability
             ASSERT_TRUE(merge->MergeManagers());
         }},
        {"sell",
         [&] {
             // Bought and sold within one step, so the card lists end as they began. The file
             // still differs from before, because the purchase moved the id counter on.
             const ManagerPtr spare = BuyThreeStarCommon();
             std::vector<ManagerPtr> sold{spare};
             controller()->SellManager(sold);
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Read before the step runs. On the first step there may be no file yet, which reads as an
        // empty string.
        const std::string before = Bytes(File());
        step.act();
        EXPECT_NE(Bytes(File()), before) << "the change is written at once";
        // Changed bytes alone could be a partial save; this checks that the file holds the same
        // cards, slots and counter as memory.
        EXPECT_EQ(OnDisk(), FactsOf(*cards));
    }
    // The merge keeps one of the three cards and changes it in place: a goes from 3 to 4 stars, so
    // the old pointer shows the result.
    ASSERT_EQ(a->StarLevel, 4);
    ASSERT_EQ(a->Rarity, ManagerRarity::Rare);

    const CollectionFacts played = FactsOf(*cards);
    // Only the first card is still equipped, since c was taken off again. The two slots are the
    // one from the start and the one bought.
    EXPECT_EQ(played.assigned.size(), 1u);
    EXPECT_EQ(played.slots, 2);
    // Holding this pointer keeps the old collection alive over the restart. Were it freed, the new
    // one could get the same address and the inequality below would prove nothing.
    const std::shared_ptr<ManagerCardsModel> old = cards;
    Restart();
    EXPECT_NE(controller()->managerCards, old) << "read afresh";
    EXPECT_EQ(FactsOf(*controller()->managerCards), played);
    EXPECT_EQ(controller()->managerCards, ManagersHost::Cards()) << "the controller and the panels share it";
}

TEST_F(ManagerStore, TheStartUpSlotAdjustmentIsWrittenAndAFailedWriteIsRetriedAtQuit) {
    // Five slots above a cap of three: the controller's start gives two back.
    cards->CurrentCardSlots = 5;
    // The card also goes into the collection; the equip further down picks it as the first
    // unassigned card.
    Card(2);
    StartManagers();
    EXPECT_EQ(cards->CurrentCardSlots, 3);
    EXPECT_EQ(OnDisk(), FactsOf(*cards));

    // A write that cannot be made is logged and leaves the old file; the
    // change is written when the write can be made again.
    const fs::path blocker = engine::TempPathOf(File());
    // The store writes to a temporary file first. A directory of that name cannot be opened as a
    // file, and the file put inside it keeps a plain remove from clearing it away.
    fs::create_directory(blocker);
    WriteBytes(blocker / "keep", "x");
    const std::size_t warnings = LogCount(engine::LogType::Warning);
    game::ManagerEvents::FireManagerSelected(cards->UnassignedCards[0]);
    EXPECT_EQ(LogCount(engine::LogType::Warning), warnings + 1);
    // The equip took place in memory only; the file still shows the card as unassigned.
    EXPECT_TRUE(OnDisk().assigned.empty());
    fs::remove_all(blocker);
    // No card changes between removing the blocker and this call, so the write must come from
    // quitting itself.
    engine().NotifyQuit();
    EXPECT_EQ(OnDisk(), FactsOf(*cards));
    EXPECT_EQ(OnDisk().assigned.size(), 1u);
}

TEST_F(ManagerStore, AnUnreadableFileIsKeptAsideByteForByteAndTheCardsStartEmpty) {
    ManagerCardsModel sharedIds;
    for (int i = 0; i < 2; ++i) {
        auto card = std::make_shared<game::ManagerModel>();
        card->Id = 1;
        card->StarLevel = 3;
        sharedIds.UnassignedCards.Add(card);
    }
    // Two cards with id 1 and a next id of 2: the text is valid and the counter fits, so what is
    // left to refuse is the repeated id.
    sharedIds.CurrentManagerIdCounter = 2;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The second case passes its length of 12 because the text starts with a zero byte; without
    // the length the string would end there and be empty.
    const std::vector<Case> cases = {
        {"cut short", "{\"UnassignedCards\": [{\"Id\": 1"},
        {"not text", std::string("\x00\xff\x10managers\x00", 12)},
        {"not a collection", "[1, 2, 3]\n"},
        {"refused by the checks", sharedIds.ToJson().dump()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(File(), c.bytes);
        // Each case needs a host that has not loaded anything yet, so that setting the store reads
        // the damaged file just written.
        ManagersHost::ResetForTests();
        ManagersHost::SetData(data);
        const std::size_t warnings = LogCount(engine::LogType::Warning);
        UseStore();
        EXPECT_EQ(FactsOf(*cards), FactsOf(ManagerCardsModel{}));
        ASSERT_EQ(LogCount(engine::LogType::Warning), warnings + 1);
        const std::vector<fs::path> aside = SetAside();
        // Exactly one file per case, which holds because the loop removes the kept file at its
        // end.
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Bytes(aside[0]), c.bytes);
        const std::string& warning = engine::Log::Records().back().message;
        EXPECT_NE(warning.find(File().string()), std::string::npos) << warning;
        EXPECT_NE(warning.find(aside[0].string()), std::string::npos) << warning;
        // The damaged file was moved, not copied, so the next save cannot overwrite the only copy
        // of its bytes.
        EXPECT_FALSE(fs::exists(File()));

        // The new collection goes to the store's own name; the kept file stays.
        Card(1);
        EXPECT_TRUE(ManagersHost::Save());
        EXPECT_EQ(OnDisk(), FactsOf(*cards));
        EXPECT_EQ(Bytes(aside[0]), c.bytes);
        fs::remove(aside[0]);
    }

    // The game starts on the empty collection.
    WriteBytes(File(), "not json");
    ManagersHost::ResetForTests();
    ManagersHost::SetData(data);
    UseStore();
    StartManagers();
    EXPECT_EQ(controller()->managerCards->TotalCards(), 0);
    EXPECT_EQ(SetAside().size(), 1u);
}

TEST_F(ManagerStore, AManagerDayOfTheCalendarAddsARevealedCardAndIsWritten) {
    StartManagers();
    auto& calendar =
        engine::GameObject::Create("DailyRewardController").AddComponent<game::DailyRewardController>();
    // The calendar works on the save record's own reward state through a plain pointer, so the
    // record has to outlive it.
    calendar.dailyReward = &game::SaveGameController::PlayerDailyReward();
    const game::DailyRewardModel& dayFive = game::DailyRewardController::GetDay(5);
    ASSERT_EQ(dayFive.RewardType, game::RewardType::ManagerCardReward);

    // The day sets the stars, so the draws start with the rarity: 10 is Common, then male, name 1,
    // portrait 1 and ability index 14.
    ScriptRandom({10.0, 0.9, 1.0, 1.0, 14.0});
    calendar.RedeemDailyReward(dayFive);
    ASSERT_EQ(cards->TotalCards(), 1);
    const ManagerPtr card = cards->UnassignedCards[0];
    EXPECT_EQ(card->StarLevel, dayFive.ManagerStarLevel);
    ASSERT_NE(Shown<game::NewManagerRevealPrefab>(), nullptr);
    EXPECT_EQ(Shown<game::NewManagerRevealPrefab>()->_manager, card);
    EXPECT_EQ(OnDisk(), FactsOf(*cards));

    // Without the managers the day gives nothing, and says so.
    engine::GameObject::Destroy(controller()->gameObject());
    // Destruction takes effect with the frame, so the controller is looked up only after it.
    StepFrames(1);
    ASSERT_EQ(controller(), nullptr);
    const std::size_t warnings = LogCount(engine::LogType::Warning);
    calendar.RedeemDailyReward(game::DailyRewardController::GetDay(10));
    EXPECT_EQ(LogCount(engine::LogType::Warning), warnings + 1);
    // The host still holds the collection after the controller is gone, so it can be checked that
    // no card was added.
    EXPECT_EQ(cards->TotalCards(), 1);
}

TEST_F(ManagerStore, TheRevealHoldsBackEquipNowWhileATutorialRuns) {
    StartManagers();
    const ManagerPtr card = Card(3);
    auto& tutorial = engine::GameObject::Create("TutorialController").AddComponent<game::TutorialController>();
    tutorial.tutorialInProgress = true;
    controller()->SpawnManagerReveal(card);
    game::NewManagerRevealPrefab* reveal = Shown<game::NewManagerRevealPrefab>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_FALSE(reveal->equipNowButton->gameObject().activeSelf());
    // Closed so that the next lookup finds the second reveal and not this one.
    Click(*reveal->closeButton);

    engine::GameObject::Destroy(tutorial.gameObject());
    // The frame completes the removal of the tutorial, so the second reveal is opened with none
    // present.
    StepFrames(1);
    controller()->SpawnManagerReveal(card);
    reveal = Shown<game::NewManagerRevealPrefab>();
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->equipNowButton->gameObject().activeSelf()) << "no tutorial: no tutorial in progress";
}

TEST_F(ManagerStore, APushedServerMessageOpensOnceAfterTwoSceneReloads) {
    StartManagers();
    // If each scene load added another listener without dropping the old one, the single message
    // below would open several windows.
    OpenMainScene();
    OpenMainScene();
    game::PushMessages::MessageArrived().Fire({{"Title", "Welcome back"}, {"MessageOne", "Thanks for playing"}});
    StepFrames(1);
    // Collects all open messages, because looking up just one would not reveal duplicates.
    const std::vector<game::ServerMessagePrefab*> shown = ShownAll<game::ServerMessagePrefab>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->title->text(), "Welcome back");
    EXPECT_EQ(shown[0]->explainOne->text(), "Thanks for playing");
}

}  // namespace
}  // namespace ticks::test
