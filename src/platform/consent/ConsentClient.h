#pragma once

// ConsentClient: the consent-form client of the desktop game. It answers
// whether the player's region asks for consent, loads the advert-consent
// form and shows it, and keeps what the player answered.
//
// Does:
//   - decide the status at each information update from the region setting:
//     "required" gives Required (Obtained once the player answered the form),
//     "not-required" gives NotRequired, "unknown" leaves Unknown;
//   - keep the player's answer in the preference store it is given (so a
//     later start reports Obtained at once after its update), or in memory
//     without one; Reset forgets it;
//   - show its form through the presenter the game's screens set: the form
//     is the game's own popup, and an answer there moves the status to
//     Obtained before the form's dismissal callback runs;
//   - deliver every answer (information update, form load, form dismissal)
//     on the main thread through the engine's dispatcher, in a later frame,
//     never inside the call;
//   - fail any operation when a test scripts it to, with a ConsentError.
// Does not:
//   - ask any server; the region is a setting of the player's own;
//   - call an answer of a client that is gone.
//
// Lifetime: made, called and destroyed on the main thread; shared by the
// program and the consent manager.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Prefs;
}

namespace platform {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus status);

enum class ConsentRegion { Required, NotRequired, Unknown };
// "required", "not-required", "unknown"; nothing for any other text.
std::optional<ConsentRegion> ParseConsentRegion(std::string_view text);
const char* ConsentRegionName(ConsentRegion region);

enum class DebugGeography { Disabled, EEA, NotEEA };

struct ConsentDebugSettings {
    DebugGeography debugGeography = DebugGeography::Disabled;
    std::vector<std::string> testDeviceHashedIds;
};

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    std::optional<ConsentDebugSettings> debugSettings;
};

struct ConsentError {
    std::string message;
};
using ConsentErrorCallback = std::function<void(std::optional<ConsentError>)>;

class ConsentClient;

// One loaded form. Showing it a second time is allowed (a fresh load is not
// needed to show it again).
class ConsentForm {
public:
    void Show(ConsentErrorCallback onDismissed);

private:
    friend class ConsentClient;
    explicit ConsentForm(std::weak_ptr<ConsentClient> client) : client_(std::move(client)) {}
    std::weak_ptr<ConsentClient> client_;
};
using ConsentFormCallback = std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)>;

// Shows the form to the player; the screens call `answer` once with true
// for personalised adverts, false for non-personalised ones.
using ConsentFormPresenter = std::function<void(std::function<void(bool personalised)> answer)>;

class ConsentClient : public std::enable_shared_from_this<ConsentClient> {
public:
    enum class Operation { InfoUpdate, LoadForm, ShowForm };

    static constexpr const char* kAnswerKey = "consentFormAnswer";

    // prefs may be null: the answer is then kept for this run only.
    static std::shared_ptr<ConsentClient> Make(ConsentRegion region, std::shared_ptr<engine::Prefs> prefs = nullptr);

    ConsentStatus consentStatus() const { return status_; }
    bool IsConsentFormAvailable() const { return formAvailable_; }
    // The player's answer on the form: personalised adverts or not; nothing
    // before an answer.
    std::optional<bool> personalisedAds() const { return answer_; }

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ConsentErrorCallback onUpdated);
    void LoadForm(ConsentFormCallback onLoaded);
    // Forgets the stored answer and the status (test mode of the manager).
    void Reset();

    void SetFormPresenter(ConsentFormPresenter presenter) { presenter_ = std::move(presenter); }

    // Scripting.
    void SetRegion(ConsentRegion region) { region_ = region; }
    void FailNext(Operation operation, std::string message);
    // Information updates wait until Release (a slow network at start).
    void HoldInfoUpdates(bool hold) { hold_ = hold; }
    void ReleaseInfoUpdates();
    const std::vector<ConsentRequestParameters>& requests() const { return requests_; }
    int resets() const { return resets_; }
    int formsShown() const { return formsShown_; }

private:
    friend class ConsentForm;
    ConsentClient(ConsentRegion region, std::shared_ptr<engine::Prefs> prefs);

    void Show(ConsentErrorCallback onDismissed);
    void Answer(bool personalised);
    void FinishInfoUpdate(ConsentErrorCallback onUpdated);
    std::optional<ConsentError> TakeFailure(Operation operation);
    // Posts work that runs only while this client lives.
    void Later(std::function<void(ConsentClient&)> job);

    ConsentRegion region_;
    std::shared_ptr<engine::Prefs> prefs_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    std::optional<bool> answer_;
    ConsentFormPresenter presenter_;
    std::vector<std::pair<Operation, std::string>> failures_;
    bool hold_ = false;
    std::vector<ConsentErrorCallback> held_;
    std::vector<ConsentRequestParameters> requests_;
    int resets_ = 0;
    int formsShown_ = 0;
};

} // namespace platform
