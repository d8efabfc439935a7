/*
 * Decides at start whether the player must be asked for consent, and carries the resulting choice
 * to the preference keys, the analytics sink and the save record. Start loads the stored record
 * and Decide acts on the form client's status. While that status is unknown the controller listens
 * to the consent manager and decides again once a real answer comes. The preference store and the
 * sink are static, so the static calls work without a controller instance.
 */
#include "services/consent/ConsentController.h"

#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"
#include "game/save/SaveGameController.h"
#include "services/consent/ConsentPrefab.h"
#include "services/consent/UMPManager.h"

namespace game {

namespace {

struct ConsentStatics {
    std::shared_ptr<engine::Prefs> prefs;
    std::function<void(bool)> analyticsSink;
};
ConsentStatics& Statics() {
    // Created on first use, so the store and the sink can be set before any controller exists.
    static ConsentStatics statics;
    return statics;
}

void SwitchAnalytics(bool on) {
    if (Statics().analyticsSink) Statics().analyticsSink(on);
}

} // namespace

ConsentModel ConsentController::NotRequiredRecord() {
    ConsentModel model;
    model.AdmobConsent = true;
    model.FireBaseConsent = true;
    // Left unfinished because the player answered nothing: if a later start finds consent
    // required, the panel still opens.
    model.ConsentFinished = false;
    return model;
}

void ConsentController::SetPrefs(std::shared_ptr<engine::Prefs> prefs) { Statics().prefs = std::move(prefs); }
engine::Prefs* ConsentController::prefs() { return Statics().prefs.get(); }
void ConsentController::SetAnalyticsConsentSink(std::function<void(bool)> sink) {
    Statics().analyticsSink = std::move(sink);
}
void ConsentController::ResetForTests() {
    Statics() = {};
    Singleton<ConsentController>::ResetForTests();
}

bool ConsentController::ConsentRequired() {
    const UMPManager* manager = UMPManager::Instance();
    return manager != nullptr && manager->ConsentAvailable();
}

void ConsentController::Start() {
    if (SaveGameController::HasSaveFile() && SaveGameController::ConsentModel()) {
        consentModel = *SaveGameController::ConsentModel();
    } else {
        consentModel = ConsentModel{};
    }
    Decide();
}

// The listener goes before the object does; otherwise the manager, which outlives the scene, would
// keep a callback to a destroyed controller.
void ConsentController::OnDestroy() {
    StopWaiting();
    Singleton<ConsentController>::OnDestroy();
}

// Runs from Start and again from OnConsentInfoUpdated, so it must bear being called twice. No
// manager counts as an unknown status.
void ConsentController::Decide() {
    const UMPManager* manager = UMPManager::Instance();
    const platform::ConsentStatus status = manager ? manager->consentStatus() : platform::ConsentStatus::Unknown;
    switch (status) {
        case platform::ConsentStatus::Required:
        case platform::ConsentStatus::Obtained:
            StopWaiting();
            if (!consentModel.ConsentFinished) ShowConsent();
            return;
        case platform::ConsentStatus::NotRequired:
            StopWaiting();
            // Replaces whatever was loaded, a finished choice included, so the copy in memory
            // matches the record that is stored next.
            consentModel = consentNotRequired;
            ApplyConsent(consentNotRequired);
            return;
        case platform::ConsentStatus::Unknown:
            break;
    }
    // Not known yet: nothing may turn analytics on that the player did not
    // allow, and the stored choice must survive a client that cannot say.
    if (consentModel.ConsentFinished) {
        ApplyConsent(consentModel);
    } else {
        SwitchAnalytics(false);
    }
    // The flag keeps a second pass from adding the listener twice. Without a manager there is
    // nothing to listen to, and the decision made above stands.
    if (!waiting_ && UMPManager::Instance() != nullptr) {
        UMPManager::Instance()->consentInfoUpdated.Add(this, &ConsentController::OnConsentInfoUpdated);
        waiting_ = true;
    }
}

// An answer that still cannot say leaves everything as the start left it.
void ConsentController::OnConsentInfoUpdated() {
    const UMPManager* manager = UMPManager::Instance();
    if (manager == nullptr || manager->consentStatus() == platform::ConsentStatus::Unknown) return;
    Decide();
}

// Does nothing unless a listener was added, so each known status and OnDestroy can call it freely.
void ConsentController::StopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    if (UMPManager* manager = UMPManager::Instance()) manager->consentInfoUpdated.Remove(this, &ConsentController::OnConsentInfoUpdated);
}

void ConsentController::ShowConsent() {
    if (consentPanelPrefab == nullptr) {
        engine::Log::Error("ConsentController: no consent panel template");
        return;
    }
    ConsentPrefab& panel = consentCavnas != nullptr
                               ? PoolExtensions::SpawnHere<ConsentPrefab>(*consentPanelPrefab, consentCavnas->transform())
                               : PoolExtensions::SpawnHere<ConsentPrefab>(*consentPanelPrefab, true);
    // The panel gets the current record, so its switch shows the last choice and its close button
    // appears only for a finished one.
    panel.Setup(consentModel);
}

// Being static, this does not touch the controller's own consentModel; Decide and the panel set
// that themselves. The keys and the analytics switch take effect even when there is no save
// record.
void ConsentController::ApplyConsent(const ConsentModel& model) {
    SetPreferenceKeys(model.AdmobConsent, model.FireBaseConsent);
    SwitchAnalytics(model.FireBaseConsent);
    if (SaveGameController::HasSaveFile()) {
        SaveGameController::SetConsentModel(model);
    } else {
        engine::Log::Warning("ConsentController: no save record to keep the consent in");
    }
}

void ConsentController::SetPreferenceKeys(bool admob, bool firebase) {
    engine::Prefs* store = prefs();
    if (store == nullptr) {
        engine::Log::Warning("ConsentController: no preference store; the consent keys are not kept");
        return;
    }
    store->SetInt(kAdMobConsentKey, admob ? 1 : 0);
    store->SetInt(kFirebaseConsentKey, firebase ? 1 : 0);
    // Set for a refusal as well. It tells "answered no" from "never applied", since the admob key
    // reads as 0 in both cases.
    store->SetInt(kConsentSetKey, 1);
    const engine::SaveResult saved = store->Save();
    if (!saved) engine::Log::Error("ConsentController: consent keys not written: " + saved.message);
}

// A missing store or key counts as no consent.
bool ConsentController::GetAdmobConsent() {
    const engine::Prefs* store = prefs();
    return store != nullptr && store->GetInt(kAdMobConsentKey, 0) > 0;
}

bool ConsentController::GetConsentSet() {
    const engine::Prefs* store = prefs();
    return store != nullptr && store->GetInt(kConsentSetKey, 0) > 0;
}

} // namespace game
