#pragma once

// FirebaseController: the analytics client's set-up object of the first
// scene. It survives scene loads. SetupFireBase (awaited by the loading
// scene) runs the client's dependency check; its outcome only decides
// whether defaultInstance is there, the game goes on either way.
//
// The client is the program's (SetClient, at start); until one is handed in
// the game has one of its own that writes nowhere, so every caller always
// has a client to talk to.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "platform/analytics/AnalyticsClient.h"

#include <memory>

namespace game {

class FirebaseController : public engine::Component {
public:
    static constexpr const char* kDependencyError = "Could not resolve all Firebase dependencies: {0}";

    static FirebaseController* Instance() { return instance_; }

    static void SetClient(std::shared_ptr<platform::AnalyticsClient> client);
    static platform::AnalyticsClient& Client();
    static std::shared_ptr<platform::AnalyticsClient> SharedClient();
    // The client's default application; none until a check succeeded.
    static const platform::AnalyticsApp* defaultInstance() { return defaultInstance_; }

    engine::Task<void> SetupFireBase();
    int setupCount() const { return setupCount_; }

    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<platform::AnalyticsClient>& ClientSlot();

    inline static FirebaseController* instance_ = nullptr;
    inline static const platform::AnalyticsApp* defaultInstance_ = nullptr;
    int setupCount_ = 0;
};

} // namespace game
