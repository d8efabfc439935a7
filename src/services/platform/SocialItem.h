#pragma once

// SocialItem: one social item's identifiers in the two stores. Nothing in
// the game makes or reads one yet.

#include <string>

namespace game {

struct SocialItem {
    std::string IosID;
    std::string AndroidID;

    const std::string& ID() const { return AndroidID; }
};

} // namespace game
