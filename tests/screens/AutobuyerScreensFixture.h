#pragma once

// The autobuyer screens' harness: a panel like the main time panel, with the
// details card above a scroll column of selector lines, one per autobuyer of
// the fixture chain (A, B, C), spawned at the panel's first start in the
// controller's order. Game time is frozen once the scene runs, so wallets
// stay as a test sets them while the screens keep refreshing on real time.
//
//   StartPanel();                        // A selected, lines A, B, C
//   SetWallets(1000, 40);
//   StepSeconds(0.25);                   // every widget refreshed
//   EXPECT_EQ(TextOf("AutoDetailsPrefab/SingleProduction"), "...");

#include "ScreensFixture.h"

#include "engine/core/Component.h"
#include "game/base/PoolExtensions.h"
#include "numbers/clock/TimeController.h"
#include "screens/autobuyers/AutoDetailsPrefab.h"
#include "screens/autobuyers/AutoSelectorLineItemPrefab.h"
#include "screens/look/Look.h"

#include <string>
#include <vector>

namespace ticks::test {

// Spawns the selector lines at its first start, as the main time panel does.
class SelectorLinesSpawner : public engine::Component {
public:
    engine::GameObject* spawnArea = nullptr;
    std::vector<game::AutoSelectorLineItemPrefab*>* lines = nullptr;

protected:
    void Start() override {
        for (const auto& [id, autoBuyer] : game::AutoBuyerController::Instance()->CombinedAutoBuyers()) {
            auto& line = game::PoolExtensions::SpawnHere<game::AutoSelectorLineItemPrefab>(
                game::AutoSelectorLineItemPrefab::DefaultTemplate(), spawnArea->transform());
            line.Setup(*autoBuyer);
            lines->push_back(&line);
        }
    }
};

class AutobuyerScreensFixture : public ScreensFixture {
public:
    void StartPanel() {
        BuildInPanelArea([this](engine::GameObject& area) {
            engine::GameObject& root = game::look::PanelRoot("MainTimePanel", area);
            details = &game::AutoDetailsPrefab::Build(root);
            game::look::ScrollList list = game::look::ScrollColumn("Lines", root);
            auto& spawner = root.AddComponent<SelectorLinesSpawner>();
            spawner.spawnArea = list.content;
            spawner.lines = &lines;
        });
        StartEconomy();
        numbers::TimeController::FreezeSpeed();
        StepFrames(1);
    }

    // The line of `autoBuyer`.
    game::AutoSelectorLineItemPrefab& LineOf(const game::BaseAutoBuyerSO* autoBuyer) const {
        for (auto* line : lines) {
            if (line->baseAutoBuyer == autoBuyer) return *line;
        }
        throw std::runtime_error("no selector line of " + autoBuyer->autoName);
    }

    static std::string Detail(const char* name) { return TextOf(std::string("AutoDetailsPrefab/") + name); }
    static engine::Button& OfferButton(const char* offer) {
        return Find<engine::Button>(std::string(offer) + "/BuyButton");
    }
    static std::string OfferText(const char* offer, const char* label) {
        return TextOf(std::string(offer) + "/" + label);
    }

    game::AutoDetailsPrefab* details = nullptr;
    std::vector<game::AutoSelectorLineItemPrefab*> lines;
};

}  // namespace ticks::test
