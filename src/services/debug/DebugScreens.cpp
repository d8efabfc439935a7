/*
 * Builds the grant panel as a pool template and puts the button that refers to it into the scene.
 * InstallDebugTools creates a canvas, a corner button and a controller object, then links them by
 * plain pointers: the controller gets the button, and the button gets the panel's template.
 * BuildDebugPanel is that template's builder and fills a DebugPanel component with pointers to the
 * widgets it makes. No click handler is attached here; the components just receive their
 * references.
 */
#include "services/debug/DebugScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/look/Look.h"
#include "services/debug/DebugButton.h"
#include "services/debug/DebugController.h"
#include "services/debug/DebugPanel.h"

namespace game {

using engine::GameObject;

namespace {

constexpr float kDebugButtonWidth = 120.0f;
constexpr float kPanelWidth = 500.0f;

// A grant button whose caption is the amount it grants.
engine::Button& GrantButton(GameObject& row, const char* name, engine::Label*& caption) {
    // The caption starts empty. The label goes out through a reference to the caller's pointer, so
    // one call fills both the button field and the text field of the panel.
    engine::Button& button = look::TextButton(row, name, "", look::ButtonStyle::Secondary);
    caption = look::CaptionOf(button);
    return button;
}

GameObject& BuildDebugPanel(GameObject* parent) {
    look::PopupParts popup = look::Popup("DebugPanel", parent, "Debug tools", kPanelWidth);
    auto& panel = popup.root->AddComponent<DebugPanel>();
    panel.closeButton = popup.close;
    GameObject& body = *popup.body;

    GameObject& stocks = look::Row("Stocks", body);
    panel.addTimeButton = &GrantButton(stocks, "AddTime", panel.addTimeText);
    panel.addGearsButton = &GrantButton(stocks, "AddGears", panel.addGearsText);
    GameObject& currencies = look::Row("Currencies", body);
    panel.addTimeShardsButton = &GrantButton(currencies, "AddTimeShards", panel.addTimeShardsText);
    panel.addGemsButton = &GrantButton(currencies, "AddGems", panel.addGemsText);
    GameObject& rewards = look::Row("Rewards", body);
    panel.addOrbs = &GrantButton(rewards, "AddOrbs", panel.addOrbsText);
    panel.addPrestige = &GrantButton(rewards, "AddPrestige", panel.addPrestigeText);
    GameObject& levels = look::Row("Levels", body);
    panel.addLastAutobuyer = &GrantButton(levels, "AddLastAutobuyer", panel.addLastAutobuyerText);
    panel.timeSkipButton = &GrantButton(levels, "TimeSkip", panel.timeSkipAmountText);
    GameObject& controls = look::Row("Controls", body);
    // These two have fixed captions, so they are made without GrantButton and the panel keeps no
    // label for them.
    panel.zeroCostItems = &look::TextButton(controls, "ZeroCostItems", "Free items", look::ButtonStyle::Primary);
    panel.increaseAmountButton =
        &look::TextButton(controls, "IncreaseAmount", "Increase amounts", look::ButtonStyle::Primary);
    return *popup.root;
}

}  // namespace

const engine::PoolTemplate& DebugPanelPopupTemplate() {
    // Made on the first call and kept for the run, so the address stored in the debug button below
    // stays valid.
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("DebugPanel", BuildDebugPanel);
    return tmpl;
}

void InstallDebugTools(engine::Scene&) {
    // A canvas of its own over the main screen and under the popups, so the
    // button sits in a corner whatever the panels lay out.
    GameObject& canvasObject = GameObject::CreateUI("DebugCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(-5);
    canvas.SetExpand(true);
    // The button's parent is this rect, not the canvas, so the anchors set below are measured
    // against it.
    GameObject& safe = GameObject::CreateUI("SafeArea", &canvasObject);
    safe.AddComponent<engine::SafeArea>();

    // Bottom right, just above the footer.
    engine::Button& button =
        look::TextButton(safe, "DebugButton", "", look::ButtonStyle::Danger, kDebugButtonWidth,
                         look::kSmallButtonHeight, look::kSmallSize);
    engine::RectTransform& rect = engine::RectOf(button.gameObject());
    // Both anchors and the pivot are the bottom right corner, so the position is a plain offset
    // between corners: 10 units in from the right edge and 10 above the footer's height. Because
    // the anchors coincide, the size delta is the button's full size.
    rect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({1.0f, 0.0f});
    rect.SetAnchoredPosition({-10.0f, look::kFooterHeight + 10.0f});
    rect.SetSizeDelta({kDebugButtonWidth, look::kSmallButtonHeight});

    auto& debugButton = button.gameObject().AddComponent<DebugButton>();
    debugButton.button = &button;
    debugButton.fps = look::CaptionOf(button);
    debugButton.debugPanel = &DebugPanelPopupTemplate();
    button.gameObject().SetActive(false);

    // The controller has an object of its own: on the button's object it would be switched off
    // together with it by the SetActive(false) above.
    auto& controller = GameObject::Create("DebugController").AddComponent<DebugController>();
    controller.debugButton = &debugButton;
}

}  // namespace game
