/*
 * Plays the game in the engine without a window, frame by frame, and judges the milestones
 * afterwards. Run opens the scenes and repeats Step until Finished; each Step advances the engine
 * by one frame, then Observe reads the game's state into result_, and the checks for a dead end
 * and the time cap follow. EvaluateGoals needs only that finished result and the economy's data.
 * The engine, the save controller and the time source are shared by the whole process, so two open
 * runs would disturb each other; the destructor gives them back.
 */
#include "app/sim/SimRun.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/autobuyers/AutoBuyerController.h"
#include "game/autobuyers/BaseAutoBuyerSO.h"
#include "game/currency/GemController.h"
#include "game/economy/EconomyScene.h"
#include "game/gears/EnhancementOrbsController.h"
#include "game/gears/GearsController.h"
#include "game/items/ItemController.h"
#include "game/offline/OfflineController.h"
#include "game/frame/FrameScenes.h"
#include "game/frame/SceneController.h"
#include "game/prestige/PrestigeController.h"
#include "game/save/SaveGameController.h"
#include "game/ticks/TicksController.h"
#include "numbers/clock/TimeController.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace app {

using game::AutoBuyerController;
using game::BaseAutoBuyerSO;
using game::PrestigeController;
using numbers::BigDouble;

namespace {

// The save store's key derivation is made slow on purpose; the simulator
// saves a few hundred times into a folder it throws away.
constexpr std::uint32_t kSimSaveIterations = 1000;
constexpr const char* kSimSavePassword = "ticks-sim";
// Frames allowed for the loading scene to hand over to the main scene.
constexpr int kOpenFrameLimit = 10000;
// Counted in game time, not in real time.
constexpr double kDeadEndCheckSeconds = 60.0;

// TMPDIR counts only when it is an absolute path; unset, empty or relative, it gives way to /tmp.
// mkdtemp writes the folder's final name over the XXXXXX, so it needs a writable copy that ends in
// a null character.
std::filesystem::path MakeTempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/ticks-sim-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a temporary data folder");
    return std::filesystem::path(name.data());
}

// A short number for status lines.
std::string Short(const BigDouble& value) {
    // A BigDouble can lie beyond the range of double; it then prints through its own ToString.
    // Within the range 1234.5 becomes "1.23e+03".
    const double d = value.toDouble();
    if (std::isfinite(d)) {
        char text[32];
        std::snprintf(text, sizeof text, "%.3g", d);
        return text;
    }
    return value.ToString();
}

std::string Minutes(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f min", seconds / 60.0);
    return text;
}

// Visits the tick-generating autobuyers first, then the autobuyer-generating ones, each in data
// order. Missing lists and null entries are skipped, so fn gets a valid reference.
template <class Fn> void ForEachAutobuyer(const game::EconomyData& economy, Fn fn) {
    if (economy.tickGeneratingAutoBuyers) {
        for (const auto& autobuyer : economy.tickGeneratingAutoBuyers->TickGeneratingAutoBuyers)
            if (autobuyer) fn(*autobuyer);
    }
    if (economy.autoBuyerGeneratingAutoBuyers) {
        for (const auto& autobuyer : economy.autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers)
            if (autobuyer) fn(*autobuyer);
    }
}

// A negative count, NaN or anything from 1e6 up gives 0. NaN fails both comparisons, so the cast
// to int only sees values it can hold.
int TimesPrestiged() {
    const double times = game::SaveGameController::PrestigeModel().TimesPrestiged.toDouble();
    return times >= 0.0 && times < 1e6 ? static_cast<int>(times) : 0;
}

} // namespace

// ---------------------------------------------------------------------------
// Keys and goals

std::string SimKeys::Unlock(int run, const std::string& autoName) {
    // The run number is part of the key because prestige locks the autobuyers again: run 2 gets
    // its own "unlock:2:" entry beside "unlock:1:".
    return "unlock:" + std::to_string(run) + ":" + autoName;
}
// Without a run number, so the first level is one milestone for the whole game.
std::string SimKeys::FirstLevel(const std::string& autoName) { return "level:" + autoName; }
std::string SimKeys::Requirement(int run) { return "requirement:" + std::to_string(run); }
std::string SimKeys::Prestige(int run) { return "prestige:" + std::to_string(run); }

// Each goal begins as unmet with the detail for a missing milestone, and both are replaced once
// the timeline has the times it needs. A goal is pushed in either case, so the list has the same
// goals in the same order however the simulation ended.
std::vector<SimGoal> EvaluateGoals(const SimResult& result, const game::EconomyData& economy) {
    using Limits = SimGoalLimits;
    const SimTimeline& timeline = result.timeline;
    std::vector<SimGoal> goals;

    SimGoal first{"the first autobuyer-generating autobuyer unlocks within " +
                      Minutes(Limits::kFirstGeneratorMinutes * 60.0),
                  false, "no autobuyer-generating autobuyer in the data"};
    // Only the first entry of the list is judged. The test for an empty list must stay ahead of
    // front(), which is undefined on one.
    if (economy.autoBuyerGeneratingAutoBuyers && !economy.autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers.empty()) {
        const std::string& name = economy.autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers.front()->autoName;
        const auto at = timeline.SecondsOf(SimKeys::Unlock(1, name));
        first.met = at && *at <= Limits::kFirstGeneratorMinutes * 60.0;
        first.detail = at ? name + " unlocked at " + Minutes(*at) : name + " never unlocked";
    }
    goals.push_back(first);

    const auto requirement1 = timeline.SecondsOf(SimKeys::Requirement(1));
    SimGoal run1{"run 1 reaches the prestige requirement within " + Minutes(Limits::kFirstRunMinMinutes * 60.0) +
                     " to " + Minutes(Limits::kFirstRunMaxMinutes * 60.0),
                 false, "never reached"};
    if (requirement1) {
        // Both bounds matter: reaching the requirement too early misses this goal just as reaching
        // it too late does.
        run1.met = *requirement1 >= Limits::kFirstRunMinMinutes * 60.0 &&
                   *requirement1 <= Limits::kFirstRunMaxMinutes * 60.0;
        run1.detail = "reached at " + Minutes(*requirement1);
    }
    goals.push_back(run1);

    const auto prestige1 = timeline.SecondsOf(SimKeys::Prestige(1));
    const auto requirement2 = timeline.SecondsOf(SimKeys::Requirement(2));
    char share[16];
    std::snprintf(share, sizeof share, "%.0f%%", Limits::kSecondRunShare * 100.0);
    SimGoal run2{std::string("run 2 reaches its requirement in at most ") + share + " of run 1's time", false,
                 "run 2 never reached its requirement"};
    if (requirement1 && prestige1 && requirement2) {
        // Run 2 is timed from the prestige that began it, while run 1 is timed to its requirement.
        // With the requirement at 60 min, the prestige at 62 and the second requirement at 92, run
        // 2 took 30 min and is compared with 60; the 2 min between count for neither.
        const double second = *requirement2 - *prestige1;
        run2.met = second <= Limits::kSecondRunShare * *requirement1;
        run2.detail = "run 1 " + Minutes(*requirement1) + ", run 2 " + Minutes(second);
    }
    goals.push_back(run2);

    SimGoal both{"two prestiges", timeline.Has(SimKeys::Prestige(2)), ""};
    if (!both.met) both.detail = result.timedOut ? "stopped at the time cap, " + Minutes(result.seconds) : "not reached";
    goals.push_back(both);

    // When run 1 never reached its requirement, the wait up to the end of the simulation counts
    // too and can miss this goal.
    const std::optional<SimStretch> stretch = LongestStretchOf(result, 1);
    SimGoal pacing{"no stretch of run 1 longer than " + Minutes(Limits::kLongestStretchMinutes * 60.0) +
                       " without something new to buy",
                   false, "run 1 never began"};
    if (stretch) {
        pacing.met = stretch->seconds() <= Limits::kLongestStretchMinutes * 60.0;
        pacing.detail = "longest " + Minutes(stretch->seconds()) + ", " + StretchSpan(*stretch);
    }
    goals.push_back(pacing);

    goals.push_back({"no dead end", !result.deadEnd, result.deadEndState});
    return goals;
}

// Sets the window for LongestStretch: from 0 or the previous run's prestige, to this run's
// requirement or, without one, the last simulated second. There is no value when the previous
// prestige never happened, since the run then never began.
std::optional<SimStretch> LongestStretchOf(const SimResult& result, int run) {
    double start = 0.0;
    if (run > 1) {
        const auto prestige = result.timeline.SecondsOf(SimKeys::Prestige(run - 1));
        if (!prestige) return std::nullopt;
        start = *prestige;
    }
    const auto requirement = result.timeline.SecondsOf(SimKeys::Requirement(run));
    return LongestStretch(result.newToBuy, run, start, requirement ? *requirement : result.seconds);
}

// A stretch from 90 s to 600 s reads "from 1.5 to 10.0 min", followed by what opened and what
// closed it.
std::string StretchSpan(const SimStretch& stretch) {
    char span[64];
    std::snprintf(span, sizeof span, "from %.1f to %.1f min", stretch.from / 60.0, stretch.to / 60.0);
    return std::string(span) + ", after " + stretch.fromText + ", until " + stretch.toText;
}

// ---------------------------------------------------------------------------
// Log count

class SimRun::LogCount {
public:
    // Counts for as long as the object lives. The callback holds this and writes through result_,
    // so the object must be gone before the SimResult it refers to.
    explicit LogCount(SimResult& result) : result_(result) {
        id_ = engine::Log::AddCallback([this](const std::string&, const std::string&, engine::LogType type) {
            if (type == engine::LogType::Error) ++result_.logErrors;
            if (type == engine::LogType::Exception) ++result_.logExceptions;
        });
    }
    ~LogCount() { engine::Log::RemoveCallback(id_); }
    // A copy would remove the same callback id a second time, and the registered callback would
    // still point at the first object.
    LogCount(const LogCount&) = delete;
    LogCount& operator=(const LogCount&) = delete;

private:
    SimResult& result_;
    int id_ = 0;
};

// ---------------------------------------------------------------------------
// Run

SimRun::SimRun(std::shared_ptr<const game::EconomyData> economy, SimOptions options)
    : economy_(std::move(economy)), options_(std::move(options)) {
    if (!economy_) throw std::invalid_argument("SimRun needs the economy's data");
    // Written as !(x > 0.0) because NaN fails every comparison: x <= 0.0 would let it through.
    // Infinity needs the second test.
    if (!(options_.frameSeconds > 0.0) || !std::isfinite(options_.frameSeconds))
        throw std::invalid_argument("SimRun needs a positive frame time");
}

// The log count goes first, so that messages from the teardown are not added to the result. The
// engine is reset before the time source and the save are taken away, and the save's folder is
// deleted last.
SimRun::~SimRun() {
    if (open_) {
        logCount_.reset();
        engine::Engine::Instance().Reset();
        game::OfflineController::SetUtcNowSource(nullptr);
        game::SaveGameController::UnloadGame();
    }
    // The folder is tested apart from open_, because Open may have failed before making one. The
    // error_code form keeps a folder that cannot be deleted from throwing out of the destructor.
    if (!dataDir_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(dataDir_, error);
    }
}

// The order matters: the engine is reset before anything is set up in it, and the random seed, the
// save store and the scene contents are all in place before the first scene is loaded.
void SimRun::Open() {
    if (open_) return;
    engine::Engine& engine = engine::Engine::Instance();
    engine.Reset();
    // Set before the steps that can throw, so that the destructor also undoes an Open that stopped
    // halfway.
    open_ = true;
    engine::Log::SetEcho(options_.echoLog);
    engine::Log::InstallNumberSink();
    numbers::TimeController::SetClock(&engine::Time::Instance());
    // Seeded before the scenes load, so that draws made while loading follow the seed as well.
    engine::Random::InitState(options_.seed);
    logCount_ = std::make_unique<LogCount>(result_);

    dataDir_ = MakeTempFolder();
    game::SaveStoreSettings store;
    store.dataDir = dataDir_;
    store.password = kSimSavePassword;
    store.iterations = kSimSaveIterations;
    game::SaveGameController::Configure(std::move(store));
    game::SaveGameController::Setup();

    game::FrameSceneSetup setup;
    setup.mixer = std::make_shared<engine::AudioMixer>();
    const std::shared_ptr<const game::EconomyData> economy = economy_;
    // The lambda keeps its own shared_ptr, so the economy's data lives as long as the scene setup
    // does.
    setup.mainSceneContent.push_back([economy](engine::Scene& scene) { game::BuildEconomy(scene, *economy); });
    if (options_.withPlayer) {
        setup.mainSceneContent.push_back([this](engine::Scene&) {
            // The player counts its purchases straight into result_, so the totals do not depend
            // on the life of the player object. The run must stay at the same address while the
            // scene can still build or update a player.
            engine::GameObject::Create("GreedyPlayer").AddComponent<GreedyPlayer>(options_.player, &result_.purchases);
        });
    }
    game::FrameScenes::Register(std::move(setup));
    // The player never leaves: the scene reloads of prestige credit no time
    // away, whatever the machine's clock did meanwhile.
    game::OfflineController::SetUtcNowSource([] { return game::SaveGameController::LastTimePlayed(); });
    engine::SceneManager::LoadScene(game::SceneController::firstScene);

    // The engine is stepped directly and not through SimRun::Step, so loading adds neither frames
    // nor seconds to the result. The main scene counts as open once its AutoBuyerController
    // exists.
    for (int frame = 0; AutoBuyerController::Instance() == nullptr; ++frame) {
        if (frame == kOpenFrameLimit) throw std::runtime_error("the main scene did not open");
        engine.Step(options_.frameSeconds);
    }
    // Records at second 0 what the player has from the start.
    Observe();
}

// The second prestige ends the simulation because no goal looks beyond run 2.
bool SimRun::Finished() const {
    return result_.deadEnd || result_.timedOut || result_.timeline.Has(SimKeys::Prestige(2));
}

// The time is advanced before Observe, so a milestone carries the time at the end of its frame.
// The last purchase is brought up to date before CheckDeadEnd, which measures from it.
void SimRun::Step() {
    engine::Engine::Instance().Step(options_.frameSeconds);
    ++result_.frames;
    result_.seconds += options_.frameSeconds;
    Observe();
    if (result_.purchases.total() != lastPurchaseTotal_) {
        lastPurchaseTotal_ = result_.purchases.total();
        lastPurchaseSeconds_ = result_.seconds;
    }
    // Without a player nothing is bought by this run, and the lack of purchases would say nothing
    // about the game.
    if (options_.withPlayer) CheckDeadEnd();
    // Tested after the other two endings, so a dead end or a second prestige in the very last
    // frame is not also reported as a timeout.
    if (!Finished() && result_.seconds >= options_.maxMinutes * 60.0) result_.timedOut = true;
    if (progress_ != nullptr && options_.reportEveryMinutes > 0.0 && result_.seconds >= nextReport_) {
        nextReport_ = result_.seconds + options_.reportEveryMinutes * 60.0;
        Report(*progress_);
    }
}

// Open returns at once when the run is already open, so a caller may open and step it first and
// let Run finish the rest.
SimResult SimRun::Run() {
    Open();
    while (!Finished()) Step();
    return result_;
}

// Runs after every frame and marks the same keys again and again; a milestone keeps its first time
// only as long as Mark leaves a key it already has alone.
void SimRun::Observe() {
    if (!game::SaveGameController::HasSaveFile()) return;
    SimTimeline& timeline = result_.timeline;
    const double now = result_.seconds;
    const int prestiges = TimesPrestiged();
    // A requirement met and spent within one frame is seen through its prestige.
    for (int run = 1; run <= prestiges && run <= 2; ++run) {
        timeline.Mark(SimKeys::Requirement(run), now, "prestige requirement reached (run " + std::to_string(run) + ")");
        timeline.Mark(SimKeys::Prestige(run), now, run == 1 ? "first prestige" : "second prestige");
    }
    if (AutoBuyerController::Instance() == nullptr) return; // between scenes
    // No prestige yet means run 1. After two prestiges this gives 3, and nothing further is
    // recorded.
    const int run = prestiges + 1;
    if (run > 2) return;

    ForEachAutobuyer(*economy_, [&](const BaseAutoBuyerSO& autobuyer) {
        const std::string& name = autobuyer.AutoName();
        if (autobuyer.Unlocked())
            timeline.Mark(SimKeys::Unlock(run, name), now,
                          run == 1 ? name + " unlocked" : "run " + std::to_string(run) + ": " + name + " unlocked");
        if (autobuyer.LevelsBought()) timeline.Mark(SimKeys::FirstLevel(name), now, name + ": first level");
    });
    const game::ItemController* items = game::ItemController::Instance();
    if (items != nullptr && items->IsUnlocked()) timeline.Mark(SimKeys::kItemsOpen, now, "items open");
    // Testing the key first avoids building the text again in each later frame. The text names the
    // items held at that moment.
    if (items != nullptr && !timeline.Has(SimKeys::kFirstItem) &&
        game::SaveGameController::ItemDataModel().ItemsBoughtEver > 0.0) {
        std::string first = "first item";
        for (const auto& item : items->itemSOs()) {
            if (item != nullptr && item->HasItem()) first += ": " + SimItemName(*item);
        }
        timeline.Mark(SimKeys::kFirstItem, now, first);
    }
    if (PrestigeController::PrestigeUnlocked())
        timeline.Mark(SimKeys::Requirement(run), now, "prestige requirement reached (run " + std::to_string(run) + ")");
    newToBuy_.Observe(run, now, result_.newToBuy);
}

// Two time tests come before the question to the player. If deadEndMinutes is 10 and the last
// purchase was at 1200 s, the first look is at about 1800 s and the next a minute later; a
// purchase in between starts the wait afresh.
void SimRun::CheckDeadEnd() {
    if (result_.seconds - lastPurchaseSeconds_ < options_.deadEndMinutes * 60.0) return;
    if (result_.seconds < nextDeadEndCheck_) return;
    nextDeadEndCheck_ = result_.seconds + kDeadEndCheckSeconds;
    if (GreedyPlayer::AnythingWithinReach()) return;
    // This makes Finished true, so Run stops after the current step. The state is put into words
    // now because the figures come from the live game, which is gone when the goals are judged.
    result_.deadEnd = true;
    result_.deadEndState = "nothing bought since " + Minutes(lastPurchaseSeconds_) +
                           " and nothing can become affordable; at " + Minutes(result_.seconds) + ": ticks " +
                           Short(game::TicksController::CurrentTicks()) + ", gears " +
                           Short(game::GearsController::CurrentGears());
    // Printed even when no regular status lines were asked for.
    if (progress_ != nullptr) Report(*progress_);
}

// Builds the whole status line before writing it, and changes nothing in the run. It gives up
// without a save, since the figures are read from the loaded game.
void SimRun::Report(std::ostream& out) const {
    if (!game::SaveGameController::HasSaveFile()) return;
    std::string line = SimTimeline::FormatLine(result_.seconds, "run " + std::to_string(TimesPrestiged() + 1));
    line += "  ticks " + Short(game::TicksController::CurrentTicks()) + "/" +
            Short(PrestigeController::TicksRequiredForPrestige());
    line += "  gears " + Short(game::GearsController::CurrentGears()) + " (" +
            Short(game::GearsController::GearsGeneratedPerSecond()) + "/s)";
    // An autobuyer reads as its name and level, then its power, multi and gear levels: level 12
    // with power 3, multi 1 and no gear gives "12 p3 m1 g0".
    ForEachAutobuyer(*economy_, [&](const BaseAutoBuyerSO& autobuyer) {
        line += "  " + autobuyer.AutoName() + " " + Short(autobuyer.CurrentLevel()) + " p" +
                Short(autobuyer.PowerLevel()) + " m" + Short(autobuyer.MultiLevel()) + " g" +
                Short(autobuyer.GearLevel());
    });
    line += "  orbs " + Short(game::EnhancementOrbsController::EnhancementOrb()) + "  shards " +
            Short(PrestigeController::CurrentTimeShards()) + "  gems " + Short(BigDouble(game::GemController::CurrentGems())) +
            "  items " + Short(BigDouble(game::SaveGameController::ItemDataModel().ItemsBoughtEver));
    // The item controller may be missing between scenes; the line then simply ends without items.
    // Items not held are left out, and two of an item at grade 1 show as "x2 g1".
    if (const game::ItemController* items = game::ItemController::Instance()) {
        for (const auto& item : items->itemSOs()) {
            if (item == nullptr || !item->HasItem()) continue;
            line += " [" + SimItemName(*item) + " x" + Short(item->AmountOwned()) + " g" +
                    std::to_string(static_cast<int>(item->ItemLevel())) + "]";
        }
    }
    out << line << "\n";
}

} // namespace app
