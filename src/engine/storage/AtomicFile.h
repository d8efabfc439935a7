#pragma once

// File writes that never leave a half-written file in place of a good one:
// the new content goes to "<name>.tmp" in the same folder, is flushed to the
// disk, and only then renamed over the old file. Files are made user-only.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus { Ok, Missing, Failed };

struct FileRead {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;
    std::string error; // empty when Ok
};

FileRead ReadWholeFile(const std::filesystem::path& path);

struct FileWriteOptions {
    // Copy the current file to "<name>.bak" before the new one replaces it.
    bool keepBackup = false;
    // Tests: called after the new content is on the disk, just before the
    // rename; returning true makes the write fail there.
    std::function<bool()> failBeforeRename;
};

struct FileWriteResult {
    bool ok = true;
    std::string error;
};

std::filesystem::path BackupPathOf(const std::filesystem::path& path);
std::filesystem::path TempPathOf(const std::filesystem::path& path);

FileWriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                    const FileWriteOptions& options = {});

// Returns the content of path; when there is no such file yet, publishes
// make() there first. Creation is all-or-nothing and never replaces a file
// another process made in the meantime. Throws std::runtime_error on failure.
std::string ReadOrCreateFile(const std::filesystem::path& path, const std::function<std::string()>& make);

// Renames an unusable file to "<name>.<tag>-<UTC time>" (with a counter when
// that is taken) so that nothing overwrites it. Returns the new path; throws
// std::runtime_error when the rename fails.
std::filesystem::path MoveFileAside(const std::filesystem::path& path, std::string_view tag);

} // namespace engine
