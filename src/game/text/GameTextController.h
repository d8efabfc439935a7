#pragma once

// GameTextController: the screens' text catalogue. So far it holds the
// resource symbols and the welcome-back texts; the screens' other texts
// join it with the screens.
//
// Each text operation clears one shared result builder, writes its text
// there and returns it: the text is valid until the next call of any of
// them, so copy it to keep it. Numbers go through two further builders, so
// a format and its number texts never share a buffer. Main thread only.

#include "game/text/TextController.h"
#include "numbers/BigDouble.h"

#include <string>
#include <string_view>

namespace game {

class GameTextController {
public:
    static constexpr std::string_view GemsSymbol = TextController::GemsSymbol;
    static constexpr std::string_view TimeShardsSymbol = TextController::TimeShardsSymbol;
    // The symbol of ticks.
    static constexpr std::string_view TimeSymbol = TextController::TimeSymbol;
    static constexpr std::string_view GearsSymbol = TextController::GearsSymbol;
    static constexpr std::string_view EnhancementOrbsSymbol = TextController::EnhancementOrbsSymbol;
    static constexpr std::string_view MaxText = TextController::Max;
    static constexpr std::string_view PrestigeItemSymbol = TextController::PrestigeItemSymbol;

    static constexpr std::string_view increasedBy = "{0} increased by {1}";
    static constexpr std::string_view youroffline = "You were offline {0}";
    static constexpr std::string_view maxOffline = "Max offline {0}";

    static constexpr std::size_t builderCapacity = 100;

    // "Max offline <cap as a duration>"; the default cap while no offline
    // controller exists.
    static std::string& GetMaxOfflineTime();
    // "You were offline <time since the last save as a duration>".
    static std::string& GetYourOfflineTime();
    // "<item> increased by <amount in the display notation>".
    static std::string& GetIncreasedBy(std::string_view item, const numbers::BigDouble& amount);

    // Empties the builders (tests).
    static void ResetForTests();
};

} // namespace game
