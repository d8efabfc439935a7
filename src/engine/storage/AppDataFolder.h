#pragma once

// The app's own data folder. Every file the stores open is named relative to
// it, and a name that could reach outside it is refused, so no setting or
// stored text can make a store read or write elsewhere.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class StoreNameError : public std::invalid_argument {
public:
    explicit StoreNameError(const std::string& what) : std::invalid_argument(what) {}
};

// Throws StoreNameError unless name is a plain file name: not empty, not "."
// or "..", no path separator, no NUL, not absolute.
void ValidateStoreName(std::string_view name);

class AppDataFolder {
public:
    static constexpr const char* kFolderName = "quorvane-ticks";

    // $XDG_DATA_HOME/quorvane-ticks, else ~/.local/share/quorvane-ticks.
    // Throws std::runtime_error when neither a data home nor a home is known.
    static std::filesystem::path DefaultPath();

    // The folder given on the command line (--data-dir), else the default.
    static AppDataFolder FromSetting(const std::optional<std::filesystem::path>& dataDir);

    // Relative paths are made absolute now, so a later change of the working
    // directory does not move the data. Nothing is created yet.
    explicit AppDataFolder(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }

    // Creates the folder (and missing parents) on first use; the folder itself
    // gets user-only permissions. An existing folder is left as it is.
    // Throws std::runtime_error when it cannot be made.
    void EnsureCreated() const;

    // Path of a store file inside the folder; throws StoreNameError for a
    // name that is not a plain file name. Writers call EnsureCreated first.
    std::filesystem::path PathFor(std::string_view name) const;

private:
    std::filesystem::path root_;
};

} // namespace engine
