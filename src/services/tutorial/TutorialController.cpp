/*
 * Runs the tour as a chain of events. BeginTutorial shows the first slide, and each slide gets an
 * action that fires NextTourSlide, which comes back through ShowNextSlide to ShowTourSlide. When
 * the list runs out, SkipTutorial sets the finished flag in the save record, the same flag a real
 * skip sets. The chain depends on the subscription made in OnEnable.
 */
#include "services/tutorial/TutorialController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/save/SaveGameController.h"
#include "services/tutorial/TutorialSlides.h"

#include <exception>
#include <string>

namespace game {

void TutorialController::OnEnable() {
    // Taken anew at each enable. Without a save file it is null, and SkipTutorial then has nowhere
    // to record the finish.
    tutorialModel = SaveGameController::HasSaveFile() ? &SaveGameController::TutorialModel() : nullptr;
    // Subscribed once, and kept while the object is off.
    if (!subscribed_) {
        TutorialEvents::ShowNextSlideEvent.Add(this, &TutorialController::ShowNextSlide);
        subscribed_ = true;
    }
}

void TutorialController::Start() {
    if (tutorialModel != nullptr && tutorialModel->TutorialFinished) gameObject().SetActive(false);
}

void TutorialController::OnDestroy() {
    TutorialEvents::ShowNextSlideEvent.Remove(this, &TutorialController::ShowNextSlide);
    subscribed_ = false;
    Singleton<TutorialController>::OnDestroy();
}

void TutorialController::BeginTutorial() {
    // A second Begin during a tour is ignored; it would set the index back to 0 with a slide still
    // on show.
    if (tutorialSlides.empty() || tourRunning_) return;
    tourRunning_ = true;
    nextTourSlide_ = 0;
    ShowTourSlide();
}

void TutorialController::SkipTutorial() {
    if (tutorialModel != nullptr) tutorialModel->TutorialFinished = true;
}

std::function<void()> TutorialController::NextSlide(TutorialStep step) const {
    return [step] { TutorialEvents::FireShowNextSlideEvent(step); };
}

void TutorialController::ShowNextSlide(TutorialStep step) {
    if (step == TutorialStep::SkipTutorial) {
        SkipTutorial();
    } else if (step == TutorialStep::NextTourSlide && tourRunning_) {
        ShowTourSlide();
    }
}

void TutorialController::ActivateSlide(BaseTutorialPanel& baseSlide, TutorialStep nextStep) {
    // Switched on before ShowSlide, so a slide that throws there is left active and the caller has
    // to hide it, as ShowTourSlide does.
    baseSlide.gameObject().SetActive(true);
    baseSlide.ShowSlide(NextSlide(nextStep));
}

void TutorialController::ShowTourSlide() {
    while (nextTourSlide_ < tutorialSlides.size()) {
        // The index moves on before the slide is shown, so it names the next one: with the first
        // slide up it is 1 and TourSlideShown gives 0.
        BaseTutorialPanel* slide = tutorialSlides[nextTourSlide_++];
        if (slide == nullptr) continue;
        try {
            ActivateSlide(*slide, TutorialStep::NextTourSlide);
            return;
        } catch (const std::exception& error) {
            // A tour that waits on a button that is not there would never
            // end: this slide is left out.
            slide->gameObject().SetActive(false);
            engine::Log::Warning(std::string("The tour left out a slide: ") + error.what());
        }
    }
    // Also reached when the slides left were null or left out.
    tourRunning_ = false;
    SkipTutorial();  // the whole tour was seen: it is not offered again
}

SaveFileModel& NewPlayerRestrictionsController::saveDataModel() { return SaveGameController::savedGame(); }

} // namespace game
