#pragma once

// The tutorial's steps and events. ShowNextSlideEvent carries the step a
// finished slide asks for; the controller acts on the skip and on the
// tour's next slide, every other step changes nothing. CloseAllOpenWindows
// and DisableRoundOverButtons are kept for slides that would need them;
// nothing raises them today.

#include "engine/core/Event.h"

namespace game {

enum class TutorialStep : int {
    NONE = 0,
    StartTutorial = 1,
    SkipTutorial = 2,
    // The tour's current slide is done: show the next, or end the tour.
    NextTourSlide = 3,
};

class TutorialEvents {
public:
    using NextSlide = engine::Event<TutorialStep>::Handler;
    using TutorialProgress = engine::Event<>::Handler;

    inline static engine::Event<TutorialStep> ShowNextSlideEvent;
    inline static engine::Event<> CloseAllOpenWindows;
    inline static engine::Event<> DisableRoundOverButtons;

    // Each raises its event only when it has a handler.
    static void FireShowNextSlideEvent(TutorialStep step);
    static void FireDisableRoundOverButtons();

    static void ResetForTests();
};

} // namespace game
