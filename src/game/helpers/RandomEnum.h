#pragma once

// RandomEnum<T>: a uniform pick among the declared values of an enumeration,
// optionally leaving some out. C++ cannot list an enumeration's values, so
// each enumeration used here declares them:
//
//   template <> struct game::EnumValues<Ability> {
//       static constexpr std::array values{Ability::NONE, Ability::Speed};
//   };

#include "engine/core/Random.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace game {

template <class T>
struct EnumValues;

template <class T>
class RandomEnum {
    static_assert(std::is_enum_v<T>, "RandomEnum needs an enumeration");

public:
    static T Get() { return Get(std::span<const T>{}); }

    // Each listed value is taken out once; values T does not declare and
    // repeats beyond the first change nothing.
    static T Get(std::span<const T> exlusions) {
        std::vector<T> values(std::begin(EnumValues<T>::values), std::end(EnumValues<T>::values));
        std::stable_sort(values.begin(), values.end(), [](T a, T b) { return Underlying(a) < Underlying(b); });
        for (const T excluded : exlusions) {
            const auto found = std::find(values.begin(), values.end(), excluded);
            if (found != values.end()) values.erase(found);
        }
        // The engine's empty range answers 0, which would read past the end.
        if (values.empty()) throw std::logic_error("RandomEnum: every value is excluded");
        return values[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(values.size())))];
    }
    static T Get(const std::vector<T>& exlusions) { return Get(std::span<const T>(exlusions)); }
    static T Get(std::initializer_list<T> exlusions) {
        return Get(std::span<const T>(exlusions.begin(), exlusions.size()));
    }

private:
    static auto Underlying(T value) { return static_cast<std::underlying_type_t<T>>(value); }
};

} // namespace game
