#include "screens/popups/PopupControls.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/look/Look.h"

namespace game::popups {

using engine::GameObject;
using engine::RectOf;

engine::Slider& Slider(GameObject& parent, const char* name, float height) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    look::Size(object, 0.0f, height, 1.0f, -1.0f);
    engine::AddImage(object, look::kInsetColor, "round");
    GameObject& fill = engine::CreateStretched("Fill", engine::CreateStretched("Fill Area", object));
    engine::AddImage(fill, look::kProgressColor, "round").SetRaycastTarget(false);
    // The slider moves the handle's anchors along x; it stands a little
    // above and below the track. Its area is the track less half a knob at
    // each end, so the knob stays on the track at 0 and at full.
    const float knob = height + 6.0f;
    GameObject& handleArea = engine::CreateStretched("Handle Area", object, knob / 2.0f, knob / 2.0f);
    GameObject& handle = GameObject::CreateUI("Handle", &handleArea);
    RectOf(handle).SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    RectOf(handle).SetSizeDelta({knob, 6.0f});
    engine::AddImage(handle, look::kText, "circle").SetRaycastTarget(false);

    auto& slider = object.AddComponent<engine::Slider>();
    slider.SetFillRect(&RectOf(fill));
    slider.SetHandleRect(&RectOf(handle));
    return slider;
}

engine::Slider& SliderRow(GameObject& body, const char* name, const char* caption, const char* sliderName,
                          float captionWidth, float rowHeight) {
    GameObject& row = look::Row(name, body, 12.0f);
    look::Size(row, -1.0f, rowHeight);
    engine::Label& label = look::Text(row, "Caption", caption, look::kBodySize);
    look::Size(label.gameObject(), captionWidth, -1.0f);
    return Slider(row, sliderName);
}

engine::Toggle& CheckBox(GameObject& parent, const char* name, std::string_view caption) {
    GameObject& row = look::Row(name, parent, 12.0f);
    look::Size(row, -1.0f, kCheckBoxSize);
    // Clear, but it catches the tap on the caption too.
    engine::AddImage(row, {0.0f, 0.0f, 0.0f, 0.0f});
    GameObject& box = GameObject::CreateUI("Box", &row);
    look::Size(box, kCheckBoxSize, kCheckBoxSize);
    auto& boxImage = engine::AddImage(box, look::kInsetColor, "round");
    auto& check = engine::AddImage(engine::CreateStretched("Check", box, 6, 6, 6, 6), look::kPrimary, "check");
    check.SetRaycastTarget(false);
    look::Text(row, "Caption", caption, look::kBodySize);

    auto& toggle = row.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&boxImage);
    toggle.SetGraphic(&check);
    return toggle;
}

}  // namespace game::popups
