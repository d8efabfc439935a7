/*
 * Plays the consent flow from a configured region: an information update sets the status and
 * whether a form is available, LoadForm hands out a form, and showing it gives the presenter a
 * callback for the answer. The order is update, load, show, since LoadForm fails until an update
 * has run with the region Required. The client posts its completion callbacks through Later, which
 * holds it only weakly, so they are dropped if it is destroyed first. Scripted failures of all
 * operations share one list and are used up as the operations run.
 */
#include "platform/consent/ConsentClient.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/storage/Prefs.h"

#include <algorithm>

namespace platform {

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown: return "Unknown";
        case ConsentStatus::NotRequired: return "NotRequired";
        case ConsentStatus::Required: return "Required";
        case ConsentStatus::Obtained: return "Obtained";
    }
    return "Unknown";
}

// The match is exact and case-sensitive, so "Required" gives nothing. "unknown" is a region of its
// own, not the same as no result.
std::optional<ConsentRegion> ParseConsentRegion(std::string_view text) {
    if (text == "required") return ConsentRegion::Required;
    if (text == "not-required") return ConsentRegion::NotRequired;
    if (text == "unknown") return ConsentRegion::Unknown;
    return std::nullopt;
}

const char* ConsentRegionName(ConsentRegion region) {
    switch (region) {
        case ConsentRegion::Required: return "required";
        case ConsentRegion::NotRequired: return "not-required";
        case ConsentRegion::Unknown: return "unknown";
    }
    return "unknown";
}

void ConsentForm::Show(ConsentErrorCallback onDismissed) {
    if (std::shared_ptr<ConsentClient> client = client_.lock()) {
        client->Show(std::move(onDismissed));
        return;
    }
    // Later needs a living client, so this error goes straight to the dispatcher.
    engine::MainThreadDispatcher::Post([onDismissed = std::move(onDismissed)] {
        if (onDismissed) onDismissed(ConsentError{"the consent client is gone"});
    });
}

std::shared_ptr<ConsentClient> ConsentClient::Make(ConsentRegion region, std::shared_ptr<engine::Prefs> prefs) {
    // The constructor is private, out of reach of make_shared. Shared ownership is required,
    // because weak_from_this yields an empty pointer without it.
    return std::shared_ptr<ConsentClient>(new ConsentClient(region, std::move(prefs)));
}

ConsentClient::ConsentClient(ConsentRegion region, std::shared_ptr<engine::Prefs> prefs)
    : region_(region), prefs_(std::move(prefs)) {
    // A stored 1 gives true and 0 gives false; without the key there is no answer. The status
    // stays Unknown until an update runs.
    if (prefs_ && prefs_->HasKey(kAnswerKey)) answer_ = prefs_->GetInt(kAnswerKey) > 0;
}

void ConsentClient::Later(std::function<void(ConsentClient&)> job) {
    std::weak_ptr<ConsentClient> weak = weak_from_this();
    engine::MainThreadDispatcher::Post([weak, job = std::move(job)] {
        if (std::shared_ptr<ConsentClient> client = weak.lock()) job(*client);
    });
}

std::optional<ConsentError> ConsentClient::TakeFailure(Operation operation) {
    const auto found = std::find_if(failures_.begin(), failures_.end(),
                                    [operation](const auto& failure) { return failure.first == operation; });
    if (found == failures_.end()) return std::nullopt;
    // Copied out before the erase destroys the entry. Two failures scripted for one operation are
    // used up one at a time, oldest first.
    ConsentError error{found->second};
    failures_.erase(found);
    return error;
}

void ConsentClient::FailNext(Operation operation, std::string message) {
    failures_.emplace_back(operation, std::move(message));
}

void ConsentClient::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters,
                                             ConsentErrorCallback onUpdated) {
    requests_.push_back(parameters);
    if (hold_) {
        // Region and scripted failures are read only when the update finishes, so changes made
        // during the hold still decide its outcome.
        held_.push_back(std::move(onUpdated));
        return;
    }
    Later([onUpdated = std::move(onUpdated)](ConsentClient& client) { client.FinishInfoUpdate(onUpdated); });
}

void ConsentClient::ReleaseInfoUpdates() {
    hold_ = false;
    std::vector<ConsentErrorCallback> held;
    held.swap(held_);
    for (ConsentErrorCallback& onUpdated : held) {
        Later([onUpdated = std::move(onUpdated)](ConsentClient& client) { client.FinishInfoUpdate(onUpdated); });
    }
}

void ConsentClient::FinishInfoUpdate(ConsentErrorCallback onUpdated) {
    // A failed update leaves the status as the client knew it.
    if (std::optional<ConsentError> error = TakeFailure(Operation::InfoUpdate)) {
        if (onUpdated) onUpdated(std::move(error));
        return;
    }
    switch (region_) {
        case ConsentRegion::Required:
            // This tests whether there is an answer, not what it says: a player who chose
            // non-personalised adverts (false) is Obtained as well.
            status_ = answer_ ? ConsentStatus::Obtained : ConsentStatus::Required;
            formAvailable_ = true;
            break;
        case ConsentRegion::NotRequired:
            status_ = ConsentStatus::NotRequired;
            formAvailable_ = false;
            break;
        case ConsentRegion::Unknown:
            status_ = ConsentStatus::Unknown;
            formAvailable_ = false;
            break;
    }
    if (onUpdated) onUpdated(std::nullopt);
}

void ConsentClient::LoadForm(ConsentFormCallback onLoaded) {
    Later([onLoaded = std::move(onLoaded)](ConsentClient& client) {
        // Leaving before TakeFailure means a load without a callback does not use up a scripted
        // failure.
        if (!onLoaded) return;
        if (std::optional<ConsentError> error = client.TakeFailure(Operation::LoadForm)) {
            onLoaded(nullptr, std::move(error));
            return;
        }
        if (!client.formAvailable_) {
            onLoaded(nullptr, ConsentError{"no consent form is available"});
            return;
        }
        onLoaded(std::shared_ptr<ConsentForm>(new ConsentForm(client.weak_from_this())), std::nullopt);
    });
}

void ConsentClient::Show(ConsentErrorCallback onDismissed) {
    std::optional<ConsentError> error = TakeFailure(Operation::ShowForm);
    // A scripted failure takes precedence over a missing presenter. Neither one changes the status
    // or formsShown_.
    if (!error && !presenter_) error = ConsentError{"the consent form has nowhere to show"};
    if (error) {
        Later([onDismissed = std::move(onDismissed), error = std::move(*error)](ConsentClient&) {
            if (onDismissed) onDismissed(error);
        });
        return;
    }
    ++formsShown_;
    std::weak_ptr<ConsentClient> weak = weak_from_this();
    // The presenter is called inside Show, but the answer may come much later, so the callback
    // must not keep the client alive.
    presenter_([weak, onDismissed = std::move(onDismissed)](bool personalised) {
        std::shared_ptr<ConsentClient> client = weak.lock();
        if (!client) return;
        client->Answer(personalised);
        client->Later([onDismissed](ConsentClient&) {
            if (onDismissed) onDismissed(std::nullopt);
        });
    });
}

void ConsentClient::Answer(bool personalised) {
    answer_ = personalised;
    status_ = ConsentStatus::Obtained;
    if (prefs_) {
        prefs_->SetInt(kAnswerKey, personalised ? 1 : 0);
        // A failed save is only logged; answer_ and status_ still hold for this run.
        if (const engine::SaveResult saved = prefs_->Save(); !saved)
            engine::Log::Warning("consent answer not written: " + saved.message);
    }
}

// Region, scripted failures and held updates survive a reset. LoadForm needs a new information
// update before it can succeed again.
void ConsentClient::Reset() {
    ++resets_;
    answer_.reset();
    status_ = ConsentStatus::Unknown;
    formAvailable_ = false;
    if (prefs_) {
        prefs_->DeleteKey(kAnswerKey);
        if (const engine::SaveResult saved = prefs_->Save(); !saved)
            engine::Log::Warning("consent answer not written: " + saved.message);
    }
}

} // namespace platform
