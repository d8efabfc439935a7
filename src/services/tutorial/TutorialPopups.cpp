/*
 * Connects the buttons of the tutorial's popups to the controller. The welcome starts the tour
 * directly, but its skip only opens the confirm popup; the confirmed skip sets TutorialFinished,
 * and the welcome sees that flag in its own Update and closes. The two popups never call each
 * other, so the saved flag is all they share. The start slide goes through the tutorial events
 * instead.
 */
#include "services/tutorial/TutorialPopups.h"

#include "engine/core/GameObject.h"
#include "game/base/ButtonExtensions.h"
#include "game/base/PoolExtensions.h"
#include "services/tutorial/TutorialController.h"
#include "services/tutorial/TutorialEvents.h"

namespace game {

namespace {

// A popup may lack a button: a null one is passed over here and in Unbind, and the others still
// work.
void Bind(engine::Button* button, std::function<void()> action) {
    if (button != nullptr) ButtonExtensions::SetClick(*button, std::move(action));
}
void Unbind(engine::Button* button) {
    if (button != nullptr) ButtonExtensions::ClearClick(*button);
}

// A popup without a tutorial in the scene has nothing to act on: it counts
// as no tutorial at all.
bool Finished() {
    const TutorialController* controller = TutorialController::Instance();
    return controller != nullptr && controller->tutorialModel != nullptr && controller->tutorialModel->TutorialFinished;
}

} // namespace

// ---------------------------------------------------------------------------
// Start slide

void SlideStartTutorial::Start() {
    // Bound from Start to OnDestroy, so the clicks stay bound while the slide is hidden; the two
    // popups below bind and unbind with each enable and disable.
    Bind(startTutorial, [this] { StartTutorial(); });
    Bind(skipTutorial, [this] { SkipTutorial(); });
}

void SlideStartTutorial::OnDestroy() {
    Unbind(startTutorial);
    Unbind(skipTutorial);
}

void SlideStartTutorial::StartTutorial() {
    TutorialEvents::FireShowNextSlideEvent(TutorialStep::StartTutorial);
    // The event goes out first, while the slide is still active.
    gameObject().SetActive(false);
}

void SlideStartTutorial::SkipTutorial() {
    TutorialEvents::FireShowNextSlideEvent(TutorialStep::SkipTutorial);
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------
// Welcome

void WelcomePrefab::OnEnable() {
    Bind(startTutorial, [this] { StartTutorial(); });
    Bind(skipTutorial, [this] { SkipTutorial(); });
}

// Undoes OnEnable, so each time the popup is shown it binds its buttons afresh.
void WelcomePrefab::OnDisable() {
    Unbind(startTutorial);
    Unbind(skipTutorial);
}

void WelcomePrefab::Update() {
    // Checked each frame, since nothing tells the welcome that the skip was confirmed. It also
    // closes a welcome whose tutorial was finished before it came up.
    if (Finished()) TurnOff();
}

void WelcomePrefab::StartTutorial() {
    // The welcome closes even when there is no controller or the tour has no slides.
    if (TutorialController* controller = TutorialController::Instance()) controller->BeginTutorial();
    TurnOff();
}

void WelcomePrefab::SkipTutorial() {
    TutorialController* controller = TutorialController::Instance();
    // The welcome stays open here: the player may still go back from the confirm popup and start
    // the tour.
    if (controller == nullptr || confirmSkipTutorialPrefab == nullptr) return;
    if (engine::Transform* area = controller->GetSafeArea()) {
        // Asked twice (a double tap), the one confirm popup comes to the front.
        if (engine::GameObject* open = engine::Pool::FindHandedOut(*confirmSkipTutorialPrefab, &area->gameObject())) {
            open->SetAsLastSibling();
            return;
        }
        PoolExtensions::SpawnHere(*confirmSkipTutorialPrefab, *area);
    } else {
        PoolExtensions::SpawnHere(*confirmSkipTutorialPrefab, true);
    }
}

void WelcomePrefab::TurnOff() { gameObject().SetActive(false); }

// ---------------------------------------------------------------------------
// Confirm skip

void ConfirmSkipTutorialPrefab::OnEnable() {
    Bind(skipTutorial, [this] { SkipTutorial(); });
    Bind(goBack, [this] { GoBack(); });
}

void ConfirmSkipTutorialPrefab::OnDisable() {
    Unbind(skipTutorial);
    Unbind(goBack);
}

void ConfirmSkipTutorialPrefab::SkipTutorial() {
    // The flag is set before the popup goes; Go back takes the same way out without setting it,
    // which leaves the welcome up.
    if (TutorialController* controller = TutorialController::Instance()) controller->SkipTutorial();
    GoBack();
}

// Handed back to the pool it was spawned from, not just hidden.
void ConfirmSkipTutorialPrefab::GoBack() { PoolExtensions::Despawn(*this); }

} // namespace game
