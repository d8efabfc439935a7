/*
 * Settles where the app's data folder lies, creates it on demand and turns store names into paths
 * inside it. The location comes from the setting, else from the environment, else from the user
 * database, and is fixed as an absolute path at construction. PathFor() passes each name through
 * ValidateStoreName() before joining it, and touches no disk; creation is left to EnsureCreated().
 */
#include "engine/storage/AppDataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

void ValidateStoreName(std::string_view name)
{
    // Throws on each call, so the checks below need no return. The empty check has to stay first,
    // because front() needs a character.
    const auto refuse = [&](const char* why) {
        throw StoreNameError("store name \"" + std::string(name) + "\" refused: " + why);
    };
    if (name.empty())
        refuse("it is empty");
    if (name.front() == '/')
        refuse("it is an absolute path");
    if (name == "." || name == "..")
        refuse("it names a folder");
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        refuse("it holds a path separator");
    // System calls take C strings and would stop at the NUL, opening a shorter name than the one
    // checked.
    if (name.find('\0') != std::string_view::npos)
        refuse("it holds a NUL character");
}

static std::optional<fs::path> HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/')
        return fs::path(home);
    // No usable $HOME (a service account, a stripped environment): ask the
    // user database.
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr
        && found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    return std::nullopt;
}

fs::path AppDataFolder::DefaultPath()
{
    // XDG says a relative XDG_DATA_HOME is to be ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/')
        return fs::path(dataHome) / kFolderName;
    if (const auto home = HomeFolder())
        return *home / ".local" / "share" / kFolderName;
    throw std::runtime_error("no data folder: neither XDG_DATA_HOME nor a home folder is set; pass --data-dir");
}

AppDataFolder AppDataFolder::FromSetting(const std::optional<fs::path>& dataDir)
{
    // An empty path counts as no setting.
    if (dataDir && !dataDir->empty())
        return AppDataFolder(*dataDir);
    return AppDataFolder(DefaultPath());
}

static fs::path AbsoluteFolder(const fs::path& root)
{
    if (root.empty())
        throw std::invalid_argument("the data folder path is empty");
    fs::path folder = fs::absolute(root).lexically_normal();
    // "/srv/a/../data/" normalizes to "/srv/data/", whose filename is empty, and its parent path
    // is "/srv/data". The root "/" also has an empty filename but must stay as it is.
    if (folder.filename().empty() && folder != folder.root_path())
        folder = folder.parent_path(); // "data/" and "data" are one folder
    return folder;
}

AppDataFolder::AppDataFolder(const fs::path& root)
    : root_(AbsoluteFolder(root))
{
}

void AppDataFolder::EnsureCreated() const
{
    std::error_code ec;
    if (fs::is_directory(root_, ec))
        return;
    const fs::path parent = root_.parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    // Errors from making the parents are not checked above, since this call then fails and reports
    // the cause. EEXIST is let through because another process may have created the folder since
    // the first check; the test below rejects anything there that is not a folder.
    if (::mkdir(root_.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        throw std::runtime_error("cannot create the data folder " + root_.string() + ": " + std::strerror(errno));
    if (!fs::is_directory(root_, ec))
        throw std::runtime_error("the data folder " + root_.string() + " is not a folder");
}

fs::path AppDataFolder::PathFor(std::string_view name) const
{
    ValidateStoreName(name);
    return root_ / fs::path(std::string(name));
}

} // namespace engine
