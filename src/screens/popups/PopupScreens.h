#pragma once

// The laid-out widget trees of the popups the game core spawns by itself:
// the welcome-back summary, the beta notice, the first-run volume panel and
// the load-notice banner. The core keeps the classes and spawns them; these
// templates give them the screens' look, built with the look's layout groups.
//
//   game::InstallPopupScreens();   // at start, before the main scene is built
//
// Each template is one object for the run, so the pool reuses its instances.

#include "engine/pool/Pool.h"

namespace game {

// Hands the four templates below to the core's popup classes.
void InstallPopupScreens();
// Back to the core's bare trees (for tests).
void UninstallPopupScreens();

const engine::PoolTemplate& WelcomeBackPopupTemplate();
const engine::PoolTemplate& BetaNoticePopupTemplate();
const engine::PoolTemplate& SetInitVolumePopupTemplate();
// Not pooled: the frame builds it straight under the popup safe area, a
// strip along its top edge as tall as its message.
const engine::PoolTemplate& LoadNoticeBannerTemplate();

}  // namespace game
