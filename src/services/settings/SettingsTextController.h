#pragma once

// SettingsTextController: the texts of the settings and account popups.
// SettingsEvents: raised when the player made an e-mail account, so an open
// settings popup hides its login button at once.

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace game {

class SettingsTextController {
public:
    static constexpr std::string_view emailNull = "Email cannot be emtpy";
    static constexpr std::string_view passwordNull = "Password cannot be empty";
    static constexpr std::string_view emailTooShort = "Email must be at least 3 characters";
    static constexpr std::string_view passwordTooShort = "Password must be at least 6 characters";
    static constexpr std::string_view loginFailed = "Login Failed";
    static constexpr std::string_view recoveryFailed = "Failed to send recovery email";
    static constexpr std::string_view failedToCreateAccount = "Failed to create account";
    static constexpr std::string_view version = "V.{0}";

    // `text` with its {0} replaced by `input`.
    static std::string GetTextAndString(std::string_view text, std::string_view input);
    // "V." and the application's version.
    static std::string GetVersion();
};

class SettingsEvents {
public:
    static engine::Event<>& AccountCreated();
    // Raises AccountCreated when it has a handler.
    static void FireAccountCreated();
    static void ResetForTests();
};

} // namespace game
