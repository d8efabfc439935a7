#pragma once

// CanvasController: the main scene's popup canvas and the safe-area parent
// every popup is spawned under. It hands the safe area to the pool when it
// wakes and takes it back when it goes.

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/base/Singleton.h"

namespace game {

class CanvasController : public Singleton<CanvasController> {
public:
    engine::Canvas* popupCanvas = nullptr;
    engine::Transform* popupSafeArea = nullptr;

    engine::Transform* GetCurrentSafeArea() const { return popupSafeArea; }

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
