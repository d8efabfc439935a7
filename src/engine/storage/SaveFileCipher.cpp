/*
 * Turns plaintext into a sealed save file and back. SealSaveFile writes the header, derives the
 * key from the password and the fresh salt, then encrypts and appends the tag; OpenSaveFile checks
 * the header fields, derives the same key from the stored salt and count, and hands out text only
 * after the tag has matched. Both go through SaveKeyAccess::Derive, which can reuse the key in a
 * SaveKeyCache. A file that cannot be opened gives an error result, while a failure of the crypto
 * library throws.
 */
#include "engine/storage/SaveFileCipher.h"

#include <climits>
#include <cstring>
#include <memory>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace engine {

namespace {

// Eight characters with no terminating zero, so its length must come from sizeof, not from a
// string function.
constexpr char kMagic[8] = { 'Q', 'V', 'T', 'K', 'S', 'A', 'V', 'E' };
// These sizes fix the offsets 14, 30 and 42 used in OpenSaveFile: 8 + 2 + 4 + 16 + 12 + 8 gives
// the 50 header bytes. The salt and key sizes must also match the arrays in SaveKeyCache, which
// are copied to and from with them.
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kKeySize = 32;

using Key = std::array<unsigned char, kKeySize>;

// Lets the unique_ptr free the context on every way out, including the throws between setup and
// the tag.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Wipes a key when it goes out of scope, also on an exception.
struct ScopedKey {
    Key bytes {};
    ~ScopedKey() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Writes the highest byte first: 100000 in 4 bytes becomes 00 01 86 A0. Bits above the given byte
// count are dropped.
void PutBig(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Does not check bounds, so the caller must know that offset + bytes fits. The cast to unsigned
// char keeps a byte such as 0xA0 from being sign-extended over the bytes already read.
std::uint64_t GetBig(std::string_view in, std::size_t offset, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(in[offset + static_cast<std::size_t>(i)]);
    return value;
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

// The friend through which both directions reach the private fields of the cache.
struct SaveKeyAccess {
    static void Derive(std::string_view password, const unsigned char* salt, std::uint32_t iterations,
                       SaveKeyCache* cache, Key& key)
    {
        // A hit needs the same salt and count. The password is not compared, so a cache shared
        // between two passwords would return the key of the first one.
        if (cache != nullptr && cache->valid_ && cache->iterations_ == iterations
            && std::memcmp(cache->salt_.data(), salt, kSaltSize) == 0) {
            key = cache->key_;
            return;
        }
        if (password.size() > static_cast<std::size_t>(INT_MAX))
            throw std::runtime_error("save password too long");
        if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt, static_cast<int>(kSaltSize),
                              static_cast<int>(iterations), EVP_sha256(), static_cast<int>(kKeySize), key.data())
            != 1)
            throw std::runtime_error("key derivation failed");
        // Filled only after a successful derivation, so a failed one leaves the earlier entry
        // usable. There is a single entry, and a new key replaces it.
        if (cache != nullptr) {
            cache->valid_ = true;
            cache->iterations_ = iterations;
            std::memcpy(cache->salt_.data(), salt, kSaltSize);
            cache->key_ = key;
        }
    }
};

void SaveKeyCache::Clear()
{
    // The salt and count may stay, since valid_ = false keeps them from matching. OPENSSL_cleanse
    // is used because a plain memset before destruction could be optimized away.
    OPENSSL_cleanse(key_.data(), key_.size());
    valid_ = false;
}

std::string SealSaveFile(std::string_view plaintext, std::string_view password, std::uint32_t iterations,
                         SaveKeyCache* cache)
{
    // The same range OpenSaveFile accepts, so a file is not written with a count that would be
    // refused on reading.
    if (iterations == 0 || iterations > kSaveKeyIterationsMax)
        throw std::runtime_error("save key iteration count out of range");
    // The cipher calls take lengths as int. OpenSaveFile applies the same limit to the length in
    // the header.
    if (plaintext.size() > static_cast<std::size_t>(INT_MAX) - 64)
        throw std::runtime_error("save text too large");

    // GCM loses its protection when a nonce repeats under one key, so neither value may be kept
    // from an earlier write. The new salt also means the derivation below practically always runs;
    // the key it caches serves the next opening of this file.
    unsigned char salt[kSaltSize];
    unsigned char nonce[kNonceSize];
    if (RAND_bytes(salt, sizeof salt) != 1 || RAND_bytes(nonce, sizeof nonce) != 1)
        throw std::runtime_error("no random bytes for the save file");

    std::string file;
    file.reserve(kSaveHeaderSize + plaintext.size() + kSaveTagSize);
    file.append(kMagic, sizeof kMagic);
    PutBig(file, kSaveFormatVersion, 2);
    PutBig(file, iterations, 4);
    file.append(reinterpret_cast<const char*>(salt), sizeof salt);
    file.append(reinterpret_cast<const char*>(nonce), sizeof nonce);
    // The last header field. The header must be complete here, because its 50 bytes are fed to the
    // cipher as associated data before any plaintext.
    PutBig(file, plaintext.size(), 8);

    ScopedKey key;
    SaveKeyAccess::Derive(password, salt, iterations, cache, key.bytes);

    CipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    // The order matters: choose the cipher, set the nonce length, then give key and nonce. The
    // update with a null output adds the header as associated data and produces no ciphertext.
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1
        || EVP_EncryptInit_ex(context.get(), nullptr, nullptr, key.bytes.data(), nonce) != 1
        || EVP_EncryptUpdate(context.get(), nullptr, &length, Bytes(file), static_cast<int>(kSaveHeaderSize)) != 1)
        throw std::runtime_error("cannot start the save cipher");

    file.resize(kSaveHeaderSize + plaintext.size());
    // Taken after the resize, which may move the buffer.
    auto* out = reinterpret_cast<unsigned char*>(file.data()) + kSaveHeaderSize;
    int written = 0;
    // GCM adds no padding, so the ciphertext must be exactly as long as the plaintext; the length
    // stored in the header relies on that.
    if (EVP_EncryptUpdate(context.get(), out, &written, Bytes(plaintext), static_cast<int>(plaintext.size())) != 1
        || EVP_EncryptFinal_ex(context.get(), out + written, &length) != 1
        || static_cast<std::size_t>(written + length) != plaintext.size())
        throw std::runtime_error("save cipher failed");

    unsigned char tag[kSaveTagSize];
    // The tag exists only once EncryptFinal has run.
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kSaveTagSize), tag) != 1)
        throw std::runtime_error("save cipher gave no tag");
    file.append(reinterpret_cast<const char*>(tag), sizeof tag);
    return file;
}

OpenedSaveFile OpenSaveFile(std::string_view file, std::string_view password, SaveKeyCache* cache)
{
    const auto failure = [](StoreError error, std::string message) {
        return OpenedSaveFile { error, std::move(message), {} };
    };

    const std::string_view magic(kMagic, sizeof kMagic);
    // A short file that matches the magic so far, such as QVT or an empty one, counts as cut off;
    // one starting with { is foreign.
    if (file.size() < magic.size())
        return magic.substr(0, file.size()) == file ? failure(StoreError::Truncated, "the file ends inside its header")
                                                    : failure(StoreError::NotOurFormat, "not a save file of this game");
    if (file.substr(0, magic.size()) != magic)
        return failure(StoreError::NotOurFormat, "not a save file of this game");
    // At least 50 + 16 = 66 bytes from here on, which keeps the GetBig reads in bounds and the
    // subtraction for available from wrapping below zero.
    if (file.size() < kSaveHeaderSize + kSaveTagSize)
        return failure(StoreError::Truncated, "the file ends inside its header");

    const auto version = GetBig(file, 8, 2);
    if (version != kSaveFormatVersion)
        return failure(StoreError::NotOurFormat, "save format version " + std::to_string(version) + " is not known");
    const auto iterations = static_cast<std::uint32_t>(GetBig(file, 10, 4));
    if (iterations == 0 || iterations > kSaveKeyIterationsMax)
        return failure(StoreError::NotOurFormat, "the header's key iteration count is out of range");
    const std::uint64_t length = GetBig(file, 42, 8);
    const std::uint64_t available = file.size() - kSaveHeaderSize - kSaveTagSize;
    // A file of 100 bytes has room for 34 of ciphertext. A header length of 40 means the end is
    // lost, while 30 means extra bytes follow the tag.
    if (length > available)
        return failure(StoreError::Truncated, "the file is shorter than its header says");
    if (length < available)
        return failure(StoreError::NotOurFormat, "the file has bytes after its end");
    if (length > static_cast<std::uint64_t>(INT_MAX) - 64)
        return failure(StoreError::NotOurFormat, "the file is too large");

    const auto* header = Bytes(file);
    ScopedKey key;
    // Offset 14 is the salt, and offset 30 below is the nonce.
    SaveKeyAccess::Derive(password, header + 14, iterations, cache, key.bytes);

    CipherContext context(EVP_CIPHER_CTX_new());
    int outLength = 0;
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) != 1
        || EVP_DecryptInit_ex(context.get(), nullptr, nullptr, key.bytes.data(), header + 30) != 1
        || EVP_DecryptUpdate(context.get(), nullptr, &outLength, header, static_cast<int>(kSaveHeaderSize)) != 1)
        throw std::runtime_error("cannot start the save cipher");

    // What gets decrypted into this buffer is unverified until DecryptFinal succeeds and must not
    // be used before that.
    std::string plaintext(static_cast<std::size_t>(length), '\0');
    auto* out = reinterpret_cast<unsigned char*>(plaintext.data());
    int written = 0;
    if (EVP_DecryptUpdate(context.get(), out, &written, header + kSaveHeaderSize, static_cast<int>(length)) != 1)
        throw std::runtime_error("save cipher failed");
    // The library only reads the tag, but takes it as a non-const pointer.
    unsigned char tag[kSaveTagSize];
    std::memcpy(tag, header + kSaveHeaderSize + length, kSaveTagSize);
    if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kSaveTagSize), tag) != 1)
        throw std::runtime_error("save cipher refused the tag");
    // This is where the tag is compared. A wrong key and a changed byte fail alike, hence one
    // error for both, and the unverified text is wiped.
    if (EVP_DecryptFinal_ex(context.get(), out + written, &outLength) != 1) {
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        return failure(StoreError::WrongPasswordOrTampered, "wrong password, or the file was changed");
    }
    return OpenedSaveFile { StoreError::None, {}, std::move(plaintext) };
}

} // namespace engine
