/*
 * Creates, reads and writes Guids. TryParse trims the text and picks the form by its length, and
 * ReadDigits packs the hex digits into bytes in text order. ToString writes them back hyphenated,
 * so its output parses to an equal Guid. NewGuid fills the bytes with random data and then stamps
 * version and variant over a few bits.
 */
#include "game/helpers/Guid.h"

#include <cerrno>
#include <random>
#include <stdexcept>
#include <sys/random.h>

namespace game {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Narrows the view without copying, so the result is valid only as long as the caller's text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads 32 hex digits; hyphens only where the 8-4-4-4-12 form puts them.
std::optional<Guid> ReadDigits(std::string_view text, bool hyphenated) {
    Guid guid;
    std::size_t digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // These indexes count the hyphens too: 8 digits, a hyphen at 8, 4 digits, the next at 13.
        if (hyphenated && (i == 8 || i == 13 || i == 18 || i == 23)) {
            if (c != '-') return std::nullopt;
            continue;
        }
        const int value = HexValue(c);
        if (value < 0) return std::nullopt;
        // An even digit sets the high half and the odd one is or-ed in: "a7" gives 160, then 167.
        // Callers pass 32 characters, or 36 with four hyphen places, so the index stays inside the
        // array.
        auto& byte = guid.bytes[digit / 2];
        byte = static_cast<std::uint8_t>(digit % 2 == 0 ? value << 4 : byte | value);
        ++digit;
    }
    if (digit != 32) return std::nullopt;
    return guid;
}

void FillRandom(std::array<std::uint8_t, 16>& bytes) {
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // May deliver fewer bytes than asked, so the loop goes on behind those already filled. A
        // call interrupted by a signal is repeated; another error leads to the fallback below.
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            break;
        }
    }
    if (filled == bytes.size()) return;
    // No getrandom (very old kernel): the library's nondeterministic source.
    std::random_device device;
    // Overwrites the whole array, including bytes already filled, with the low 8 bits of each
    // draw.
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(device());
}

} // namespace

Guid Guid::NewGuid() {
    Guid guid;
    FillRandom(guid.bytes);
    // Only the high half is fixed and the low half stays random: 0xB7 becomes 0x47.
    guid.bytes[6] = static_cast<std::uint8_t>((guid.bytes[6] & 0x0F) | 0x40);  // version 4
    guid.bytes[8] = static_cast<std::uint8_t>((guid.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    text = Trim(text);
    if (text.size() == 32) return ReadDigits(text, false);
    if (text.size() == 36) return ReadDigits(text, true);
    if (text.size() == 38) {
        // The brackets must match: "{" closed by ")" is no Guid.
        const bool braces = text.front() == '{' && text.back() == '}';
        const bool parens = text.front() == '(' && text.back() == ')';
        if (braces || parens) return ReadDigits(text.substr(1, 36), true);
    }
    return std::nullopt;
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text)) return *guid;
    throw std::invalid_argument("'" + std::string(text) + "' is not a Guid");
}

std::string Guid::ToString() const {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Counted in bytes, two digits each: 4 bytes make the first group of 8.
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

std::size_t Guid::Hash() const {
    // FNV-1a over the bytes: cheap and spreads well for map keys.
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t byte : bytes) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

} // namespace game
