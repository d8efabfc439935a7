/*
 * Forwards the consent switch and event names to the analytics client, and keeps one shared module
 * that Ensure creates on first need.
 */
#include "services/push/FirebaseAnalyticsModule.h"

#include "engine/core/GameObject.h"
#include "game/frame/services/FirebaseController.h"

namespace game {

void FirebaseAnalyticsModule::Awake() { instance_ = this; }

void FirebaseAnalyticsModule::OnDestroy() {
    // Only the current module clears the pointer; destroying an older one must not unregister its
    // successor.
    if (instance_ == this) instance_ = nullptr;
}

void FirebaseAnalyticsModule::SetConsent(bool consent) { FirebaseController::Client().SetAnalyticsCollectionEnabled(consent); }

void FirebaseAnalyticsModule::LogEvent(std::string_view name) { FirebaseController::Client().LogEvent(name); }

FirebaseAnalyticsModule& FirebaseAnalyticsModule::Ensure() {
    if (instance_ != nullptr) return *instance_;
    engine::GameObject& object = engine::GameObject::Create("FirebaseAnalyticsModule");
    engine::GameObject::DontDestroyOnLoad(object);
    return object.AddComponent<FirebaseAnalyticsModule>();
}

} // namespace game
