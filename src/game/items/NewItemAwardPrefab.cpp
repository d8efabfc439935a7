/*
 * Fills an award popup from one item and blanks it again when it is disabled. Setup keeps the item
 * pointer and writes the texts that are set once; Update rewrites the two effect texts through
 * that pointer each time it runs, and OnDisable clears labels, tint and pointer, so a reused popup
 * shows nothing of the item before. The template's builder chooses between the installed look and
 * the plain tree.
 */
#include "game/items/NewItemAwardPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/base/PopupWidgets.h"
#include "game/items/BaseItemSO.h"
#include "game/items/ItemController.h"
#include "game/text/GameTextController.h"

#include <string>

namespace game {

namespace {

// A look may leave a label unset: its text is then skipped.
void SetText(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

} // namespace

void NewItemAwardPrefab::Setup(BaseItemSO* item) {
    baseItemSO_ = item;
    // A null item leaves the widgets as they are, and the null pointer just stored keeps Update
    // idle.
    if (item == nullptr) return;
    SetText(itemName, item->ItemName());
    SetText(itemImage, item->Sprite());
    SetText(itemDescription, item->ItemDescription());
    SetText(qty, GameTextController::GetQty(item->AmountOwned()));
    if (itemLevel != nullptr) item->SetImageLevel(*itemLevel);
}

void NewItemAwardPrefab::Update() {
    if (baseItemSO_ == nullptr) return;
    SetText(singleEffect, baseItemSO_->ItemEffect());
    SetText(totalEffect, baseItemSO_->TotalEffect());
}

void NewItemAwardPrefab::OnDisable() {
    if (itemLevel != nullptr) itemLevel->SetColor(ItemController::None);
    for (engine::Label* label : {itemName, itemDescription, qty, singleEffect, totalEffect, itemImage}) SetText(label, {});
    baseItemSO_ = nullptr;
    UIPanel::OnDisable();
}

namespace {

// The plain tree: the widgets the component needs, unplaced. Nothing draws
// it in the game, where the screens' look is installed before any draw.
engine::GameObject& BuildPlain(engine::GameObject* parent) {
    using namespace engine;
    GameObject& root = GameObject::CreateUI("NewItemAwardPrefab", parent);
    auto& close = root.AddComponent<Button>();
    // The shade image sits on the root beside the button, so the root itself is the click target.
    close.SetTargetGraphic(&AddImage(root, popup::kShadeColor));
    const auto label = [&root](const char* name) -> Label& {
        return AddLabel(GameObject::CreateUI(name, &root), "", 22.0f, popup::kTextColor, TextAnchor::MiddleCenter);
    };
    auto& panel = root.AddComponent<NewItemAwardPrefab>();
    panel.closeButton = &close;
    panel.itemLevel = &AddImage(GameObject::CreateUI("ItemLevel", &root), ItemController::None);
    panel.itemImage = &label("ItemImage");
    panel.itemName = &label("ItemName");
    panel.itemDescription = &label("ItemDescription");
    panel.qty = &label("Qty");
    panel.singleEffect = &label("SingleEffect");
    panel.totalEffect = &label("TotalEffect");
    return root;
}

} // namespace

const engine::PoolTemplate& NewItemAwardPrefab::DefaultTemplate() {
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("NewItemAwardPrefab", [](engine::GameObject* parent) -> engine::GameObject& {
            // look_ is read at each build, not when tmpl is made, so a look installed after the
            // first call still applies to later builds. A look with an empty build function falls
            // back to the plain tree.
            if (look_ != nullptr && look_->build) return look_->build(parent);
            return BuildPlain(parent);
        });
    return tmpl;
}

} // namespace game
