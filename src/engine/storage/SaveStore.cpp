/*
 * Stores named JSON entries in sealed files of the data folder. Loading runs one path for a file
 * and its backup: read, decrypt, parse, then pick the entry. Save goes through the same loading
 * first, changes one entry, and seals and writes the whole object again. The password and the key
 * cache are shared by these calls. A file that is there but cannot be loaded blocks Save until
 * SetAside moves it away, after which RestoreBackup can also put the backup in its place.
 */
#include "engine/storage/SaveStore.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonText.h"

#include <openssl/crypto.h>
#include <stdexcept>
#include <utility>

namespace engine {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

SaveStore::SaveStore(AppDataFolder folder, std::string password, std::uint32_t iterations)
    : folder_(std::move(folder))
    , password_(std::move(password))
    , iterations_(iterations)
    , keyCache_(std::make_unique<SaveKeyCache>())
{
    if (password_.empty())
        throw std::invalid_argument("the save password is empty");
    if (iterations_ == 0 || iterations_ > kSaveKeyIterationsMax)
        throw std::invalid_argument("save key iteration count out of range");
}

SaveStore::~SaveStore()
{
    // The derived key is wiped separately, by the destructor of the cache.
    OPENSSL_cleanse(password_.data(), password_.size());
}

bool SaveStore::Exists(std::string_view file) const
{
    // With the error code given, a path that cannot be examined yields false instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(folder_.PathFor(file), ec);
}

bool SaveStore::Exists(std::string_view file, std::string_view entry) const
{
    // This decrypts and parses the whole file, and false stands for any load failure, not just a
    // missing entry.
    return Load(file, entry).ok();
}

LoadResult SaveStore::LoadEntries(const fs::path& path) const
{
    const std::string name = path.filename().string();
    FileRead read = ReadWholeFile(path);
    if (read.status == ReadStatus::Missing)
        return LoadResult::Failure(StoreError::FileMissing, "no save file " + name);
    if (read.status == ReadStatus::Failed)
        return LoadResult::Failure(StoreError::ReadFailed, read.error);

    // The cache may be updated here although the method is const, since the unique_ptr gives out a
    // non-const pointer. Nothing locks it, so calls on one store must not overlap.
    OpenedSaveFile opened = OpenSaveFile(read.bytes, password_, keyCache_.get());
    if (opened.error != StoreError::None)
        return LoadResult::Failure(opened.error, name + ": " + opened.message);

    JsonTextResult entries = ParseJsonText(opened.plaintext);
    // The parsed document holds its own copies of the strings, so the decrypted text can be wiped
    // before the result is looked at.
    OPENSSL_cleanse(opened.plaintext.data(), opened.plaintext.size());
    if (!entries.ok())
        return LoadResult::Failure(StoreError::JsonDamaged, name + ": the decrypted text " + entries.Describe());
    if (!entries.value->is_object())
        return LoadResult::Failure(StoreError::JsonDamaged, name + ": the decrypted JSON is not an object of entries");
    return LoadResult::Success(std::move(*entries.value));
}

// A failed load passes through unchanged, so the caller sees why the file could not be read and
// not a missing entry.
LoadResult SaveStore::Entry(LoadResult entries, std::string_view file, std::string_view entry)
{
    if (!entries.ok())
        return entries;
    const ordered_json& object = entries.value();
    const auto found = object.find(entry);
    if (found == object.end())
        return LoadResult::Failure(StoreError::EntryMissing,
                                   "no entry \"" + std::string(entry) + "\" in " + std::string(file));
    return LoadResult::Success(*found);
}

LoadResult SaveStore::Load(std::string_view file, std::string_view entry) const
{
    return Entry(LoadEntries(folder_.PathFor(file)), file, entry);
}

LoadResult SaveStore::LoadBackup(std::string_view file, std::string_view entry) const
{
    // The message for a missing entry names the main file here, while the other failures name the
    // backup.
    return Entry(LoadEntries(BackupPathOf(folder_.PathFor(file))), file, entry);
}

SaveResult SaveStore::Save(std::string_view file, std::string_view entry, const ordered_json& value)
{
    const fs::path path = folder_.PathFor(file);
    ordered_json entries = ordered_json::object();
    bool hadFile = false;
    // Only a missing file may start from an empty object. For any other failure, going on would
    // replace a file that may hold other entries with one that holds just this entry.
    if (LoadResult current = LoadEntries(path); current.ok()) {
        entries = current.value();
        hadFile = true;
    } else if (current.error() != StoreError::FileMissing) {
        return SaveResult { current.error(),
                            "not saved, the present file is kept as it is: " + current.message() };
    }
    entries[std::string(entry)] = value;

    // The backup chain (see the header): a write with no file to rotate must
    // not leave an older backup where the next rotation would replace it.
    const fs::path backup = BackupPathOf(path);
    // Suppose the main file was set aside and its backup remains. The first save has nothing to
    // rotate, but the second would copy the first one's file over that backup. Moving the backup
    // to a "kept" name now prevents this.
    if (!hadFile && IsPresent(backup)) {
        try {
            (void)MoveFileAside(backup, "kept");
        } catch (const std::exception& error) {
            return SaveResult { StoreError::WriteFailed,
                                "not saved, the backup of a missing file cannot be kept aside: "
                                    + std::string(error.what()) };
        }
    }

    std::string text;
    try {
        // Strict: text that is not UTF-8 is refused rather than altered.
        text = entries.dump(-1, ' ', false, ordered_json::error_handler_t::strict);
    } catch (const ordered_json::exception& error) {
        return SaveResult { StoreError::WriteFailed, "not saved: the entry cannot be written as JSON: "
                                                         + std::string(error.what()) };
    }

    std::string sealed;
    try {
        // Sealing happens in memory, so a failure here leaves the main file as it was.
        sealed = SealSaveFile(text, password_, iterations_, keyCache_.get());
    } catch (const std::exception& error) {
        return SaveResult { StoreError::WriteFailed, std::string("not saved: ") + error.what() };
    }
    OPENSSL_cleanse(text.data(), text.size());

    try {
        folder_.EnsureCreated();
    } catch (const std::exception& error) {
        return SaveResult { StoreError::WriteFailed, std::string("not saved: ") + error.what() };
    }
    FileWriteOptions options;
    // hadFile means that the current file was just decrypted and parsed, so the copy that replaces
    // the backup comes from a file that was readable a moment ago.
    options.keepBackup = hadFile;
    options.failBeforeRename = failBeforeRename_;
    const FileWriteResult written = WriteFileAtomically(path, sealed, options);
    if (!written.ok)
        return SaveResult { StoreError::WriteFailed, "not saved: " + written.error };
    return {};
}

SaveResult SaveStore::RestoreBackup(std::string_view file)
{
    const fs::path path = folder_.PathFor(file);
    // Refuses even when the present file is damaged; SetAside has to move it away first.
    if (IsPresent(path))
        return SaveResult { StoreError::WriteFailed, "not restored: " + path.filename().string() + " is there" };
    const FileRead backup = ReadWholeFile(BackupPathOf(path));
    if (backup.status == ReadStatus::Missing)
        return SaveResult { StoreError::FileMissing, "not restored: no backup of " + path.filename().string() };
    if (backup.status == ReadStatus::Failed)
        return SaveResult { StoreError::ReadFailed, "not restored: " + backup.error };
    // The sealed bytes are copied without being decrypted, so the restored file is exactly as
    // readable as the backup; LoadBackup can test that beforehand. The default options make no new
    // backup, and the old one stays in place.
    const FileWriteResult written = WriteFileAtomically(path, backup.bytes);
    if (!written.ok)
        return SaveResult { StoreError::WriteFailed, "not restored: " + written.error };
    return {};
}

// Turns the exception of a failed rename into a result, for the main file and the backup alike.
static SetAsideResult SetAsidePath(const fs::path& path)
{
    try {
        return SetAsideResult { true, MoveFileAside(path, "unreadable"), {} };
    } catch (const std::exception& error) {
        return SetAsideResult { false, {}, error.what() };
    }
}

SetAsideResult SaveStore::SetAside(std::string_view file)
{
    // Once this succeeds, the next Save finds no file and starts a new one.
    return SetAsidePath(folder_.PathFor(file));
}

SetAsideResult SaveStore::SetAsideBackup(std::string_view file)
{
    return SetAsidePath(BackupPathOf(folder_.PathFor(file)));
}

bool SaveStore::IsPresent(const fs::path& path)
{
    // A path that cannot be looked at counts as taken: nothing is written
    // over what may be there. (Not found comes with an error code too.)
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone still counts as
    // present.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

} // namespace engine
