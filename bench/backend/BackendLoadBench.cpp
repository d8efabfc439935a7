// The backend under a crowd of saving games: 50 players each make 200 cloud
// saves of a late-game record on loopback, against the real ticks-backend
// program; every save is then read back. With --crash the program is killed
// (SIGKILL) and started again on the same store in the middle of the run, and
// no save it acknowledged may be missing afterwards.
//
// A plain program, not a Google Benchmark one: the measure is a whole run of
// many threads against another process, with a pass or fail at the end.
//
//   ticks_backend_bench [--crash] [--kills N] [--clients N] [--saves N] [--seed N]
//
// Exit 0 when every acknowledged save was read back, 1 otherwise, 2 for
// wrong arguments.

#include "bench/backend/SaveLoadRun.h"

#include "game/content/GameContent.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/save/SaveFileModel.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace {

using numbers::BigDouble;

struct Options {
    bool crash = false;
    int kills = 2;
    int clients = 50;
    int saves = 200;
    int seed = 20261228;
};

bool ReadNumber(std::string_view text, int& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

bool ReadOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--crash") {
            options.crash = true;
            continue;
        }
        int* number = arg == "--kills"     ? &options.kills
                      : arg == "--clients" ? &options.clients
                      : arg == "--saves"   ? &options.saves
                      : arg == "--seed"    ? &options.seed
                                           : nullptr;
        if (number == nullptr || i + 1 == argc || !ReadNumber(argv[++i], *number)) {
            return false;
        }
    }
    return options.clients > 0 && options.saves > 0;
}

// A player well into the game: every autobuyer of the shipped content owned
// and levelled far up, every item owned at gold, several prestiges behind.
game::SaveFileModel LateGameRecord(const game::EconomyData& economy)
{
    game::SaveFileModel record;
    record.Version = "0.1.0";
    record.LastTimePlayed = {639'000'000'000'000'000, game::DateTimeKind::Utc};
    record.AskedToCreateAccount = true;
    record.Consent = game::ConsentModel{};
    record.SoundVolume = 0.8f;
    record.MusicVolume = 0.5f;
    record.TutorialModel.TutorialFinished = true;
    record.HasSetNameOnce = true;
    record.AutoPlaySet = true;
    record.Resources.Gems = 12'345.0;
    record.Resources.Gold = 678.0;
    record.Resources.Ticks = BigDouble::ME(4.2, 1234.0);
    record.Resources.Gears = BigDouble::ME(7.7, 321.0);
    record.Resources.EnhancementOrb = BigDouble::ME(1.5, 42.0);

    std::vector<game::Guid> buyers;
    for (const auto& buyer : economy.tickGeneratingAutoBuyers->TickGeneratingAutoBuyers) {
        buyers.push_back(buyer->GuidId());
    }
    for (const auto& buyer : economy.autoBuyerGeneratingAutoBuyers->AutoBuyerGeneratingAutoBuyers) {
        buyers.push_back(buyer->GuidId());
    }
    double step = 1.0;
    for (const game::Guid& id : buyers) {
        game::AutoBuyerModel& model = record.AutoBuyers[id];
        model.Level = BigDouble::ME(3.1, 40.0 + step);
        model.PowerLevel = BigDouble(1'500.0 + step);
        model.MultiLevel = BigDouble(900.0 + step);
        model.GearLevel = BigDouble(250.0 + step);
        model.PrestigLevel = BigDouble(75.0);
        model.EnhancementBaseProductionLevel = BigDouble(30.0 + step);
        model.EnhancementPowerCostLevel = BigDouble(20.0);
        model.EnhancementCostCostLevel = BigDouble(18.0);
        model.EnhancementGearUpgradeCost = BigDouble(12.0);
        model.AutomateAutobuyLevelBuyLevel = BigDouble(10.0);
        model.AutomateAutobuyPowerLevelBuyLevel = BigDouble(10.0);
        model.AutomateAutobuyGearLevelBuyLevel = BigDouble(10.0);
        step += 1.0;
    }
    for (const auto& item : economy.itemList->Items) {
        game::OwnedItemModel& owned = record.ItemDataModel.ItemsOwned[item->ItemId()];
        owned.AmountOwned = BigDouble(37.0);
        owned.ItemLevel = game::ItemLevel::Gold;
        owned.TimeLeft = 12.5f;
    }
    record.ItemDataModel.ItemsBoughtEver = 4'321.0;
    record.ItemDataModel.ItemsBoughtThisPrestigeWithAutobuyers = 210.0;
    record.ItemDataModel.NeverBoughtItem = false;
    if (!buyers.empty()) {
        record.LastSelectedAutoBuyer = buyers.back();
        record.ItemDataModel.SelectedAutoBuyer = buyers.back();
    }
    record.PrestigeModel.TimesPrestiged = BigDouble(14.0);
    record.PrestigeModel.CurrentPrestigeItems = BigDouble(9.0);
    record.PrestigeModel.CurrentPrestigePoints = BigDouble::ME(2.5, 18.0);
    record.PrestigeModel.PrestigeGearLevel = BigDouble(60.0);
    record.PrestigeModel.PrestigeGearUpgradeCostLevel = BigDouble(44.0);
    record.Stats.TotalTicksEver = BigDouble::ME(9.9, 1300.0);
    record.Stats.TotalPrestigePointsEver = BigDouble::ME(6.1, 19.0);
    record.ShowBetaNotice = false;
    return record;
}

// 100 hours in; whole seconds stay exact in the float far past any run.
constexpr float kPlayedSeconds = 360'000.0f;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

void Print(const char* name, const backend_load::SaveLoadResult& result)
{
    std::printf("%s\n", name);
    std::printf("  saves acknowledged  %ld in %.2f s: %.0f saves/s\n", result.acknowledged, result.seconds,
                result.seconds > 0 ? static_cast<double>(result.acknowledged) / result.seconds : 0.0);
    std::printf("  latency             p50 %.2f ms, p99 %.2f ms, max %.2f ms\n",
                backend_load::Quantile(result.latencyMs, 0.5), backend_load::Quantile(result.latencyMs, 0.99),
                backend_load::Quantile(result.latencyMs, 1.0));
    std::printf("  bytes per save      %.0f (the record), %.0f (the request body)\n", result.saveBytes,
                result.requestBytes);
    std::printf("  kills               %d, writes in flight at them %d, of those applied unanswered %d\n",
                result.kills, result.inFlightAtKills, result.committedUnanswered);
    std::printf("  down                %.0f ms from the kills to the restarted program listening, summed\n",
                result.downSeconds * 1000.0);
    std::printf("  unanswered writes   %ld (each retried as a new write), refused %ld, logins again %ld\n",
                result.unanswered, result.refused, result.relogins);
    std::printf("  read-backs checked  %ld\n", result.checks);
    for (const std::string& fault : result.faults) {
        std::printf("  FAULT %s\n", fault.c_str());
    }
    std::printf("  result              %s\n", result.faults.empty() ? "no acknowledged save lost" : "FAILED");
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ReadOptions(argc, argv, options)) {
        std::cerr << "usage: ticks_backend_bench [--crash] [--kills N] [--clients N] [--saves N] [--seed N]\n";
        return 2;
    }
    const game::GameContent content = game::GameContent::Load(TICKS_CONTENT_DIR);
    const game::SaveFileModel base = LateGameRecord(*content.economy);
    // Each write of each player its own text: the write number as the time
    // played, the player as the start date.
    const backend_load::SaveTextFn saveText = [&base](int client, int write) {
        game::SaveFileModel record = base;
        record.TotalTimePlayed = kPlayedSeconds + static_cast<float>(write);
        record.DateStarted = {638'000'000'000'000'000 + client * kTicksPerSecond, game::DateTimeKind::Utc};
        return game::JsonSerializationFunctions::Serialize(record);
    };

    char folderTemplate[] = "/tmp/ticks-backend-load-XXXXXX";
    if (::mkdtemp(folderTemplate) == nullptr) {
        std::cerr << "ticks_backend_bench: cannot make a temporary folder\n";
        return 1;
    }
    const std::filesystem::path folder = folderTemplate;

    backend_load::SaveLoadPlan plan;
    plan.program = TICKS_BACKEND_PROGRAM;
    plan.databaseFile = (folder / "backend.db").string();
    plan.clients = options.clients;
    plan.savesPerClient = options.saves;
    plan.kills = options.crash ? options.kills : 0;
    plan.seed = static_cast<std::uint32_t>(options.seed);
    std::printf("%d players x %d saves, %s\n", plan.clients, plan.savesPerClient,
                options.crash ? "killed and restarted mid-run" : "no kills");
    const backend_load::SaveLoadResult result = backend_load::RunSaveLoad(plan, saveText);
    Print(options.crash ? "cloud saves, with SIGKILL and restart" : "cloud saves", result);

    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return result.faults.empty() ? 0 : 1;
}
