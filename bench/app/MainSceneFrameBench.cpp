// One frame of the main scene as the player has it: the shipped content, the
// whole main screen with every panel built once (each tab opened), every
// autobuyer levelled, then frames on the main time panel. Measured apart:
// the engine's update, the presenter's draw-list build, and both.
//
// Needs a display (a virtual one will do): xvfb-run build/release/bench/ticks_app_bench

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/content/GameContent.h"
#include "game/frame/SceneController.h"
#include "game/save/SaveGameController.h"
#include "numbers/BigDouble.h"
#include "render/Presenter.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

// The same simulated sixtieth of a second goes to the presenter and the engine, however long an
// iteration really takes.
constexpr double kFrame = 1.0 / 60.0;

// Walks the active scene depth first and keeps the first button found under the name. A match
// whose lookup yields null leaves found null, so a later object of that name can still supply it;
// the result is null when none does.
engine::Button* ButtonNamed(std::string_view name) {
    engine::Button* found = nullptr;
    std::function<void(engine::GameObject&)> walk = [&](engine::GameObject& o) {
        if (!found && o.name() == name) found = o.GetComponent<engine::Button>();
        for (engine::GameObject* c : o.children()) walk(*c);
    };
    for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects()) walk(*root);
    return found;
}

// The constructor does the whole untimed setup. ok turns true on its last line, so an early return
// leaves it false and the benchmarks skip themselves.
struct MainScene {
    std::filesystem::path dataDir;
    std::unique_ptr<render::Presenter> presenter;
    std::unique_ptr<game::GameContent> content;
    bool ok = false;

    MainScene() {
        // The process id keeps two runs at the same time from sharing a save folder.
        dataDir = std::filesystem::temp_directory_path() / ("ticks-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dataDir);
        presenter = std::make_unique<render::Presenter>();
        render::PresenterOptions options;
        options.window.vsync = false;
        // Leaves before content is built, so content stays null whenever ok is false for this
        // reason.
        if (!presenter->Open(options)) return;
        game::SaveStoreSettings store;
        store.dataDir = dataDir;
        store.password = "bench";
        store.iterations = 1000;
        game::SaveGameController::Configure(std::move(store));
        content = std::make_unique<game::GameContent>(game::GameContent::Load(TICKS_CONTENT_DIR));
        game::FrameScenes::Register(app::GameSceneSetup(*content, std::make_shared<engine::AudioMixer>()));
        game::SaveFileModel record;
        record.ShowBetaNotice = false;
        // One clock reading fills both fields, so the record shows no time between its start and
        // its last play.
        record.DateStarted = record.LastTimePlayed = game::DateTime::UtcNow();
        game::SaveGameController::SetSaveFile(record);
        engine::SceneManager::LoadScene(game::SceneController::mainGameScene);
        engine::Engine::Instance().FlushDeferred();
        for (int i = 0; i < 3; ++i) presenter->Frame(kFrame);

        // Every autobuyer levelled, so every line and cost is live.
        game::SaveGameController::ResourcesModel().Ticks = numbers::BigDouble(1e30);
        game::SaveGameController::ResourcesModel().Gears = numbers::BigDouble(1e9);
        if (auto* controller = game::AutoBuyerController::Instance()) {
            for (const auto& a : controller->GetTickGeneratingAutoBuyerSO()->TickGeneratingAutoBuyers) {
                a->FreeUpgrade(numbers::BigDouble(25.0));
            }
            for (const auto& a : controller->GetAutoBuyerGeneratingAutoBuyerSO()->AutoBuyerGeneratingAutoBuyers) {
                a->FreeUpgrade(numbers::BigDouble(25.0));
            }
        }
        // MainTab must stay last: the tab pressed last is the one the timed loops run on. The
        // frames after each press let a panel's first-time work happen here instead of inside a
        // measurement.
        for (const char* tab : {"PrestigeTab", "GearsTab", "ItemsTab", "StatsTab", "UpgradesTab",
                                "MainTab"}) {
            if (engine::Button* button = ButtonNamed(tab)) button->Press();
            for (int i = 0; i < 3; ++i) presenter->Frame(kFrame);
        }
        ok = true;
    }
    // The presenter goes before the folder and before the content member, which is destroyed after
    // this body. The error_code overload keeps a failed delete from throwing out of a destructor.
    ~MainScene() {
        presenter.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

// Built on the first call and shared, so setup is paid once, a failed window is not tried again,
// and each benchmark starts from the state the one before it left.
MainScene& Scene() {
    static MainScene* scene = new MainScene();
    return *scene;
}

void BM_MainSceneUpdate(benchmark::State& state) {
    MainScene& scene = Scene();
    if (!scene.ok) return state.SkipWithError("no window");
    for (auto _ : state) engine::Engine::Instance().Step(kFrame);
}
BENCHMARK(BM_MainSceneUpdate);

// No engine step runs between iterations, so the list is built again from a scene the engine has
// not advanced. The counter shows the last build's count, not a sum or a mean.
void BM_MainSceneDrawList(benchmark::State& state) {
    MainScene& scene = Scene();
    if (!scene.ok) return state.SkipWithError("no window");
    int vertices = 0;
    for (auto _ : state) vertices = scene.presenter->BuildDrawList();
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_MainSceneDrawList);

// Steps before building, so each list reflects the update just made; DoNotOptimize keeps the
// otherwise unused result alive.
void BM_MainSceneFrame(benchmark::State& state) {
    MainScene& scene = Scene();
    if (!scene.ok) return state.SkipWithError("no window");
    for (auto _ : state) {
        engine::Engine::Instance().Step(kFrame);
        benchmark::DoNotOptimize(scene.presenter->BuildDrawList());
    }
}
BENCHMARK(BM_MainSceneFrame);

}  // namespace
