/*
 * Builds the consent panel and the advert form in code and sets up the consent step in the main
 * scene. Each builder lays out a popup, adds the component that runs it and connects the widgets
 * to that component's fields. The templates wrap the builders for the pool. InstallConsent joins
 * the parts: the client gets a presenter for its form, the manager is ensured, and the controller
 * gets the panel template.
 */
#include "services/consent/ConsentScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"
#include "screens/look/Look.h"
#include "screens/popups/PopupControls.h"
#include "services/consent/ConsentController.h"
#include "services/consent/ConsentPrefab.h"
#include "services/consent/ConsentTextController.h"
#include "services/consent/RichTextLinkOpener.h"
#include "services/consent/UMPManager.h"

namespace game {

using engine::GameObject;
using engine::TextAnchor;

namespace {

// These texts are also data: FinishConsent copies what the labels show into the player's record,
// so new wording appears in records finished after the change.
constexpr const char* kDescription =
    "We would like to collect anonymous analytics about how you play, to find bugs and make the game better. "
    "Nothing of it tells us who you are.";
constexpr const char* kFooter = "You can change your choice at any time in Settings, under Privacy.";
constexpr const char* kAnalyticsSwitch = "Allow analytics";

GameObject& ButtonRow(GameObject& body, const char* name) {
    GameObject& row = look::Row(name, body);
    look::Size(row, -1.0f, look::kButtonHeight);
    return row;
}

// The names given to the widgets are only labels here; the component works through the pointers
// set below, and its handlers skip a widget whose pointer is null.
GameObject& BuildConsentPanel(GameObject* parent) {
    using look::ButtonStyle;
    look::PopupParts popup = look::Popup("ConsentPrefab", parent, "Your Privacy");
    GameObject& body = *popup.body;
    engine::Label& description = look::Paragraph(body, "Description", kDescription, look::kBodySize);
    engine::Toggle& analytics = popups::CheckBox(body, "FirebaseToggle", kAnalyticsSwitch);
    engine::Label& footer = look::Paragraph(body, "Footer", kFooter, look::kSmallSize, TextAnchor::UpperLeft,
                                            look::kFaintText);
    GameObject& row = ButtonRow(body, "Choice");
    engine::Button& admob = look::TextButton(row, "AdmobButton", "Ad Preferences", ButtonStyle::Secondary);
    engine::Button& accept = look::TextButton(row, "AcceptButton", "Accept", ButtonStyle::Primary);

    auto& panel = popup.root->AddComponent<ConsentPrefab>();
    panel.description = &description;
    panel.footer = &footer;
    // The switch's caption is a label inside the check box. Its text is what the record keeps as
    // the analytics description.
    panel.firebaseToggleText = analytics.gameObject().GetComponentInChildren<engine::Label>(true);
    panel.firebaseToggle = &analytics;
    panel.acceptButton = &accept;
    // The popup's standard close button is kept, and ConsentPrefab::Setup shows or hides it for
    // each showing.
    panel.closeButton = popup.close;
    panel.admobButton = &admob;
    return *popup.root;
}

GameObject& BuildConsentForm(GameObject* parent) {
    using look::ButtonStyle;
    look::PopupParts popup = look::Popup("ConsentFormPrefab", parent, "Ad Choices");
    // The form is answered, not closed.
    popup.close->gameObject().SetActive(false);
    GameObject& body = *popup.body;
    look::Paragraph(body, "Explain",
                    "Adverts in this game come from our ad provider. They can be chosen for you, using an "
                    "identifier kept on this device, or be general ones that do not use your data for choosing.",
                    look::kBodySize);
    engine::Label& policy =
        look::Paragraph(body, "Policy", "Read how " + ConsentTextController::PolicyLink() + " uses your data.",
                        look::kSmallSize, TextAnchor::UpperLeft, look::kFaintText);
    // The policy text carries a link tag from PolicyLink, and the opener is given the label that
    // holds it.
    policy.gameObject().AddComponent<RichTextLinkOpener>().label = &policy;
    GameObject& row = ButtonRow(body, "Choice");
    engine::Button& general = look::TextButton(row, "NonPersonalisedButton", "General Ads", ButtonStyle::Secondary);
    engine::Button& personal = look::TextButton(row, "PersonalisedButton", "Personalised Ads", ButtonStyle::Primary);

    auto& form = popup.root->AddComponent<ConsentFormPrefab>();
    form.policyText = &policy;
    // The pairing matters: the personalised button answers true and the general one false, so
    // swapping these two lines would reverse the player's choice.
    form.personalisedButton = &personal;
    form.nonPersonalisedButton = &general;
    return *popup.root;
}

} // namespace

// The static template is made once and lives until the program ends, which lets the controller
// keep a plain pointer to it.
const engine::PoolTemplate& ConsentPanelTemplate() {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("ConsentPrefab", BuildConsentPanel);
    return tmpl;
}

const engine::PoolTemplate& ConsentFormTemplate() {
    static const engine::PoolTemplate tmpl = engine::PoolTemplate::Make("ConsentFormPrefab", BuildConsentForm);
    return tmpl;
}

// If there is no safe area to spawn in, the answer function is dropped without being called. Other
// exceptions pass through to the caller.
void PresentConsentForm(std::function<void(bool)> answer) {
    try {
        PoolExtensions::SpawnHere<ConsentFormPrefab>(ConsentFormTemplate(), true).Setup(std::move(answer));
    } catch (const MissingSafeAreaError&) {
        // Logged by the pool; the form stays unanswered and may be asked for again.
    }
}

void InstallConsent(engine::Scene&) {
    // Without a client there is no form to present, and the rest of the step is still installed.
    if (const std::shared_ptr<platform::ConsentClient>& client = UMPManager::client())
        client->SetFormPresenter(PresentConsentForm);
    // Must come before the controller starts: Decide looks the manager up, and if it found none it
    // would add no listener, so the client's later answer would not reach it.
    UMPManager::Ensure();
    GameObject& object = GameObject::Create("ConsentController");
    auto& controller = object.AddComponent<ConsentController>();
    // Has to be set before the controller's Start runs, since Decide may open the panel at once;
    // with no template ShowConsent only logs an error.
    controller.consentPanelPrefab = &ConsentPanelTemplate();
}

} // namespace game
