/*
 * Holds one analytics client for the whole program and the outcome of its dependency check. The
 * client sits in a function-local static, so it can be set or used before a controller exists.
 * defaultInstance_ comes from that client and is therefore dropped whenever the client is
 * replaced.
 */
#include "game/frame/services/FirebaseController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>
#include <utility>

namespace game {

std::shared_ptr<platform::AnalyticsClient>& FirebaseController::ClientSlot() {
    static std::shared_ptr<platform::AnalyticsClient> client;
    return client;
}

void FirebaseController::SetClient(std::shared_ptr<platform::AnalyticsClient> client) {
    ClientSlot() = std::move(client);
    defaultInstance_ = nullptr;
}

platform::AnalyticsClient& FirebaseController::Client() {
    std::shared_ptr<platform::AnalyticsClient>& client = ClientSlot();
    if (!client) client = std::make_shared<platform::AnalyticsClient>();
    return *client;
}

std::shared_ptr<platform::AnalyticsClient> FirebaseController::SharedClient() {
    // Called for its side effect: it fills an empty slot, so the pointer returned below is not
    // null.
    Client();
    return ClientSlot();
}

void FirebaseController::ResetForTests() {
    instance_ = nullptr;
    SetClient(nullptr);
}

void FirebaseController::Awake() {
    instance_ = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void FirebaseController::OnDestroy() {
    // Only the registered controller clears the pointer; an older one destroyed after a newer one
    // woke leaves the newer one in place.
    if (instance_ == this) instance_ = nullptr;
}

engine::Task<void> FirebaseController::SetupFireBase() {
    ++setupCount_;
    // Both locals are taken before the await because this object may be destroyed during it. The
    // shared pointer keeps the client alive even if SetClient replaces it, and the code after the
    // await uses only locals and statics.
    const std::weak_ptr<void> life = lifetime();
    const std::shared_ptr<platform::AnalyticsClient> client = SharedClient();
    engine::Task<platform::DependencyStatus> check = client->CheckAndFixDependencies();
    const platform::DependencyStatus status = co_await check;
    // The controller lives for the whole run; if it is gone the run is over.
    // A client swapped meanwhile has its own check to answer.
    if (life.expired() || ClientSlot() != client) co_return;
    if (status == platform::DependencyStatus::Available) {
        defaultInstance_ = client->DefaultInstance();
        co_return;
    }
    std::string text = kDependencyError;
    // The 3 is the length of the placeholder. kDependencyError must keep its {0}, or find returns
    // npos and replace throws std::out_of_range.
    text.replace(text.find("{0}"), 3, platform::DependencyStatusName(status));
    engine::Log::Error(text);
    defaultInstance_ = nullptr;
}

} // namespace game
