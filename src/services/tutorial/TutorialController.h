#pragma once

// TutorialController: the tutorial layer of the main scene. It stays on
// until the player has finished or skipped the tutorial; from the next start
// on (the next load of the main scene) it switches its own object off, and
// with it the welcome and every slide under it.
//
// The tour is scene data: the slides in `tutorialSlides`, in order. Begin
// shows the first; each slide, once done, raises NextTourSlide, which shows
// the next; after the last the tutorial counts as finished. A slide that
// cannot be shown (its button is not there) is hidden and the tour goes on.
// With no slides, Begin does nothing.
//
// tutorialInProgress stays false: the manager reveal reads it to hold back
// its equip button during a tutorial that takes the player there, and this
// tour never does.

#include "engine/core/Transform.h"
#include "game/base/Singleton.h"
#include "game/save/TutorialModel.h"
#include "services/tutorial/TutorialEvents.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace game {

class BaseTutorialPanel;
struct SaveFileModel;

class TutorialController : public Singleton<TutorialController> {
public:
    // Where the tutorial's popups (the confirm-skip) are spawned.
    engine::Transform* safeArea = nullptr;
    // The record's tutorial state, taken when the controller is enabled.
    TutorialModel* tutorialModel = nullptr;
    bool tutorialInProgress = false;
    // The tour, in order; hidden until shown.
    std::vector<BaseTutorialPanel*> tutorialSlides;

    bool IsTutorialRunning() const { return tutorialInProgress; }
    engine::Transform* GetSafeArea() const { return safeArea; }

    void BeginTutorial();
    void SkipTutorial();
    // An action that raises ShowNextSlideEvent with `step`.
    std::function<void()> NextSlide(TutorialStep step) const;
    // The handler of ShowNextSlideEvent.
    void ShowNextSlide(TutorialStep step);
    // Shows the slide; finishing it raises `nextStep`.
    void ActivateSlide(BaseTutorialPanel& baseSlide, TutorialStep nextStep);

    // The index of the tour's slide on show; -1 while no tour runs.
    int TourSlideShown() const { return tourRunning_ ? static_cast<int>(nextTourSlide_) - 1 : -1; }

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowTourSlide();

    bool subscribed_ = false;
    bool tourRunning_ = false;
    std::size_t nextTourSlide_ = 0;
};

// The save record, for rules that hold back a new player's options; none
// reads it yet.
class NewPlayerRestrictionsController {
public:
    static SaveFileModel& saveDataModel();
};

} // namespace game
