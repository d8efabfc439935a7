#pragma once

// BetaNotice: the beta notice popup, shown at main-scene start while the
// record asks for it. For now it is the bare pooled panel: its close button
// puts it back in the pool.

#include "game/base/UIPanel.h"

namespace game {

class BetaNotice : public UIPanel<BetaNotice> {};

} // namespace game
