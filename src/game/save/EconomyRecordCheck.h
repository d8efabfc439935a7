#pragma once

// The load-time check of the economy's part of a save record. The readers
// refuse what cannot be read at all; this mends what reads fine but would
// break the economy from the first frame on: a NaN sticks to every sum made
// from it, and a negative level, stock or count turns prices and production
// upside down. Each mended field goes back to its new-record value with a
// warning naming it; the rest of the record is kept as it is.
//
//   - every big-number level of every AutoBuyerModel: NaN or negative -> 0
//   - Resources (gems, gold, ticks, gears, orbs): NaN or negative -> 0
//   - PrestigeModel counters and levels: NaN or negative -> 0
//   - owned items: copies and cycle time left NaN or negative -> 0, a grade
//     outside NONE..Gold -> NONE; the run's item counters negative -> 0

#include "game/save/SaveFileModel.h"

namespace game {

// Mends the record in place; returns how many fields were mended.
int ClampEconomyRecord(SaveFileModel& record);

} // namespace game
