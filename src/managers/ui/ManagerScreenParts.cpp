/*
 * Gives the manager screens the controller's card collection, builds the two-column grids their
 * cards stand in, and finds the widget that shows a given card. The scrolling grid is the plain
 * one placed in a scroll list, so both lay cards out alike.
 */
#include "managers/ui/ManagerScreenParts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/GridLayoutGroup.h"
#include "managers/ManagerController.h"
#include "managers/ui/ManagerCardPrefab.h"
#include "screens/look/Look.h"

#include <string>

namespace game {

std::shared_ptr<ManagerCardsModel> ControllerCards(const char* who) {
    ManagerController* controller = ManagerController::Instance();
    if (controller == nullptr || !controller->managerCards) {
        engine::Log::Warning(std::string(who) + ": no manager controller with a card collection; nothing to show");
        return nullptr;
    }
    // The caller shares ownership, so the collection outlives the controller while a screen holds
    // it.
    return controller->managerCards;
}

engine::GameObject& CardGrid(const char* name, engine::GameObject& parent) {
    engine::GameObject& grid = engine::GameObject::CreateUI(name, &parent);
    auto& layout = grid.AddComponent<engine::GridLayoutGroup>();
    layout.SetCellSize({ManagerCardPrefab::kWidth, ManagerCardPrefab::kHeight});
    layout.SetSpacing({look::kSpacing, look::kSpacing});
    layout.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    // Five cards make three lines, the last with one card.
    layout.SetConstraintCount(2);
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);
    return grid;
}

engine::GameObject& ScrollingCardGrid(const char* name, engine::GameObject& parent, float height) {
    look::ScrollList list = look::ScrollColumn(name, parent);
    // The height limits the viewport, not the content, which can grow past it and scroll.
    look::Size(*list.viewport, -1.0f, height);
    return CardGrid("Cards", *list.content);
}

ManagerCardPrefab* WidgetOf(const std::vector<ManagerCardPrefab*>& widgets, const ManagerModel* card) {
    for (ManagerCardPrefab* widget : widgets) {
        // Compares addresses, so two cards with equal values stay distinct; a null card matches a
        // widget that has no model.
        if (widget != nullptr && widget->managerModel.get() == card) return widget;
    }
    return nullptr;
}

}  // namespace game
