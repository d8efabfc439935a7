#include "game/items/NewItemAwardPrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/base/PopupWidgets.h"
#include "game/items/BaseItemSO.h"
#include "game/items/ItemController.h"
#include "numbers/notation/BigDoubleNumberFormatExtensions.h"

#include <string>

namespace game {

namespace {

std::string QtyText(const numbers::BigDouble& amount) {
    std::string text = "Qty: ";
    text += numbers::BigDoubleNumberFormatExtensions::GetStringBuilderCache(amount);
    return text;
}

void SetText(engine::Label* label, std::string_view text) {
    if (label != nullptr) label->SetText(text);
}

} // namespace

void NewItemAwardPrefab::Setup(BaseItemSO* item) {
    baseItemSO_ = item;
    if (item == nullptr) return;
    SetText(itemName, item->ItemName());
    SetText(itemImage, item->Sprite());
    SetText(itemDescription, item->ItemDescription());
    SetText(qty, QtyText(item->AmountOwned()));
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

const engine::PoolTemplate& NewItemAwardPrefab::DefaultTemplate() {
    using namespace engine;
    static const PoolTemplate tmpl = PoolTemplate::Make("NewItemAwardPrefab", [](GameObject* parent) -> GameObject& {
        constexpr Color kText = popup::kTextColor;
        constexpr float kWidth = 440.0f;

        // The shade catches every tap, so a tap anywhere closes the popup:
        // the card lets taps through to it.
        GameObject& root = popup::Shade("NewItemAwardPrefab", parent);
        auto& close = root.AddComponent<Button>();
        close.SetTargetGraphic(root.GetComponent<Image>());

        GameObject& card = popup::Card("Card", &root, kWidth, 400.0f, 20.0f);
        card.GetComponent<Image>()->SetRaycastTarget(false);
        Image& level = AddImage(CreateTopLeft("ItemLevel", card, 170.0f, 20.0f, 100.0f, 100.0f), ItemController::None);
        level.SetRaycastTarget(false);
        Label& symbol = AddLabel(CreateTopLeft("ItemImage", card, 170.0f, 20.0f, 100.0f, 100.0f), "", 56.0f, kText,
                                 TextAnchor::MiddleCenter);
        Label& name = AddLabel(CreateTopLeft("ItemName", card, 20.0f, 130.0f, kWidth - 40.0f, 70.0f), "", 30.0f, kText,
                               TextAnchor::MiddleCenter);
        Label& description = AddLabel(CreateTopLeft("ItemDescription", card, 20.0f, 200.0f, kWidth - 40.0f, 60.0f), "",
                                      22.0f, kText, TextAnchor::MiddleCenter);
        description.SetWordWrap(true);
        Label& qty = AddLabel(CreateTopLeft("Qty", card, 20.0f, 260.0f, kWidth - 40.0f, 36.0f), "", 22.0f, kText,
                              TextAnchor::MiddleCenter);
        Label& single = AddLabel(CreateTopLeft("SingleEffect", card, 20.0f, 300.0f, kWidth - 40.0f, 36.0f), "", 22.0f,
                                 kText, TextAnchor::MiddleCenter);
        Label& total = AddLabel(CreateTopLeft("TotalEffect", card, 20.0f, 340.0f, kWidth - 40.0f, 36.0f), "", 22.0f,
                                kText, TextAnchor::MiddleCenter);

        auto& panel = root.AddComponent<NewItemAwardPrefab>();
        panel.closeButton = &close;
        panel.itemImage = &symbol;
        panel.itemName = &name;
        panel.itemDescription = &description;
        panel.qty = &qty;
        panel.singleEffect = &single;
        panel.totalEffect = &total;
        panel.itemLevel = &level;
        return root;
    });
    return tmpl;
}

} // namespace game
