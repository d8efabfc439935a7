/*
 * Drives the encrypted save store through real files and checks what survives damage, refused
 * writes and interrupted writes. Save reads the existing file first and merges one entry into it,
 * so a file it cannot open blocks the write until SetAside moves it away. A successful write
 * replaces the file by way of a temp file, and its predecessor becomes the backup that LoadBackup
 * and RestoreBackup use. Several tests edit raw bytes and so depend on the header layout: round
 * count in bytes 10 to 13, salt from 14, nonce from 30.
 */
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveStore.h"

#include "StorageTempFolder.h"

#include <functional>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <sys/stat.h>

using engine::AppDataFolder;
using engine::SaveStore;
using engine::StoreError;
using nlohmann::ordered_json;
using storage_test::ReadBytes;
using storage_test::WriteBytes;

namespace {

constexpr const char* kFile = "QuorvaneStandardSaveFile.qv";
constexpr const char* kEntry = "QuorvaneStandardSaveFile";
constexpr const char* kPassword = "correct horse battery staple";
// The derivation cost is not under test here; the header carries the count.
constexpr std::uint32_t kFastIterations = 1000;

// Points its stores at a "data" folder inside the temp folder. The extra level lets tests remove
// or replace that folder as a whole, and gives a name such as "../escape.qv" a place to land where
// a test can look for it.
class SaveStoreTest : public ::testing::Test {
public:
    AppDataFolder Folder() const { return AppDataFolder(temp.path() / "data"); }
    // Builds a new store on each call, so a test that calls it again reads through an object that
    // took no part in the earlier write.
    SaveStore MakeStore(const std::string& password = kPassword) const
    {
        return SaveStore(Folder(), password, kFastIterations);
    }
    std::filesystem::path FilePath() const { return temp.path() / "data" / kFile; }

    static ordered_json Record(int gems)
    {
        // Keys deliberately out of alphabetical order.
        return ordered_json { { "Version", "0.1.0" }, { "Resources", { { "Gems", gems }, { "Gold", 0.0 } } },
                              { "AutoBuyers", ordered_json::object() }, { "ShowBetaNotice", true } };
    }

    storage_test::TempFolder temp;
};

TEST_F(SaveStoreTest, RoundTripKeepsEveryEntryAndKeyOrder)
{
    // The round count is left at its default here, unlike in MakeStore, so the full derivation
    // runs at least once.
    SaveStore store(Folder(), kPassword); // the production iteration count
    const ordered_json record = Record(100);
    const ordered_json other = { { "z", 1 }, { "a", { 3, 2, 1 } }, { "m", nullptr } };

    EXPECT_FALSE(store.Exists(kFile));
    // The second Save is part of the failure message and runs only when the first one failed; a
    // passing run writes once here.
    ASSERT_TRUE(store.Save(kFile, kEntry, record)) << store.Save(kFile, kEntry, record).message;
    ASSERT_TRUE(store.Save(kFile, "Other", other));
    // Replacing one entry keeps the rest.
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(250)));

    EXPECT_TRUE(store.Exists(kFile));
    EXPECT_TRUE(store.Exists(kFile, kEntry));
    EXPECT_FALSE(store.Exists(kFile, "Missing"));

    // A separate store with the same password has to get the entries from the file, not from
    // anything the first store still holds.
    SaveStore reopened(Folder(), kPassword);
    const auto loaded = reopened.Load(kFile, kEntry);
    ASSERT_TRUE(loaded) << loaded.message();
    EXPECT_EQ(loaded.value().dump(), Record(250).dump()); // dump compares key order too
    const auto loadedOther = reopened.Load(kFile, "Other");
    ASSERT_TRUE(loadedOther);
    EXPECT_EQ(loadedOther.value().dump(), other.dump());
}

TEST_F(SaveStoreTest, EachKindOfUnreadableFileHasItsOwnError)
{
    using Damage = std::function<void(SaveStoreTest&)>;
    // Counts from the end, starting at 1: flipByteAt(1) changes the last byte, which belongs to
    // the tag, and flipByteAt(20) reaches back past the tag into the ciphertext. Flipping one bit
    // keeps the length, so the damage cannot be mistaken for a truncated file.
    const auto flipByteAt = [](std::size_t fromEnd) {
        return [fromEnd](SaveStoreTest& test) {
            std::string bytes = ReadBytes(test.FilePath());
            bytes[bytes.size() - fromEnd] ^= 0x01;
            WriteBytes(test.FilePath(), bytes);
        };
    };
    // Seals the given text with the right password, so decryption succeeds and the error has to
    // come from the JSON stage. The text is captured by value because the returned lambda runs
    // long after this call has ended.
    const auto sealed = [](std::string plaintext) {
        return [plaintext](SaveStoreTest& test) {
            WriteBytes(test.FilePath(), engine::SealSaveFile(plaintext, kPassword, kFastIterations));
        };
    };
    struct Case {
        const char* name;
        Damage damage; // applied after a good save of kEntry
        std::string password;
        const char* entry;
        StoreError expected;
    };
    // A null damage leaves the std::function empty, and the loop then skips it: those cases differ
    // from a good load only in the password or the entry name.
    const Case cases[] = {
        { "missing file", [](SaveStoreTest& t) { std::filesystem::remove(t.FilePath()); }, kPassword, kEntry,
          StoreError::FileMissing },
        { "missing entry", nullptr, kPassword, "NoSuchEntry", StoreError::EntryMissing },
        { "wrong password", nullptr, "another password", kEntry, StoreError::WrongPasswordOrTampered },
        { "flipped ciphertext byte", flipByteAt(20), kPassword, kEntry, StoreError::WrongPasswordOrTampered },
        { "flipped tag byte", flipByteAt(1), kPassword, kEntry, StoreError::WrongPasswordOrTampered },
        { "changed iteration count", [](SaveStoreTest& t) {
              std::string bytes = ReadBytes(t.FilePath());
              // Byte 13 is the lowest byte of the round count. The file was written with 1000
              // rounds, 0x3E8, so the flip turns E8 into E9 and the reader derives its key with
              // 1001 rounds. That is another key, and the tag no longer matches.
              bytes[13] ^= 0x01;
              WriteBytes(t.FilePath(), bytes);
          }, kPassword, kEntry, StoreError::WrongPasswordOrTampered },
        { "truncated file", [](SaveStoreTest& t) {
              const std::string bytes = ReadBytes(t.FilePath());
              // Seven lost bytes must be reported as Truncated and not as a failed tag, so the
              // player is not told that the password may be wrong when the file is merely short.
              WriteBytes(t.FilePath(), bytes.substr(0, bytes.size() - 7));
          }, kPassword, kEntry, StoreError::Truncated },
        { "cut inside the header", [](SaveStoreTest& t) {
              // 30 bytes end right after the salt (14 + 16), so the nonce is missing altogether.
              WriteBytes(t.FilePath(), ReadBytes(t.FilePath()).substr(0, 30));
          }, kPassword, kEntry, StoreError::Truncated },
        { "empty file", [](SaveStoreTest& t) { WriteBytes(t.FilePath(), ""); }, kPassword, kEntry,
          StoreError::Truncated },
        { "random bytes", [](SaveStoreTest& t) {
              // The fixed seed gives the same noise on each run. 300 bytes are more than the 42
              // that reach to the end of the nonce, so the file is rejected for its content and
              // not for being short.
              std::mt19937 random(42);
              std::string noise(300, '\0');
              for (char& byte : noise)
                  byte = static_cast<char>(random() & 0xff);
              WriteBytes(t.FilePath(), noise);
          }, kPassword, kEntry, StoreError::NotOurFormat },
        { "decrypts to text that is not JSON", sealed("{\"QuorvaneStandardSaveFile\": {"), kPassword, kEntry,
          StoreError::JsonDamaged },
        { "decrypts to JSON that is not an object", sealed("[1, 2]"), kPassword, kEntry, StoreError::JsonDamaged },
        { "decrypts to a number beyond a double", sealed("{\"QuorvaneStandardSaveFile\": {\"Gems\": 1e400}}"),
          kPassword, kEntry, StoreError::JsonDamaged },
        { "decrypts to a negative number beyond a double",
          sealed("{\"QuorvaneStandardSaveFile\": {\"Gems\": -1e999}}"), kPassword, kEntry,
          StoreError::JsonDamaged },
        // Handing such an entry out copies it by recursion, deeper than the stack goes.
        { "decrypts to JSON nested 100000 deep",
          sealed("{\"QuorvaneStandardSaveFile\": " + std::string(100000, '[') + std::string(100000, ']') + "}"),
          kPassword, kEntry, StoreError::JsonDamaged },
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder. A damaged file left by the case before would make
        // the Save below refuse to write.
        std::filesystem::remove_all(temp.path() / "data");
        ASSERT_TRUE(MakeStore().Save(kFile, kEntry, Record(100)));
        if (c.damage)
            c.damage(*this);

        // Opened after the damage and with the password of the case, which differs from the
        // writing one in the "wrong password" row.
        const SaveStore store = MakeStore(c.password);
        const auto loaded = store.Load(kFile, c.entry);
        EXPECT_EQ(loaded.error(), c.expected) << loaded.message();
        EXPECT_FALSE(loaded.message().empty());
        EXPECT_THROW((void)loaded.value(), std::logic_error); // never an empty record
        // Exists with an entry name answers whether the entry can be read, so it is false for a
        // damaged file too, even though a file is there.
        EXPECT_FALSE(store.Exists(kFile, c.entry));
        // Messages may end up in a log or on screen, so the password must not appear in them.
        EXPECT_EQ(loaded.message().find(c.password), std::string::npos);
    }
}

TEST_F(SaveStoreTest, UnreadableFileIsNeverOverwritten)
{
    SaveStore good = MakeStore();
    ASSERT_TRUE(good.Save(kFile, kEntry, Record(100)));
    const std::string before = ReadBytes(FilePath());

    SaveStore other = MakeStore("another password");
    // Save needs the old entries to merge with. With the wrong password it cannot get them, and
    // writing anyway would drop them, so it reports the read error and leaves the bytes as they
    // were.
    const auto refused = other.Save(kFile, kEntry, Record(5));
    EXPECT_EQ(refused.error, StoreError::WrongPasswordOrTampered);
    EXPECT_EQ(ReadBytes(FilePath()), before);

    // The caller's way out: keep it aside, then start a new file.
    const auto aside = other.SetAside(kFile);
    ASSERT_TRUE(aside.ok) << aside.error;
    EXPECT_EQ(ReadBytes(aside.movedTo), before);
    EXPECT_EQ(aside.movedTo.parent_path(), FilePath().parent_path());
    EXPECT_FALSE(other.Exists(kFile));
    // Possible now that the unreadable file is out of the way; it also creates the file that the
    // second SetAside moves.
    ASSERT_TRUE(other.Save(kFile, kEntry, Record(5)));
    // A second set-aside in the same second does not replace the first.
    const auto second = other.SetAside(kFile);
    ASSERT_TRUE(second.ok);
    EXPECT_NE(second.movedTo, aside.movedTo);
    EXPECT_EQ(ReadBytes(aside.movedTo), before);
}

TEST_F(SaveStoreTest, SecondWriteKeepsThePreviousFileAsBackup)
{
    SaveStore store = MakeStore();
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(1)));
    // The first write has no predecessor, so there is no backup yet.
    EXPECT_FALSE(std::filesystem::exists(engine::BackupPathOf(FilePath())));
    EXPECT_EQ(store.LoadBackup(kFile, kEntry).error(), StoreError::FileMissing);

    ASSERT_TRUE(store.Save(kFile, kEntry, Record(2)));
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(3)));
    // Three writes leave 3 in the file and 2 in the backup. Record 1 was the backup after the
    // second write and was replaced by the third, as the chain is one file deep.
    EXPECT_EQ(store.Load(kFile, kEntry).value(), Record(3));
    EXPECT_EQ(store.LoadBackup(kFile, kEntry).value(), Record(2));
    EXPECT_FALSE(std::filesystem::exists(engine::TempPathOf(FilePath())));
}

// The backup is always the file before the last write. A write that finds no
// file but a backup has no predecessor to rotate: the backup is kept aside,
// or the next write would replace it with a copy of the new file.
TEST_F(SaveStoreTest, ABackupWithoutItsFileIsKeptAsideBeforeANewFileIsWritten)
{
    // Collects the set-aside backups by the ".bak.kept-" in their names. It looks at the folder
    // when called, so it has to be called after the writes.
    const auto keptFiles = [this] {
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "data"))
            if (entry.path().filename().string().find(".bak.kept-") != std::string::npos)
                kept.push_back(entry.path());
        return kept;
    };
    SaveStore store = MakeStore();
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(1)));
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(2)));
    const std::string backup = ReadBytes(engine::BackupPathOf(FilePath()));
    // Leaves a backup holding Record(1) and no main file, the state that the next write has to
    // recognise.
    std::filesystem::remove(FilePath());

    // This write moves the backup of Record(1) aside. The following one rotates Record(3) into the
    // backup's place, which would have destroyed Record(1) if it were still there.
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(3)));
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(4)));
    const auto kept = keptFiles();
    // Exactly one: the write of Record(4) found a main file again and had nothing to keep aside.
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), backup);
    EXPECT_EQ(store.LoadBackup(kFile, kEntry).value(), Record(3));
}

TEST_F(SaveStoreTest, RestoreBackupPutsTheBackupBackAsTheFile)
{
    SaveStore store = MakeStore();
    EXPECT_EQ(store.RestoreBackup(kFile).error, StoreError::FileMissing);
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(1)));
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(2)));
    const std::string current = ReadBytes(FilePath());
    EXPECT_EQ(store.RestoreBackup(kFile).error, StoreError::WriteFailed) << "never over a file that is there";
    EXPECT_EQ(ReadBytes(FilePath()), current);

    std::filesystem::remove(FilePath());
    ASSERT_TRUE(store.RestoreBackup(kFile));
    // The backup remains after the restore, so for now both paths hold the same bytes.
    EXPECT_EQ(ReadBytes(FilePath()), ReadBytes(engine::BackupPathOf(FilePath())));
    EXPECT_EQ(store.Load(kFile, kEntry).value(), Record(1));
    // The chain holds again: the next write rotates, nothing is kept aside.
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(3)));
    EXPECT_EQ(store.LoadBackup(kFile, kEntry).value(), Record(1));
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path() / "data"))
        files += entry.is_regular_file() ? 1 : 0;
    // The main file and its backup. A third file would be a leftover temp file or a backup kept
    // aside without need.
    EXPECT_EQ(files, 2u);
}

// Whatever stands in the file's place is refused as unreadable and can be
// kept aside; a pipe is refused without waiting for a writer.
TEST_F(SaveStoreTest, SomethingOtherThanAFileInItsPlaceIsUnreadableAndCanBeKeptAside)
{
    // The makers return void because ASSERT_EQ leaves the function with a plain return. The
    // directory gets a child so that it is not empty and a simple remove could not clear it.
    const std::function<void(const std::filesystem::path&)> makers[] = {
        [](const std::filesystem::path& path) { std::filesystem::create_directories(path / "inside"); },
        [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
    };
    for (const auto& make : makers) {
        std::filesystem::remove_all(temp.path() / "data");
        std::filesystem::create_directories(temp.path() / "data");
        make(FilePath());
        SaveStore store = MakeStore();
        EXPECT_EQ(store.Load(kFile, kEntry).error(), StoreError::ReadFailed);
        // The write is refused with the error of the read, since it has to read what stands there
        // before it may replace it.
        EXPECT_EQ(store.Save(kFile, kEntry, Record(1)).error, StoreError::ReadFailed);
        const auto aside = store.SetAside(kFile);
        ASSERT_TRUE(aside.ok) << aside.error;
        // The moved item is still the directory or the pipe itself, not a regular file made from
        // it.
        EXPECT_FALSE(std::filesystem::is_regular_file(aside.movedTo));
        ASSERT_TRUE(store.Save(kFile, kEntry, Record(1)));
        EXPECT_EQ(store.Load(kFile, kEntry).value(), Record(1));
    }
}

TEST_F(SaveStoreTest, FailedWriteLeavesTheOldFileReadable)
{
    SaveStore store = MakeStore();
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(1)));

    // The hook simulates a failure at the last moment before the rename, when the new content has
    // not yet taken the place of the old file.
    store.SetFailBeforeRenameForTests([] { return true; });
    const auto failed = store.Save(kFile, kEntry, Record(2));
    EXPECT_EQ(failed.error, StoreError::WriteFailed);
    // A write that fails in a controlled way removes its temp file; one left behind is the crash
    // case further down.
    EXPECT_FALSE(std::filesystem::exists(engine::TempPathOf(FilePath())));
    EXPECT_EQ(MakeStore().Load(kFile, kEntry).value(), Record(1));

    // A crash mid-write leaves a half-written temp file behind: it is ignored
    // on load and replaced by the next write.
    store.SetFailBeforeRenameForTests(nullptr);
    WriteBytes(engine::TempPathOf(FilePath()), "QVTKSAVE\x00\x01 half");
    EXPECT_EQ(MakeStore().Load(kFile, kEntry).value(), Record(1));
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(3)));
    EXPECT_EQ(MakeStore().Load(kFile, kEntry).value(), Record(3));
}

TEST_F(SaveStoreTest, WriteFailsCleanlyWhenTheFolderIsGone)
{
    SaveStore store = MakeStore();
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(1)));
    // A file in the folder's place: nothing can be created there.
    std::filesystem::remove_all(temp.path() / "data");
    WriteBytes(temp.path() / "data", "not a folder");
    const auto failed = store.Save(kFile, kEntry, Record(2));
    // No save file can exist below a regular file, so there is nothing to merge and the failure
    // shows up as WriteFailed, not ReadFailed.
    EXPECT_EQ(failed.error, StoreError::WriteFailed) << failed.message;
    EXPECT_EQ(ReadBytes(temp.path() / "data"), "not a folder");
}

TEST_F(SaveStoreTest, NamesThatLeaveTheFolderAreRefused)
{
    SaveStore store = MakeStore();
    // The store takes bare file names. A subfolder is refused as well as a way out, and so is the
    // backslash, although it is an ordinary character in a POSIX file name.
    for (const char* name : { "", ".", "..", "../escape.qv", "sub/file.qv", "/etc/passwd", "a\\b" }) {
        SCOPED_TRACE(name);
        // A bad name throws instead of coming back as a StoreError, so a caller that checks only
        // the result must still expect an exception.
        EXPECT_THROW((void)store.Save(name, kEntry, Record(1)), engine::StoreNameError);
        EXPECT_THROW((void)store.Load(name, kEntry), engine::StoreNameError);
        EXPECT_THROW((void)store.Exists(name), engine::StoreNameError);
    }
    // Where "../escape.qv" would have ended up, seen from the data folder.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape.qv"));
}

TEST_F(SaveStoreTest, EveryWriteUsesAFreshSaltAndNonce)
{
    SaveStore store = MakeStore();
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(7)));
    const std::string first = ReadBytes(FilePath());
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(7)));
    const std::string second = ReadBytes(FilePath());

    // Equal records give equal lengths, so the slices below compare the same fields of both files.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_NE(first.substr(14, 16), second.substr(14, 16)); // salt
    EXPECT_NE(first.substr(30, 12), second.substr(30, 12)); // nonce
    // The body differs although the record is the same, because a new salt gives a new key.
    EXPECT_NE(first.substr(engine::kSaveHeaderSize), second.substr(engine::kSaveHeaderSize));
    EXPECT_EQ(store.Load(kFile, kEntry).value(), Record(7));
}

TEST_F(SaveStoreTest, ReadsTheIterationCountFromTheFile)
{
    // A file written with another count (an older or newer build) still opens.
    ASSERT_TRUE(SaveStore(Folder(), kPassword, 3000).Save(kFile, kEntry, Record(9)));
    // The count in the header decides, not the one passed to the constructor: deriving with 5000
    // rounds would give another key and fail the tag.
    EXPECT_EQ(SaveStore(Folder(), kPassword, 5000).Load(kFile, kEntry).value(), Record(9));
}

// A header may ask for any round count; one far above what the game writes
// would cost seconds at every start, so it is refused before the derivation
// like any other damaged header.
TEST_F(SaveStoreTest, AHeaderAskingForTooManyKeyRoundsIsRefusedUnread)
{
    // Writes the count big-endian into bytes 10 to 13, lowest byte last. For example 10'000'000 is
    // 0x00989680, so the bytes become 00 98 96 80.
    const auto withRounds = [](std::string bytes, std::uint32_t rounds) {
        for (int i = 0; i < 4; ++i)
            bytes[static_cast<std::size_t>(13 - i)] = static_cast<char>((rounds >> (8 * i)) & 0xff);
        return bytes;
    };
    ASSERT_TRUE(MakeStore().Save(kFile, kEntry, Record(4)));
    const std::string good = ReadBytes(FilePath());
    struct Case {
        std::uint32_t rounds;
        StoreError expected;
    };
    const Case cases[] = {
        // Within the cap the count is used, so a changed one fails the tag.
        { engine::kSaveKeyIterationsMax, StoreError::WrongPasswordOrTampered },
        { engine::kSaveKeyIterationsMax + 1, StoreError::NotOurFormat },
        { 10'000'000, StoreError::NotOurFormat },
        { 0xFFFF'FFFFu, StoreError::NotOurFormat },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rounds);
        // Starts from the good bytes each time, so the cases do not build on each other.
        WriteBytes(FilePath(), withRounds(good, c.rounds));
        const auto loaded = MakeStore().Load(kFile, kEntry);
        EXPECT_EQ(loaded.error(), c.expected) << loaded.message();
    }

    // The cap leaves a later build room to raise the count, and the game
    // itself writes within it.
    EXPECT_GE(engine::kSaveKeyIterationsMax, 2 * engine::kSaveKeyIterations);
    EXPECT_LE(engine::kSaveKeyIterationsMax, 10 * engine::kSaveKeyIterations);
    // The last case left a file that cannot be read, and Save would refuse to write over it.
    std::filesystem::remove(FilePath());
    ASSERT_TRUE(SaveStore(Folder(), kPassword, engine::kSaveKeyIterationsMax).Save(kFile, kEntry, Record(5)));
    EXPECT_EQ(MakeStore().Load(kFile, kEntry).value(), Record(5));
    // The constructor applies the same cap as the reader; otherwise a store could write files that
    // it cannot open again.
    EXPECT_THROW(SaveStore(Folder(), kPassword, engine::kSaveKeyIterationsMax + 1), std::invalid_argument);
}

TEST_F(SaveStoreTest, FilesAndFolderAreUserOnly)
{
    SaveStore store = MakeStore();
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(1)));
    // The second write is what produces the backup whose mode is checked below.
    ASSERT_TRUE(store.Save(kFile, kEntry, Record(2)));
    EXPECT_EQ(storage_test::Mode(temp.path() / "data"), 0700u);
    EXPECT_EQ(storage_test::Mode(FilePath()), 0600u);
    EXPECT_EQ(storage_test::Mode(engine::BackupPathOf(FilePath())), 0600u);
}

} // namespace
