#pragma once

// What the manager screens share: the collection they show, the grid their
// cards stand in, and the lists of card widgets they spawn and take back.

#include "managers/ManagerCardsModel.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

class ManagerCardPrefab;

// The collection of ManagerController::Instance(): the one the host handed
// the rules, so the screens show what the rules change. Null without a
// controller or a collection (logged as a warning naming `who`).
std::shared_ptr<ManagerCardsModel> ControllerCards(const char* who);

// A grid of cards, two to a line, as tall as its lines.
engine::GameObject& CardGrid(const char* name, engine::GameObject& parent);

// A scrolling grid of fixed height inside a popup; returns the grid.
engine::GameObject& ScrollingCardGrid(const char* name, engine::GameObject& parent, float height);

// The first widget of the list showing this very card; nullptr when none.
ManagerCardPrefab* WidgetOf(const std::vector<ManagerCardPrefab*>& widgets, const ManagerModel* card);

}  // namespace game
