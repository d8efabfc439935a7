/*
 * Builds a square toggle from a rounded box and a check image inset by 5 on each side, so a size
 * of 40 leaves 30 for the check.
 */
#include "screens/upgrades/UpgradeWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/look/Look.h"

namespace game {

engine::Toggle& OnOffToggle(engine::GameObject& parent, const char* name, float size) {
    engine::GameObject& object = engine::GameObject::CreateUI(name, &parent);
    look::Size(object, size, size);
    auto& box = engine::AddImage(object, look::kCardColor, "round");
    auto& check = engine::AddImage(engine::CreateStretched("Check", object, 5, 5, 5, 5), look::kAccent, "check");
    // Presses on the check must reach the box behind it.
    check.SetRaycastTarget(false);
    auto& toggle = object.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&box);
    toggle.SetGraphic(&check);
    // Building the widget raises no change event.
    toggle.SetIsOnWithoutNotify(false);
    return toggle;
}

}  // namespace game
