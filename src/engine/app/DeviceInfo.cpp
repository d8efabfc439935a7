/*
 * The constructor gathers every fact once: it reads or creates the identifier file, checks its
 * shape, replaces it if malformed, then asks uname for model and system.
 */
#include "engine/app/DeviceInfo.h"

#include "engine/storage/AtomicFile.h"
#include "engine/storage/SavePassword.h"

#include <cstdlib>
#include <stdexcept>
#include <sys/utsname.h>
#include <unistd.h>

namespace engine {

std::string NewRandomUuid()
{
    // The grouping below needs 32 hex digits: 8 + 4 + 4 + 4 + 12.
    std::string hex = RandomHex(16);
    hex[12] = '4';                                             // version 4
    // The digit's low two bits pick the replacement: f is 15, 15 & 3 is 3, which gives b.
    hex[16] = "89ab"[std::stoi(hex.substr(16, 1), nullptr, 16) & 3]; // RFC 4122 variant
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-"
        + hex.substr(20, 12);
}

// Checks shape only: 36 characters, dashes at four fixed places, hex digits of either case
// elsewhere; version and variant are not looked at.
static bool IsUuidText(const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = text[i];
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

DeviceInfo::DeviceInfo(const AppDataFolder& folder)
{
    folder.EnsureCreated();
    const auto path = folder.PathFor(kDeviceIdFileName);
    const auto readOrMake = [&path] {
        std::string kept = ReadOrCreateFile(path, [] { return NewRandomUuid() + "\n"; });
        // The file ends in a newline, which would fail the 36-character check.
        while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r'))
            kept.pop_back();
        return kept;
    };
    id_ = readOrMake();
    if (!IsUuidText(id_)) {
        // Keep the damaged file for a look and start with a new identity: the
        // backend then sees a new device, which is all an id can lose.
        MoveFileAside(path, "damaged");
        id_ = readOrMake();
    }

    utsname names {};
    if (::uname(&names) == 0) {
        model_ = names.machine;
        system_ = std::string(names.sysname) + " " + names.release;
    } else {
        model_ = "unknown";
        system_ = "unknown";
    }
}

} // namespace engine
