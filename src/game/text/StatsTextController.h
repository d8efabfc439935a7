#pragma once

// StatsTextController: the lines of the statistics screen (prestige
// requirement, time shards and gear production).
//
// Each text operation clears one shared result builder, writes its text
// there and returns it: the text is valid until the next call of any of
// them, so copy it to keep it. GetYouHave answers with TextController's
// builder. Main thread only.

#include "game/text/TextController.h"
#include "numbers/BigDouble.h"

#include <string>
#include <string_view>

namespace game {

class StatsTextController {
public:
    static constexpr std::string_view GemsSymbol = TextController::GemsSymbol;
    static constexpr std::string_view TimeShardsSymbol = TextController::TimeShardsSymbol;
    static constexpr std::string_view TimeSymbol = TextController::TimeSymbol;
    static constexpr std::string_view GearsSymbol = TextController::GearsSymbol;
    static constexpr std::string_view EnhancementOrbsSymbol = TextController::EnhancementOrbsSymbol;
    static constexpr std::string_view MaxText = TextController::Max;
    static constexpr std::string_view PrestigeItemSymbol = TextController::PrestigeItemSymbol;

    static constexpr std::string_view nextPrestigeTime =
        "+ <color=orange>{0}</color> <sprite=7> will increase max <sprite=10> by <color=orange>{1}</color>";
    static constexpr std::string_view maxTime = "Max <sprite=10> <color=orange>{0}</color>";
    static constexpr std::string_view timeShardGearBonusExplain =
        "You get a <color=orange>{0}%</color> bonus to <sprite=5> for each <sprite=11> held.";
    static constexpr std::string_view timeShardExplain =
        "You earn <color=orange>{0}</color> <sprite=11> for every <sprite=5> upgrade bought.";
    static constexpr std::string_view timeShardsGainedPer =
        "<sprite=11> earned increases by <color=orange>{0}</color> per <sprite=7> owned";
    static constexpr std::string_view timeShardGearBonus =
        "You have a <color=orange>{0}%</color> bonus to <sprite=5> currently.";
    static constexpr std::string_view gearsGenerated = "You generate <color=orange>{0}</color> <sprite=5> per second";
    static constexpr std::string_view gearsFromShards =
        "+ <color=orange>{0}</color> <sprite=5> per second from <sprite=11>";
    static constexpr std::string_view prestigeItemPerPrestige =
        "You gain <color=orange>{0}</color> <sprite=7> every prestige";

    static constexpr std::size_t builderCapacity = 100;

    // The tick requirement as an elapsed date.
    static std::string& GetMaxTime();
    // What the next prestige's items add to the requirement, as an elapsed date.
    static std::string& GetNextPrestigeTime();
    static std::string& GetPrestigeItemPerPrestige();
    static std::string& GetTimeShardExplain();
    static std::string& GetTimeShardGainedPerPrestige();
    // The percent bonus per shard held, to 4 decimals.
    static std::string& GetGearBonusExplain();
    static std::string& GetCurrentGearBonus();
    static std::string& GetGearsGeneratedPerSecond();
    static std::string& GetGearsTimeShardPerSecond();
    static std::string& GetYouHave(std::string_view descrip, const numbers::BigDouble& amount);

    // Empties the builders (tests).
    static void ResetForTests();
};

} // namespace game
