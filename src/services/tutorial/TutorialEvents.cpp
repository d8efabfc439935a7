/*
 * Raises the tutorial's static events when they have listeners, and clears their handlers, which
 * would otherwise carry over from one test to the next.
 */
#include "services/tutorial/TutorialEvents.h"

namespace game {

void TutorialEvents::FireShowNextSlideEvent(TutorialStep step) {
    if (ShowNextSlideEvent.HasListeners()) ShowNextSlideEvent.Fire(step);
}

void TutorialEvents::FireDisableRoundOverButtons() {
    if (DisableRoundOverButtons.HasListeners()) DisableRoundOverButtons.Fire();
}

void TutorialEvents::ResetForTests() {
    ShowNextSlideEvent.Clear();
    CloseAllOpenWindows.Clear();
    DisableRoundOverButtons.Clear();
}

} // namespace game
