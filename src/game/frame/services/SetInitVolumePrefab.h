#pragma once

// SetInitVolumePrefab: the volume popup of a run that began on a new record.
// For now it is the bare pooled panel: its close button puts it back in the
// pool.

#include "game/base/UIPanel.h"

namespace game {

class SetInitVolumePrefab : public UIPanel<SetInitVolumePrefab> {};

} // namespace game
