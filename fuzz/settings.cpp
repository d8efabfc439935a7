// The settings reader: the bytes as settings.json of the data folder, read as
// the app reads it before anything else starts.
//
// Every file either gives settings or an error text, never an exception; a
// value it gives is within its rules; and the save password never shows in
// an error (a password of eight or more characters that appears nowhere else
// in the input or the file's path).

#include "FuzzSupport.h"

#include "app/AppSettings.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace {

using ticks::fuzz::Check;

std::size_t Occurrences(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The password the file gives, read by a parser of its own (none when the
// input is not such a JSON object).
std::optional<std::string> GivenPassword(std::string_view input) {
    const nlohmann::json json = nlohmann::json::parse(input, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto found = json.find("savePassword");
    if (found == json.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = ticks::fuzz::AsText(data, size);
    const std::filesystem::path file = ticks::fuzz::TempFolder::path() / app::SettingsFile::kFileName;
    ticks::fuzz::WriteFile(file, input);

    const app::SettingsFileResult result = app::ReadSettingsFile(file);
    if (result.settings) {
        Check(result.error.empty(), "settings came with an error");
        const app::SettingsFile& settings = *result.settings;
        if (settings.windowScale) {
            Check(*settings.windowScale >= app::kMinWindowScale && *settings.windowScale <= app::kMaxWindowScale,
                  "a window scale outside its range was taken");
        }
        if (settings.backend) {
            std::string why;
            Check(app::IsValidBackendUrl(*settings.backend, why), "a bad backend address was taken");
        }
        if (settings.savePassword) Check(!settings.savePassword->empty(), "an empty save password was taken");
        return 0;
    }
    Check(!result.error.empty(), "a settings file was refused without a reason");
    if (const std::optional<std::string> password = GivenPassword(input)) {
        if (password->size() >= 8 && Occurrences(input, *password) == 1 &&
            file.string().find(*password) == std::string::npos) {
            Check(result.error.find(*password) == std::string::npos, "the save password shows in an error");
        }
    }
    return 0;
}
