#pragma once

// The item screens' part of the main screen's start: the award popup the
// item service spawns takes the screens' look.
//
//   game::InstallItemScreens();                  // once, before any draw
//   game::ItemPanel::Build(*layout.panelArea);   // the panel itself

#include "engine/pool/Pool.h"

namespace game {

// Installs the award popup's look in the item service's seam. Calling it
// again changes nothing.
void InstallItemScreens();

// The award popup as the screens draw it: a popup card with the item's
// grade square and symbol, its name and description, copies and effects.
const engine::PoolTemplate& NewItemAwardTemplate();

}  // namespace game
