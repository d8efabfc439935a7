/*
 * Decides whether the player must be asked for consent. ConsentRequired downloads the ad
 * configuration and takes its boolean; when no download is set, or when fetching or parsing
 * throws, InEuTimeZone looks the zone id up in a fixed list instead. Both sources sit in one
 * process-wide State, so SetSources has to run before a question it is meant to influence.
 */
#include "services/consent/DetermineGDPR.h"

#include "engine/core/Log.h"
#include "engine/storage/JsonText.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace game {

namespace {

struct Sources {
    DetermineGDPR::Download download;
    DetermineGDPR::TimeZoneId timeZoneId;
};
Sources& State() {
    static Sources sources;
    return sources;
}

} // namespace

void DetermineGDPR::SetSources(Download download, TimeZoneId timeZoneId) {
    State() = Sources{std::move(download), std::move(timeZoneId)};
}

void DetermineGDPR::ResetForTests() { State() = {}; }

GoogleConsent DetermineGDPR::ParseGoogleConsent(std::string_view json) {
    const engine::JsonTextResult parsed = engine::ParseJsonText(json);
    if (!parsed.ok()) throw std::runtime_error("ad configuration is not JSON: " + parsed.Describe());
    const auto& value = *parsed.value;
    if (!value.is_object()) throw std::runtime_error("ad configuration is not a JSON object");
    const auto found = value.find("is_request_in_eea_or_unknown");
    // A missing key and a value of another type, such as the string "true", both throw, so
    // ConsentRequired goes on to the time zone rather than reading a default false.
    if (found == value.end() || !found->is_boolean())
        throw std::runtime_error("ad configuration has no boolean is_request_in_eea_or_unknown");
    return GoogleConsent{found->get<bool>()};
}

std::string DetermineGDPR::LocalTimeZoneId() {
    // An empty TZ counts as unset, and a leading colon is dropped: ":Europe/Berlin" gives
    // "Europe/Berlin".
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') return *tz == ':' ? tz + 1 : tz;
    std::ifstream file("/etc/timezone");
    std::string id;
    if (file && std::getline(file, id) && !id.empty()) return id;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
    if (error) throw std::runtime_error("the local time zone cannot be read");
    const std::string text = target.string();
    const std::size_t at = text.find("zoneinfo/");
    // The 9 is the length of "zoneinfo/", so "/usr/share/zoneinfo/Europe/Berlin" becomes
    // "Europe/Berlin".
    return at == std::string::npos ? text : text.substr(at + 9);
}

bool DetermineGDPR::InEuTimeZone() {
    try {
        const std::string id = State().timeZoneId ? State().timeZoneId() : LocalTimeZoneId();
        return std::find(EUTimezones.begin(), EUTimezones.end(), id) != EUTimezones.end();
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("DetermineGDPR: no time zone, so consent is asked: ") + error.what());
        return true;
    }
}

engine::Task<bool> DetermineGDPR::ConsentRequired() {
    // This copy lives in the coroutine's frame and stays callable if SetSources replaces the
    // source during the wait.
    const Download download = State().download;
    if (download) {
        try {
            // Download takes its argument by reference, so the string is a named local that
            // outlives the co_await.
            const std::string url(kConfigEndpoint);
            engine::Task<std::string> call = download(url);
            const std::string text = co_await call;
            co_return ParseGoogleConsent(text).is_request_in_eea_or_unknown;
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("DetermineGDPR: no ad configuration, the time zone decides: ") +
                                 error.what());
        }
    }
    co_return InEuTimeZone();
}

} // namespace game
