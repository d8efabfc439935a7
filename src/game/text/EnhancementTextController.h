#pragma once

// EnhancementTextController: the "you have" line of the enhancement orbs.
// The text lives in one shared builder until the next call. Main thread only.

#include <string>
#include <string_view>

namespace game {

class EnhancementTextController {
public:
    // "You have <color=orange>{0}</color> " and the orbs symbol.
    static constexpr std::string_view prestigeOrbs = "You have <color=orange>{0}</color> <sprite=4>";

    static constexpr std::size_t builderCapacity = 100;

    // The orbs held in the display notation.
    static std::string& GetPrestigeOrbs();

    // Empties the builders (tests).
    static void ResetForTests();
};

} // namespace game
