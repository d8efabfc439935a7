// The tutorial: the welcome a new player meets, the tour it starts, the
// skip and its confirmation, and the slide kinds a tour is made of.

#include "screens/ScreensFixture.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/frame/CanvasController.h"
#include "game/online/PlayFabLogging.h"
#include "game/save/SaveGameController.h"
#include "numbers/clock/TimeController.h"
#include "screens/frame/FooterPrefab.h"
#include "screens/frame/MainScreen.h"
#include "screens/prestige/PrestigePanel.h"
#include "services/tutorial/ButtonPulse.h"
#include "services/tutorial/TutorialController.h"
#include "services/tutorial/TutorialEvents.h"
#include "services/tutorial/TutorialPopups.h"
#include "services/tutorial/TutorialScreens.h"
#include "services/tutorial/TutorialSlides.h"

#include <exception>
#include <string>
#include <vector>

namespace ticks::test {
namespace {

using game::ButtonPulse;
using game::SaveGameController;
using game::TutorialController;
using game::TutorialEvents;
using game::TutorialStep;

StaticReset tutorialResets{[] {
    TutorialEvents::ResetForTests();
    game::Singleton<TutorialController>::ResetForTests();
    numbers::TimeController::NormalSpeed();
}};

class Tutorial : public ScreensFixture {
protected:
    // The main screen with the tutorial layer and `tour`.
    void Start(std::vector<game::TourSlide> tour = game::MainScreenTour()) {
        tour_ = std::move(tour);
        BuildInScene([this](engine::Scene& scene) {
            game::BuildMainScreen(scene);
            game::BuildTutorial(tour_);
        });
        StartEconomy();
        StepFrames(1);
    }

    static bool Shown(std::string_view path) {
        engine::GameObject* object = FindObject(path);
        return object != nullptr && object->activeInHierarchy();
    }
    static bool Finished() { return SaveGameController::TutorialModel().TutorialFinished; }
    // The tour slide on show (1-based), 0 when none.
    static int SlideShown() {
        int shown = 0;
        for (int i = 1; i <= 9; ++i) {
            if (Shown("TourSlide" + std::to_string(i))) {
                EXPECT_EQ(shown, 0) << "two slides at once";
                shown = i;
            }
        }
        return shown;
    }
    static TutorialController& Controller() { return *TutorialController::Instance(); }

    std::vector<game::TourSlide> tour_;
};

// A slide under a plain object of the scene, with a button of its own.
template <class Slide>
struct SlideBench {
    Slide* slide = nullptr;
    engine::Button* button = nullptr;

    static SlideBench Make(const char* buttonName = "Target") {
        SlideBench bench;
        engine::GameObject& root = engine::GameObject::CreateUI("Bench");
        engine::GameObject& target = engine::GameObject::CreateUI(buttonName, &root);
        bench.button = &target.AddComponent<engine::Button>();
        engine::GameObject& slideObject = engine::GameObject::CreateUI("Slide", &root);
        bench.slide = &slideObject.AddComponent<Slide>();
        slideObject.SetActive(false);
        return bench;
    }
};

TEST_F(Tutorial, ANewPlayerMeetsTheWelcomeAndStartTakesTheTourToItsEnd) {
    Start();
    EXPECT_TRUE(Shown("TutorialController"));
    EXPECT_TRUE(Shown("WelcomePrefab"));
    EXPECT_EQ(SlideShown(), 0);
    // Over the main screen, under every popup (the consent panel, the
    // calendar), so those are dealt with first.
    const int layer = Controller().gameObject().GetComponent<engine::Canvas>()->sortingOrder();
    EXPECT_GT(layer, Find<engine::Canvas>("ScreenCanvas").sortingOrder());
    EXPECT_LT(layer, game::CanvasController::Instance()->popupCanvas->sortingOrder());

    Click("WelcomePrefab/StartTutorial");
    EXPECT_FALSE(Shown("WelcomePrefab"));
    for (int slide = 1; slide <= 3; ++slide) {
        ASSERT_EQ(SlideShown(), slide);
        Click("TourSlide" + std::to_string(slide) + "/Next");
    }
    // The fourth waits for the real Prestige tab, pulsing it, the game running on.
    ASSERT_EQ(SlideShown(), 4);
    engine::Button& tab = Find<engine::Button>("PrestigeTab");
    StepFrames(15);
    EXPECT_GT(tab.transform().localScale().x, 1.0f);
    EXPECT_EQ(numbers::TimeController::TimeScale(), 1.0f);
    Click(tab);
    EXPECT_EQ(tab.transform().localScale().x, 1.0f);
    StepFrames(1);
    EXPECT_TRUE(Shown("PrestigePanel"));
    ASSERT_EQ(SlideShown(), 5);
    EXPECT_FALSE(Finished());
    Click("TourSlide5/Next");
    EXPECT_EQ(SlideShown(), 0);
    // A tour seen to its end is not offered again; the flag itself stays down.
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(Controller().IsTutorialRunning());
    // The tab works as a tab again, with no slide behind it.
    Click("MainTab");
    Click(tab);
    EXPECT_EQ(SlideShown(), 0);
}

TEST_F(Tutorial, GoBackKeepsTheTutorialAndAConfirmedSkipHidesItFromTheNextLoad) {
    Start();
    Click("WelcomePrefab/SkipTutorial");
    EXPECT_TRUE(Shown("ConfirmSkipTutorialPrefab"));
    EXPECT_TRUE(Shown("WelcomePrefab"));
    Click("ConfirmSkipTutorialPrefab/GoBack");
    EXPECT_FALSE(Shown("ConfirmSkipTutorialPrefab"));
    EXPECT_FALSE(Finished());
    EXPECT_TRUE(Shown("WelcomePrefab"));

    Click("WelcomePrefab/SkipTutorial");
    Click("ConfirmSkipTutorialPrefab/SkipTutorial");
    EXPECT_TRUE(Finished());
    EXPECT_FALSE(Shown("ConfirmSkipTutorialPrefab"));
    // The welcome does not wait for a tap on start that would begin the tour.
    StepFrames(1);
    EXPECT_FALSE(Shown("WelcomePrefab"));
    EXPECT_EQ(SlideShown(), 0);
    // This scene's layer stays; the next load switches it off.
    EXPECT_TRUE(Controller().gameObject().activeSelf());
    OpenMainScene();
    StepFrames(1);
    ASSERT_NE(TutorialController::Instance(), nullptr);
    EXPECT_FALSE(Controller().gameObject().activeSelf());
    EXPECT_FALSE(Shown("WelcomePrefab"));
}

TEST_F(Tutorial, OnlyTheSkipStepChangesStateAndNoStepStartsATourThatIsNotRunning) {
    Start();
    for (TutorialStep step : {TutorialStep::StartTutorial, TutorialStep::NONE, TutorialStep::NextTourSlide}) {
        TutorialEvents::FireShowNextSlideEvent(step);
        StepFrames(1);
        EXPECT_FALSE(Finished()) << static_cast<int>(step);
        EXPECT_EQ(SlideShown(), 0);
        EXPECT_TRUE(Shown("WelcomePrefab"));
    }
    TutorialEvents::FireShowNextSlideEvent(TutorialStep::SkipTutorial);
    EXPECT_TRUE(Finished());
}

TEST_F(Tutorial, WithNoSlidesStartDoesNothing) {
    Start({});
    Click("WelcomePrefab/StartTutorial");
    EXPECT_FALSE(Shown("WelcomePrefab"));
    EXPECT_FALSE(Finished());
    EXPECT_FALSE(Controller().IsTutorialRunning());
    EXPECT_EQ(Controller().TourSlideShown(), -1);
}

TEST_F(Tutorial, ASlideWhoseButtonIsNotThereIsLeftOutAndLogged) {
    Start({{"One", "First.", {}}, {"Two", "Tap what is not there.", "NoSuchButton"}, {"Three", "Last.", {}}});
    Click("WelcomePrefab/StartTutorial");
    Click("TourSlide1/Next");
    EXPECT_EQ(SlideShown(), 3);
    ASSERT_FALSE(game::PlayFabLogging::GetLog().empty());
    const game::LogModel& record = game::PlayFabLogging::GetLog().front();
    EXPECT_EQ(record.Message, "SlideClickOnButtonFindByString.ShowSlide");
    EXPECT_EQ(record.StackTrace, std::optional<std::string>("buttonName: NoSuchButton"));
    EXPECT_EQ(record.LogTypeName, "Error");
}

TEST_F(Tutorial, FindByStringFailsWithTheNameAndTheCauseInside) {
    Start({});
    struct Case {
        const char* name;  // of the object the slide looks for
        const char* cause;
    };
    auto bench = SlideBench<game::SlideClickOnButtonFindByString>::Make();
    engine::GameObject::CreateUI("NotAButton", &bench.button->gameObject());
    for (const Case c : {Case{"Missing", "no shown object is named 'Missing'. "},
                         Case{"NotAButton", "the object 'NotAButton' has no button. "}}) {
        SCOPED_TRACE(c.name);
        game::PlayFabLogging::ResetForTests();
        bench.slide->NameOfButton = c.name;
        bench.slide->gameObject().SetActive(true);
        try {
            bench.slide->ShowSlide([] {});
            ADD_FAILURE() << "no failure";
        } catch (const game::SlideButtonNotFound& error) {
            EXPECT_EQ(std::string(error.what()), std::string(c.cause) + "buttonName: " + c.name);
            try {
                std::rethrow_if_nested(error);
                ADD_FAILURE() << "no inner failure";
            } catch (const std::runtime_error& inner) {
                EXPECT_EQ(std::string(inner.what()), c.cause);
            }
        }
        ASSERT_EQ(game::PlayFabLogging::GetLog().size(), 1u);
        EXPECT_EQ(game::PlayFabLogging::GetLog()[0].Message, "SlideClickOnButtonFindByString.ShowSlide");
        EXPECT_EQ(game::PlayFabLogging::GetLog()[0].StackTrace, "buttonName: " + std::string(c.name));
    }
}

TEST_F(Tutorial, ClickOnButtonStopsTheClockAndPulsesOnRealTimeUntilTapped) {
    Start({});
    auto bench = SlideBench<game::SlideClickOnButton>::Make();
    // Without its button it would freeze the game for good: it refuses.
    EXPECT_THROW(bench.slide->ShowSlide([] {}), std::logic_error);
    EXPECT_EQ(numbers::TimeController::TimeScale(), 1.0f);
    bench.slide->button = bench.button;
    int otherClicks = 0;
    bench.button->onClick.Add([&] { ++otherClicks; });
    Controller().ActivateSlide(*bench.slide, TutorialStep::SkipTutorial);
    EXPECT_EQ(numbers::TimeController::TimeScale(), 0.0f);

    // Frames of 0.05 s: the cycle grows for 0.5 s, holds 0.1 s, shrinks for
    // 0.5 s, and the next begins 1.1 s after the first.
    const auto scaleAfter = [&](int frames) {
        StepFrames(frames, 0.05);
        return bench.button->transform().localScale().x;
    };
    EXPECT_NEAR(scaleAfter(5), 1.2f, 1e-3f);   // 0.25 s
    EXPECT_NEAR(scaleAfter(5), 1.4f, 1e-3f);   // 0.5 s
    EXPECT_NEAR(scaleAfter(1), 1.4f, 1e-3f);   // 0.55 s, held
    EXPECT_NEAR(scaleAfter(6), 1.2f, 1e-3f);   // 0.85 s
    EXPECT_NEAR(scaleAfter(5), 1.0f, 1e-3f);   // 1.1 s: the next cycle starts
    EXPECT_NEAR(scaleAfter(5), 1.2f, 1e-3f);   // 1.35 s
    EXPECT_EQ(numbers::TimeController::TimeScale(), 0.0f);
    EXPECT_FALSE(Finished());

    Click(*bench.button);
    EXPECT_EQ(numbers::TimeController::TimeScale(), 1.0f);
    EXPECT_EQ(bench.button->transform().localScale().x, 1.0f);
    EXPECT_FALSE(bench.slide->gameObject().activeSelf());
    EXPECT_TRUE(Finished());  // the step the slide was shown with
    EXPECT_FALSE(static_cast<bool>(bench.slide->PassedInAction));
    // Only the slide's own listener went; the button keeps its other one.
    bench.button->Press();
    EXPECT_EQ(otherClicks, 2);
    EXPECT_EQ(numbers::TimeController::TimeScale(), 1.0f);

    // A slide that goes with its scene while it waits leaves the clock running.
    Controller().ActivateSlide(*bench.slide, TutorialStep::NONE);
    EXPECT_EQ(numbers::TimeController::TimeScale(), 0.0f);
    engine::GameObject::Destroy(*bench.slide->gameObject().parent());
    StepFrames(1);
    EXPECT_EQ(numbers::TimeController::TimeScale(), 1.0f);
}

TEST_F(Tutorial, ThePulseCycle) {
    struct Point {
        double seconds;
        float scale;
    };
    for (const Point p : {Point{0.0, 1.0f}, Point{0.25, 1.2f}, Point{0.5, 1.4f}, Point{0.6, 1.4f}, Point{0.85, 1.2f},
                          Point{1.1, 1.0f}, Point{2.0, 1.0f}}) {
        EXPECT_NEAR(ButtonPulse::ScaleAt(p.seconds), p.scale, 1e-6f) << p.seconds;
    }
    EXPECT_GT(ButtonPulse::ScaleAt(0.1), 1.0f);
    EXPECT_LT(ButtonPulse::ScaleAt(0.1), ButtonPulse::ScaleAt(0.4));
}

TEST_F(Tutorial, TheOtherSlideKindsRunTheirActionThenHide) {
    Start({});
    int done = 0;
    {
        auto bench = SlideBench<game::SlideClickOnChildButtonFindParentByString>::Make("Parent");
        bench.slide->ParentObjectNameToFindButton = "Bench";  // the button lies below it
        bench.slide->gameObject().SetActive(true);
        bench.slide->ShowSlide([&] { ++done; });
        EXPECT_EQ(bench.slide->button, bench.button);
        bench.button->Press();
        bench.button->Press();
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(bench.slide->gameObject().activeSelf());
        bench.slide->ParentObjectNameToFindButton = "Nowhere";
        EXPECT_THROW(bench.slide->ShowSlide([] {}), std::runtime_error);
    }
    {
        auto bench = SlideBench<game::Slide_WaitForReactorDead>::Make();
        bench.slide->gameObject().SetActive(true);
        bench.slide->ShowSlide([&] { ++done; });
        bench.slide->EventsController_ReactorDead();
        bench.slide->EventsController_ReactorDead();
        EXPECT_EQ(done, 2);
        EXPECT_FALSE(bench.slide->gameObject().activeSelf());
    }
    {
        // The start slide raises its step and hides.
        engine::GameObject& root = engine::GameObject::CreateUI("StartSlide");
        auto& start = root.AddComponent<game::SlideStartTutorial>();
        start.startTutorial = &engine::GameObject::CreateUI("Start", &root).AddComponent<engine::Button>();
        start.skipTutorial = &engine::GameObject::CreateUI("Skip", &root).AddComponent<engine::Button>();
        StepFrames(1);
        start.skipTutorial->Press();
        EXPECT_TRUE(Finished());
        EXPECT_FALSE(root.activeSelf());
    }
}

}  // namespace
}  // namespace ticks::test
