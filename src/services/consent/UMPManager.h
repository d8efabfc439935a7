#pragma once

// UMPManager: drives the consent-form client. At start it asks the client
// for the player's consent status and, when the client has a form, loads it;
// the panel's ad-provider button shows it, and each dismissal loads a fresh
// form that shows again at once while consent is still required.
//
// One manager lives across scene loads (Ensure). Every answer of the client
// arrives on the main thread; one that comes after the manager is gone is
// dropped. Errors of the client go to the error log and end that step.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "platform/consent/ConsentClient.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

class UMPManager : public engine::Component {
public:
    static UMPManager* Instance();

    bool TestModeEnabled = false;
    // The device's own identifier, the test device of test mode.
    std::string testDeviceId;
    // The last form the client loaded; none at first.
    std::shared_ptr<platform::ConsentForm> _consentForm;

    // Raised after each information update the client answered without error.
    engine::Event<> consentInfoUpdated;

    void LoadConsentForm(bool showConsentImmediate);
    // Shows the loaded form. With none loaded (the client could not be
    // asked, or its form failed to load) it loads one and shows that.
    void ForceShowConsent();
    void ShowConsent();
    // True once the form was dismissed without error, or at once when no
    // consent is required; false when the form failed.
    engine::Task<bool> ShowConsentTask();
    bool ConsentAvailable() const;
    platform::ConsentStatus consentStatus() const;

    static void SetClient(std::shared_ptr<platform::ConsentClient> client);
    static const std::shared_ptr<platform::ConsentClient>& client();
    // A manager on an object of its own that survives scene loads; the one
    // there is when one exists already.
    static UMPManager& Ensure();
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnConsentInfoUpdated(const std::optional<platform::ConsentError>& error);
    // False when the load failed (logged).
    bool OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form, const std::optional<platform::ConsentError>& error);
    void OnLoadConsentFormImmediate(std::shared_ptr<platform::ConsentForm> form,
                                    const std::optional<platform::ConsentError>& error);
    void OnShowForm(const std::optional<platform::ConsentError>& error);
    bool Required() const;
};

} // namespace game
