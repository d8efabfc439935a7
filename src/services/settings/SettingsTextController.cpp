/*
 * Fills the version text and holds the event that announces a new account, kept in one
 * function-local static that subscribing, raising and clearing share.
 */
#include "services/settings/SettingsTextController.h"

#include "engine/app/AppInfo.h"

namespace game {

std::string SettingsTextController::GetTextAndString(std::string_view text, std::string_view input) {
    std::string result(text);
    constexpr std::string_view slot = "{0}";
    // Only the first {0} is replaced, and a text without one comes back unchanged: "V.{0}" with
    // "1.2" gives "V.1.2".
    if (const auto at = result.find(slot); at != std::string::npos) result.replace(at, slot.size(), input);
    return result;
}

std::string SettingsTextController::GetVersion() { return GetTextAndString(version, engine::AppInfo::version()); }

namespace {
engine::Event<>& AccountCreatedEvent() {
    static engine::Event<> event;
    return event;
}
} // namespace

engine::Event<>& SettingsEvents::AccountCreated() { return AccountCreatedEvent(); }

void SettingsEvents::FireAccountCreated() {
    if (AccountCreatedEvent().HasListeners()) AccountCreatedEvent().Fire();
}

void SettingsEvents::ResetForTests() { AccountCreatedEvent().Clear(); }

} // namespace game
