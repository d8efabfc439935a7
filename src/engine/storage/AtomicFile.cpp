/*
 * Reads and replaces whole files so that a crash leaves either the old content or the new, not a
 * mixture. New bytes go to a sibling file, are flushed, and only then take the real name by rename
 * or link; the folder is synced afterwards so that the name change lasts too.
 * WriteFileAtomically() replaces content, ReadOrCreateFile() settles on one first content, and
 * MoveFileAside() frees a name while keeping its file. Siblings share the target's folder because
 * neither rename nor link works across file systems.
 */
#include "engine/storage/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

static std::string ErrnoText(const std::string& what, const fs::path& path, int error)
{
    return what + " " + path.string() + ": " + std::strerror(error);
}

// Keeps a file that is not there apart from one that cannot be read, since callers may create the
// first but must not overwrite the second.
FileRead ReadWholeFile(const fs::path& path)
{
    FileRead result;
    // Non-blocking, so that a pipe in the file's place is refused below
    // instead of waiting for a writer forever; a regular file ignores it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means a parent in the path is not a folder, so the file cannot exist either.
        result.status = error == ENOENT || error == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
        if (result.status == ReadStatus::Failed)
            result.error = ErrnoText("cannot open", path, error);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.error = path.string() + " is not a regular file";
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            result.bytes.append(buffer, static_cast<size_t>(n));
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            // A signal that interrupts the read just leads to another try. On a real error the
            // bytes gathered so far are dropped, so a partial file is not mistaken for content.
            result.error = ErrnoText("cannot read", path, errno);
            result.bytes.clear();
            ::close(fd);
            return result;
        }
    }
    ::close(fd);
    result.status = ReadStatus::Ok;
    return result;
}

fs::path BackupPathOf(const fs::path& path)
{
    return fs::path(path.string() + ".bak");
}

fs::path TempPathOf(const fs::path& path)
{
    return fs::path(path.string() + ".tmp");
}

// One write() may take fewer bytes than asked: if 4 of 10 are accepted, the remaining 6 go in the
// next round. On failure errno still holds the cause.
static bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Writes bytes to a new file and flushes it; errno is kept on failure.
static bool WriteDurably(const fs::path& path, std::string_view bytes, int flags)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // A stale temp file from an earlier crash may carry other permissions.
    const bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR) == 0 && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close(), which may overwrite errno. If the writing went well, the error of
    // close() itself is the one to keep.
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    errno = ok ? errno : error;
    return ok && closed;
}

// Makes a rename durable. Failure here loses nothing already renamed, so it
// is not reported.
static void SyncFolder(const fs::path& folder)
{
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temp name is fixed, so writers of the same path must not overlap. Until the rename, each
// failure removes the temp file and leaves path untouched.
FileWriteResult WriteFileAtomically(const fs::path& path, std::string_view bytes, const FileWriteOptions& options)
{
    const fs::path temp = TempPathOf(path);
    const auto fail = [&](std::string error) {
        ::unlink(temp.c_str());
        return FileWriteResult { false, std::move(error) };
    };

    // The error text is built before fail() runs, so its unlink() cannot disturb errno. O_TRUNC
    // empties a leftover temp file.
    if (!WriteDurably(temp, bytes, O_TRUNC))
        return fail(ErrnoText("cannot write", temp, errno));

    if (options.keepBackup) {
        // Copied rather than renamed, so that path keeps its old content throughout. A missing
        // file needs no backup, but an unreadable one stops the write, as its content would
        // otherwise be lost.
        const FileRead current = ReadWholeFile(path);
        if (current.status == ReadStatus::Failed)
            return fail("cannot keep a backup: " + current.error);
        if (current.status == ReadStatus::Ok) {
            const FileWriteResult backup = WriteFileAtomically(BackupPathOf(path), current.bytes);
            if (!backup.ok)
                return fail("cannot keep a backup: " + backup.error);
        }
    }

    // Stops at the last point where the new file is complete and the old one still in place.
    if (options.failBeforeRename && options.failBeforeRename())
        return fail("write of " + path.string() + " stopped before the rename (injected failure)");

    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(ErrnoText("cannot rename the new file over", path, errno));
    SyncFolder(path.parent_path());
    return {};
}

// Returns the content that ends up under path, which may be another process's instead of what
// make() gave. The folder must exist already. Throws std::runtime_error when the file can be
// neither read nor created.
std::string ReadOrCreateFile(const fs::path& path, const std::function<std::string()>& make)
{
    FileRead existing = ReadWholeFile(path);
    if (existing.status == ReadStatus::Ok)
        return std::move(existing.bytes);
    if (existing.status == ReadStatus::Failed)
        throw std::runtime_error(existing.error);

    const std::string content = make();
    // mkstemp() replaces the six X characters in place, hence the writable, NUL-terminated copy. A
    // unique name keeps simultaneous starters out of each other's temp file.
    std::string pattern = path.string() + ".new-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw std::runtime_error(ErrnoText("cannot create a file beside", path, errno));
    const fs::path temp(name.data());
    const bool written = WriteAll(fd, content) && ::fsync(fd) == 0;
    // Saved before close() and unlink() can change errno.
    const int writeError = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        throw std::runtime_error(ErrnoText("cannot write", temp, writeError));
    }

    // link() publishes the finished file only if the name is still free, so
    // two first starts at once agree on one content.
    const int linked = ::link(temp.c_str(), path.c_str());
    // Both values are needed again after the cleanup: success and EEXIST drop the temp name, while
    // other errors try the rename.
    const int linkError = errno;
    if (linked != 0 && linkError != EEXIST) {
        // A file system without hard links: fall back to a plain rename.
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            const int renameError = errno;
            ::unlink(temp.c_str());
            throw std::runtime_error(ErrnoText("cannot create", path, renameError));
        }
    } else {
        ::unlink(temp.c_str());
    }
    SyncFolder(path.parent_path());
    // Another process published first. Its file is returned and the content made here is
    // discarded, so both go on with the same bytes.
    if (linked != 0 && linkError == EEXIST) {
        FileRead winner = ReadWholeFile(path);
        if (winner.status != ReadStatus::Ok)
            throw std::runtime_error("cannot read " + path.string() + ": " + winner.error);
        return std::move(winner.bytes);
    }
    return content;
}

// Renames path to path.tag-STAMP with a UTC time stamp and returns the new name. A second file set
// aside within the same second gets the suffix "-2", the next "-3", up to 999 tries.
fs::path MoveFileAside(const fs::path& path, std::string_view tag)
{
    const std::time_t now = std::time(nullptr);
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string base = path.string() + "." + std::string(tag) + "-" + stamp;

    for (int attempt = 1; attempt < 1000; ++attempt) {
        const fs::path target(attempt == 1 ? base : base + "-" + std::to_string(attempt));
        // link() fails on an existing name, so an earlier set-aside file is
        // never replaced.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncFolder(path.parent_path());
            return target;
        }
        if (errno == EEXIST)
            continue;
        std::error_code ec;
        // link() failed for a reason other than a taken name, such as a file system without hard
        // links. rename() would silently replace an existing target, so that is checked first.
        if (fs::exists(target, ec))
            continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            SyncFolder(path.parent_path());
            return target;
        }
        // Also reached when path itself does not exist, since link() and rename() both fail then.
        throw std::runtime_error(ErrnoText("cannot move aside", path, errno));
    }
    throw std::runtime_error("cannot move aside " + path.string() + ": too many files of that name");
}

} // namespace engine
