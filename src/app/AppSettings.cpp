/*
 * Reads settings.json, checks it key by key and merges it with the command line into the one
 * AppSettings the program runs on. ReadSettingsFile deals with the file system and hands the text
 * to ParseSettingsText, which either fills a SettingsFile or stops at the first fault with an
 * error that begins with the file's name. Absent keys stay empty optionals, so MergeSettings can
 * tell "not set" from a set value and is the place where defaults are filled in. IsValidBackendUrl
 * is shared with the command line parser, so both sources of a backend address obey the same
 * rules.
 */
#include "app/AppSettings.h"

#include "engine/storage/JsonText.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using Json = nlohmann::ordered_json;

// Names the JSON type that was found, never the value: this text is also used for "savePassword",
// where a quoted value could put the secret in an error.
std::string TypeError(const std::string& key, const char* want, const Json& value) {
    return "\"" + key + "\" must be " + want + ", not " + value.type_name();
}

// A text setting that names one of a few choices; the error, or nothing
// once `out` holds the choice.
template <class T, class Parse>
std::optional<std::string> ReadChoice(const std::string& key, const Json& value, Parse parse, const char* choices,
                                      std::optional<T>& out) {
    // The type is tested first because get_ref throws on a value that is not a string, and a bad
    // setting must come back as an error text.
    if (!value.is_string()) return TypeError(key, "text", value);
    const std::string& text = value.get_ref<const std::string&>();
    out = parse(text);
    // This asks whether a choice was recognised, not what it is. With T = bool, "ok" gives an
    // optional holding false, which still counts as a match.
    if (out) return std::nullopt;
    return "\"" + key + "\" must be " + choices + ", not \"" + text + "\"";
}

} // namespace

bool IsValidBackendUrl(const std::string& url, std::string& why) {
    std::string lower;
    for (const char c : url) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t hostStart = 0;
    if (lower.rfind("http://", 0) == 0) {
        hostStart = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        hostStart = 8;
    } else {
        why = "the address must start with http:// or https://";
        return false;
    }
    // Bytes of 0x80 and above pass, so a host or path in UTF-8 is not refused here; only 0x00 to
    // 0x20 and 0x7f are.
    for (const char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) {
            why = "the address must not hold spaces or control characters";
            return false;
        }
    }
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (authority.empty() || authority.front() == ':' || authority.front() == '@') {
        why = "the address names no host";
        return false;
    }
    return true;
}

SettingsFileResult ReadSettingsFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    auto fail = [&name](const std::string& why) { return SettingsFileResult{std::nullopt, name + ": " + why}; };

    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Tested before the error code, since a missing path may set that too, and a first start
    // without a settings file must succeed with every field empty.
    if (status.type() == std::filesystem::file_type::not_found) return SettingsFileResult{SettingsFile{}, {}};
    if (error) return fail("cannot be read: " + error.message());
    // status follows symbolic links, so a link to a regular file is accepted, while a folder or a
    // pipe is turned away before it is opened.
    if (status.type() != std::filesystem::file_type::regular) return fail("is not a file");

    std::ifstream in(file, std::ios::binary);
    if (!in) return fail("cannot be opened");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("cannot be read");
    return ParseSettingsText(text, name);
}

SettingsFileResult ParseSettingsText(std::string_view text, const std::string& name) {
    auto fail = [&name](const std::string& why) { return SettingsFileResult{std::nullopt, name + ": " + why}; };

    // Only the fault and its position: the parser's own message quotes the
    // text it stopped at, which may be the save password.
    engine::JsonTextResult parsed = engine::ParseJsonText(text);
    if (!parsed.ok()) return fail(parsed.Describe());
    const Json& json = *parsed.value;
    if (!json.is_object()) return fail("must hold a JSON object");

    SettingsFile settings;
    // One bad key refuses the whole file: settings is returned only after the loop has passed
    // every key, so callers never get a half-read result.
    for (const auto& [key, value] : json.items()) {
        if (key == "backend") {
            if (!value.is_string()) return fail(TypeError(key, "text", value));
            std::string why;
            if (!IsValidBackendUrl(value.get<std::string>(), why)) return fail("\"backend\": " + why);
            settings.backend = value.get<std::string>();
        } else if (key == "savePassword") {
            if (!value.is_string()) return fail(TypeError(key, "text", value));
            if (value.get_ref<const std::string&>().empty()) return fail("\"savePassword\" must not be empty");
            settings.savePassword = value.get<std::string>();
        } else if (key == "culture") {
            if (!value.is_string()) return fail(TypeError(key, "text", value));
            const std::string& culture = value.get_ref<const std::string&>();
            if (culture == "invariant") {
                settings.culture = DisplayCulture::Invariant;
            } else if (culture == "system") {
                settings.culture = DisplayCulture::System;
            } else {
                return fail("\"culture\" must be \"invariant\" or \"system\", not \"" + culture + "\"");
            }
        } else if (key == "windowScale") {
            // Whole numbers count as well, so 2 is read as 2.0.
            if (!value.is_number()) return fail(TypeError(key, "a number", value));
            const double scale = value.get<double>();
            // Both ends are allowed. Written as a negated range so that a NaN, which fails every
            // comparison, would be refused too.
            if (!(scale >= kMinWindowScale && scale <= kMaxWindowScale))
                return fail("\"windowScale\" must be from 0.25 to 4");
            settings.windowScale = scale;
        } else if (key == "consentRegion") {
            if (auto why = ReadChoice(key, value, platform::ParseConsentRegion,
                                      "\"required\", \"not-required\" or \"unknown\"", settings.consentRegion))
                return fail(*why);
        } else if (key == "updateCheck") {
            if (auto why = ReadChoice(key, value, platform::ParseAppUpdateAnswer,
                                      "\"none\", \"available\" or an update error name", settings.updateCheck))
                return fail(*why);
        } else if (key == "reviewFlow") {
            // The setting names the outcome but the field stores whether the flow fails, so "ok"
            // becomes false and "error" true.
            const auto fails = [](std::string_view text) -> std::optional<bool> {
                if (text == "ok") return false;
                if (text == "error") return true;
                return std::nullopt;
            };
            if (auto why = ReadChoice(key, value, fails, "\"ok\" or \"error\"", settings.reviewFlowFails))
                return fail(*why);
        } else {
            // A misspelt "savePassword" would otherwise start a new password
            // and leave the save unreadable.
            return fail("unknown setting \"" + key + "\"");
        }
    }
    return SettingsFileResult{settings, {}};
}

// Takes dataDir separately because the caller must settle the folder before it can find the
// settings file in it. Only the backend can come from both sources; the save password comes from
// the file alone and stays empty when not given.
AppSettings MergeSettings(const CommandLine& line, const std::filesystem::path& dataDir, const SettingsFile& file) {
    AppSettings settings;
    settings.mode = line.mode;
    settings.frames = line.frames;
    settings.screenshot = line.screenshot;
    settings.dataDir = dataDir;
    settings.contentDir = line.contentDir;
    settings.backend = line.backend ? line.backend : file.backend;
    settings.savePassword = file.savePassword;
    settings.culture = file.culture.value_or(DisplayCulture::Invariant);
    settings.windowScale = file.windowScale.value_or(1.0);
    settings.autoplay = line.autoplay;
    settings.consentRegion = file.consentRegion.value_or(platform::ConsentRegion::Required);
    settings.updateCheck = file.updateCheck.value_or(platform::AppUpdateAnswer{});
    settings.reviewFlowFails = file.reviewFlowFails.value_or(false);
    return settings;
}

} // namespace app
