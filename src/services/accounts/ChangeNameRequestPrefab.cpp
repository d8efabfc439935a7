/*
 * Runs one opening of the name popup: each edit is filtered into validPlayerName, and a press
 * sends that stored name, not the text in the field. The price is fixed when the popup opens and
 * charged only after the backend took the name. Because the instance is pooled, opening and
 * closing mirror each other: listeners are added and removed, texts emptied, and a pending request
 * forgotten. SendRequest may therefore resume after its popup has gone, so after the wait it works
 * on locals until its ticket proves live.
 */
#include "services/accounts/ChangeNameRequestPrefab.h"

#include "game/audio/GameSounds.h"
#include "game/currency/GemController.h"
#include "game/save/SaveGameController.h"
#include "game/text/GameTextController.h"
#include "services/accounts/TitleNameChangeFunctions.h"
#include "services/settings/SettingsTextController.h"

#include <exception>

namespace game {

ChangeNameRequestPrefab::ChangeNameRequestPrefab()
    : changeCostString("Change Name " + std::string(GameTextController::GemsSymbol) + " {0}") {}

std::string ChangeNameRequestPrefab::EscapeSpecialChars(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        // Byte by byte: every byte of a longer UTF-8 character is >= 0x80,
        // so accented letters and other scripts drop out whole.
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' || c == '.' ||
            c == '_')
            kept.push_back(c);
    }
    return kept;
}

void ChangeNameRequestPrefab::SetError(std::string_view text) {
    if (errorMessage != nullptr) errorMessage->SetText(text);
}

// The stored name is cleared first, so a refused edit leaves nothing to send. The field is
// rewritten without notifying, or this handler would be triggered by its own change.
void ChangeNameRequestPrefab::ValidateInput(const std::string& input) {
    validPlayerName.clear();
    const std::string filtered = EscapeSpecialChars(input);
    // The limit counts what the filter kept: with 16 allowed, 16 plain letters and an accented one
    // pass, while 17 plain letters empty the whole field instead of being cut.
    if (static_cast<int>(filtered.size()) > charLimit) {
        SetError(nameTooLong);
        if (playerName != nullptr) playerName->SetTextWithoutNotify("");
    } else if (filtered.find_first_not_of(' ') == std::string::npos) {
        SetError(nameEmpty);
        if (playerName != nullptr) playerName->SetTextWithoutNotify("");
    } else {
        validPlayerName = filtered;
        if (playerName != nullptr) playerName->SetTextWithoutNotify(filtered);
        SetError("");
    }
}

std::string_view ChangeNameRequestPrefab::FailureText(std::string_view message) const {
    if (message.find("NotAcceptable") != std::string_view::npos) return rejected;
    if (message.find("Conflict") != std::string_view::npos) return namePending;
    return error;
}

void ChangeNameRequestPrefab::OnSendRequest() { SendRequest(); }

engine::Task<void> ChangeNameRequestPrefab::SendRequest() {
    if (request_.InFlight()) co_return;
    if (validPlayerName.empty()) {
        SetError(nameEmpty);
        co_return;
    }
    SetError(submittingReqeuest);
    if (!GemController::CanSpendGems(gemCost)) {
        SetError(notEnoughGems);
        co_return;
    }
    // The result can be ignored: InFlight was checked above and nothing in between waits.
    request_.TryBegin(*this);
    const PopupRequest::Ticket ticket = request_.Current();
    // The price of this opening, as the player saw it.
    const int price = gemCost;
    std::string failure;
    bool taken = false;
    try {
        const engine::Task<void> call = TitleNameChangeFunctions::SendNameChangeRequest(validPlayerName);
        co_await call;
        taken = true;
    } catch (const std::exception& e) {
        failure = e.what();  // logged by SendNameChangeRequest
    }
    if (taken) {
        // The backend took the name, even if the popup closed meanwhile: the
        // change is paid at the price it was asked at, and counted.
        if (price > 0 && GemController::SpendGems(price)) GameSounds::Play(SoundEffect::Purchase);
        // From the next opening on, OnEnable sets the price to 15 instead of 0.
        SaveGameController::SetHasSetNameOnce(true);
    }
    if (!ticket.Live()) co_return;
    request_.End();
    if (taken)
        Close();
    else
        SetError(FailureText(failure));
}

void ChangeNameRequestPrefab::OnEnable() {
    UIPanel::OnEnable();
    if (playerName != nullptr) playerName->onValueChanged.Add(this, &ChangeNameRequestPrefab::ValidateInput);
    if (sendRequest != nullptr) sendRequest->onClick.Add(this, &ChangeNameRequestPrefab::OnSendRequest);
    gemCost = SaveGameController::HasSetNameOnce() ? kGemCost : 0;
    if (changeCost != nullptr)
        changeCost->SetText(SettingsTextController::GetTextAndString(changeCostString, std::to_string(gemCost)));
    // This is only the state at opening; SendRequest asks again, since the gem balance can change
    // while the popup is open.
    if (sendRequest != nullptr) sendRequest->SetInteractable(GemController::CanSpendGems(gemCost));
}

void ChangeNameRequestPrefab::OnDisable() {
    if (playerName != nullptr) {
        playerName->SetTextWithoutNotify("");
        playerName->onValueChanged.Remove(this, &ChangeNameRequestPrefab::ValidateInput);
    }
    if (sendRequest != nullptr) sendRequest->onClick.Remove(this, &ChangeNameRequestPrefab::OnSendRequest);
    validPlayerName.clear();
    if (changeCost != nullptr) changeCost->SetText("");
    SetError("");
    request_.Forget();
    UIPanel::OnDisable();
}

} // namespace game
