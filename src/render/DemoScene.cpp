/*
 * Builds a sample screen by hand and returns pointers to its widgets. BuildDemoScene creates the
 * canvas and background, then runs the builders for the regions; each adds objects under the root
 * and stores the components that callers need in the DemoScene passed along. Regions sit at fixed
 * offsets, while layout groups arrange the buttons, icons and rows within theirs. The widget
 * pointers own nothing, so they are usable only while the scene objects exist; the click counters
 * are shared with the button handlers instead.
 */
#include "render/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "render/SpriteIcons.h"

#include <string>

namespace render {

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::AddImage;
using engine::AddLabel;
using engine::CreateStretched;
using engine::CreateTopLeft;
using engine::RectOf;

void BuildHeader(DemoScene& demo, GameObject& root) {
    GameObject& header = GameObject::CreateUI("Header", &root);
    RectTransform& rt = RectOf(header);
    // Anchored to both top corners with a width delta of 0, the bar is as wide as its parent; the
    // top pivot makes the height of 110 hang down from the edge.
    rt.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rt.SetPivot({0.5f, 1.0f});
    rt.SetAnchoredPosition({0.0f, 0.0f});
    rt.SetSizeDelta({0.0f, 110.0f});
    demo.header = &AddImage(header, DemoScene::kHeaderColor);
    demo.title = &AddLabel(CreateTopLeft("Title", header, 20, 10, 500, 48), "Quorvane Ticks", 34, Color::white());
    demo.title->SetBold(true);
    AddLabel(CreateTopLeft("Resources", header, 20, 60, 500, 40),
             "1234 <sprite=10>   56 <sprite=5>   100 <sprite=6>", 26, {0.92f, 0.95f, 1.0f});
}

// Four buttons of 58 and three gaps of 12 make 232 + 36 = 268, the height of the column, so
// changing the count or a height means changing the column too.
void BuildButtons(DemoScene& demo, GameObject& root) {
    GameObject& column = CreateTopLeft("Buttons", root, 20, 130, 240, 268);
    auto& group = column.AddComponent<engine::VerticalLayoutGroup>();
    group.SetSpacing(12.0f);
    group.SetChildForceExpandHeight(false);
    // Made before the loop because every handler copies this shared pointer; the counters stay
    // alive and common to all copies of the DemoScene.
    demo.clicks = std::make_shared<std::vector<int>>(DemoScene::kButtonCount, 0);
    static constexpr Color kColors[DemoScene::kButtonCount] = {
        {0.93f, 0.55f, 0.20f}, {0.28f, 0.70f, 0.40f}, {0.60f, 0.36f, 0.85f}, {0.85f, 0.30f, 0.35f}};
    for (int i = 0; i < DemoScene::kButtonCount; ++i) {
        const std::string name = "Button " + std::to_string(i + 1);
        GameObject& o = GameObject::CreateUI(name, &column);
        o.AddComponent<engine::LayoutElement>().SetPreferredHeight(58.0f);
        AddImage(o, kColors[i], "round");
        auto& button = o.AddComponent<engine::Button>();
        AddLabel(CreateStretched("Text", o, 14), name, 26, Color::white(), engine::TextAnchor::MiddleCenter);
        // i is captured by value, so each handler keeps its own slot: "Button 3" counts in element
        // 2.
        button.onClick.Add([clicks = demo.clicks, i] { ++(*clicks)[static_cast<std::size_t>(i)]; });
        demo.buttons.push_back(&button);
    }
    demo.buttons.front()->SetPulsing(true);
}

void BuildGrid(DemoScene& demo, GameObject& root) {
    GameObject& area = CreateTopLeft("Grid", root, 280, 130, 240, 268);
    AddImage(area, {0.16f, 0.19f, 0.26f}, "round");
    auto& grid = area.AddComponent<engine::GridLayoutGroup>();
    grid.SetPadding({10, 10, 10, 10});
    grid.SetCellSize({50.0f, 50.0f});
    grid.SetSpacing({7.0f, 7.0f});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    // Cells get no position or size here; the grid sets both. The index names the picture, so the
    // cell with index 5 uses "icon/5".
    for (int i = 0; i < kSpriteIconCount; ++i) {
        GameObject& cell = GameObject::CreateUI("Cell", &area);
        AddImage(cell, Color::white(), "icon/" + std::to_string(i));
    }
    demo.grid = &grid;
}

void BuildControls(DemoScene& demo, GameObject& root) {
    // Dropdown: its caption shows the choice; the presenter draws the open list.
    GameObject& dropdownObject = CreateTopLeft("Dropdown", root, 20, 610, 300, 50);
    AddImage(dropdownObject, {0.93f, 0.94f, 0.97f}, "round");
    auto& caption = AddLabel(CreateStretched("Caption", dropdownObject, 14, 14), "", 24, {0.10f, 0.10f, 0.14f});
    auto& dropdown = dropdownObject.AddComponent<engine::Dropdown>();
    dropdown.SetCaptionText(&caption);
    dropdown.SetOptions({"Letters", "Scientific", "Engineering"});
    demo.dropdown = &dropdown;

    // Slider: track, fill and handle.
    GameObject& sliderObject = CreateTopLeft("Slider", root, 20, 690, 300, 28);
    AddImage(sliderObject, {0.25f, 0.28f, 0.35f}, "round");
    GameObject& fillArea = CreateStretched("Fill Area", sliderObject);
    GameObject& fill = CreateStretched("Fill", fillArea);
    AddImage(fill, {0.30f, 0.78f, 0.45f}, "round");
    GameObject& handleArea = CreateStretched("Handle Area", sliderObject);
    GameObject& handle = GameObject::CreateUI("Handle", &handleArea);
    RectOf(handle).SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});  // the slider moves it along x
    // Stretched over the height of the track, the handle adds 6 to its 28, giving 34 by 34, so the
    // circle stays round.
    RectOf(handle).SetSizeDelta({34.0f, 6.0f});
    AddImage(handle, Color::white(), "circle");
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    slider.SetFillRect(&RectOf(fill));
    slider.SetHandleRect(&RectOf(handle));
    slider.SetValue(0.6);
    demo.slider = &slider;

    // Toggle: a box with a check mark, and its caption.
    GameObject& toggleObject = CreateTopLeft("Toggle", root, 350, 684, 170, 40);
    GameObject& box = CreateTopLeft("Box", toggleObject, 0, 0, 40, 40);
    auto& boxImage = AddImage(box, {0.93f, 0.94f, 0.97f}, "round");
    // An inset of 6 on each side leaves 28 of the box's 40 for the check mark.
    GameObject& check = CreateStretched("Check", box, 6, 6, 6, 6);
    auto& checkImage = AddImage(check, {0.20f, 0.62f, 0.30f}, "check");
    // Keeps the mark from taking pointer hits meant for the box beneath it.
    checkImage.SetRaycastTarget(false);
    // Starts 12 past the box, and 52 + 118 fills the toggle's width of 170.
    AddLabel(CreateTopLeft("Caption", toggleObject, 52, 0, 118, 40), "Sound", 26, Color::white());
    auto& toggle = toggleObject.AddComponent<engine::Toggle>();
    toggle.SetTargetGraphic(&boxImage);
    toggle.SetGraphic(&checkImage);
    toggle.SetIsOn(true);
    demo.toggle = &toggle;

    // Input field: background, text and placeholder.
    GameObject& fieldObject = CreateTopLeft("Input", root, 20, 750, 500, 56);
    AddImage(fieldObject, {0.96f, 0.96f, 0.98f}, "round");
    auto& text = AddLabel(CreateStretched("Text", fieldObject, 14, 14), "", 26, {0.10f, 0.10f, 0.14f});
    // Uses the same insets as the text, so the hint lies where typed characters will appear.
    auto& placeholder = AddLabel(CreateStretched("Placeholder", fieldObject, 14, 14), "Type your name...", 26,
                                 {0.55f, 0.56f, 0.62f});
    placeholder.SetItalic(true);
    auto& field = fieldObject.AddComponent<engine::InputField>();
    field.SetTextComponent(&text);
    field.SetPlaceholder(&placeholder);
    field.SetCharacterLimit(24);
    demo.input = &field;
}

void BuildScrollList(DemoScene& demo, GameObject& root) {
    GameObject& view = CreateTopLeft("Scroll View", root, 20, 820, 500, 120);
    AddImage(view, {0.16f, 0.19f, 0.26f});
    view.AddComponent<engine::Mask>();
    // Six rows of 40 make 240, twice the view's 120, which leaves 120 to scroll; the Mask on the
    // view hides what lies outside it.
    GameObject& content = CreateTopLeft("Content", view, 0, 0, 500, 40.0f * DemoScene::kRowCount);
    auto& column = content.AddComponent<engine::VerticalLayoutGroup>();
    column.SetChildForceExpandHeight(false);
    for (int i = 0; i < DemoScene::kRowCount; ++i) {
        GameObject& row = GameObject::CreateUI("Row", &content);
        row.AddComponent<engine::LayoutElement>().SetPreferredHeight(40.0f);
        AddImage(row, i % 2 == 0 ? Color{0.85f, 0.62f, 0.20f} : Color{0.20f, 0.55f, 0.75f});
        AddLabel(CreateStretched("Text", row, 12), "Row " + std::to_string(i + 1), 22, Color::white());
    }
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&RectOf(content));
    scroll.SetHorizontal(false);
    demo.scroll = &scroll;
}

}  // namespace

DemoScene BuildDemoScene() {
    DemoScene demo;
    GameObject& root = GameObject::CreateUI("Demo Canvas");
    demo.canvas = &root.AddComponent<engine::Canvas>();
    // Created first, so it precedes the other regions among the root's children.
    AddImage(CreateStretched("Background", root), DemoScene::kBackgroundColor);
    // Below the header, the buttons (x 20 to 260) and the grid (280 to 520) share the band from y
    // 130 to 398. The rich text ends at 590 and the dropdown at 660, the slider and toggle share a
    // centre line at 704, the input field ends at 806 and the list at 940. These positions are
    // literals in each builder, so a region that grows needs the ones below it moved.
    BuildHeader(demo, root);
    BuildButtons(demo, root);
    BuildGrid(demo, root);
    GameObject& rich = CreateTopLeft("Rich Text", root, 20, 420, 500, 170);
    demo.richLabel = &AddLabel(rich, DemoScene::kRichText, 28, Color::white(), engine::TextAnchor::UpperLeft);
    BuildControls(demo, root);
    BuildScrollList(demo, root);
    return demo;
}

}  // namespace render
