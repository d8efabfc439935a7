#pragma once

// ConsentController: the game's own consent step. When it starts it asks the
// consent-form client's status:
//   - required (or obtained): the panel opens unless the player finished it
//     before;
//   - not required: the not-required record (adverts and analytics allowed)
//     is applied and stored;
//   - not known yet (the client has not answered): the stored choice stays
//     as the player made it. A finished record is applied again; without
//     one analytics stays off and nothing is stored. The step decides again
//     when the client's answer arrives.
// ApplyConsent writes the three preference keys, switches analytics through
// the analytics-consent sink and stores the record in the save record (the
// next save takes it to disk).

#include "engine/core/GameObject.h"
#include "engine/pool/Pool.h"
#include "engine/storage/Prefs.h"
#include "game/base/Singleton.h"
#include "game/save/ConsentModel.h"

#include <functional>
#include <memory>

namespace game {

class ConsentController : public Singleton<ConsentController> {
public:
    static constexpr const char* kAdMobConsentKey = "adMobConsent";
    static constexpr const char* kFirebaseConsentKey = "firebaseCosent";
    static constexpr const char* kConsentSetKey = "consentSet";

    const engine::PoolTemplate* consentPanelPrefab = nullptr;
    // The panel's parent; none: the popup safe area.
    engine::GameObject* consentCavnas = nullptr;
    ConsentModel consentModel;
    ConsentModel consentNotRequired = NotRequiredRecord();

    // The consent-form client says required or obtained.
    static bool ConsentRequired();
    void ShowConsent();
    static void ApplyConsent(const ConsentModel& model);
    static void SetPreferenceKeys(bool admob, bool firebase);

    bool IsAdmobGivenConsent() const { return consentModel.AdmobConsent; }
    static bool GetAdmobConsent();
    static bool GetConsentSet();

    // The preference store in the data folder; none: the keys are not kept.
    static void SetPrefs(std::shared_ptr<engine::Prefs> prefs);
    static engine::Prefs* prefs();
    // Where analytics collection is switched on or off; none: nowhere.
    static void SetAnalyticsConsentSink(std::function<void(bool)> sink);
    static void ResetForTests();

    static ConsentModel NotRequiredRecord();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Decide();
    void OnConsentInfoUpdated();
    void StopWaiting();
    bool waiting_ = false;
};

} // namespace game
