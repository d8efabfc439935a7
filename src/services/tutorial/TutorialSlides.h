#pragma once

// The tutorial's slides. Each is shown with an action to run once it is
// done (the controller passes one that raises the next step); when done it
// runs the action, lets go of what it held and hides itself.
//
//   SlideAcknowledgeSelf                       done when its own button is tapped
//   SlideClickOnButton                         stops the game clock and pulses a
//                                              button until that one is tapped
//   SlideClickOnButtonFindByString             the same for a button found by
//                                              its object's name; the clock runs
//   SlideClickOnChildButtonFindParentByString  the first button on or below an
//                                              object found by name
//   Slide_WaitForReactorDead                   done when its handler is called

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "services/tutorial/ButtonPulse.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace game {

class BaseTutorialPanel : public engine::Component {
public:
    using SlideAction = std::function<void()>;

    virtual void ShowSlide() {}
    virtual void ShowSlide(SlideAction /*action*/) {}

protected:
    void HideSlide() { gameObject().SetActive(false); }
};

class SlideAcknowledgeSelf : public BaseTutorialPanel {
public:
    engine::Button* buttonToClick = nullptr;

    using BaseTutorialPanel::ShowSlide;
    void ShowSlide(SlideAction action) override;

private:
    void CleanUp();
};

// A slide that waits for a tap on a button of the screen, pulsing it on
// real time meanwhile.
class PulsingButtonSlide : public BaseTutorialPanel {
public:
    // Starts a new pulse cycle now.
    void PulseButton() { pulse_.Restart(); }
    const ButtonPulse& pulse() const { return pulse_; }

protected:
    void Update() override;
    void OnDestroy() override;
    // Pulse off, the listener off the button.
    void LetGo(engine::Button* button);

    ButtonPulse pulse_;
    engine::Subscription listener_;
};

class SlideClickOnButton : public PulsingButtonSlide {
public:
    engine::Button* button = nullptr;
    SlideAction PassedInAction;

    using BaseTutorialPanel::ShowSlide;
    // Throws std::logic_error, the clock left running, without a button.
    void ShowSlide(SlideAction action) override;

protected:
    void OnDestroy() override;

private:
    void CleanUp();

    bool frozen_ = false;
};

// The named button could not be had; the reason is the nested exception.
class SlideButtonNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SlideClickOnButtonFindByString : public PulsingButtonSlide {
public:
    std::string NameOfButton;
    bool pulsateButton = true;
    SlideAction PassedInAction;
    engine::Button* button = nullptr;

    using BaseTutorialPanel::ShowSlide;
    // Throws SlideButtonNotFound (after an error record in the remote log)
    // when no shown object has that name or it has no button.
    void ShowSlide(SlideAction action) override;

private:
    void CleanUp();
};

class SlideClickOnChildButtonFindParentByString : public BaseTutorialPanel {
public:
    std::string ParentObjectNameToFindButton;
    SlideAction PassedInAction;
    engine::Button* button = nullptr;

    using BaseTutorialPanel::ShowSlide;
    // Throws std::runtime_error when the object or a button is not there.
    void ShowSlide(SlideAction action) override;

private:
    void CleanUp();

    engine::Subscription listener_;
};

class Slide_WaitForReactorDead : public BaseTutorialPanel {
public:
    SlideAction PassedInAction;

    using BaseTutorialPanel::ShowSlide;
    void ShowSlide(SlideAction action) override;
    void EventsController_ReactorDead();

private:
    void CleanUp();
};

} // namespace game
