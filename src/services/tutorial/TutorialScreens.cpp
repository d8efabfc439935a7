/*
 * Builds the tutorial's object tree in code: a canvas layer with the controller, a safe area
 * inside it, and in that area one hidden object per tour slide plus the welcome. BuildTutorial
 * passes the slides to the controller in tour order, and from then on the controller decides which
 * is active. The confirm popup is not part of the tree: it is a pool template that the welcome
 * points to and spawns when it is needed. The slides' texts come from a table, so a tour changes
 * by editing its entries.
 */
#include "services/tutorial/TutorialScreens.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/WidgetBuilders.h"
#include "screens/look/Look.h"
#include "services/tutorial/TutorialController.h"
#include "services/tutorial/TutorialPopups.h"
#include "services/tutorial/TutorialSlides.h"

#include <string>

namespace game {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// Above the main screen (-10), below the popup canvas (0).
constexpr int kTutorialSortingOrder = -5;
// Shared by all slides; the height is not fixed here, as the texts differ in length.
constexpr float kSlideWidth = 460.0f;
// Slides sit just above the footer's tabs: the header and the prestige
// timer they talk about stay in sight, and so do the tabs.
constexpr float kSlideBottom = look::kFooterHeight + 16.0f;
// The popups' card colour, opaque: no shade lies under a slide to hide the
// screen's texts behind it.
constexpr engine::Color kSlideColor{look::kPopupColor.r, look::kPopupColor.g, look::kPopupColor.b, 1.0f};

// The third field picks the kind of slide: empty gives it a button of its own, a name makes it
// wait for a tap on the object so named. That name must match the object on the screen exactly; if
// it is not found, the controller leaves the slide out and goes on with the next.
const std::vector<TourSlide> kTour = {
    {"Ticks", "Ticks are the time you collect. The top of the screen shows your ticks and how much time is left "
              "until you can prestige.", {}},
    {"Autobuyers", "Autobuyers make ticks for you, even while the game is closed. Each one after the first makes "
                   "levels of the one before it.", {}},
    {"Buying a level", "Pick an autobuyer in the list, then tap the green button to add levels: more levels, "
                       "more ticks. The percent button above it sets how much of your ticks a purchase may use.", {}},
    {"Prestige", "Now tap the Prestige tab at the bottom of the screen.", "PrestigeTab"},
    {"Prestige", "Once you have enough ticks, prestige here. Your run starts over, and you keep time shards and "
                 "prestige items that make the next run faster. Have fun!", {}},
};

GameObject& BuildConfirmSkip(GameObject* parent) {
    look::PopupParts popup = look::Popup("ConfirmSkipTutorialPrefab", parent, "Skip the tour?", 420.0f);
    // The popup's own close button is switched off, so the player leaves by one of the two buttons
    // below, and each of them has a handler that closes the popup properly.
    popup.close->gameObject().SetActive(false);
    look::Paragraph(*popup.body, "Explain", "The tour will not be offered again.", look::kBodySize);
    GameObject& buttons = look::Row("Buttons", *popup.body, 10.0f);
    look::Size(buttons, -1.0f, look::kButtonHeight);
    auto& confirm = popup.root->AddComponent<ConfirmSkipTutorialPrefab>();
    confirm.goBack = &look::TextButton(buttons, "GoBack", "Go back", look::ButtonStyle::Secondary);
    confirm.skipTutorial = &look::TextButton(buttons, "SkipTutorial", "Skip", look::ButtonStyle::Danger);
    return *popup.root;
}

void BuildWelcome(GameObject& area) {
    look::PopupParts popup = look::Popup("WelcomePrefab", &area, "Welcome!", 440.0f);
    // No close button here either: the welcome asks for a choice, and closing it unanswered would
    // leave the tutorial neither started nor skipped.
    popup.close->gameObject().SetActive(false);
    look::Paragraph(*popup.body, "Explain",
                    "Would you like a short tour of the main screen? It takes less than a minute.", look::kBodySize);
    GameObject& buttons = look::Row("Buttons", *popup.body, 10.0f);
    look::Size(buttons, -1.0f, look::kButtonHeight);
    auto& welcome = popup.root->AddComponent<WelcomePrefab>();
    welcome.skipTutorial = &look::TextButton(buttons, "SkipTutorial", "No, thanks", look::ButtonStyle::Secondary);
    welcome.startTutorial = &look::TextButton(buttons, "StartTutorial", "Start the tour", look::ButtonStyle::Primary);
    // Points at a template that lives as long as the program, so the welcome can keep the plain
    // pointer.
    welcome.confirmSkipTutorialPrefab = &ConfirmSkipTutorialPopupTemplate();
}

// A card above the footer; nothing around it catches a tap, so the screen
// stays in reach.
BaseTutorialPanel& BuildSlide(GameObject& area, const TourSlide& slide, int number, int count) {
    // Numbers start at 1, for the object's name as for the step text: the first of five slides is
    // "TourSlide1" and reads "1 of 5".
    const std::string name = "TourSlide" + std::to_string(number);
    // The root fills the area and carries the slide's component; the visible card is a child of
    // it, so hiding the root hides the whole slide.
    GameObject& root = engine::CreateStretched(name.c_str(), area);
    GameObject& card = look::Card("Card", root, kSlideColor, {18, 18, 14, 16}, 8.0f);
    engine::RectTransform& rect = engine::RectOf(card);
    // Both anchors and the pivot sit at the bottom centre, so a card with a longer text grows
    // upwards and its lower edge stays at kSlideBottom, clear of the tabs.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetAnchoredPosition({0.0f, kSlideBottom});
    rect.SetSizeDelta({kSlideWidth, 0.0f});
    // The card itself does catch taps, so one on its text does not reach the screen behind it.
    card.GetComponent<engine::Image>()->SetRaycastTarget(true);

    look::Text(card, "Title", slide.title, look::kHeadingSize, TextAnchor::MiddleLeft, look::kAccent).SetBold(true);
    look::Paragraph(card, "Text", slide.text, look::kBodySize);
    GameObject& footer = look::Row("Footer", card, 10.0f);
    look::Size(footer, -1.0f, look::kSmallButtonHeight);
    const std::string step = std::to_string(number) + " of " + std::to_string(count);
    look::Text(footer, "Step", step, look::kSmallSize, TextAnchor::MiddleLeft, look::kFaintText);

    BaseTutorialPanel* panel = nullptr;
    // One component per slide, chosen by the table. A waiting slide gets no button in its footer,
    // just the step text, since the tap it needs is elsewhere.
    if (slide.waitForButton.empty()) {
        // In a tour of five, slides 1 to 4 with a button say "Next" and slide 5 says "Got it"; a
        // tour of one says "Got it" at once.
        const bool last = number == count;
        auto& acknowledge = root.AddComponent<SlideAcknowledgeSelf>();
        acknowledge.buttonToClick = &look::TextButton(footer, "Next", last ? "Got it" : "Next",
                                                      look::ButtonStyle::Primary, 120.0f, look::kSmallButtonHeight);
        panel = &acknowledge;
    } else {
        auto& click = root.AddComponent<SlideClickOnButtonFindByString>();
        // Copied, as the name is looked up when the slide is shown, long after the build, and the
        // view may not live that long.
        click.NameOfButton = std::string(slide.waitForButton);
        panel = &click;
    }
    // Hidden until the controller activates it; otherwise all the cards would lie on top of each
    // other at the same place.
    root.SetActive(false);
    return *panel;
}

}  // namespace

const std::vector<TourSlide>& MainScreenTour() { return kTour; }

const engine::PoolTemplate& ConfirmSkipTutorialPopupTemplate() {
    // Made on the first call and kept; later calls give the same template, which is also the one
    // the welcome looks for among the popups already open.
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("ConfirmSkipTutorialPrefab", BuildConfirmSkip);
    return tmpl;
}

TutorialController& BuildTutorial(const std::vector<TourSlide>& tour) {
    GameObject& layer = GameObject::CreateUI("TutorialController");
    auto& canvas = layer.AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(kTutorialSortingOrder);
    canvas.SetExpand(true);
    GameObject& area = GameObject::CreateUI("TutorialSafeArea", &layer);
    area.AddComponent<engine::SafeArea>();

    auto& controller = layer.AddComponent<TutorialController>();
    controller.safeArea = &area.transform();
    const int count = static_cast<int>(tour.size());
    // The order of pushing is the order of the tour. An empty tour adds nothing, and Begin then
    // has nothing to start.
    for (int i = 0; i < count; ++i) controller.tutorialSlides.push_back(&BuildSlide(area, tour[static_cast<std::size_t>(i)], i + 1, count));
    // Added after the slides and, unlike them, left active, so it is what the player sees first.
    BuildWelcome(area);
    return controller;
}

void InstallTutorial(engine::Scene&) { BuildTutorial(MainScreenTour()); }

}  // namespace game
