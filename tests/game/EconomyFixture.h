#pragma once

// The economy's test harness: the frame fixture plus a small economy built in
// code and started through the builder the game uses (BuildEconomy).
//
//   A  tick-generating     tickCost 10,   gearCost 1,  generatedPerLevel 1
//   B  makes A levels      tickCost 100,  gearCost 5,  childCost 4, generatedPerLevel 0.5
//   C  makes B levels      tickCost 1000, gearCost 20, childCost 2, generatedPerLevel 0.25
//
//   gearFlatItem   GearFlatIncreaseItemSO     e 10,  every 4 s, dropChance 100 (the promised first drop)
//   freeLevelItem  AutoBuyerFreeLevelItemSO   e 2 levels of A, every 2 s, dropChance 50
//   gearBonusItem  GearPercentBonusItemSO     e 0.5, dropChance 25
//
// Items open once B owns a level. The prestige upgrades keep their code
// defaults; the two prestige passive items are not set.
//
//   SaveGameController::SetSaveFile(NewRecord());   // optional: a record of your own
//   StartEconomy();                                 // main scene, first frame run

#include "FixtureChain.h"
#include "FrameFixture.h"

#include "engine/core/GameObject.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/economy/EconomyScene.h"
#include "game/events/EventsController.h"
#include "game/online/LeaderBoardFunctions.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/items/ItemController.h"
#include "game/items/ItemEventController.h"
#include "game/items/ItemKinds.h"
#include "game/offline/OfflineController.h"
#include "game/prestige/PrestigeController.h"
#include "game/prestige/PrestigeEventController.h"
#include "game/save/SaveGameController.h"
#include "game/text/EnhancementTextController.h"
#include "game/text/GameTextController.h"
#include "game/text/ItemTextController.h"
#include "game/text/PrestigeTextController.h"
#include "game/text/StatsTextController.h"
#include "game/text/TextController.h"
#include "game/ticks/TicksController.h"

#include <memory>
#include <utility>

namespace ticks::test {

inline StaticReset economyResets{[] {
    game::EventsController::ResetForTests();
    game::EnhancementOrbEventController::ResetForTests();
    game::GearsController::ResetForTests();
    game::PrestigeEventController::ResetForTests();
    game::ItemEventController::ResetForTests();
    game::ItemController::ResetForTests();
    game::LeaderBoardFunctions::ResetForTests();
    game::TextController::ResetForTests();
    game::ItemTextController::ResetForTests();
    game::PrestigeTextController::ResetForTests();
    game::StatsTextController::ResetForTests();
    game::EnhancementTextController::ResetForTests();
    game::GameTextController::ResetForTests();
    game::Singleton<game::AutoBuyerController>::ResetForTests();
    game::Singleton<game::TicksController>::ResetForTests();
    game::Singleton<game::GearsController>::ResetForTests();
    game::Singleton<game::PrestigeController>::ResetForTests();
    game::Singleton<game::ItemController>::ResetForTests();
    game::OfflineController::ResetForTests();
}};

class EconomyFixture : public FrameFixture {
public:
    static game::Guid Id(const char* last12) { return FixtureChain::Id(last12); }

    void SetUp() override {
        FrameFixture::SetUp();
        data = std::make_shared<game::EconomyData>();
        data->itemList = std::make_shared<game::BaseItemListSO>();
        data->prestigeGearUpgradeSO = std::make_shared<game::PrestigeGearUpgradeSO>();
        data->prestigeGearCostUpgradeSO = std::make_shared<game::PrestigeGearCostUpgradeSO>();

        const FixtureChain chain = FixtureChain::Make();
        data->tickGeneratingAutoBuyers = chain.ticks;
        data->autoBuyerGeneratingAutoBuyers = chain.generators;
        A = chain.A;
        B = chain.B;
        C = chain.C;

        auto gearFlat = std::make_shared<game::GearFlatIncreaseItemSO>();
        gearFlat->itemId.guid = Id("000000000101");
        gearFlat->effectAmountPer = 10.0;
        gearFlat->timeToRun = 4.0f;
        gearFlat->dropChance = 100;
        auto freeLevel = std::make_shared<game::AutoBuyerFreeLevelItemSO>();
        freeLevel->itemId.guid = Id("000000000102");
        freeLevel->effectAmountPer = 2.0;
        freeLevel->timeToRun = 2.0f;
        freeLevel->dropChance = 50;
        freeLevel->autobuyerAffected = A;
        auto gearBonus = std::make_shared<game::GearPercentBonusItemSO>();
        gearBonus->itemId.guid = Id("000000000103");
        gearBonus->effectAmountPer = 0.5;
        gearBonus->dropChance = 25;
        gearFlatItem = gearFlat.get();
        freeLevelItem = freeLevel.get();
        gearBonusItem = gearBonus.get();
        data->itemList->Items = {gearFlat, freeLevel, gearBonus};

        data->firstItemPromisedDrop = gearFlatItem;
        data->requiredToUnlock = B;
        data->gearPercentBonusItemSO = gearBonusItem;
    }

    // A new record that skips the beta notice, last saved now (no time away).
    static game::SaveFileModel NewRecord() {
        game::SaveFileModel record;
        record.ShowBetaNotice = false;
        record.DateStarted = record.LastTimePlayed = game::DateTime::UtcNow();
        return record;
    }

    // The main scene with the economy, its first frame run. Without a record
    // of the test's own, a new one is used.
    void StartEconomy() {
        game::FrameSceneSetup setup;
        setup.mixer = mixer;
        auto economy = data;
        setup.mainSceneContent.push_back([economy](engine::Scene& scene) { game::BuildEconomy(scene, *economy); });
        CompleteSetup(setup);
        game::FrameScenes::Register(std::move(setup));
        if (!game::SaveGameController::HasSaveFile()) game::SaveGameController::SetSaveFile(NewRecord());
        OpenMainScene();
        ASSERT_NE(game::AutoBuyerController::Instance(), nullptr);
        ASSERT_NE(game::ItemController::Instance(), nullptr);
    }

    // What a fixture of its own adds to the scenes (sounds, say).
    virtual void CompleteSetup(game::FrameSceneSetup&) {}

    static void SetWallets(double tickStock, double gears) {
        game::SaveGameController::ResourcesModel().Ticks = numbers::BigDouble(tickStock);
        game::SaveGameController::ResourcesModel().Gears = numbers::BigDouble(gears);
    }

    std::shared_ptr<game::EconomyData> data;
    game::TickGeneratingAutoBuyerSO* A = nullptr;
    game::AutoBuyerGeneratingAutoBuyerSO* B = nullptr;
    game::AutoBuyerGeneratingAutoBuyerSO* C = nullptr;
    game::GearFlatIncreaseItemSO* gearFlatItem = nullptr;
    game::AutoBuyerFreeLevelItemSO* freeLevelItem = nullptr;
    game::GearPercentBonusItemSO* gearBonusItem = nullptr;
};

} // namespace ticks::test
