/*
 * Runs the consent panel and the advert form, from button presses to the recorded answer. The
 * panel edits its own copy of the record and hands it over only in FinishConsent, which both
 * accept and close call. The advert form keeps no record: it passes one yes or no to the function
 * given in Setup. Both connect their buttons when enabled and disconnect them when disabled, so a
 * reused popup does not answer one press twice.
 */
#include "services/consent/ConsentPrefab.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"
#include "game/save/SaveGameController.h"
#include "services/consent/ConsentController.h"
#include "services/consent/UMPManager.h"

namespace game {

namespace {
// A label that is not set is recorded as an empty text.
std::string TextOf(const engine::Label* label) { return label != nullptr ? label->text() : std::string(); }
} // namespace

void ConsentPrefab::OnEnable() {
    if (firebaseToggle != nullptr) firebaseToggle->onValueChanged.Add(this, &ConsentPrefab::ToggleFireBase);
    if (closeButton != nullptr) closeButton->onClick.Add(this, &ConsentPrefab::FinishConsent);
    if (acceptButton != nullptr) acceptButton->onClick.Add(this, &ConsentPrefab::FinishConsent);
    if (admobButton != nullptr) admobButton->onClick.Add(this, &ConsentPrefab::OpenAdmobConsent);
}

void ConsentPrefab::OnDisable() {
    if (firebaseToggle != nullptr) firebaseToggle->onValueChanged.Remove(this, &ConsentPrefab::ToggleFireBase);
    if (closeButton != nullptr) closeButton->onClick.Remove(this, &ConsentPrefab::FinishConsent);
    if (acceptButton != nullptr) acceptButton->onClick.Remove(this, &ConsentPrefab::FinishConsent);
    if (admobButton != nullptr) admobButton->onClick.Remove(this, &ConsentPrefab::OpenAdmobConsent);
}

void ConsentPrefab::Setup(const ConsentModel& model) {
    consentModel = model;
    if (firebaseToggle != nullptr) firebaseToggle->SetIsOnWithoutNotify(model.FireBaseConsent);
    // The switch was set without notifying, so this call does what its listener would have done:
    // it stores the state and the switch's text in the copy.
    ToggleFireBase(model.FireBaseConsent);
    // On a first showing there is no close button, which leaves accepting as the way to finish.
    if (closeButton != nullptr) closeButton->gameObject().SetActive(model.ConsentFinished);
}

void ConsentPrefab::ToggleFireBase(bool state) {
    consentModel.FireBaseConsent = state;
    consentModel.FireBaseConsentDescription = TextOf(firebaseToggleText);
}

// The panel stays open and its copy of the record is not changed here.
void ConsentPrefab::OpenAdmobConsent() {
    UMPManager* manager = UMPManager::Instance();
    if (manager == nullptr) {
        engine::Log::Warning("ConsentPrefab: no consent manager to show the ad provider's form");
        return;
    }
    manager->ForceShowConsent();
}

// The switch state and its text are already in the copy from ToggleFireBase; the remaining texts
// are read now, as they stand on screen. AdmobConsent goes out as Setup received it.
void ConsentPrefab::FinishConsent() {
    consentModel.ConsentFinished = true;
    consentModel.ConsentDescription = TextOf(description);
    consentModel.ConsentFooter = TextOf(footer);
    const ConsentModel record = consentModel;
    if (SaveGameController::HasSaveFile()) SaveGameController::SetConsentModel(record);
    ConsentController::ApplyConsent(record);
    // The settings reopen the panel with the record as it now stands.
    if (ConsentController* controller = ConsentController::Instance()) controller->consentModel = record;
    PoolExtensions::Despawn(*this);
}

// ---------------------------------------------------------------------------
// The advert form

void ConsentFormPrefab::OnEnable() {
    if (personalisedButton != nullptr) personalisedButton->onClick.Add([this] { Answer(true); }, lifetime());
    if (nonPersonalisedButton != nullptr) nonPersonalisedButton->onClick.Add([this] { Answer(false); }, lifetime());
}

// The click handlers are lambdas, which cannot be named for removal as the panel's methods are, so
// the buttons' listener lists are emptied.
void ConsentFormPrefab::OnDisable() {
    if (personalisedButton != nullptr) personalisedButton->onClick.Clear();
    if (nonPersonalisedButton != nullptr) nonPersonalisedButton->onClick.Clear();
}

void ConsentFormPrefab::Setup(std::function<void(bool)> answer) { answer_ = std::move(answer); }

void ConsentFormPrefab::Answer(bool personalised) {
    // Taken first: a second press in the same frame answers nothing.
    std::function<void(bool)> answer = std::move(answer_);
    // A moved-from function has no guaranteed state, so it is emptied explicitly.
    answer_ = nullptr;
    PoolExtensions::Despawn(*this);
    // Called after the despawn and from a local, so the callback finds the form closed and may
    // open another popup.
    if (answer) answer(personalised);
}

} // namespace game
