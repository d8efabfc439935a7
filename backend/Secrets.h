#pragma once

// Random identifiers and one-way hashes, all from OpenSSL: RAND_bytes for
// anything a client must not guess, SHA-256 to keep tickets out of the store,
// PBKDF2-HMAC-SHA256 for passwords.

#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

// Today's recommended PBKDF2-HMAC-SHA256 work factor; tests set it lower.
inline constexpr int kDefaultPasswordIterations = 600000;

// `bytes` random bytes as lower-case hex; throws when the generator fails
// (never falls back to a weaker source).
std::string RandomHex(std::size_t bytes);
std::string Sha256Hex(std::string_view text);
std::string PasswordHashHex(std::string_view password, std::string_view saltHex, int iterations);
// Compares in time independent of where the texts differ.
bool SameSecret(std::string_view a, std::string_view b);

} // namespace backend
