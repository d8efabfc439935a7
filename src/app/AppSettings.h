#pragma once

// The app's settings: settings.json in the data folder (every field
// optional), then the command line over it. Reading them writes nothing: a
// damaged file is reported and left exactly as it is.
//
//   {
//     "backend": "http://127.0.0.1:8080",
//     "savePassword": "...",        // else the one kept in the data folder
//     "culture": "system",          // display numbers: "invariant" or "system"
//     "windowScale": 1.5,
//     "consentRegion": "required",  // or "not-required", "unknown"
//     "updateCheck": "none",        // or "available", or an update error name
//     "reviewFlow": "ok"            // or "error"
//   }
//
// The last three stand in for the phone's store and consent services: where
// the player's region asks for consent (the default: it does), and what the
// store's update check and review request answer.
//
// The save password is never printed or logged, not even in an error.

#include "app/CommandLine.h"
#include "platform/consent/ConsentClient.h"
#include "platform/update/AppUpdateClient.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace app {

enum class DisplayCulture { Invariant, System };

struct SettingsFile {
    static constexpr const char* kFileName = "settings.json";

    std::optional<std::string> backend;
    std::optional<std::string> savePassword;
    std::optional<DisplayCulture> culture;
    std::optional<double> windowScale;
    std::optional<platform::ConsentRegion> consentRegion;
    std::optional<platform::AppUpdateAnswer> updateCheck;
    std::optional<bool> reviewFlowFails;
};

struct SettingsFileResult {
    std::optional<SettingsFile> settings;
    std::string error;  // set when settings is empty
};

// A missing file gives the defaults; anything unreadable is an error.
SettingsFileResult ReadSettingsFile(const std::filesystem::path& file);
// The file's text, its errors named after `name`.
SettingsFileResult ParseSettingsText(std::string_view text, const std::string& name);

struct AppSettings {
    RunMode mode = RunMode::Window;
    int frames = 0;
    std::filesystem::path screenshot;
    std::filesystem::path dataDir;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::string> backend;
    std::optional<std::string> savePassword;
    DisplayCulture culture = DisplayCulture::Invariant;
    double windowScale = 1.0;
    bool autoplay = false;
    platform::ConsentRegion consentRegion = platform::ConsentRegion::Required;
    platform::AppUpdateAnswer updateCheck;  // no update
    bool reviewFlowFails = false;
};

// The command line wins over the file.
AppSettings MergeSettings(const CommandLine& line, const std::filesystem::path& dataDir, const SettingsFile& file);

inline constexpr double kMinWindowScale = 0.25;
inline constexpr double kMaxWindowScale = 4.0;

// http:// or https://, a host, and no spaces or control characters.
bool IsValidBackendUrl(const std::string& url, std::string& why);

} // namespace app
