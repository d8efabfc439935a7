// The economy as the game runs it: the shipped content, the main scene built
// by the simulator's set-up (no player), every autobuyer levelled and one
// Bronze copy of every item, so each runner and each item cycle does work.
//
//   BM_EconomyFrame       one engine frame of 1/60 s
//   BM_OfflineCatchUp8h   one catch-up of eight hours away; it ends with
//                         the local save, sealed with the simulator's cheap
//                         key derivation
//   BM_QuickSave          that local save alone, to read the catch-up's own
//                         cost as the difference

#include "app/ContentLocation.h"
#include "app/sim/SimRun.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/pool/Pool.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/content/GameContent.h"
#include "game/frame/FrameScenes.h"
#include "game/frame/SceneController.h"
#include "game/items/ItemController.h"
#include "game/offline/OfflineController.h"
#include "game/offline/WelcomeBackPrefab.h"
#include "game/save/SaveGameController.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

using numbers::BigDouble;

constexpr double kFrame = 1.0 / 60.0;
// Far below the first prestige requirement, so production never stops.
const BigDouble kTickStock = BigDouble(1e9);

app::SimOptions BenchOptions() {
    app::SimOptions options;
    options.frameSeconds = kFrame;
    options.withPlayer = false;
    return options;
}

class LevelledEconomy {
public:
    LevelledEconomy() : run_(game::GameContent::Load(app::FindContentFolder(std::nullopt)).economy, BenchOptions()) {
        run_.Open();
        for (const auto& [id, autobuyer] : game::AutoBuyerController::Instance()->CombinedAutoBuyers()) {
            game::AutoBuyerModel& model = autobuyer->autoBuyerModel();
            model.Level = BigDouble(1e6);
            model.PowerLevel = BigDouble(10.0);
            model.MultiLevel = BigDouble(5.0);
            model.GearLevel = BigDouble(5.0);
        }
        for (const auto& item : game::ItemController::Instance()->itemSOs()) {
            game::OwnedItemModel& owned = game::ItemController::GetOwnedItem(item->ItemId());
            owned.AmountOwned = BigDouble::dOne;
            owned.ItemLevel = game::ItemLevel::Bronze;
        }
        game::ItemDataModel& items = game::SaveGameController::ItemDataModel();
        items.NeverBoughtItem = false;
        ResetStocks();
        // A new scene spawns the item runners and links the items.
        engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
        for (int frame = 0; frame < 3; ++frame) run_.Step();
        if (game::OfflineController::Instance() == nullptr) throw std::runtime_error("the main scene did not reopen");
    }

    static void ResetStocks() {
        game::SaveGameController::ResourcesModel().Ticks = kTickStock;
        game::SaveGameController::ResourcesModel().Gears = BigDouble(1e6);
    }

private:
    app::SimRun run_;
};

void BM_EconomyFrame(benchmark::State& state) {
    LevelledEconomy economy;
    engine::Engine& engine = engine::Engine::Instance();
    for (auto _ : state) {
        LevelledEconomy::ResetStocks();
        engine.Step(kFrame);
    }
}
BENCHMARK(BM_EconomyFrame);

void BM_OfflineCatchUp8h(benchmark::State& state) {
    LevelledEconomy economy;
    // The simulator's set-up credits no time away; this one wants the clock.
    game::OfflineController::SetUtcNowSource(nullptr);
    game::OfflineController* offline = game::OfflineController::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        LevelledEconomy::ResetStocks();
        offline->offlineRan = false;
        game::SaveGameController::SetLastTimePlayed(game::DateTime::UtcNow().AddSeconds(-8.0 * 3600.0));
        state.ResumeTiming();

        offline->CheckOffline();

        state.PauseTiming();
        if (auto* popup = engine::GameObject::Find(game::FrameScenes::kSafeAreaName)
                              ->GetComponentInChildren<game::WelcomeBackPrefab>())
            engine::Pool::Despawn(*popup);
        engine::Engine::Instance().FlushDeferred();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OfflineCatchUp8h);

void BM_QuickSave(benchmark::State& state) {
    LevelledEconomy economy;
    for (auto _ : state) game::SaveGameController::QuickSave();
}
BENCHMARK(BM_QuickSave);

} // namespace
