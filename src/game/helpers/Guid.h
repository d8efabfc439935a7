#pragma once

// Guid: a 16-byte identity, written as 32 lower-case hex digits in groups
// 8-4-4-4-12. Bytes are kept in text order, so equal texts are equal Guids.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    static constexpr Guid Empty() { return Guid{}; }
    // A random version-4 Guid from the system's random source.
    static Guid NewGuid();

    // Accepts 32 digits alone, hyphenated (8-4-4-4-12), and the hyphenated
    // form in braces or parentheses; any case, surrounding spaces ignored.
    static std::optional<Guid> TryParse(std::string_view text);
    // As TryParse; std::invalid_argument for text that is not a Guid.
    static Guid Parse(std::string_view text);

    bool IsEmpty() const { return bytes == std::array<std::uint8_t, 16>{}; }
    std::string ToString() const;
    std::size_t Hash() const;

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

} // namespace game

template <>
struct std::hash<game::Guid> {
    std::size_t operator()(const game::Guid& guid) const noexcept { return guid.Hash(); }
};
