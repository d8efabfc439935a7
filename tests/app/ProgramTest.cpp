// The real program, run as the player runs it.

#include "ProgramRunner.h"
#include "support/EngineFixture.h"

#include "engine/storage/AppDataFolder.h"
#include "engine/storage/SavePassword.h"
#include "engine/storage/SaveStore.h"
#include "game/save/LocalSaveFormat.h"
#include "render/PngWriter.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using ticks::test::Program;
using ticks::test::ProgramRun;
using ticks::test::ReadFileText;
using ticks::test::TempFolder;

constexpr float kHeadlessSeconds = 200.0f / 60.0f;

std::set<std::string> FilesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) names.insert(entry.path().filename().string());
    return names;
}

// The record on disk, opened with the given password or the kept one.
std::optional<game::SaveFileModel> ReadRecord(const fs::path& dir, std::optional<std::string> password = {}) {
    const engine::AppDataFolder folder(dir);
    if (!password) {
        if (!fs::exists(folder.PathFor(engine::kSavePasswordFileName))) return std::nullopt;
        password = engine::ResolveSavePassword(folder, std::nullopt);
    }
    const engine::SaveStore store(folder, *password);
    game::LocalLoadResult loaded = game::LocalSaveFormat::ReadLocal(store);
    if (!loaded.ok()) return std::nullopt;
    return std::move(loaded.record);
}

// The password is made just before the first scene loads; the main scene
// follows a few frames later.
void WaitForTheMainScene(const fs::path& dir) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(dir / engine::kSavePasswordFileName) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // The password is made in the first scene; the main scene follows once
    // the login has been sent. A loaded machine (the sanitizer build among
    // the parallel tests) needs a good margin to get there and play a frame.
    std::this_thread::sleep_for(std::chrono::seconds(2));
}

ProgramRun Headless(const fs::path& dir, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--frames", "200", "--data-dir", dir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return Program::Run(args);
}

TEST(Program, AHeadlessRunSavesOnQuitAndTheNextRunLoadsThatRecord) {
    TempFolder temp;
    const fs::path dir = temp.path() / "data";

    const ProgramRun first = Headless(dir);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_TRUE(fs::exists(dir / "QuorvaneStandardSaveFile.qv"));
    const std::optional<game::SaveFileModel> one = ReadRecord(dir);
    ASSERT_TRUE(one) << "an encrypted save the kept password opens";
    // Play time counts the main scene's frames: all but the few of loading.
    EXPECT_GT(one->TotalTimePlayed, 0.9f * kHeadlessSeconds) << "the main scene ran and saved on quit";
    EXPECT_LE(one->TotalTimePlayed, kHeadlessSeconds);
    // The shipped economy ran: the autobuyers read their models, the trickle filled the stock.
    EXPECT_FALSE(one->AutoBuyers.empty()) << first.err;
    EXPECT_GT(one->Resources.Ticks, numbers::BigDouble(5.0));
    const std::string sealed = ReadFileText(dir / "QuorvaneStandardSaveFile.qv");
    EXPECT_EQ(sealed.find("TotalTimePlayed"), std::string::npos) << "the file is not plain JSON";

    const ProgramRun second = Headless(dir);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::optional<game::SaveFileModel> two = ReadRecord(dir);
    ASSERT_TRUE(two);
    EXPECT_EQ(two->DateStarted, one->DateStarted) << "the same record, not a new one";
    EXPECT_NEAR(two->TotalTimePlayed, 2 * one->TotalTimePlayed, 0.01f) << "the second run went on from the first";

    const std::string password = ReadFileText(dir / engine::kSavePasswordFileName);
    ASSERT_FALSE(password.empty());
    for (const ProgramRun* run : {&first, &second}) {
        EXPECT_EQ(run->out.find(password.substr(0, 16)), std::string::npos);
        EXPECT_EQ(run->err.find(password.substr(0, 16)), std::string::npos);
    }
}

// The main scene, whose GameController saves on quit, comes a few frames in;
// a run that ends before it still keeps its record.
TEST(Program, EveryFrameCountSavesAndTheNextRunLoadsThatRecord) {
    for (const int frames : {1, 2, 3, 10}) {
        SCOPED_TRACE(frames);
        TempFolder temp;
        const fs::path dir = temp.path() / "data";
        const std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--data-dir",
                                               dir.string()};
        const ProgramRun first = Program::Run(args);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        const std::optional<game::SaveFileModel> one = ReadRecord(dir);
        ASSERT_TRUE(one) << "a save file the kept password opens";

        const ProgramRun second = Program::Run(args);
        ASSERT_EQ(second.exitCode, 0) << second.err;
        const std::optional<game::SaveFileModel> two = ReadRecord(dir);
        ASSERT_TRUE(two);
        EXPECT_EQ(two->DateStarted, one->DateStarted) << "the same record, not a new one";
        EXPECT_GE(two->TotalTimePlayed, one->TotalTimePlayed);
    }
}

TEST(Program, ThePasswordFromTheSettingsSealsTheSave) {
    TempFolder temp;
    const fs::path dir = temp.path() / "data";
    fs::create_directories(dir);
    std::ofstream(dir / "settings.json") << R"({"savePassword": "correct horse battery staple"})";

    const ProgramRun run = Headless(dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(fs::exists(dir / engine::kSavePasswordFileName)) << "no password is made when one is set";
    EXPECT_TRUE(ReadRecord(dir, std::string("correct horse battery staple")));
    EXPECT_EQ(run.err.find("correct horse"), std::string::npos);
}

// A damaged save file with a good backup, and a run that ends a few frames
// in, before any save of its own: the next start must still find the record.
TEST(Program, AShortRunOnADamagedFileKeepsTheBackupsRecord) {
    TempFolder temp;
    const fs::path dir = temp.path() / "data";
    ASSERT_EQ(Headless(dir).exitCode, 0);
    const std::optional<game::SaveFileModel> backup = ReadRecord(dir);
    ASSERT_TRUE(backup);
    ASSERT_EQ(Headless(dir).exitCode, 0); // the first run's record is now the backup
    const fs::path file = dir / "QuorvaneStandardSaveFile.qv";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "damaged";

    const ProgramRun shortRun = Program::Run({"--headless", "--frames", "3", "--data-dir", dir.string()});
    ASSERT_NE(shortRun.exitCode, -1) << shortRun.err;
    const std::optional<game::SaveFileModel> afterShort = ReadRecord(dir);
    ASSERT_TRUE(afterShort) << "the backup was written back as the file";
    EXPECT_EQ(afterShort->DateStarted, backup->DateStarted);

    const ProgramRun next = Headless(dir);
    ASSERT_EQ(next.exitCode, 0) << next.err;
    const std::optional<game::SaveFileModel> kept = ReadRecord(dir);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->DateStarted, backup->DateStarted) << "the same record, not a new one";
    EXPECT_GT(kept->TotalTimePlayed, backup->TotalTimePlayed);
    std::size_t damagedKept = 0;
    for (const std::string& name : FilesIn(dir))
        if (name.find(".unreadable-") != std::string::npos) damagedKept += ReadFileText(dir / name) == "damaged";
    EXPECT_EQ(damagedKept, 1u);
}

TEST(Program, BadInputStopsBeforeAnythingIsWritten) {
    TempFolder temp;
    const fs::path dir = temp.path() / "data";
    {
        const ProgramRun run = Program::Run({"--headless", "--frames", "5", "--data-dir", dir.string(), "--what"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("unknown option '--what'"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir));
    }
    fs::create_directories(dir);
    // A number beyond the double range is an error of the parser's own kind,
    // apart from its syntax errors; it stops the start the same way.
    for (const std::string damaged : {R"({"windowScale": 2, )", R"({"windowScale": 1e400})"}) {
        SCOPED_TRACE(damaged);
        std::ofstream(dir / "settings.json") << damaged;
        const ProgramRun run = Headless(dir);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("settings.json"), std::string::npos) << run.err;
        EXPECT_EQ(ReadFileText(dir / "settings.json"), damaged);
        EXPECT_EQ(FilesIn(dir), std::set<std::string>{"settings.json"});
    }
    fs::remove(dir / "settings.json");

    const fs::path content = temp.path() / "content";
    fs::create_directories(content);
    std::ofstream(content / "game-settings.json") << R"({"GameController": {"saveCooldown": 0}})";
    {
        const ProgramRun run = Headless(dir, {"--content-dir", content.string()});
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_NE(run.err.find("game-settings.json"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("GameController"), std::string::npos) << run.err;
        EXPECT_TRUE(FilesIn(dir).empty());
    }
}

TEST(Program, AQuitSaveThatFailsIsNoSuccess) {
    TempFolder temp;
    const fs::path dir = temp.path() / "data";
    // The store writes beside the file first; a folder in that place makes
    // the write fail.
    fs::create_directories(dir / "QuorvaneStandardSaveFile.qv.tmp" / "blocker");
    const ProgramRun run = Headless(dir);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("Save failed"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dir / "QuorvaneStandardSaveFile.qv"));
}

// The window on SDL's offscreen driver (EGL with Mesa's software renderer),
// so this runs with no display at all.
std::map<std::string, std::string> WindowEnvironment() {
    std::map<std::string, std::string> env = {{"SDL_VIDEODRIVER", "offscreen"}, {"SDL_AUDIODRIVER", "dummy"}};
    // Mesa's drivers are unloaded when the window closes, and what they keep
    // shows up as leaks of an unknown module that no suppression can name.
    // The headless runs above check the game's own code for leaks.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "detect_leaks=0";
    return env;
}

ProgramRun Screenshot(const fs::path& dir, const fs::path& shot) {
    return Program::Run({"--screenshot", shot.string(), "--frames", "10", "--data-dir", dir.string()},
                        WindowEnvironment());
}

// Without a window and in the window's own loop: the signal only sets a
// flag, and the loop that sees it quits the ordinary way, so the game saves.
TEST(Program, SigtermQuitsTheOrdinaryWayAndSaves) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
    } cases[] = {
        {"headless", {"--headless", "--frames", "100000000"}, {}},
        {"window", {}, WindowEnvironment()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        const fs::path dir = temp.path() / "data";
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--data-dir", dir.string()});
        Program program(args, c.env);
        program.Start();
        WaitForTheMainScene(dir);
        program.Signal(SIGTERM);
        const ProgramRun run = program.Wait();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        const std::optional<game::SaveFileModel> record = ReadRecord(dir);
        ASSERT_TRUE(record) << "the quit save ran";
        EXPECT_GT(record->TotalTimePlayed, 0.0f);
    }
}

// The window's own loop ends the ordinary way on its frame budget.
TEST(Program, TheWindowStopsAtItsFrameBudgetAndSaves) {
    TempFolder temp;
    const fs::path dir = temp.path() / "data";
    const ProgramRun run = Program::Run({"--frames", "30", "--data-dir", dir.string()}, WindowEnvironment());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(ReadRecord(dir)) << "the quit save ran";
}

TEST(Program, AScreenshotIsAPngOfTheWindowAndTheGameSavesAfterIt) {
    TempFolder temp;
    const fs::path shot = temp.path() / "shot.png";
    const ProgramRun run = Screenshot(temp.path() / "data", shot);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    render::PixelImage image;
    std::string error;
    ASSERT_TRUE(render::ReadPng(shot.string(), image, &error)) << error;
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    EXPECT_TRUE(ReadRecord(temp.path() / "data")) << "the quit save ran after the picture";

    // The window's scale comes from the settings file.
    const fs::path scaled = temp.path() / "scaled";
    fs::create_directories(scaled);
    std::ofstream(scaled / "settings.json") << R"({"windowScale": 0.5})";
    const ProgramRun small = Screenshot(scaled, shot);
    ASSERT_EQ(small.exitCode, 0) << small.err;
    ASSERT_TRUE(render::ReadPng(shot.string(), image, &error)) << error;
    EXPECT_EQ(image.width, 270);
    EXPECT_EQ(image.height, 480);
}

// A new record's main scene: the first-run volume panel and the beta notice.
TEST(Program, TheScreenshotShowsTheMainScene) {
    TempFolder temp;
    const fs::path shot = temp.path() / "shot.png";
    const ProgramRun run = Screenshot(temp.path() / "data", shot);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    render::PixelImage image;
    ASSERT_TRUE(render::ReadPng(shot.string(), image));
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height; y += 4)
        for (int x = 0; x < image.width; x += 4) colours.insert(image.At(x, y));
    EXPECT_GT(colours.size(), 8u) << "the main scene drew next to nothing";
}

} // namespace
