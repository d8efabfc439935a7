/*
 * Checks where the data folder lies, by default and from a setting, and when it is created. The
 * default is read from the environment, so test values are set through a scope object that
 * restores the old ones.
 */
#include "engine/storage/AppDataFolder.h"

#include "StorageTempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

using engine::AppDataFolder;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied because the pointer from getenv may not outlive the setenv call
        // below.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        // The optional keeps a variable that was unset apart from one that was empty, so each is
        // put back as it was.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(AppDataFolderTest, DefaultFollowsXdgDataHomeThenHome)
{
    const ScopedEnv home("HOME", "/home/tester");
    {
        const ScopedEnv data("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(AppDataFolder::DefaultPath(), "/srv/data/quorvane-ticks");
    }
    // The cast gives the list one element type; a bare nullptr beside strings would not compile.
    // Unset, empty and relative values all fall back to HOME.
    for (const char* ignored : { static_cast<const char*>(nullptr), "", "relative/data" }) {
        SCOPED_TRACE(ignored ? ignored : "(unset)");
        const ScopedEnv data("XDG_DATA_HOME", ignored);
        EXPECT_EQ(AppDataFolder::DefaultPath(), "/home/tester/.local/share/quorvane-ticks");
    }
}

TEST(AppDataFolderTest, SettingOverridesAndIsCreatedUserOnlyOnFirstUse)
{
    storage_test::TempFolder temp;
    const auto wanted = temp.path() / "nested" / "data";
    const AppDataFolder folder = AppDataFolder::FromSetting(wanted.string() + "/");
    EXPECT_EQ(folder.root(), wanted);
    EXPECT_EQ(folder.PathFor("prefs.json"), wanted / "prefs.json");
    EXPECT_FALSE(std::filesystem::exists(wanted)); // naming a file creates nothing

    folder.EnsureCreated();
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(storage_test::Mode(wanted), 0700u);

    EXPECT_THROW(AppDataFolder(""), std::invalid_argument);
    for (const char* bad : { "", ".", "..", "../x", "a/b", "/abs" })
        EXPECT_THROW((void)folder.PathFor(bad), engine::StoreNameError) << bad;
}

} // namespace
