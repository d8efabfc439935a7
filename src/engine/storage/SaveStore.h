#pragma once

// The encrypted JSON save-file store. A file of the app's data folder holds
// one JSON object of named entries; saving one entry keeps the others. Every
// write seals the whole object afresh (new salt, new nonce), writes it beside
// the old file, flushes it and renames it over; the old file, having just been
// read back whole, is kept as "<file>.bak" first.
//
// A file that cannot be read is never written over: Save refuses, and the
// caller decides (SetAside keeps it under a new name). Main thread only.
// A name with a path in it throws StoreNameError before any file is touched.

#include "engine/storage/AppDataFolder.h"
#include "engine/storage/SaveFileCipher.h"
#include "engine/storage/StoreResult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

struct SetAsideResult {
    bool ok = false;
    std::filesystem::path movedTo;
    std::string error;
};

class SaveStore {
public:
    // The password is a setting (ResolveSavePassword); it is kept for the
    // store's life and never logged or put into a message.
    SaveStore(AppDataFolder folder, std::string password, std::uint32_t iterations = kSaveKeyIterations);
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    const AppDataFolder& folder() const { return folder_; }

    bool Exists(std::string_view file) const;
    // False also when the file cannot be read; Load says why.
    bool Exists(std::string_view file, std::string_view entry) const;

    SaveResult Save(std::string_view file, std::string_view entry, const nlohmann::ordered_json& value);
    LoadResult Load(std::string_view file, std::string_view entry) const;
    // The same entry from "<file>.bak", the file as it was before the last save.
    LoadResult LoadBackup(std::string_view file, std::string_view entry) const;

    // Renames an unreadable file to "<file>.unreadable-<UTC time>".
    SetAsideResult SetAside(std::string_view file);

    // Tests: makes the next writes fail just before the rename while it returns true.
    void SetFailBeforeRenameForTests(std::function<bool()> fail) { failBeforeRename_ = std::move(fail); }

private:
    LoadResult LoadEntries(const std::filesystem::path& path) const;
    static LoadResult Entry(LoadResult entries, std::string_view file, std::string_view entry);

    AppDataFolder folder_;
    std::string password_;
    std::uint32_t iterations_;
    std::unique_ptr<SaveKeyCache> keyCache_;
    std::function<bool()> failBeforeRename_;
};

} // namespace engine
