/*
 * Gives the new-item award popup its look and registers it. The template builds a popup with the
 * grade square beside the name and description, and the quantity and effect lines below, then
 * stores the widgets in the award component. The texts start empty, for that component to fill.
 */
#include "screens/items/ItemScreens.h"

#include "engine/ui/Label.h"
#include "game/items/NewItemAwardPrefab.h"
#include "screens/items/ItemLook.h"
#include "screens/look/Look.h"

namespace game {

const engine::PoolTemplate& NewItemAwardTemplate() {
    // Static, so the address that InstallItemScreens hands out stays valid after the call.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("NewItemAwardLook", [](engine::GameObject* parent) -> engine::GameObject& {
            const look::PopupParts popup = look::Popup("NewItemAwardPrefab", parent, "", 420.0f);
            engine::GameObject& top = look::Row("Top", *popup.body, 14.0f);
            const item_look::GradeSquare grade = item_look::MakeGradeSquare(top, 96.0f);
            engine::GameObject& names = look::Column("Names", top, 4.0f, {}, false);
            look::Size(names, 0.0f, -1.0f, 1.0f, -1.0f);
            engine::Label& name = look::Paragraph(names, "ItemName", "", look::kHeadingSize,
                                                  engine::TextAnchor::MiddleLeft, look::kAccent);
            name.SetBold(true);
            engine::Label& description = look::Paragraph(names, "ItemDescription", "", look::kBodySize,
                                                         engine::TextAnchor::UpperLeft, look::kFaintText);

            // The component goes on the popup's root, which is also the object the builder
            // returns.
            auto& award = popup.root->AddComponent<NewItemAwardPrefab>();
            // The popup's own close button is reused instead of a new one.
            award.closeButton = popup.close;
            award.itemLevel = grade.tint;
            award.itemImage = grade.symbol;
            award.itemName = &name;
            award.itemDescription = &description;
            award.qty = &look::Value(*popup.body, "Qty", "", look::kBodySize);
            award.singleEffect = &look::Value(*popup.body, "SingleEffect", "", look::kBodySize);
            award.totalEffect = &look::Value(*popup.body, "TotalEffect", "", look::kBodySize);
            return *popup.root;
        });
    return tmpl;
}

// Must run before an award is shown for the popup to have this look.
void InstallItemScreens() { NewItemAwardPrefab::SetTemplate(&NewItemAwardTemplate()); }

}  // namespace game
