/*
 * Each slide turns a tap, or a call from outside, into "run the action, then clean up". ShowSlide
 * registers the handler under the slide's lifetime, and the handler runs the passed action before
 * the slide's own CleanUp. In the tour that action shows the next slide, so the next one is set up
 * before this one hides. Slides that wait for a button of the screen borrow it: they have to take
 * off their listener and undo the pulse or the stopped clock. A slide that cannot find its button
 * throws, and the tour relies on that to pass it over.
 */
#include "services/tutorial/TutorialSlides.h"

#include "engine/core/GameObject.h"
#include "game/base/ButtonExtensions.h"
#include "game/online/PlayFabLogging.h"
#include "numbers/clock/TimeController.h"

#include <exception>
#include <utility>

namespace game {

namespace {

// The slide's action, then its clean-up, as one click handler.
template <class Slide>
BaseTutorialPanel::SlideAction ThenCleanUp(Slide* slide, BaseTutorialPanel::SlideAction action,
                                           void (Slide::*cleanUp)()) {
    // The handler holds the slide as a plain pointer, so whoever registers it must tie it to the
    // slide's lifetime. The action may be empty; the clean-up runs regardless.
    return [slide, action = std::move(action), cleanUp] {
        if (action) action();
        (slide->*cleanUp)();
    };
}

// The handle is emptied afterwards, so a second call finds nothing to remove.
void RemoveListener(engine::Button* button, engine::Subscription& listener) {
    if (button != nullptr && !listener.empty()) button->onClick.Remove(listener);
    listener = {};
}

} // namespace

// ---------------------------------------------------------------------------
// Acknowledge

void SlideAcknowledgeSelf::ShowSlide(SlideAction action) {
    if (buttonToClick == nullptr) return;
    if (action) buttonToClick->onClick.Add(std::move(action), lifetime());
    // Tied to the lifetime because it captures this: a button that outlives the slide must not
    // call into it.
    buttonToClick->onClick.Add([this] { CleanUp(); }, lifetime());
}

void SlideAcknowledgeSelf::CleanUp() {
    if (buttonToClick != nullptr) ButtonExtensions::ClearClick(*buttonToClick);
    HideSlide();
}

// ---------------------------------------------------------------------------
// Pulsing a button of the screen

void PulsingButtonSlide::Update() { pulse_.Advance(numbers::TimeController::UnscaledDeltaTime()); }

// Works for a slide that never pulsed too: stopping an idle pulse changes no scale.
void PulsingButtonSlide::LetGo(engine::Button* button) {
    pulse_.Stop();
    RemoveListener(button, listener_);
}

void PulsingButtonSlide::OnDestroy() {
    // The button may live on elsewhere: it must not stay swollen. Its
    // listener holds this slide's lifetime and is dropped by itself.
    pulse_.Stop();
    listener_ = {};
}

// ---------------------------------------------------------------------------
// Click on a button, the clock stopped

void SlideClickOnButton::ShowSlide(SlideAction action) {
    // Without a button nothing could ever start the clock again.
    if (button == nullptr) throw std::logic_error("SlideClickOnButton '" + gameObject().name() + "' has no button");
    // Comes after the check for a button, so a slide that throws has not stopped the clock.
    numbers::TimeController::FreezeSpeed();
    // Remembers that this slide stopped the clock, so that OnDestroy starts it again only if
    // CleanUp has not.
    frozen_ = true;
    PassedInAction = ThenCleanUp(this, std::move(action), &SlideClickOnButton::CleanUp);
    listener_ = button->onClick.Add(PassedInAction, lifetime());
    pulse_.Start(button->transform());
}

void SlideClickOnButton::CleanUp() {
    numbers::TimeController::NormalSpeed();
    frozen_ = false;
    LetGo(button);
    PassedInAction = nullptr;
    HideSlide();
}

void SlideClickOnButton::OnDestroy() {
    // A slide that goes with its scene while it waits must not leave the
    // game frozen.
    if (frozen_) numbers::TimeController::NormalSpeed();
    frozen_ = false;
    // The base still has to stop the pulse and drop the handle, as this override replaces its own.
    PulsingButtonSlide::OnDestroy();
}

// ---------------------------------------------------------------------------
// Click on a button found by name

void SlideClickOnButtonFindByString::ShowSlide(SlideAction action) {
    PassedInAction = ThenCleanUp(this, std::move(action), &SlideClickOnButtonFindByString::CleanUp);
    // Whatever goes wrong inside, from the search to adding the listener, leaves as one type,
    // SlideButtonNotFound, which the tour catches as a std::exception.
    try {
        engine::GameObject* object = engine::GameObject::Find(NameOfButton);
        if (object == nullptr) throw std::runtime_error("no shown object is named '" + NameOfButton + "'. ");
        button = object->GetComponent<engine::Button>();
        if (button == nullptr) throw std::runtime_error("the object '" + NameOfButton + "' has no button. ");
        listener_ = button->onClick.Add(PassedInAction, lifetime());
    } catch (const std::exception& error) {
        PlayFabLogging::SaveToLocalLog("SlideClickOnButtonFindByString.ShowSlide", "buttonName: " + NameOfButton,
                                       engine::LogType::Error);
        // The reasons above end in ". " because the name is joined on here: "no shown object is
        // named 'PrestigeTab'. buttonName: PrestigeTab".
        std::throw_with_nested(SlideButtonNotFound(std::string(error.what()) + "buttonName: " + NameOfButton));
    }
    // Outside the try and last, so a button that could not be had is never pulsed.
    if (pulsateButton) pulse_.Start(button->transform());
}

void SlideClickOnButtonFindByString::CleanUp() {
    LetGo(button);
    HideSlide();
}

// ---------------------------------------------------------------------------
// Click on the first button under an object found by name

void SlideClickOnChildButtonFindParentByString::ShowSlide(SlideAction action) {
    PassedInAction = ThenCleanUp(this, std::move(action), &SlideClickOnChildButtonFindParentByString::CleanUp);
    engine::GameObject* object = engine::GameObject::Find(ParentObjectNameToFindButton);
    // Thrown as it is, with no log record or wrapping, unlike the search by name above.
    if (object == nullptr) throw std::runtime_error("no shown object is named '" + ParentObjectNameToFindButton + "'");
    button = object->GetComponentInChildren<engine::Button>();
    if (button == nullptr)
        throw std::runtime_error("no button on or below the object '" + ParentObjectNameToFindButton + "'");
    listener_ = button->onClick.Add(PassedInAction, lifetime());
}

void SlideClickOnChildButtonFindParentByString::CleanUp() {
    // This slide has no pulse to stop, so the listener is all it gives back.
    RemoveListener(button, listener_);
    HideSlide();
}

// ---------------------------------------------------------------------------
// Wait for the reactor

void Slide_WaitForReactorDead::ShowSlide(SlideAction action) { PassedInAction = std::move(action); }

void Slide_WaitForReactorDead::EventsController_ReactorDead() {
    // Run from a local, so a change to PassedInAction during the call cannot destroy the function
    // while it runs. With no action stored, the slide still hides.
    SlideAction action = std::move(PassedInAction);
    if (action) action();
    CleanUp();
}

void Slide_WaitForReactorDead::CleanUp() {
    PassedInAction = nullptr;
    HideSlide();
}

} // namespace game
