/*
 * Drives SaveGameController through whole runs of the game, loading, playing, saving and
 * restarting, with a real file in the data folder and a test backend. Restart drops the in-memory
 * record and keeps the disk, while LoadedFromDisk and ReadBytes look at the file without going
 * through the current record. Two parameterised suites damage the file or its backup and check
 * which record is played, what the player is told and what is kept aside. Other tests cover first
 * and second starts, the order of cloud copy, local write, record swap and scene reload, and the
 * offline clock's limits.
 */
#include "FrameFixture.h"

#include "engine/app/AppInfo.h"
#include "engine/core/GameObject.h"
#include "game/online/PlayfabCloudSave.h"
#include "game/json/JsonSerializationFunctions.h"
#include "game/save/LocalSaveFormat.h"
#include "game/save/SaveGameControllerLoader.h"
#include "numbers/clock/TimeController.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using game::DateTime;
using game::LocalSaveFormat;
using game::SaveFileModel;
using game::SaveGameController;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class SaveSystem : public ticks::test::FrameFixture {
protected:
    fs::path SavePath() const { return dataDir() / std::string(LocalSaveFormat::fileName); }

    // Finds files the loader moved aside, by the ".unreadable-" mark in their names. Directory
    // order is unspecified, so callers must not rely on which comes first.
    std::vector<fs::path> SetAsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dataDir()))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos) found.push_back(entry.path());
        return found;
    }

    // A new process: the record and flags go, the file stays.
    void Restart() {
        SaveGameController::ResetForTests();
        // The password must match the earlier run's, or the store could not read the file it left;
        // the OtherPassword case relies on that mismatch.
        ConfigureStore("test-save-password");
    }

    SaveFileModel LoadedFromDisk() {
        const game::LocalLoadResult read = LocalSaveFormat::ReadLocal(*SaveGameController::saveFileSettings());
        EXPECT_TRUE(read.ok());
        // After a failed read the default record lets the test run on; the failure is already
        // recorded by the EXPECT above.
        return read.ok() ? *read.record : SaveFileModel{};
    }
};

// Reads the record in its own Awake: proves the loader woke first.
class RecordReader : public engine::Component {
public:
    bool sawRecord = false;

protected:
    void Awake() override { sawRecord = SaveGameController::HasSaveFile(); }
};

TEST_F(SaveSystem, TheLoaderMakesAStampedNewRecordBeforeAnyoneReadsIt) {
    // The clock is read on both sides of the build, so the loader's stamp must fall between the
    // two readings however long waking takes.
    const DateTime before = DateTime::UtcNow();
    RecordReader* reader = nullptr;
    BuildScene("First", [&reader](engine::Scene&) {
        // Added first, woken second: execution order -200 goes before 0.
        reader = &engine::GameObject::Create("Reader").AddComponent<RecordReader>();
        engine::GameObject::Create("Loader").AddComponent<game::SaveGameControllerLoader>();
    });
    const DateTime after = DateTime::UtcNow();

    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->sawRecord);
    const SaveFileModel& record = SaveGameController::savedGame();
    EXPECT_TRUE(SaveGameController::IsNewSave());
    EXPECT_GE(record.LastTimePlayed, before);
    EXPECT_LE(record.LastTimePlayed, after);
    EXPECT_EQ(record.LastTimePlayed.Kind, game::DateTimeKind::Utc);
    EXPECT_EQ(record.DateStarted, record.LastTimePlayed);
    // A bare SaveFileModel has 0 here; the 120 is set when a new game is stamped, not by the
    // model's default.
    EXPECT_EQ(record.AdDataModel.TimeForRandomAd, 120.0f);
    EXPECT_EQ(record.AdDataModel.NextTimeToShowDailyReward.Ticks - record.LastTimePlayed.Ticks,
              2 * DateTime::TicksPerMinute);
    EXPECT_EQ(record.Version, std::string(engine::AppInfo::version()));
    EXPECT_TRUE(SaveGameController::LoadNotice().empty());
    EXPECT_FALSE(fs::exists(SavePath())) << "a new record reaches the file with the first save";
}

TEST_F(SaveSystem, ASecondStartLoadsTheSavedRecord) {
    SaveGameController::LoadLocalGame();
    SaveGameController::ResourcesModel().Gems = 123.0;
    // An old version in the file shows that loading stamps the running one over it, as checked at
    // the end.
    SaveGameController::savedGame().Version = "0.0.1";
    SaveGameController::SaveGame();
    const DateTime savedAt = SaveGameController::LastTimePlayed();
    const DateTime started = SaveGameController::savedGame().DateStarted;

    Restart();
    SaveGameController::Setup();
    SaveGameController::LoadLocalGame();

    EXPECT_FALSE(SaveGameController::IsNewSave());
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 123.0);
    EXPECT_EQ(SaveGameController::LastTimePlayed(), savedAt);
    EXPECT_EQ(SaveGameController::savedGame().DateStarted, started);
    EXPECT_EQ(SaveGameController::savedGame().Version, std::string(engine::AppInfo::version()));
    EXPECT_TRUE(SaveGameController::LoadNotice().empty());
}

// Each way a present file can fail to read. The file is kept aside byte for
// byte, a new record starts, the player is told, and the next save writes a
// fresh file without touching the kept one.
struct Damage {
    const char* name;
    std::function<void(SaveSystem&, const fs::path&)> apply;
};

// GoogleTest calls this to print a parameter; without it, the struct's raw bytes would be dumped.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class SaveSystemDamage : public SaveSystem, public ::testing::WithParamInterface<Damage> {};

// Saves the JSON of a default record after edit has changed it; an empty edit gives an intact file
// for a case to spoil by other means. ASSERT_TRUE returns just from this function, so the caller
// carries on after a failure.
void WriteEntry(const std::function<void(game::OrderedJson&)>& edit) {
    game::OrderedJson json = LocalSaveFormat::ToJson(SaveFileModel{});
    edit(json);
    ASSERT_TRUE(SaveGameController::saveFileSettings()->Save(LocalSaveFormat::fileName, LocalSaveFormat::entryName, json));
}

TEST_P(SaveSystemDamage, KeepsTheFileAsideAndStartsANewRecordWithANotice) {
    SaveGameController::Setup();
    GetParam().apply(*this, SavePath());
    ASSERT_TRUE(fs::exists(SavePath()));
    const std::string damaged = ReadBytes(SavePath());
    Restart();
    SaveGameController::Setup();
    SaveGameController::LoadLocalGame();

    ASSERT_TRUE(SaveGameController::HasSaveFile());
    EXPECT_TRUE(SaveGameController::IsNewSave());
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 100.0);
    EXPECT_EQ(SaveGameController::LoadNotice(), SaveGameController::kNewGameNotice);
    EXPECT_GE(LogCount(engine::LogType::Error), 1u);
    const auto aside = SetAsideFiles();
    // Must stop here on a wrong count, as aside[0] is read next.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), damaged);

    SaveGameController::SaveGame();
    EXPECT_TRUE(fs::exists(SavePath()));
    EXPECT_EQ(LoadedFromDisk().Resources.Gems, 100.0);
    EXPECT_EQ(ReadBytes(aside[0]), damaged);
}

INSTANTIATE_TEST_SUITE_P(
    Frame, SaveSystemDamage,
    ::testing::Values(
        Damage{"Garbage", [](SaveSystem&, const fs::path& path) { WriteBytes(path, "not a save file at all"); }},
        Damage{"OtherPassword",
               [](SaveSystem& self, const fs::path&) {
                   // The file itself is well formed; Restart puts the usual password back, and
                   // that makes it unreadable.
                   self.ConfigureStore("another-password");
                   SaveGameController::Setup();
                   WriteEntry([](game::OrderedJson&) {});
               }},
        Damage{"NullNestedRecord", [](SaveSystem&, const fs::path&) { WriteEntry([](auto& j) { j["Resources"] = nullptr; }); }},
        Damage{"NonFiniteGems",
               [](SaveSystem&, const fs::path&) { WriteEntry([](auto& j) { j["Resources"]["Gems"] = "Infinity"; }); }},
        Damage{"KeyRoundsAboveTheCap",
               [](SaveSystem&, const fs::path& path) {
                   WriteEntry([](game::OrderedJson&) {});
                   std::string bytes = ReadBytes(path);
                   const std::uint32_t rounds = 10'000'000;
                   // Writes rounds big-endian into bytes 10 to 13, low byte last. 10'000'000 is
                   // 0x00989680, so i = 0 puts 0x80 at 13, then 0x96 goes to 12, 0x98 to 11 and
                   // 0x00 to 10. The other bytes stay as the store wrote them.
                   for (int i = 0; i < 4; ++i)
                       bytes[static_cast<std::size_t>(13 - i)] = static_cast<char>((rounds >> (8 * i)) & 0xff);
                   WriteBytes(path, bytes);
               }},
        Damage{"NoEntry", [](SaveSystem&, const fs::path&) {
                   ASSERT_TRUE(SaveGameController::saveFileSettings()->Save(LocalSaveFormat::fileName, "Other",
                                                                            game::OrderedJson::object()));
               }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every start with no readable save file, each followed by a run that ends
// before its first save (a kill, a crash, a quit after a few frames) and then
// a start that goes on to save. A readable backup is played and written back
// as the file before play, so that the start after the kill still finds it;
// a new record never replaces a backup or a kept-aside file.
struct Start {
    const char* name;
    // Applied to a folder whose file holds 20 gems and whose backup holds 10.
    std::function<void(const fs::path& file, const fs::path& backup)> arrange;
    double gems;             // the record played
    std::string_view notice; // told to the player
    // A spoiled main file and a spoiled backup count one each, hence 2 when both are bad.
    std::size_t keptAside;   // files moved aside by the loader
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

class SaveSystemStart : public SaveSystem, public ::testing::WithParamInterface<Start> {
protected:
    // The kept-aside files and what they hold (a folder or pipe by its kind).
    std::map<std::string, std::string> KeptAside() const {
        std::map<std::string, std::string> kept;
        for (const fs::path& path : SetAsideFiles()) {
            const fs::file_type type = fs::symlink_status(path).type();
            // Only a regular file is read: opening a pipe with no writer would block the test, and
            // a folder has no bytes to read. symlink_status also avoids following a link.
            kept[path.filename().string()] = type == fs::file_type::regular ? ReadBytes(path)
                                                                             : "type " + std::to_string(int(type));
        }
        return kept;
    }
};

TEST_P(SaveSystemStart, ARunKilledBeforeItsFirstSaveLosesNothing) {
    const Start& start = GetParam();
    SaveGameController::LoadLocalGame();
    // Two saves set up the pair that each case starts from: the second moves the 10-gem record to
    // the backup and leaves 20 in the file.
    SaveGameController::ResourcesModel().Gems = 10.0;
    SaveGameController::QuickSave();
    SaveGameController::ResourcesModel().Gems = 20.0;
    SaveGameController::QuickSave();
    const fs::path backup = SavePath().string() + ".bak";
    start.arrange(SavePath(), backup);

    Restart();
    SaveGameController::LoadLocalGame();
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, start.gems);
    EXPECT_EQ(SaveGameController::LoadNotice(), start.notice);
    // The gem count tells the outcomes apart: 10 comes from the backup, 100 from a new record, and
    // 20 would mean the file that the case removed or spoiled was still used.
    const bool recovered = start.gems == 10.0;
    EXPECT_EQ(SaveGameController::IsNewSave(), !recovered);
    const auto kept = KeptAside();
    EXPECT_EQ(kept.size(), start.keptAside);
    if (recovered) {
        EXPECT_EQ(LoadedFromDisk().Resources.Gems, 10.0) << "written back before play";
    } else {
        EXPECT_FALSE(fs::exists(SavePath())) << "a new record reaches the file with the first save";
        EXPECT_FALSE(fs::exists(backup)) << "no backup is left for a new record to replace";
    }

    // Killed: no save. The next start finds the same record, or nothing at all.
    Restart();
    SaveGameController::LoadLocalGame();
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, start.gems);
    // The first start already put the folder in order: the backup's record is back as a readable
    // file, or nothing is left to find. Neither gives a reason to tell the player again.
    EXPECT_TRUE(SaveGameController::LoadNotice().empty());
    SaveGameController::QuickSave();
    // The second save has a file to turn into a backup, so this also covers the step that replaces
    // a backup.
    SaveGameController::QuickSave();
    EXPECT_EQ(LoadedFromDisk().Resources.Gems, start.gems);
    EXPECT_EQ(KeptAside(), kept) << "saves never replace what was kept aside";
}

INSTANTIATE_TEST_SUITE_P(
    Frame, SaveSystemStart,
    ::testing::Values(
        Start{"NoFileGoodBackup", [](const fs::path& file, const fs::path&) { fs::remove(file); }, 10.0,
              SaveGameController::kMissingFileNotice, 0},
        Start{"DamagedFileGoodBackup", [](const fs::path& file, const fs::path&) { WriteBytes(file, "cut short"); },
              10.0, SaveGameController::kBackupNotice, 1},
        Start{"FolderAtTheSavePathGoodBackup",
              [](const fs::path& file, const fs::path&) {
                  fs::remove(file);
                  // The folder is not empty, so a plain remove would fail on it; it has to be
                  // moved aside whole.
                  fs::create_directories(file / "inside");
              },
              10.0, SaveGameController::kBackupNotice, 1},
        Start{"PipeAtTheSavePathGoodBackup",
              [](const fs::path& file, const fs::path&) {
                  fs::remove(file);
                  // Opening a pipe for reading waits for a writer, and none comes here, so a
                  // loader that opened it like an ordinary file would hang the start.
                  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
              },
              10.0, SaveGameController::kBackupNotice, 1},
        Start{"DamagedFileDamagedBackup",
              [](const fs::path& file, const fs::path& backup) {
                  WriteBytes(file, "cut short");
                  WriteBytes(backup, "also cut");
              },
              100.0, SaveGameController::kNewGameNotice, 2},
        Start{"NoFileDamagedBackup",
              [](const fs::path& file, const fs::path& backup) {
                  fs::remove(file);
                  WriteBytes(backup, "also cut");
              },
              100.0, SaveGameController::kNewGameNotice, 1},
        Start{"NoFileNoBackup",
              [](const fs::path& file, const fs::path& backup) {
                  // With neither file nor backup this is an ordinary first start: no notice and
                  // nothing kept aside.
                  fs::remove(file);
                  fs::remove(backup);
              },
              100.0, std::string_view(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveSystem, SaveGameSendsTheRecordAsItStoodBeforeTheLocalWrite) {
    SaveGameController::LoadLocalGame();
    ConnectBackend();
    SaveGameController::ResourcesModel().Gems = 42.0;

    SaveGameController::SaveGame();
    // Changed after the call so that a cloud copy taken late, from the live record, would show 7
    // instead of 42.
    SaveGameController::ResourcesModel().Gems = 7.0;

    ASSERT_EQ(Writes(), 1);
    const auto cloud = game::JsonSerializationFunctions::Deserialize<SaveFileModel>(Stored("Cloud Save").value());
    EXPECT_EQ(cloud.Resources.Gems, 42.0);
    // A new time stamp must be in place before the copy is taken, or the two records would
    // disagree.
    EXPECT_EQ(cloud.LastTimePlayed, SaveGameController::LastTimePlayed());
    EXPECT_TRUE(Stored("Log File").has_value());
    EXPECT_EQ(LoadedFromDisk().Resources.Gems, 42.0);

    SaveGameController::QuickSave();
    EXPECT_EQ(Writes(), 1) << "a quick save makes no cloud copy";
    EXPECT_EQ(LoadedFromDisk().Resources.Gems, 7.0);
}

TEST_F(SaveSystem, OfflineTheCloudCopyFailsIntoTheLogAndTheLocalSaveHappens) {
    SaveGameController::LoadLocalGame();
    const DateTime stamped = SaveGameController::LastTimePlayed();
    SaveGameController::SaveGame();

    EXPECT_TRUE(fs::exists(SavePath()));
    EXPECT_GE(SaveGameController::LastTimePlayed(), stamped);
    ASSERT_EQ(LogCount(engine::LogType::Exception), 1u);
    EXPECT_EQ(engine::Log::Records().back().message, "Not connected to Playfab");
}

TEST_F(SaveSystem, FullResetWithoutALoginChangesNothing) {
    SaveGameController::LoadLocalGame();
    SaveGameController::ResourcesModel().Gems = 55.0;
    SaveGameController::SaveGame();
    const std::string file = ReadBytes(SavePath());
    // The offline SaveGame above logs an exception of its own, so the count below has to start
    // from nothing.
    engine::Log::ClearRecords();

    SaveGameController::FullReset();
    // Gives a wrongly requested scene load the frames to finish; checked at once, the last line
    // could pass regardless.
    StepFrames(5);

    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 55.0);
    EXPECT_EQ(ReadBytes(SavePath()), file);
    EXPECT_EQ(LogCount(engine::LogType::Exception), 1u);
    EXPECT_NE(ActiveScene(), game::SceneController::mainGameScene);
}

TEST_F(SaveSystem, FullResetStartsOverAfterTheBackupEvenWhenTheBackendRefusesIt) {
    SaveGameController::LoadLocalGame();
    SaveGameController::ResourcesModel().Gems = 55.0;
    ConnectBackend(/*accept=*/false);

    SaveGameController::FullReset();
    ASSERT_EQ(Writes(), 1) << "the backup was sent";
    EXPECT_FALSE(Stored("Deleted Save Backup").has_value()) << "and refused";
    StepFrames(1);
    const SaveFileModel& fresh = SaveGameController::savedGame();
    EXPECT_EQ(fresh.Resources.Gems, 100.0);
    // Unlike a first start, which sets 120 and the current date, a reset leaves the ad timer and
    // DateStarted at the model's defaults while still filling in the version.
    EXPECT_EQ(fresh.AdDataModel.TimeForRandomAd, 0.0f);
    EXPECT_EQ(fresh.DateStarted, DateTime{});
    EXPECT_EQ(fresh.Version, std::string(engine::AppInfo::version()));
    EXPECT_EQ(LoadedFromDisk().Resources.Gems, 100.0);
    StepFrames(5);
    EXPECT_EQ(ActiveScene(), game::SceneController::mainGameScene);
}

TEST_F(SaveSystem, LoadCloudGameReplacesTheRecordAndWritesItBeforeTheReload) {
    SaveGameController::LoadLocalGame();
    SaveGameController::ResourcesModel().Gems = 500.0;
    SaveGameController::SaveGame();

    SaveFileModel cloud;
    cloud.Resources.Gems = 3.0;
    // A day old, so that a fresh time stamp on load could not pass for the record's own.
    cloud.LastTimePlayed = DateTime::UtcNow().AddSeconds(-86400.0);
    cloud.Version = "0.0.1";
    SaveGameController::LoadCloudGame(cloud);

    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 3.0);
    // Read before a frame is stepped, because the cloud record has to be on disk ahead of the
    // scene reload. It keeps its own date and version; a new stamp would wipe out the day that
    // counts as offline time.
    const SaveFileModel onDisk = LoadedFromDisk();
    EXPECT_EQ(onDisk.Resources.Gems, 3.0);
    EXPECT_EQ(onDisk.LastTimePlayed, cloud.LastTimePlayed);
    EXPECT_EQ(onDisk.Version, "0.0.1");
    EXPECT_NE(ActiveScene(), game::SceneController::mainGameScene);
    StepFrames(5);
    EXPECT_EQ(ActiveScene(), game::SceneController::mainGameScene);
}

// A popup that reads the record as it goes back to the pool.
class GemsOnClose : public engine::Component {
public:
    // -1 means OnDisable has not run, a value that no balance in the test takes.
    double gemsSeen = -1.0;

protected:
    void OnDisable() override { gemsSeen = SaveGameController::ResourcesModel().Gems; }
};

TEST_F(SaveSystem, LoadCloudGameDespawnsPopupsWhileTheOldRecordIsCurrent) {
    SaveGameController::LoadLocalGame();
    SaveGameController::ResourcesModel().Gems = 500.0;
    const engine::PoolTemplate popup = engine::PoolTemplate::Make("popup", [](engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& object = engine::GameObject::Create("popup", parent);
        object.AddComponent<GemsOnClose>();
        return object;
    });
    auto& reader = game::PoolExtensions::SpawnHere<GemsOnClose>(popup, false);
    StepFrames(1);

    SaveFileModel cloud;
    cloud.Resources.Gems = 3.0;
    SaveGameController::LoadCloudGame(cloud);
    // Despawning runs OnDisable, which must still see the old 500 gems; swapping the record first
    // would show 3 to a popup opened for the old one.
    EXPECT_EQ(reader.gemsSeen, 500.0);
    EXPECT_FALSE(engine::Pool::IsSpawned(reader.gameObject()));
    EXPECT_EQ(SaveGameController::ResourcesModel().Gems, 3.0);
}

// The clock's offline span reads the record's date; a record from year 1 or
// year 9999 lies outside what the system clock can count, and is held to its
// range rather than overflowing.
TEST_F(SaveSystem, TheOfflineSpanOfARecordFarFromTodayStaysFinite) {
    SaveGameController::LoadLocalGame();
    SaveGameController::savedGame().LastTimePlayed = DateTime{};
    const double fromYearOne = numbers::TimeController::TotalOfflineTime();
    EXPECT_TRUE(std::isfinite(fromYearOne));
    // 300.0 * 365 * 86400 is about 9.46e9 seconds; starting with a double keeps the product from
    // overflowing int. The bound is far below the true span of some two thousand years because the
    // date is first held to the clock's range.
    EXPECT_GT(fromYearOne, 300.0 * 365 * 86400);

    SaveGameController::savedGame().LastTimePlayed.Ticks = DateTime::MaxTicks;
    const double fromYear9999 = numbers::TimeController::TotalOfflineTime();
    EXPECT_TRUE(std::isfinite(fromYear9999));
    // A record dated in the future gives a negative span, here below about -6.3e9 seconds; the
    // bound is loose for the same reason as above.
    EXPECT_LT(fromYear9999, -200.0 * 365 * 86400);
}

} // namespace
