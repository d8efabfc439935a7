#pragma once

// The save file's container: a small header, then the JSON text sealed with
// AES-256-GCM under a key derived from the password by PBKDF2-HMAC-SHA256.
//
//   offset  size  field
//        0     8  magic "QVTKSAVE"
//        8     2  format version (1), big-endian
//       10     4  PBKDF2 iteration count, big-endian
//       14    16  salt, fresh on every write
//       30    12  GCM nonce, fresh on every write
//       42     8  ciphertext length, big-endian
//       50     n  ciphertext
//     50+n    16  GCM tag
//
// The whole header is the GCM associated data, so a changed count, salt or
// length fails the tag like a changed ciphertext does. The iteration count is
// read from the file, so a later build can raise it and still read old saves.
// This keeps a save from being read or edited casually; the password sits on
// the same machine, so it is no defence against its owner.

#include "engine/storage/StoreResult.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::uint32_t kSaveKeyIterations = 100000;
// A header asking for more rounds than this is taken for damage before any
// derivation: every start pays for the count a file names (ten million rounds
// take seconds). The headroom lets a later build raise the count it writes
// and still be read by this one.
inline constexpr std::uint32_t kSaveKeyIterationsHeadroom = 4;
inline constexpr std::uint32_t kSaveKeyIterationsMax = kSaveKeyIterations * kSaveKeyIterationsHeadroom;
inline constexpr std::uint16_t kSaveFormatVersion = 1;
inline constexpr std::size_t kSaveHeaderSize = 50;
inline constexpr std::size_t kSaveTagSize = 16;

// Remembers the last derived key with the salt and count it came from: a
// save reads back the file it wrote last time, and should not pay for the
// derivation twice. One cache serves one password only.
class SaveKeyCache {
public:
    SaveKeyCache() = default;
    SaveKeyCache(const SaveKeyCache&) = delete;
    SaveKeyCache& operator=(const SaveKeyCache&) = delete;
    ~SaveKeyCache() { Clear(); }

    void Clear();

private:
    friend struct SaveKeyAccess;
    bool valid_ = false;
    std::uint32_t iterations_ = 0;
    std::array<unsigned char, 16> salt_ {};
    std::array<unsigned char, 32> key_ {};
};

// Throws std::runtime_error when the cipher itself fails (out of memory, a
// text too large for one GCM call) or iterations is outside 1..max.
std::string SealSaveFile(std::string_view plaintext, std::string_view password,
                         std::uint32_t iterations = kSaveKeyIterations, SaveKeyCache* cache = nullptr);

struct OpenedSaveFile {
    StoreError error = StoreError::None;
    std::string message;
    std::string plaintext;
};

OpenedSaveFile OpenSaveFile(std::string_view file, std::string_view password, SaveKeyCache* cache = nullptr);

} // namespace engine
