// The program online: two games with their own data folders play against
// one standalone ticks-backend, each prestiges on its own, and each finds the
// other on the most-time leaderboard; a game with no backend set serves its
// own.

#include "ProgramRunner.h"
#include "support/EngineFixture.h"

#include "engine/app/DeviceInfo.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using ticks::test::Program;
using ticks::test::ProgramRun;
using ticks::test::TempFolder;

// The port `serve` prints once it listens; 0 when it did not within the limit.
int PortOf(const Program& backend) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
        const std::string out = backend.OutputSoFar();
        const auto line = out.find('\n');
        if (line != std::string::npos) {
            // The number that ends the first line.
            std::size_t start = line;
            while (start > 0 && std::isdigit(static_cast<unsigned char>(out[start - 1])) != 0) --start;
            return start < line ? std::stoi(out.substr(start, line - start)) : 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
}

json Post(int port, const std::string& path, const json& body, const httplib::Headers& headers = {}) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(10, 0);
    const auto answer = client.Post(path.c_str(), headers, body.dump(), "application/json");
    if (!answer) return json();
    return json::parse(answer->body, nullptr, false);
}

// The leaderboard as the player of that data folder's device sees it.
json BoardOf(int port, const fs::path& dataDir) {
    std::string device = ticks::test::ReadFileText(dataDir / engine::kDeviceIdFileName);
    while (!device.empty() && (device.back() == '\n' || device.back() == '\r')) device.pop_back();
    const json login = Post(port, "/Client/LoginWithAndroidDeviceID",
                            {{"TitleId", "T1CK5"}, {"AndroidDeviceId", device}, {"CreateAccount", false}});
    const json& data = login["data"];
    if (!data.is_object()) return json();
    const json answer = Post(port, "/CloudScript/ExecuteFunction", {{"FunctionName", "MostTime_LeaderboardAroundPlayer"}},
                             {{"X-EntityToken", data["EntityToken"]["EntityToken"].get<std::string>()}});
    json result = answer["data"]["FunctionResult"];
    result["me"] = data["PlayFabId"];
    return result;
}

// About forty minutes of game time: the greedy player reaches its first
// prestige after about thirty-five on the shipped content.
constexpr const char* kFramesToAPrestige = "150000";

TEST(OnlineProgram, TwoGamesOnOneBackendSeeEachOtherOnTheLeaderboard) {
    TempFolder temp;
    Program backend = Program::Other(TICKS_BACKEND_PROGRAM, {"serve", "--db", (temp.path() / "backend.db").string()});
    backend.Start();
    const int port = PortOf(backend);
    ASSERT_GT(port, 0) << backend.OutputSoFar();
    const std::string url = "http://127.0.0.1:" + std::to_string(port);

    const fs::path first = temp.path() / "first";
    const fs::path second = temp.path() / "second";
    Program a({"--headless", "--autoplay", "--frames", kFramesToAPrestige, "--data-dir", first.string(), "--backend", url});
    Program b({"--headless", "--autoplay", "--frames", kFramesToAPrestige, "--data-dir", second.string(), "--backend", url});
    a.Start();
    b.Start();
    const ProgramRun ranA = a.Wait(600.0);
    const ProgramRun ranB = b.Wait(600.0);
    ASSERT_EQ(ranA.exitCode, 0) << ranA.err;
    ASSERT_EQ(ranB.exitCode, 0) << ranB.err;

    const json boardA = BoardOf(port, first);
    const json boardB = BoardOf(port, second);
    ASSERT_TRUE(boardA.contains("ScoreData")) << boardA.dump();
    ASSERT_TRUE(boardB.contains("ScoreData")) << boardB.dump();
    EXPECT_EQ(boardA["PlayerCount"], 2);
    const auto players = [](const json& board) {
        std::set<std::string> ids;
        for (const auto& row : board["ScoreData"]) ids.insert(row["PlayfabId"].get<std::string>());
        return ids;
    };
    const std::set<std::string> both{boardA["me"].get<std::string>(), boardB["me"].get<std::string>()};
    EXPECT_EQ(both.size(), 2u) << "two players, one for each device";
    EXPECT_EQ(players(boardA), both);
    EXPECT_EQ(players(boardB), both);
    backend.Signal(SIGTERM);
    backend.Wait(30.0);
}

// No --backend and no setting: the game serves its own backend, its store in
// the data folder, and its first login and quit save reach it.
TEST(OnlineProgram, WithNoBackendSetTheGameServesItsOwn) {
    TempFolder temp;
    const fs::path dir = temp.path() / "data";
    const ProgramRun run = Program::Run({"--headless", "--frames", "300", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(fs::exists(dir / "backend.db"));
    EXPECT_EQ(run.err.find("Not connected to Playfab"), std::string::npos) << run.err;

    Program backend = Program::Other(TICKS_BACKEND_PROGRAM, {"players", "--db", (dir / "backend.db").string()});
    backend.Start();
    const ProgramRun players = backend.Wait(30.0);
    ASSERT_EQ(players.exitCode, 0) << players.err;
    EXPECT_EQ(std::count(players.out.begin(), players.out.end(), '\n'), 1) << "one player: " << players.out;
}

} // namespace

namespace {

// A store the embedded backend cannot open (here: not a database at all) is
// left as it is, and the game plays on offline.
TEST(OnlineProgram, AStoreTheGameCannotOpenIsKeptAndTheGamePlaysOffline) {
    TempFolder temp;
    const fs::path dir = temp.path() / "data";
    fs::create_directories(dir);
    const std::string junk(4096, 'x');
    {
        std::ofstream(dir / "backend.db", std::ios::binary) << junk;
    }
    const ProgramRun run = Program::Run({"--headless", "--frames", "120", "--data-dir", dir.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("cannot start, so the game plays offline"), std::string::npos) << run.err;
    EXPECT_EQ(ticks::test::ReadFileText(dir / "backend.db"), junk);
    EXPECT_TRUE(fs::exists(dir / "QuorvaneStandardSaveFile.qv"));
}

} // namespace
