#pragma once

// LoadNoticeBanner: a strip at the top of the popup safe area that tells the
// player their save file could not be read (and was kept aside) or could not
// be found, and what the game plays instead. It shows the save system's load
// notice when it wakes; closing it clears the notice so the next main-scene
// start shows nothing.
//
// The frame builds it straight from Template() (it is not pooled): the
// screens' strip once they set it with SetTemplate, else a bare tree of the
// same widgets.

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {

class LoadNoticeBanner : public engine::Component {
public:
    engine::Label* message = nullptr;
    engine::Button* closeButton = nullptr;

    void Close();

    // nullptr goes back to DefaultTemplate; the template must outlive its use.
    static const engine::PoolTemplate& Template();
    static void SetTemplate(const engine::PoolTemplate* tmpl);
    // The message and the close button, unplaced.
    static const engine::PoolTemplate& DefaultTemplate();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace game
