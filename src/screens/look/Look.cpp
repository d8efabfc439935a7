/*
 * Builds the interface out of small pieces: each builder creates a child object, adds its graphic
 * and layout components, and returns the part a caller will want to change. AddGroup and Size
 * carry the layout: the group drives its children's sizes, and Size states what a child asks of
 * that group. Larger builders are made from smaller ones, so Card is a Column with an image, Value
 * is a Text that shrinks, and Popup combines columns, a row and a button. Nothing is remembered
 * between calls, so callers keep the returned references.
 */
#include "screens/look/Look.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"

#include <string>

namespace game::look {

using engine::GameObject;
using engine::RectOf;

engine::Color ButtonColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary: return kPrimary;
        case ButtonStyle::Secondary: return kSecondary;
        case ButtonStyle::Danger: return kDanger;
        case ButtonStyle::Tab: return kTabColor;
        case ButtonStyle::Plain: return kInsetColor;
    }
    // Reached only by a value outside the enum, since the switch covers each style.
    return kSecondary;
}

namespace {

// Hover lightens, press darkens; a button the player cannot use turns grey
// and faint (the drawer also fades its caption).
engine::ColorBlock ButtonColors() {
    // These are factors on the image's own colour, which is why normal is plain white. Primary's
    // green of 0.62 becomes about 0.73 under the pointer and 0.48 when pressed.
    engine::ColorBlock colors;
    colors.normalColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.highlightedColor = {1.18f, 1.18f, 1.18f, 1.0f};
    colors.pressedColor = {0.78f, 0.78f, 0.78f, 1.0f};
    colors.selectedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    colors.disabledColor = {0.42f, 0.42f, 0.46f, 0.75f};
    return colors;
}

// The group sets its children's sizes from their layout elements; without that control, what Size
// asks for would have no effect. Forced expansion is off, so spare space goes to children with a
// flexible size. Callers turn it back on for the cross axis alone: width in columns, height in
// rows.
template <class Group>
Group& AddGroup(GameObject& object, float spacing, engine::RectOffset padding) {
    auto& group = object.AddComponent<Group>();
    group.SetSpacing(spacing);
    group.SetPadding(padding);
    group.SetChildControlWidth(true);
    group.SetChildControlHeight(true);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    return group;
}

}  // namespace

ScreenLayout MakeScreenLayout(const char* name) {
    ScreenLayout layout;
    GameObject& canvasObject = GameObject::CreateUI(name);
    // Under the popup canvas, which the frame keeps at the default order.
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(-10);
    // Portrait screens need their height: a wide window adds width.
    canvas.SetExpand(true);
    GameObject& safe = GameObject::CreateUI("SafeArea", &canvasObject);
    safe.AddComponent<engine::SafeArea>();
    engine::AddImage(safe, kBackground).SetRaycastTarget(false);
    auto& group = AddGroup<engine::VerticalLayoutGroup>(safe, 0.0f, {});
    // The three bands leave their width unset, and this stretches them across the screen.
    group.SetChildForceExpandWidth(true);

    GameObject& header = GameObject::CreateUI("Header", &safe);
    Size(header, -1.0f, kHeaderHeight);
    GameObject& panelArea = GameObject::CreateUI("PanelArea", &safe);
    // Asks for no height but takes all that is left, so a panel's content can't push the footer
    // away. At a height of 960 that is 960 - 118 - 92 = 750.
    Size(panelArea, -1.0f, 0.0f, -1.0f, 1.0f);
    GameObject& footer = GameObject::CreateUI("Footer", &safe);
    Size(footer, -1.0f, kFooterHeight);

    layout.canvas = &canvasObject;
    layout.header = &header;
    layout.panelArea = &panelArea;
    layout.footer = &footer;
    return layout;
}

// The panel area has no layout group, so the root is anchored to its edges and several panels can
// occupy the same space. No image is added: the safe area's background shows through.
GameObject& PanelRoot(const char* name, GameObject& panelArea) {
    GameObject& root = engine::CreateStretched(name, panelArea);
    auto& group = AddGroup<engine::VerticalLayoutGroup>(root, kSpacing,
                                                        {kPanelPadding, kPanelPadding, kPanelPadding, kPanelPadding});
    group.SetChildForceExpandWidth(true);
    return root;
}

// Overwrites all six values, including any set earlier. Called on a Column built with fitHeight,
// for instance, it replaces that column's flexible height of 0 with the default -1.
engine::LayoutElement& Size(GameObject& object, float preferredWidth, float preferredHeight, float flexibleWidth,
                            float flexibleHeight) {
    // Reuses an existing element, such as the one a fitted Column adds, so that two don't compete
    // on one object.
    auto* element = object.GetComponent<engine::LayoutElement>();
    if (element == nullptr) element = &object.AddComponent<engine::LayoutElement>();
    // Minimum equals preferred, so a crowded group can't squeeze the object below the size asked
    // for.
    element->SetMinWidth(preferredWidth);
    element->SetPreferredWidth(preferredWidth);
    element->SetMinHeight(preferredHeight);
    element->SetPreferredHeight(preferredHeight);
    element->SetFlexibleWidth(flexibleWidth);
    element->SetFlexibleHeight(flexibleHeight);
    return *element;
}

GameObject& Fill(const char* name, GameObject& parent, float inset) {
    return engine::CreateStretched(name, parent, inset, inset, inset, inset);
}

GameObject& Column(const char* name, GameObject& parent, float spacing, engine::RectOffset padding, bool fitHeight) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    auto& group = AddGroup<engine::VerticalLayoutGroup>(object, spacing, padding);
    group.SetChildForceExpandWidth(true);
    // Without fitHeight neither fitter nor element is added, and the height is left to the
    // parent's group or a later Size call.
    if (fitHeight) {
        object.AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
            engine::ContentSizeFitter::FitMode::PreferredSize);
        // As tall as its content and never taller: a flexible child inside
        // must not make the column claim the space its parent has left over
        // (it would stand in a cell larger than itself, with gaps around it).
        auto& element = object.AddComponent<engine::LayoutElement>();
        element.SetFlexibleHeight(0.0f);
    }
    return object;
}

GameObject& Row(const char* name, GameObject& parent, float spacing, engine::RectOffset padding) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    auto& group = AddGroup<engine::HorizontalLayoutGroup>(object, spacing, padding);
    // Matters when no child is flexible: the children then gather at the left and the spare width
    // stays empty on the right.
    group.SetChildAlignment(engine::TextAnchor::MiddleLeft);
    group.SetChildForceExpandHeight(true);
    return object;
}

GameObject& Card(const char* name, GameObject& parent, engine::Color color, engine::RectOffset padding,
                 float spacing) {
    GameObject& card = Column(name, parent, spacing, padding, true);
    // Pointer events pass through the card to what lies behind it, such as a scroll list's
    // viewport, while buttons on the card still catch their own.
    engine::AddImage(card, color, "round").SetRaycastTarget(false);
    return card;
}

ScrollList ScrollColumn(const char* name, GameObject& parent, float spacing, engine::RectOffset padding) {
    ScrollList list;
    GameObject& viewport = GameObject::CreateUI(name, &parent);
    Size(viewport, -1.0f, -1.0f, 1.0f, 1.0f);
    // The viewport's image catches the wheel and drags over gaps between rows.
    engine::AddImage(viewport, {0.0f, 0.0f, 0.0f, 0.0f});
    // The mask clips by the image added just above, so that image must exist, but it is not drawn
    // itself.
    viewport.AddComponent<engine::Mask>().SetShowMaskGraphic(false);
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);

    GameObject& content = Column("Content", viewport, spacing, padding, true);
    engine::RectTransform& rt = RectOf(content);
    // Anchored to the viewport's top edge with the pivot there too, so the list grows downwards as
    // rows are added. With a centred pivot, a new row would also push the first rows up out of
    // view.
    rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    // Zero offsets give the full viewport width and no height; the column's size fitter supplies
    // the height.
    rt.SetOffsetMin({0.0f, 0.0f});
    rt.SetOffsetMax({0.0f, 0.0f});
    scroll.SetContent(&rt);
    scroll.SetViewport(&RectOf(viewport));

    list.scroll = &scroll;
    list.viewport = &viewport;
    list.content = &content;
    return list;
}

GameObject& Spacer(GameObject& parent, float size) {
    GameObject& gap = GameObject::CreateUI("Gap", &parent);
    // The size is set on both axes, so the same gap works in a row and in a column. The group's
    // own spacing comes on top: 20 in a column with spacing 8 parts its neighbours by 36.
    Size(gap, size, size);
    return gap;
}

GameObject& Stretch(GameObject& parent) {
    GameObject& gap = GameObject::CreateUI("Stretch", &parent);
    // Flexible siblings share the space with it: next to one Text, which also has a flexible width
    // of 1, it gets half of the spare width.
    Size(gap, 0.0f, 0.0f, 1.0f, 1.0f);
    return gap;
}

engine::Label& Text(GameObject& parent, const char* name, std::string_view text, float size,
                    engine::TextAnchor alignment, engine::Color color, float height) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    auto& label = engine::AddLabel(object, text, size, color, alignment);
    label.SetWordWrap(false);
    auto& element = object.AddComponent<engine::LayoutElement>();
    // A preferred width of 0 hides the text's own length from the group, so a long string can't
    // widen the row or push its neighbours out. Labels in one row therefore get equal shares,
    // whatever they say.
    element.SetMinWidth(0.0f);
    element.SetPreferredWidth(0.0f);
    element.SetFlexibleWidth(1.0f);
    // Zero and negative heights both mean one line at the font size; for 18 that is 18 * 1.35 + 4
    // = 28.3.
    element.SetMinHeight(height > 0.0f ? height : LineHeight(size));
    element.SetPreferredHeight(height > 0.0f ? height : LineHeight(size));
    return label;
}

engine::Label& Paragraph(GameObject& parent, const char* name, std::string_view text, float size,
                         engine::TextAnchor alignment, engine::Color color) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    auto& label = engine::AddLabel(object, text, size, color, alignment);
    label.SetWordWrap(true);
    auto& element = object.AddComponent<engine::LayoutElement>();
    // The width comes from the column; the height from the wrapped text.
    element.SetMinWidth(0.0f);
    // Otherwise the text would ask for the width of its unwrapped line. No height is set here, so
    // the label's own wrapped height counts.
    element.SetPreferredWidth(0.0f);
    element.SetFlexibleWidth(1.0f);
    return label;
}

// The line height comes from the full size, so the row keeps its height when the font shrinks. The
// size has to be at least kMinAutoSize, or the font range would be upside down.
engine::Label& Value(GameObject& parent, const char* name, std::string_view text, float size,
                     engine::TextAnchor alignment, engine::Color color, float height) {
    engine::Label& label = Text(parent, name, text, size, alignment, color, height);
    label.SetAutoSize(true);
    label.SetFontSizeMax(size);
    label.SetFontSizeMin(kMinAutoSize);
    return label;
}

namespace {

// Hands back both the object, for the caller to put its caption or icon in, and the button through
// the reference.
GameObject& ButtonObject(GameObject& parent, const char* name, ButtonStyle style, float width, float height,
                         engine::Button*& button) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    // The image keeps catching pointer events, unlike a card's, because it is the surface that
    // gets clicked.
    engine::AddImage(object, ButtonColor(style), "round");
    button = &object.AddComponent<engine::Button>();
    button->SetColors(ButtonColors());
    // A negative width becomes preferred 0 with flexible 1, so the button shares the row's spare
    // width. A width of 44 stays fixed at 44 with no flexible share.
    Size(object, width < 0.0f ? 0.0f : width, height, width < 0.0f ? 1.0f : -1.0f, -1.0f);
    return object;
}

}  // namespace

engine::Button& TextButton(GameObject& parent, const char* name, std::string_view caption, ButtonStyle style,
                           float width, float height, float captionSize) {
    engine::Button* button = nullptr;
    GameObject& object = ButtonObject(parent, name, style, width, height, button);
    // The caption is a child stretched over the button, so it follows the button's size and is
    // where CaptionOf finds it.
    auto& label = engine::AddLabel(engine::CreateStretched("Text", object, 8, 8, 4, 4), caption, captionSize, kText,
                                   engine::TextAnchor::MiddleCenter);
    label.SetBold(true);
    label.SetWordWrap(true);
    label.SetAutoSize(true);
    label.SetFontSizeMax(captionSize);
    label.SetFontSizeMin(kMinAutoSize);
    return *button;
}

engine::Button& IconButton(GameObject& parent, const char* name, int icon, ButtonStyle style, float size) {
    engine::Button* button = nullptr;
    GameObject& object = ButtonObject(parent, name, style, size, size, button);
    // A fifth of the size on each side: a 48-pixel button has margins of 9.6 and an icon of 28.8.
    const float inset = size * 0.2f;
    engine::AddImage(engine::CreateStretched("Icon", object, inset, inset, inset, inset), kText,
                     "icon/" + std::to_string(icon))
        .SetRaycastTarget(false);
    return *button;
}

void DrawPickedWhenDisabled(engine::Button& button) {
    // Works on a copy, so it has to be set back. Only the disabled colour changes; hover and press
    // stay as built. Factors above 1 lighten: a Plain button's blue of 0.16 is drawn at about
    // 0.27.
    engine::ColorBlock colors = button.colors();
    colors.disabledColor = {1.5f, 1.5f, 1.7f, 1.0f};
    button.SetColors(colors);
}

// An icon button holds images and no label, so the result can be null there.
engine::Label* CaptionOf(engine::Button& button) {
    return button.gameObject().GetComponentInChildren<engine::Label>(true);
}

// Returns the fill, not the track around it, so hiding the whole bar means going to the fill's
// parent.
engine::Image& ProgressBar(GameObject& parent, const char* name, float height, engine::Color color) {
    GameObject& track = GameObject::CreateUI(name, &parent);
    engine::AddImage(track, kInsetColor, "round").SetRaycastTarget(false);
    Size(track, 0.0f, height, 1.0f, -1.0f);
    auto& fill = engine::AddImage(engine::CreateStretched("Fill", track), color, "round");
    fill.SetRaycastTarget(false);
    // The fill amount counts only for this image type; the object itself stays as wide as the
    // track.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    return fill;
}

engine::Image& Icon(GameObject& parent, const char* name, int icon, float size) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    Size(object, size, size);
    auto& image = engine::AddImage(object, kText, "icon/" + std::to_string(icon));
    image.SetRaycastTarget(false);
    // A Row stretches its children to its full height, so the cell may not be square; this keeps
    // the symbol from being distorted.
    image.SetPreserveAspect(true);
    return image;
}

PopupParts Popup(const char* name, GameObject* parent, std::string_view title, float width) {
    PopupParts parts;
    GameObject& root = GameObject::CreateUI(name, parent);
    engine::RectTransform& rootRect = RectOf(root);
    rootRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rootRect.SetOffsetMin({0.0f, 0.0f});
    rootRect.SetOffsetMax({0.0f, 0.0f});
    engine::AddImage(root, kShadeColor);  // catches every tap behind the card

    GameObject& card = Column("Card", root, 10.0f, {20, 20, 16, 20}, true);
    engine::RectTransform& cardRect = RectOf(card);
    // The backdrop has no layout group, so the card places itself: anchored and pivoted at the
    // centre, it grows equally up and down as content is added.
    cardRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    cardRect.SetPivot({0.5f, 0.5f});
    cardRect.SetAnchoredPosition({0.0f, 0.0f});
    // The height of 0 is a placeholder that the column's size fitter replaces.
    cardRect.SetSizeDelta({width, 0.0f});
    // This image catches pointer events too, so a tap on the card doesn't land on the backdrop.
    engine::AddImage(card, kPopupColor, "round");

    GameObject& titleRow = Row("TitleRow", card, 10.0f);
    // Row, title and close button share the height of 44. At the default width of 460, the side
    // padding of 40, the button's 44 and the spacing of 10 leave 366 for the title, which shrinks
    // its font when longer.
    Size(titleRow, -1.0f, 44.0f);
    parts.title = &Text(titleRow, "Title", title, kTitleSize, engine::TextAnchor::MiddleLeft, kAccent, 44.0f);
    parts.title->SetBold(true);
    parts.title->SetAutoSize(true);
    parts.title->SetFontSizeMax(kTitleSize);
    parts.title->SetFontSizeMin(kMinAutoSize);
    parts.close = &TextButton(titleRow, "CloseButton", "X", ButtonStyle::Danger, 44.0f, 44.0f, 22.0f);
    // Swaps the rounded sprite for a circle, which comes out round because the button is 44 by 44.
    parts.close->image()->SetSprite("circle");

    // Fits its height inside a card that does the same, so whatever the caller adds later makes
    // both grow.
    parts.body = &Column("Body", card, 10.0f, {}, true);
    parts.root = &root;
    parts.card = &card;
    return parts;
}

}  // namespace game::look
