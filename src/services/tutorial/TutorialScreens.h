#pragma once

// The tutorial on the main screen: a layer of its own between the screens
// and the popups, holding the welcome, the tour's slides and the safe area
// the confirm-skip opens in. Every popup of the game (the consent panel and
// the calendar among them) lies above it, so a new player deals with those
// first and meets the welcome after.
//
// The tour: what ticks are, the autobuyers, buying a level, a tap on the
// Prestige tab, and what a prestige gives.

#include "engine/pool/Pool.h"

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace game {

class TutorialController;

// One slide of a tour: a title and a text, and either a button of its own
// to go on or the name of a button on the screen to wait for.
struct TourSlide {
    std::string_view title;
    std::string_view text;
    std::string_view waitForButton;  // empty: the slide's own "Next"
};

// The shipped tour, in order.
const std::vector<TourSlide>& MainScreenTour();

const engine::PoolTemplate& ConfirmSkipTutorialPopupTemplate();

// Builds the tutorial layer with the welcome and the tour's slides (hidden)
// into the active scene.
TutorialController& BuildTutorial(const std::vector<TourSlide>& tour);

// The tutorial layer with the shipped tour, for the main scene.
void InstallTutorial(engine::Scene& mainScene);

}  // namespace game
