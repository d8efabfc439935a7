/*
 * Runs the consent dialogue as a chain of callbacks. Start requests the consent information, a
 * successful answer loads a form if one is available, and _consentForm keeps it until something
 * shows it; a dismissal loads the next one. The client and the instance pointer are process-wide,
 * and callbacks carry a weak token of the component's lifetime that they check before using the
 * manager. SetClient has to come before Start, which asks only once.
 */
#include "services/consent/UMPManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

UMPManager* instance = nullptr;

std::shared_ptr<platform::ConsentClient>& Client() {
    static std::shared_ptr<platform::ConsentClient> client;
    return client;
}

void LogError(const std::string& step, const platform::ConsentError& error) {
    engine::Log::Error("UMPManager: " + step + ": " + error.message);
}

} // namespace

UMPManager* UMPManager::Instance() { return instance; }

void UMPManager::SetClient(std::shared_ptr<platform::ConsentClient> client) { Client() = std::move(client); }
const std::shared_ptr<platform::ConsentClient>& UMPManager::client() { return Client(); }

// Forgets the manager without destroying its object, so a later Ensure builds a new one.
void UMPManager::ResetForTests() {
    instance = nullptr;
    Client().reset();
}

// The instance pointer is not set here but in Awake of the added component.
UMPManager& UMPManager::Ensure() {
    if (instance != nullptr) return *instance;
    engine::GameObject& object = engine::GameObject::Create("UMPManager");
    engine::GameObject::DontDestroyOnLoad(object);
    return object.AddComponent<UMPManager>();
}

void UMPManager::Awake() { instance = this; }

void UMPManager::OnDestroy() {
    // A manager that has already been replaced as the instance must not clear its successor's
    // pointer.
    if (instance == this) instance = nullptr;
}

void UMPManager::Start() {
    const std::shared_ptr<platform::ConsentClient>& consent = Client();
    if (!consent) {
        engine::Log::Info("UMPManager: no consent client; consent is never asked for");
        return;
    }
    platform::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    if (TestModeEnabled) {
        // Test mode resets the client before the request, so the update does not start from an
        // earlier run's answer.
        consent->Reset();
        platform::ConsentDebugSettings debug;
        debug.debugGeography = platform::DebugGeography::EEA;
        std::string device = testDeviceId;
        std::transform(device.begin(), device.end(), device.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        debug.testDeviceHashedIds.push_back(std::move(device));
        request.debugSettings = std::move(debug);
    }
    // The raw this in the callback does not keep the manager alive; the weak token tells whether
    // it still may be used.
    std::weak_ptr<void> life = lifetime();
    consent->RequestConsentInfoUpdate(request, [this, life](std::optional<platform::ConsentError> error) {
        if (!life.expired()) OnConsentInfoUpdated(error);
    });
}

void UMPManager::OnConsentInfoUpdated(const std::optional<platform::ConsentError>& error) {
    if (error) {
        LogError("consent information not updated", *error);
        return;
    }
    if (Client() && Client()->IsConsentFormAvailable()) LoadConsentForm(false);
    // Fired after the load was requested, but listeners may still find no form, since LoadForm
    // answers through its own callback. A failed update returns earlier and does not fire.
    consentInfoUpdated.Fire();
}

void UMPManager::LoadConsentForm(bool showConsentImmediate) {
    const std::shared_ptr<platform::ConsentClient>& consent = Client();
    if (!consent) return;
    std::weak_ptr<void> life = lifetime();
    // The flag travels with this one request, so loads that overlap each keep their own choice
    // between storing the form and showing it.
    consent->LoadForm([this, life, showConsentImmediate](std::shared_ptr<platform::ConsentForm> form,
                                                          std::optional<platform::ConsentError> error) {
        if (life.expired()) return;
        if (showConsentImmediate) {
            OnLoadConsentFormImmediate(std::move(form), error);
        } else {
            OnLoadConsentForm(std::move(form), error);
        }
    });
}

bool UMPManager::OnLoadConsentForm(std::shared_ptr<platform::ConsentForm> form,
                                   const std::optional<platform::ConsentError>& error) {
    // A failed load leaves _consentForm as it was, so a form loaded earlier stays available.
    if (error) {
        LogError("consent form not loaded", *error);
        return false;
    }
    _consentForm = std::move(form);
    return true;
}

void UMPManager::OnLoadConsentFormImmediate(std::shared_ptr<platform::ConsentForm> form,
                                            const std::optional<platform::ConsentError>& error) {
    // The status is read again once the form has arrived: a form loaded after a dismissal is
    // stored either way, but appears only if consent is still Required. This check is what ends
    // the cycle of showing and reloading.
    if (OnLoadConsentForm(std::move(form), error) && Required()) ForceShowConsent();
}

void UMPManager::ForceShowConsent() {
    if (!_consentForm) {
        // Nothing was loaded (offline at start, or the load failed): load a
        // form now; it shows as soon as it is there.
        engine::Log::Warning("UMPManager: no consent form loaded yet; loading one");
        LoadConsentForm(true);
        return;
    }
    std::weak_ptr<void> life = lifetime();
    _consentForm->Show([this, life](std::optional<platform::ConsentError> error) {
        if (!life.expired()) OnShowForm(error);
    });
}

void UMPManager::OnShowForm(const std::optional<platform::ConsentError>& error) {
    if (error) {
        LogError("consent form not shown", *error);
        return;
    }
    // Fetches a replacement for the form just dismissed and, through the true flag, shows it if
    // the status still demands it.
    LoadConsentForm(true);
}

void UMPManager::ShowConsent() {
    if (Required()) ForceShowConsent();
}

engine::Task<bool> UMPManager::ShowConsentTask() {
    engine::TaskCompletionSource<bool> done;
    engine::Task<bool> task = done.task();
    // Without a client the status is Unknown, which is not Required, so the task completes with
    // true at once.
    if (!Required()) {
        done.SetResult(true);
        return task;
    }
    if (!_consentForm) {
        engine::Log::Warning("UMPManager: no consent form loaded to show");
        // The caller gets false now instead of waiting; the form is only stored, ready for a later
        // call.
        LoadConsentForm(false);
        done.SetResult(false);
        return task;
    }
    std::weak_ptr<void> life = lifetime();
    // The callback holds its own copy of the completion source, because the local one is gone when
    // the form answers.
    _consentForm->Show([this, life, done](std::optional<platform::ConsentError> error) mutable {
        if (error) {
            LogError("consent form not shown", *error);
            // The result is set whether or not the manager still exists, so the awaiting caller is
            // not left hanging; only the reload below needs a living manager.
            done.TrySetResult(false);
            return;
        }
        if (!life.expired()) LoadConsentForm(true);
        done.TrySetResult(true);
    });
    return task;
}

platform::ConsentStatus UMPManager::consentStatus() const {
    return Client() ? Client()->consentStatus() : platform::ConsentStatus::Unknown;
}

bool UMPManager::Required() const { return consentStatus() == platform::ConsentStatus::Required; }

bool UMPManager::ConsentAvailable() const {
    const platform::ConsentStatus status = consentStatus();
    // Required counts as well as Obtained, so true does not mean that the player has agreed.
    return status == platform::ConsentStatus::Obtained || status == platform::ConsentStatus::Required;
}

} // namespace game
