#pragma once

// The star row of a card: ten star pictures show 1 to 10 stars in a fixed
// pattern, and 11 to 20 stars as the same pattern in gray. Star one is always
// shown; any other level (0, negative, above 20) shows star one alone, yellow.

#include "engine/core/Math.h"

#include <array>

namespace game {

struct ManagerStarRating {
    std::array<bool, 10> shown{};
    bool gray = false;

    engine::Color color() const;
};

ManagerStarRating GetManagerStarRating(int starLevel);

} // namespace game
