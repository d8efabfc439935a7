/*
 * Exercises the choice of the save password: a configured value wins, otherwise the text kept in a
 * file in the data folder is used, and that file is created on first need. The tests run on
 * temporary folders of their own, so a kept password does not carry over between them.
 */
#include "engine/storage/SavePassword.h"

#include "StorageTempFolder.h"

#include <gtest/gtest.h>

using engine::AppDataFolder;
using engine::ResolveSavePassword;

namespace {

TEST(SavePasswordTest, KeptPasswordIsMadeOnceAndReused)
{
    storage_test::TempFolder temp;
    const AppDataFolder folder(temp.path() / "data");
    const std::string first = ResolveSavePassword(folder, std::nullopt);
    // 64 lowercase hex digits, at two per byte, spell 32 bytes.
    EXPECT_EQ(first.size(), 64u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    const auto file = folder.PathFor(engine::kSavePasswordFileName);
    EXPECT_EQ(storage_test::Mode(file), 0600u);

    EXPECT_EQ(ResolveSavePassword(folder, std::nullopt), first);
    // A second folder object on the same path finds the same password, so it comes from disk and
    // not from the object.
    EXPECT_EQ(ResolveSavePassword(AppDataFolder(temp.path() / "data"), std::nullopt), first);

    storage_test::TempFolder elsewhere;
    EXPECT_NE(ResolveSavePassword(AppDataFolder(elsewhere.path()), std::nullopt), first);
}

TEST(SavePasswordTest, SettingWinsAndNothingIsWritten)
{
    storage_test::TempFolder temp;
    const AppDataFolder folder(temp.path());
    EXPECT_EQ(ResolveSavePassword(folder, std::string("from the config")), "from the config");
    EXPECT_FALSE(std::filesystem::exists(folder.PathFor(engine::kSavePasswordFileName)));
    EXPECT_THROW((void)ResolveSavePassword(folder, std::string()), std::invalid_argument);
}

TEST(SavePasswordTest, HandWrittenFileIsUsedAndAnEmptyOneRefused)
{
    storage_test::TempFolder temp;
    const AppDataFolder folder(temp.path());
    const auto file = folder.PathFor(engine::kSavePasswordFileName);
    storage_test::WriteBytes(file, "my own words\n");
    // The line break that an editor leaves at the end is not part of the password.
    EXPECT_EQ(ResolveSavePassword(folder, std::nullopt), "my own words");

    storage_test::WriteBytes(file, "\n");
    EXPECT_THROW((void)ResolveSavePassword(folder, std::nullopt), std::runtime_error);
    EXPECT_EQ(storage_test::ReadBytes(file), "\n"); // not replaced behind the player's back
}

} // namespace
