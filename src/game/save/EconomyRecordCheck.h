#pragma once

// The load-time check of the economy's part of a save record. The readers
// refuse what cannot be read at all; this mends what reads fine but would
// break the economy from the first frame on: a NaN sticks to every sum made
// from it, and a negative level, stock or count turns prices and production
// upside down. Only what can never be valid for its field is mended; each
// mended field is set to 0 with a warning naming it, and the rest of the
// record is kept exactly as stored. A blank big number (raw fields all zero)
// holds no amount and is kept; gems and gold are balances, which a negative
// add may take below zero, so only a NaN there is mended.
//
//   - every big-number level of every AutoBuyerModel: NaN or negative -> 0
//   - Resources: gems and gold NaN -> 0; ticks, gears, orbs NaN or negative -> 0
//   - PrestigeModel counters and levels: NaN or negative -> 0
//   - owned items: copies and cycle time left NaN or negative -> 0, a grade
//     outside NONE..Gold -> NONE; the run's item counters negative -> 0

#include "game/save/SaveFileModel.h"

namespace game {

// Mends the record in place; returns how many fields were mended.
int ClampEconomyRecord(SaveFileModel& record);

} // namespace game
