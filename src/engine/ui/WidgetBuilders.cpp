/*
 * Creates UI objects under a parent with their rectangles already set, and adds images and labels
 * configured in one call. The placement helpers take distances measured inwards from the parent's
 * edges and convert them to anchors and offsets whose y points up.
 */
#include "engine/ui/WidgetBuilders.h"

#include <utility>

namespace engine {

GameObject& CreateTopLeft(const char* name, GameObject& parent, float x, float y, float width, float height) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    RectTransform& rt = RectOf(object);
    rt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rt.SetPivot({0.0f, 1.0f});
    // Negated because anchored positions grow upwards: y = 30 puts the top edge 30 units below the
    // parent's top.
    rt.SetAnchoredPosition({x, -y});
    rt.SetSizeDelta({width, height});
    return object;
}

GameObject& CreateStretched(const char* name, GameObject& parent, float left, float right, float top, float bottom) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    RectTransform& rt = RectOf(object);
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetOffsetMin({left, bottom});
    // The maximum corner is measured from the parent's upper right, so insets of 10 and 20 become
    // the offset (-10, -20).
    rt.SetOffsetMax({-right, -top});
    return object;
}

Image& AddImage(GameObject& object, Color color, std::string sprite) {
    auto& image = object.AddComponent<Image>();
    image.SetColor(color);
    image.SetSprite(std::move(sprite));
    return image;
}

Label& AddLabel(GameObject& object, std::string_view text, float size, Color color, TextAnchor alignment) {
    auto& label = object.AddComponent<Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(alignment);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace engine
