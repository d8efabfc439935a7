/*
 * Gives the storage tests a private directory and small helpers that read, write and inspect files
 * directly, without going through the storage code under test.
 */
#pragma once

// A fresh folder under the system's temporary directory, removed afterwards.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace storage_test {

class TempFolder {
public:
    TempFolder()
    {
        const char* base = std::getenv("TMPDIR");
        // A relative TMPDIR is ignored, so the path does not depend on the working directory.
        std::string pattern = std::string(base != nullptr && base[0] == '/' ? base : "/tmp") + "/ticks-storage-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        // mkdtemp needs a writable, null-terminated buffer and replaces the X characters in it
        // with the name it chose.
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path_ = name.data();
    }
    ~TempFolder()
    {
        std::error_code ec;
        // The error_code overload reports failure without throwing from the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline unsigned Mode(const std::filesystem::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Drops the file type bits: 0100600 becomes 0600.
    return info.st_mode & 07777;
}

} // namespace storage_test
