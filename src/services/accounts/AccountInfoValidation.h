#pragma once

// AccountInfoValidation: the local checks of the account popups' e-mail and
// password, made while the player types and again before anything is sent.
// Only the length is checked: the backend judges the address itself.

#include "engine/ui/Label.h"

#include <optional>
#include <string_view>

namespace game {

enum class ValidationStatus : int { Valid = 0, TooShort = 1, Empty = 2 };

class AccountInfoValidation {
public:
    static constexpr int kEmailMinLength = 3;
    static constexpr int kPasswordMinLength = 6;

    // Empty when absent, empty or only white space; TooShort under three
    // UTF-16 code units.
    static ValidationStatus ValidateEmail(std::optional<std::string_view> email);
    // The same, and the label shows why (empty when valid).
    static ValidationStatus ValidateEmail(std::optional<std::string_view> text, engine::Label* warningMessage);
    // Empty when absent, empty or only white space; TooShort under six.
    static ValidationStatus ValidatePassword(std::optional<std::string_view> password);
    // The password's warning text of `status` (empty when valid).
    static std::string_view PasswordWarning(ValidationStatus status);

    // UTF-16 code units of UTF-8 `text`: a character beyond the basic plane
    // counts two.
    static int Utf16Length(std::string_view text);
};

} // namespace game
