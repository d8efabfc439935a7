#pragma once

// The manager screens' harness: the main screen with the managers installed
// on small designer data of the tests' own, a session collection the test
// fills before the scene starts, and helpers to find the widgets a card has.
//
//   Card(4);                      // an unequipped 4-star Common card
//   StartManagers();              // main scene, controller started
//   ManagerDetailsPanel& panel = OpenPanel();
//   StepFrames(3);                // the lists built, one card a frame end

#include "screens/ScreensFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/currency/GemController.h"
#include "managers/GameWideManagerEffects.h"
#include "managers/ManagerController.h"
#include "managers/ManagerEvents.h"
#include "managers/servermessage/ServerMessageController.h"
#include "managers/servermessage/ServerMessageEventsController.h"
#include "managers/ui/ManagerCardPrefab.h"
#include "managers/ui/ManagerDetailsPanel.h"
#include "managers/ui/ManagerScreens.h"
#include "screens/frame/MainScreen.h"
#include "services/debug/DebugPanel.h"
#include "services/debug/DebugScreens.h"

#include <memory>
#include <string>
#include <vector>

namespace ticks::test {

inline StaticReset managerScreenResets{[] {
    game::ManagersHost::ResetForTests();
    game::ManagerEvents::ResetForTests();
    game::GameWideManagerEffects::ResetForTests();
    game::ServerMessageController::ResetForTests();
    game::ServerMessageEventsController::ResetForTests();
    game::DebugPanel::ResetEntriesForTests();
}};

class ManagersFixture : public ScreensFixture {
public:
    // Two portraits a gender (keys 1 and 2; key 0 is never drawn), armour at
    // 0.05 a star, three slots at most, ten cards at most.
    static std::shared_ptr<game::ManagerBaseDataSO> TestData() {
        auto data = std::make_shared<game::ManagerBaseDataSO>();
        data->MaleManagerImages = {{0, "manager/male-0"}, {1, "manager/male-1"}, {2, "manager/male-2"}};
        data->FemaleManagerImages = {{0, "manager/female-0"}, {1, "manager/female-1"}, {2, "manager/female-2"}};
        data->AbilityLevelPerStar = {{game::AbilityType::IncreaseArmorPercent, 0.05f},
                                     {game::AbilityType::PlusCooling, 1.0f}};
        data->MaxStarLevel = 20;
        data->GemCostPerCardSlot = 100;
        data->MaxEquippedManagers = 3;
        data->MaxPurchasesManagers = 10;
        return data;
    }

    void SetUp() override {
        ScreensFixture::SetUp();
        data = TestData();
        game::ManagersHost::SetData(data);
        cards = game::ManagersHost::Cards();
    }

    // The main screen, the debug tools and the managers; the controller's
    // start has run.
    void StartManagers() {
        BuildInScene([](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::InstallDebugTools(scene);
            game::InstallManagers(scene);
        });
        StartEconomy();
        StepFrames(1);
        ASSERT_NE(controller(), nullptr);
    }

    static game::ManagerController* controller() { return game::ManagerController::Instance(); }

    // An unequipped card of the collection, with the next id.
    game::ManagerPtr Card(int stars, game::ManagerRarity rarity = game::ManagerRarity::Common,
                          game::AbilityType one = game::AbilityType::PlusCooling,
                          game::AbilityType two = game::AbilityType::NONE,
                          game::AbilityType three = game::AbilityType::NONE) {
        auto card = std::make_shared<game::ManagerModel>();
        card->Id = cards->CurrentManagerIdCounter++;
        card->ManagerName = "Card" + std::to_string(card->Id);
        card->isMale = card->Id % 2 == 1;
        card->ImageId = 1;
        card->StarLevel = stars;
        card->Rarity = rarity;
        card->AbilityOne = one;
        card->AbilityTwo = two;
        card->AbilityThree = three;
        cards->UnassignedCards.Add(card);
        return card;
    }
    void Equip(const game::ManagerPtr& card) {
        cards->UnassignedCards.Remove(card);
        cards->AssignedCards.Add(card);
    }

    game::ManagerDetailsPanel& OpenPanel() {
        game::ManagerDetailsPanel* panel = game::ManagersHost::OpenPanel();
        if (panel == nullptr) throw std::runtime_error("the managers panel did not open");
        return *panel;
    }

    // The shown components of type T in the active scene, in tree order.
    template <class T>
    static std::vector<T*> ShownAll() {
        std::vector<T*> shown;
        for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) {
            for (T* found : root->GetComponentsInChildren<T>()) shown.push_back(found);
        }
        return shown;
    }
    template <class T>
    static T* Shown() {
        const std::vector<T*> all = ShownAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    // The widgets under `spot` showing this very card.
    static int WidgetsOf(engine::GameObject& spot, const game::ManagerPtr& card) {
        int count = 0;
        for (game::ManagerCardPrefab* widget : spot.GetComponentsInChildren<game::ManagerCardPrefab>()) {
            if (widget->managerModel == card) ++count;
        }
        return count;
    }
    static std::vector<game::ManagerCardPrefab*> WidgetsIn(engine::GameObject& spot) {
        return spot.GetComponentsInChildren<game::ManagerCardPrefab>();
    }
    // The shown widget of the card under spot; fails the test when none.
    static game::ManagerCardPrefab& WidgetOf(engine::GameObject& spot, const game::ManagerPtr& card) {
        for (game::ManagerCardPrefab* widget : WidgetsIn(spot)) {
            if (widget->managerModel == card) return *widget;
        }
        throw std::runtime_error("no widget shows card " + std::to_string(card->Id));
    }
    static void Tap(game::ManagerCardPrefab& widget) { Click(*widget.button); }

    static void SetGems(double gems) { game::SaveGameController::ResourcesModel().Gems = gems; }

    std::shared_ptr<game::ManagerBaseDataSO> data;
    std::shared_ptr<game::ManagerCardsModel> cards;
};

}  // namespace ticks::test
