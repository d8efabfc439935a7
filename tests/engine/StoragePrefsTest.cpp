/*
 * Checks a store of typed values that lives in memory and reaches its file only on a save. Tests
 * reopen the store from the same folder to see what is on disk, apart from what the first store
 * holds in memory. They also cover a save that fails midway and a file that cannot be read.
 */
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"

#include "StorageTempFolder.h"

#include <gtest/gtest.h>

using engine::AppDataFolder;
using engine::Prefs;
using storage_test::ReadBytes;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Each call names the same folder, so a second Prefs built from it reads what the first one
    // saved.
    AppDataFolder Folder() const { return AppDataFolder(temp.path() / "data"); }
    storage_test::TempFolder temp;
};

TEST_F(PrefsTest, ValuesSurviveASaveAndKeepTheirType)
{
    Prefs prefs(Folder());
    EXPECT_FALSE(prefs.HasKey("consentSet"));
    EXPECT_EQ(prefs.GetInt("consentSet"), 0);
    EXPECT_EQ(prefs.GetInt("consentSet", 7), 7);

    prefs.SetInt("adMobConsent", 1);
    prefs.SetInt("firebaseCosent", 0);
    prefs.SetInt("consentSet", 1);
    // The smallest int is written as a subtraction because 2147483648 alone does not fit in an
    // int.
    prefs.SetInt("big", -2147483647 - 1);
    prefs.SetFloat("volume", 0.1f);
    // A whole float must come back as a float, though its value could pass for an integer.
    prefs.SetFloat("whole", 2.0f);
    prefs.SetString("name", "Ticker \"one\"");
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());

    const Prefs reread(Folder());
    EXPECT_EQ(reread.GetInt("adMobConsent"), 1);
    EXPECT_TRUE(reread.HasKey("firebaseCosent"));
    // The default of 5 tells a stored 0 from a missing key.
    EXPECT_EQ(reread.GetInt("firebaseCosent", 5), 0);
    EXPECT_EQ(reread.GetInt("consentSet"), 1);
    EXPECT_EQ(reread.GetInt("big"), -2147483647 - 1);
    EXPECT_EQ(reread.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reread.GetFloat("whole"), 2.0f);
    EXPECT_EQ(reread.GetString("name"), "Ticker \"one\"");
    EXPECT_FALSE(reread.HasKey("gone"));
    // A value asked for as another type reads as the default.
    EXPECT_EQ(reread.GetInt("volume", -1), -1);
    EXPECT_EQ(reread.GetFloat("missing", 3.5f), 3.5f);
    // An integer is not converted either: asking for it as a float gives the default.
    EXPECT_EQ(reread.GetFloat("adMobConsent", 3.5f), 3.5f);
    EXPECT_EQ(reread.GetString("consentSet", "none"), "none");

    // Floats go through their shortest text.
    EXPECT_NE(ReadBytes(reread.path()).find("\"volume\": 0.1,"), std::string::npos) << ReadBytes(reread.path());
    EXPECT_EQ(storage_test::Mode(reread.path()), 0600u);
}

TEST_F(PrefsTest, ChangesReachTheFileOnlyOnSaveAndAFailedSaveKeepsTheOldFile)
{
    Prefs prefs(Folder());
    prefs.SetInt("consentSet", 1);
    ASSERT_TRUE(prefs.Save());
    const std::string saved = ReadBytes(prefs.path());

    prefs.SetInt("consentSet", 0);
    EXPECT_EQ(Prefs(Folder()).GetInt("consentSet"), 1);

    // The hook returning true makes the save fail before the rename, the step that would replace
    // the old file.
    prefs.SetFailBeforeRenameForTests([] { return true; });
    const auto failed = prefs.Save();
    EXPECT_EQ(failed.error, engine::StoreError::WriteFailed);
    EXPECT_EQ(ReadBytes(prefs.path()), saved);
    EXPECT_FALSE(std::filesystem::exists(engine::TempPathOf(prefs.path())));
    EXPECT_EQ(prefs.GetInt("consentSet", 9), 0); // memory keeps the change for a retry

    prefs.SetFailBeforeRenameForTests(nullptr);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Prefs(Folder()).GetInt("consentSet", 9), 0);
}

TEST_F(PrefsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty)
{
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string damaged[] = {
        "{\"consentSet\": 1,",
        "{\"consentSet\": 1, \"volume\": 1e400}",
        "{\"consentSet\": 1, \"volume\": -1e999}",
        // Writing such a document back out would walk it past the end of the stack.
        "{\"consentSet\": 1, \"deep\": " + deep + "}",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text.substr(0, 40));
        // Clears the folder for each text; a file set aside by an earlier pass would otherwise
        // raise the count above 1.
        std::filesystem::remove_all(temp.path() / "data");
        const auto folder = Folder();
        folder.EnsureCreated();
        const auto path = folder.PathFor(Prefs::kDefaultFileName);
        storage_test::WriteBytes(path, text);

        // Opening the store is what moves the damaged file aside, so the checks follow with no
        // save in between.
        Prefs prefs(folder);
        EXPECT_FALSE(prefs.HasKey("consentSet"));
        EXPECT_FALSE(std::filesystem::exists(path));
        int asideFiles = 0;
        for (const auto& item : std::filesystem::directory_iterator(folder.root())) {
            if (item.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) {
                ++asideFiles;
                EXPECT_EQ(ReadBytes(item.path()), text);
            }
        }
        EXPECT_EQ(asideFiles, 1);
        prefs.SetInt("consentSet", 1);
        EXPECT_TRUE(prefs.Save());
        EXPECT_EQ(Prefs(folder).GetInt("consentSet"), 1);
    }
}

} // namespace
