/*
 * Builds popup pieces from plain UI objects: a centred card or a full-size shade as the root, then
 * a title and a close button placed on the card. The functions keep no state; each one works on
 * the tree it is handed and returns a reference to the piece it made, so the caller can go on to
 * add handlers or children.
 */
#include "game/base/PopupWidgets.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"

namespace game::popup {

using engine::GameObject;
using engine::RectOf;
using engine::RectTransform;

engine::Button& AddButton(GameObject& object, engine::Color color, const char* sprite, std::string_view caption,
                          float size) {
    engine::AddImage(object, color, sprite);
    auto& button = object.AddComponent<engine::Button>();
    engine::AddLabel(engine::CreateStretched("Text", object, 8, 8), caption, size, kTextColor,
                     engine::TextAnchor::MiddleCenter)
        .SetBold(true);
    return button;
}

GameObject& Card(const std::string& name, GameObject* parent, float width, float height, float offsetY) {
    GameObject& root = GameObject::CreateUI(name, parent);
    RectTransform& rt = RectOf(root);
    // With both anchors on one point the size delta is the card's full size, and the anchored
    // position counts from the parent's centre.
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetAnchoredPosition({0.0f, offsetY});
    rt.SetSizeDelta({width, height});
    engine::AddImage(root, kCardColor, kRounded);
    return root;
}

engine::Label& CardTitle(GameObject& card, std::string_view text) {
    auto& title = engine::AddLabel(engine::CreateTopLeft("Title", card, 24, 16, 340, 44), text, 30, kTextColor);
    title.SetBold(true);
    return title;
}

engine::Button& CardCloseButton(GameObject& card, float cardWidth) {
    // cardWidth must be the width given to Card, as it is not read back: 460 puts the left edge at
    // 400, and 44 of width leaves a gap of 16 on the right, the same as at the top.
    GameObject& close = engine::CreateTopLeft("CloseButton", card, cardWidth - 60, 16, 44, 44);
    return AddButton(close, kCloseColor, "circle", "X", 24);
}

GameObject& Shade(const std::string& name, GameObject* parent) {
    GameObject& root = GameObject::CreateUI(name, parent);
    RectTransform& rt = RectOf(root);
    // Anchors in opposite corners with zero offsets tie the root to the parent's edges, so it
    // follows the parent's size.
    rt.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rt.SetOffsetMin({0.0f, 0.0f});
    rt.SetOffsetMax({0.0f, 0.0f});
    engine::AddImage(root, kShadeColor);
    return root;
}

} // namespace game::popup
