/*
 * Sorts typed account text into empty, too short or valid, and picks the matching warning. E-mail
 * and password go through the same check and differ only in their minimum length, which is counted
 * in UTF-16 units of the UTF-8 input.
 */
#include "services/accounts/AccountInfoValidation.h"

#include "services/settings/SettingsTextController.h"

#include <algorithm>

namespace game {

namespace {

// The range covers tab, line feed, vertical tab, form feed and carriage return. Unicode spaces
// beyond ASCII count as text.
bool IsWhiteSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

ValidationStatus Check(std::optional<std::string_view> text, int minLength) {
    // Tested before the length, so six spaces are Empty and not a valid password. For "" all_of is
    // true as well.
    if (!text || std::all_of(text->begin(), text->end(), [](char c) { return IsWhiteSpace(static_cast<unsigned char>(c)); }))
        return ValidationStatus::Empty;
    if (AccountInfoValidation::Utf16Length(*text) < minLength) return ValidationStatus::TooShort;
    return ValidationStatus::Valid;
}

} // namespace

int AccountInfoValidation::Utf16Length(std::string_view text) {
    int units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
        // An "a", an e-acute and an emoji take 1 + 2 + 4 bytes and count 1 + 1 + 2 = 4 units.
        units += byte >= 0xF0 ? 2 : 1;         // four-byte sequences need a surrogate pair
    }
    return units;
}

ValidationStatus AccountInfoValidation::ValidateEmail(std::optional<std::string_view> email) {
    return Check(email, kEmailMinLength);
}

ValidationStatus AccountInfoValidation::ValidateEmail(std::optional<std::string_view> text,
                                                      engine::Label* warningMessage) {
    const ValidationStatus status = ValidateEmail(text);
    if (warningMessage != nullptr) {
        switch (status) {
        case ValidationStatus::TooShort: warningMessage->SetText(SettingsTextController::emailTooShort); break;
        case ValidationStatus::Empty: warningMessage->SetText(SettingsTextController::emailNull); break;
        // Removes the warning an earlier keystroke left.
        case ValidationStatus::Valid: warningMessage->SetText(""); break;
        }
    }
    return status;
}

ValidationStatus AccountInfoValidation::ValidatePassword(std::optional<std::string_view> password) {
    return Check(password, kPasswordMinLength);
}

std::string_view AccountInfoValidation::PasswordWarning(ValidationStatus status) {
    switch (status) {
    case ValidationStatus::TooShort: return SettingsTextController::passwordTooShort;
    case ValidationStatus::Empty: return SettingsTextController::passwordNull;
    case ValidationStatus::Valid: break;
    }
    return "";
}

} // namespace game
