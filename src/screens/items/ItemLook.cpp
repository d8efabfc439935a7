/*
 * Builds the grade square, a rounded image with a symbol label over it, and hands back both parts
 * for the caller to fill.
 */
#include "screens/items/ItemLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetBuilders.h"
#include "game/items/ItemController.h"
#include "screens/look/Look.h"

namespace game::item_look {

// A size of 48 gives a symbol of 28.8.
GradeSquare MakeGradeSquare(engine::GameObject& parent, float size) {
    engine::GameObject& square = engine::GameObject::CreateUI("ItemLevel", &parent);
    look::Size(square, size, size);
    GradeSquare parts;
    parts.tint = &engine::AddImage(square, ItemController::None, "round");
    // Lets a tap reach what lies behind, such as a row's card.
    parts.tint->SetRaycastTarget(false);
    // The symbol fills the square and scales with it.
    parts.symbol = &engine::AddLabel(engine::CreateStretched("ItemImage", square), "", size * 0.6f, look::kText,
                                     engine::TextAnchor::MiddleCenter);
    return parts;
}

}  // namespace game::item_look
