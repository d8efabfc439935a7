/*
 * Wraps OpenSSL's random generator, SHA-256 and PBKDF2 so that callers deal in lower-case hex
 * text, and compares secrets in constant time. An OpenSSL failure becomes an exception, so a
 * caller cannot go on with a half-filled buffer.
 */
#include "backend/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace backend {

namespace {

std::string ToHex(const unsigned char* data, std::size_t size)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 0x0f]);
    }
    return text;
}

} // namespace

std::string RandomHex(std::size_t bytes)
{
    std::vector<unsigned char> buffer(bytes);
    if (RAND_bytes(buffer.data(), static_cast<int>(buffer.size())) != 1) {
        throw std::runtime_error("the random generator failed");
    }
    return ToHex(buffer.data(), buffer.size());
}

std::string Sha256Hex(std::string_view text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    return ToHex(digest, size);
}

std::string PasswordHashHex(std::string_view password, std::string_view saltHex, int iterations)
{
    unsigned char key[32];
    // The salt goes in as its hex characters, not as the bytes they spell. Decoding it first would
    // change the result and make the stored password hashes useless.
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(saltHex.data()), static_cast<int>(saltHex.size()),
                          iterations, EVP_sha256(), sizeof key, key)
        != 1) {
        throw std::runtime_error("PBKDF2 failed");
    }
    return ToHex(key, sizeof key);
}

bool SameSecret(std::string_view a, std::string_view b)
{
    // The lengths must match first, because CRYPTO_memcmp reads the same number of bytes from both
    // sides.
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace backend
