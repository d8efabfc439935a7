#pragma once

// A small key-value store of int, float and string values in a plain JSON
// file of the data folder (the consent flags "adMobConsent", "firebaseCosent"
// and "consentSet" live here). Changes stay in memory until Save, which
// replaces the file atomically. A value read as another type than it was set
// gives the default, as a missing key does.
//
// A damaged file is kept aside under a new name with a warning, and the store
// starts empty: nothing of it is overwritten.

#include "engine/storage/AppDataFolder.h"
#include "engine/storage/StoreResult.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static constexpr const char* kDefaultFileName = "prefs.json";

    // Reads the file now, if there is one.
    explicit Prefs(AppDataFolder folder, std::string_view fileName = kDefaultFileName);

    bool HasKey(std::string_view key) const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    void DeleteKey(std::string_view key);
    void DeleteAll();

    SaveResult Save();

    const std::filesystem::path& path() const { return path_; }

    void SetFailBeforeRenameForTests(std::function<bool()> fail) { failBeforeRename_ = std::move(fail); }

private:
    void Read();

    AppDataFolder folder_;
    std::filesystem::path path_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    std::function<bool()> failBeforeRename_;
};

} // namespace engine
