#pragma once

// FirebaseAnalyticsModule: the game's analytics switch and event log, over
// the analytics client. It lives on an object of its own that survives scene
// loads, so the consent step of every main scene (and the permission
// answers, which may arrive while a scene reloads) always find Instance.

#include "engine/core/Component.h"

#include <string_view>

namespace game {

class FirebaseAnalyticsModule : public engine::Component {
public:
    static FirebaseAnalyticsModule* Instance() { return instance_; }

    // Analytics collection on or off (the player's consent).
    void SetConsent(bool consent);
    // An event without parameters; recorded only while collection is on.
    void LogEvent(std::string_view name);

    // The module, made on an object kept across scene loads when there is none.
    static FirebaseAnalyticsModule& Ensure();
    static void ResetForTests() { instance_ = nullptr; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    inline static FirebaseAnalyticsModule* instance_ = nullptr;
};

} // namespace game
