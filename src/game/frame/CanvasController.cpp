/*
 * Lends the popup safe area to the shared pool for as long as this canvas lives.
 */
#include "game/frame/CanvasController.h"

#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"

namespace game {

void CanvasController::Awake() {
    Singleton::Awake();
    if (popupSafeArea == nullptr) engine::Log::Error("CanvasController has no popup safe area");
    PoolExtensions::SetPopupSafeArea(popupSafeArea);
}

void CanvasController::OnDestroy() {
    Singleton::OnDestroy();
    // Cleared only while it is still this canvas's own, so one set since by another canvas stays.
    if (PoolExtensions::PopupSafeArea() == popupSafeArea) PoolExtensions::SetPopupSafeArea(nullptr);
}

} // namespace game
