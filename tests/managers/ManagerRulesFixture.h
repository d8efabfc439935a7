#pragma once

// The manager rules on a scene of their own: a ManagerController with small
// designer data and a fresh card collection, a save record for the gems,
// and the reveal and server-message openers recorded.
//
// Draw order of the rules, for scripting the random source:
//   new card:      gender float, name index, portrait key, then one ability
//                  index per filled slot (over the kinds left after exclusions)
//   tier purchase: stars float, rarity float (0 to 100), then the new card
//   first card:    gender, name, portrait only
//   merge:         one float, then an ability index when the rarity rises

#include "support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "game/events/EventsController.h"
#include "game/save/SaveFileModel.h"
#include "game/save/SaveGameController.h"
#include "managers/GameWideManagerEffects.h"
#include "managers/ManagerBaseDataSO.h"
#include "managers/ManagerCardsModel.h"
#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace ticks::test {

inline StaticReset managerRulesResets{[] {
    game::ManagerEvents::ResetForTests();
    game::ManagerController::ResetForTests();
    game::GameWideManagerEffects::ResetForTests();
    game::EventsController::ResetForTests();
    game::SaveGameController::ResetForTests();
}};

struct RecordedServerMessage {
    std::string title;
    std::string messageOne;
    std::string messageTwo;
    bool isGemAward = false;
    double gemAwardAmount = 0.0;
};

class ManagerRulesFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        game::SaveGameController::SetSaveFile(game::SaveFileModel{});
        game::SaveGameController::ResourcesModel().Gems = 0.0;
        game::EventsController::UpdateGems.Add([this] { ++gemChanges; });
        data = std::make_shared<game::ManagerBaseDataSO>(TestData());
        cards = std::make_shared<game::ManagerCardsModel>();
        game::ManagerController::SetRevealOpener(
            [this](game::ManagerController&, const game::ManagerPtr& card) { reveals.push_back(card); });
        game::ManagerController::SetServerMessageOpener([this](const std::string& title, const std::string& one,
                                                               const std::string& two, bool isGem, double amount) {
            messages.push_back({title, one, two, isGem, amount});
        });
    }

    // Three portraits a gender (the draw gives keys 1 and 2), levels for a
    // few kinds, ten slots at most, twenty stars, 100 gems a slot.
    static game::ManagerBaseDataSO TestData() {
        game::ManagerBaseDataSO d;
        d.MaleManagerImages = {{0, "male-0"}, {1, "male-1"}, {2, "male-2"}};
        d.FemaleManagerImages = {{0, "female-0"}, {1, "female-1"}, {2, "female-2"}};
        d.AbilityLevelPerStar = {{game::AbilityType::IncreaseArmorPercent, 0.05f},
                                 {game::AbilityType::IncreaseCoolingPercent, 0.1f},
                                 {game::AbilityType::PlusArmor, 2.0f},
                                 {game::AbilityType::PlusCashGrowth, 1.5f}};
        d.MaxStarLevel = 20;
        d.GemCostPerCardSlot = 100;
        d.MaxEquippedManagers = 10;
        d.MaxPurchasesManagers = 5;
        return d;
    }

    // Builds the scene with the controller: created now, started by the
    // next frame (StartController does both).
    game::ManagerController& CreateController() {
        BuildScene("Managers", [this](engine::Scene&) {
            auto& object = engine::GameObject::Create("ManagerController");
            controller = &object.AddComponent<game::ManagerController>();
            controller->managerBaseDataSO = data;
            controller->managerCards = cards;
        });
        return *controller;
    }
    game::ManagerController& StartController() {
        CreateController();
        StepFrames(1);
        return *controller;
    }

    // A card made by hand, not through the counter.
    static game::ManagerPtr Card(int stars, game::ManagerRarity rarity = game::ManagerRarity::Common,
                                 game::AbilityType one = game::AbilityType::NONE,
                                 game::AbilityType two = game::AbilityType::NONE,
                                 game::AbilityType three = game::AbilityType::NONE) {
        auto card = std::make_shared<game::ManagerModel>();
        card->StarLevel = stars;
        card->Rarity = rarity;
        card->AbilityOne = one;
        card->AbilityTwo = two;
        card->AbilityThree = three;
        return card;
    }

    static double Gems() { return game::SaveGameController::ResourcesModel().Gems; }
    static void SetGems(double gems) { game::SaveGameController::ResourcesModel().Gems = gems; }

    std::shared_ptr<game::ManagerBaseDataSO> data;
    std::shared_ptr<game::ManagerCardsModel> cards;
    game::ManagerController* controller = nullptr;
    std::vector<game::ManagerPtr> reveals;
    std::vector<RecordedServerMessage> messages;
    int gemChanges = 0;
};

} // namespace ticks::test
