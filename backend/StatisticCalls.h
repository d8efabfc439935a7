#pragma once

// The title's statistic boards: /Client/UpdatePlayerStatistics and
// /Client/GetLeaderboardAroundPlayer.
//
// Does: 32-bit values, the last write counts, ties ranked by who reached
// the value first; client writes only while clientStatisticWrites allows
// them (else NotAuthorized). A name no player has a value for is a board
// like any other, just empty: it answers the asked-for player alone at
// position 0, never StatisticNotFound, so a board can be read before its
// first score. A player without a value sits at position 0 with value 0,
// followed by the top of the board at its own positions.
// Does not: statistic versions (resets): every statistic stays at version 0.

#include "backend/Call.h"

namespace backend {

ordered_json UpdatePlayerStatistics(Call& call);
ordered_json GetLeaderboardAroundPlayer(Call& call);

} // namespace backend
