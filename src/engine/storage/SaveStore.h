#pragma once

// The encrypted JSON save-file store. A file of the app's data folder holds
// one JSON object of named entries; saving one entry keeps the others. Every
// write seals the whole object afresh (new salt, new nonce), writes it beside
// the old file, flushes it and renames it over; the old file, having just been
// read back whole, is kept as "<file>.bak" first.
//
// The backup chain: "<file>.bak" is always the file as it stood before the
// last write, so the file supersedes it and the next rotation may replace it.
// A write that finds no file has nothing to rotate, and a backup lying there
// then belongs to a file that is gone (kept aside or lost), not to what is
// being written: the next rotation would replace it with a copy of the new
// file. So such a backup is moved aside ("<file>.bak.kept-<UTC time>") before
// the new file is written, and when it cannot be moved nothing is written.
// RestoreBackup is the way to go on from a backup: it puts the backup back
// as the file, and the chain holds again.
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

    // Copies "<file>.bak" to the file, which must not be there (in any form).
    SaveResult RestoreBackup(std::string_view file);

    // Renames an unreadable file (or whatever stands in its place: a folder,
    // a pipe) to "<file>.unreadable-<UTC time>"; SetAsideBackup does the same
    // for "<file>.bak".
    SetAsideResult SetAside(std::string_view file);
    SetAsideResult SetAsideBackup(std::string_view file);

    // Tests: makes the next writes fail just before the rename while it returns true.
    void SetFailBeforeRenameForTests(std::function<bool()> fail) { failBeforeRename_ = std::move(fail); }

private:
    LoadResult LoadEntries(const std::filesystem::path& path) const;
    static LoadResult Entry(LoadResult entries, std::string_view file, std::string_view entry);
    // True when anything at all is at path, a dangling link included, or
    // when the path cannot be looked at.
    static bool IsPresent(const std::filesystem::path& path);

    AppDataFolder folder_;
    std::string password_;
    std::uint32_t iterations_;
    std::unique_ptr<SaveKeyCache> keyCache_;
    std::function<bool()> failBeforeRename_;
};

} // namespace engine
