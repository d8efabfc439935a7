#pragma once

// UIPanel<T>: the base of pooled popups. While enabled, the close button
// closes the panel; Close goes through the virtual Despawn, so a subclass
// that tidies up on despawn is honoured whichever way the panel closes.
// T is the panel's own class.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/base/PoolExtensions.h"

namespace game {

template <class T>
class UIPanel : public engine::Component {
public:
    engine::Button* closeButton = nullptr;

    // Back to the pool at once.
    virtual void Despawn() { PoolExtensions::Despawn(*this); }
    virtual void Close() { Despawn(); }

protected:
    void OnEnable() override {
        if (closeButton == nullptr) {
            engine::Log::Error("UIPanel '" + gameObject().name() + "' has no close button");
            return;
        }
        closeButton->onClick.Add(this, &UIPanel::Close);
    }
    // Drops every click handler of the button, not only Close.
    void OnDisable() override {
        if (closeButton != nullptr) closeButton->onClick.Clear();
    }
};

} // namespace game
