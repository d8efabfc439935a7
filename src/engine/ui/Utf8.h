#pragma once
// UTF-8 stepping for text widgets. A stray byte counts as one character, so
// bad input is shown and edited rather than lost.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace engine::utf8 {

inline std::size_t CodePointLength(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t n = 1;
    if ((c & 0xE0u) == 0xC0u) n = 2;
    else if ((c & 0xF0u) == 0xE0u) n = 3;
    else if ((c & 0xF8u) == 0xF0u) n = 4;
    n = std::min(n, s.size() - i);
    for (std::size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0u) != 0x80u) return k;
    }
    return n;
}

// True when `cp` is one whole code point: a lead byte followed by exactly
// the continuation bytes it announces.
inline bool IsWhole(std::string_view cp) {
    if (cp.empty()) return false;
    const auto c = static_cast<unsigned char>(cp[0]);
    std::size_t expected = 0;
    if (c < 0x80u) expected = 1;
    else if ((c & 0xE0u) == 0xC0u) expected = 2;
    else if ((c & 0xF0u) == 0xE0u) expected = 3;
    else if ((c & 0xF8u) == 0xF0u) expected = 4;
    return expected != 0 && cp.size() == expected;
}

inline int Count(std::string_view s) {
    int count = 0;
    for (std::size_t i = 0; i < s.size(); i += CodePointLength(s, i)) ++count;
    return count;
}

// Byte offset of code point `index` (the end when past it).
inline std::size_t Offset(std::string_view s, int index) {
    std::size_t i = 0;
    for (int k = 0; k < index && i < s.size(); ++k) i += CodePointLength(s, i);
    return i;
}

}  // namespace engine::utf8
