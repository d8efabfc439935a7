/*
 * Picks the save password: a configured one is returned as it is, otherwise the one kept in the
 * data folder is read, or made there from RandomHex at first use.
 */
#include "engine/storage/SavePassword.h"

#include "engine/storage/AtomicFile.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <stdexcept>
#include <vector>

namespace engine {

std::string RandomHex(std::size_t bytes)
{
    std::vector<unsigned char> random(bytes);
    if (bytes > 0 && RAND_bytes(random.data(), static_cast<int>(random.size())) != 1)
        throw std::runtime_error("the system's random generator failed");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes * 2);
    for (const unsigned char byte : random) {
        // High half first, so the byte 0xAF becomes "af" and 32 bytes give 64 characters.
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    OPENSSL_cleanse(random.data(), random.size());
    return text;
}

std::string ResolveSavePassword(const AppDataFolder& folder, const std::optional<std::string>& setting)
{
    if (setting) {
        // An empty setting is an error rather than a silent switch to the kept password.
        if (setting->empty())
            throw std::invalid_argument("the save password setting is empty");
        return *setting;
    }
    folder.EnsureCreated();
    std::string kept = ReadOrCreateFile(folder.PathFor(kSavePasswordFileName), [] { return RandomHex(32) + "\n"; });
    // A user may have written the file by hand: one line, any text.
    while (!kept.empty() && (kept.back() == '\n' || kept.back() == '\r'))
        kept.pop_back();
    // Checked after the line ends are stripped, so a file holding just a newline is refused too.
    if (kept.empty())
        throw std::runtime_error(std::string("the save password file ") + kSavePasswordFileName + " is empty");
    return kept;
}

} // namespace engine
