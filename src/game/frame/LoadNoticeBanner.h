#pragma once

// LoadNoticeBanner: a strip at the top of the popup safe area that tells the
// player their save file could not be read (and was kept aside) or could not
// be found, and what the game plays instead. It shows the save system's load
// notice when it wakes; closing it clears the notice so the next main-scene
// start shows nothing.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {

class LoadNoticeBanner : public engine::Component {
public:
    engine::Label* message = nullptr;
    engine::Button* closeButton = nullptr;

    void Close();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
