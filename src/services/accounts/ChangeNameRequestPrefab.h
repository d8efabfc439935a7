#pragma once

// ChangeNameRequestPrefab: the popup that asks the backend for a new display
// name (the leaderboard's). The field keeps only the characters a name may
// have, up to 16; the first accepted change is free, every later one costs
// 15 gems, paid only once the backend took the request. A press while the
// request is on its way sends nothing more, and an answer arriving after the
// popup closed leaves the popup alone (the change it took is still paid).

#include "engine/async/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "game/base/UIPanel.h"
#include "services/accounts/PopupRequest.h"

#include <string>
#include <string_view>

namespace game {

class ChangeNameRequestPrefab : public UIPanel<ChangeNameRequestPrefab> {
public:
    static constexpr int kGemCost = 15;

    engine::Button* sendRequest = nullptr;
    engine::InputField* playerName = nullptr;
    engine::Label* errorMessage = nullptr;
    engine::Label* changeCost = nullptr;
    int charLimit = 16;
    std::string nameTooLong = "Player name too long";
    std::string nameEmpty = "Player name is empty";
    std::string namePending = "Previous name change is still pending";
    std::string validPlayerName;
    std::string changeCostString;
    std::string submittingReqeuest = "Submitting request, please wait..";
    std::string notEnoughGems = "Not enough gems!";
    std::string rejected =
        "Name was automatically rejected. Try another name or contact support if you have questions.";
    std::string error = "An unkown error occured. Please try again later or contact support";
    int gemCost = kGemCost;

    ChangeNameRequestPrefab();

    // Only A-Z, a-z, 0-9, the space, "." and "_", in order.
    static std::string EscapeSpecialChars(std::string_view text);
    // The field's edit handler.
    void ValidateInput(const std::string& input);
    // The send button; completes when the press is over.
    engine::Task<void> SendRequest();
    // The text shown for a refused request's message.
    std::string_view FailureText(std::string_view message) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSendRequest();
    void SetError(std::string_view text);

    PopupRequest request_;
};

} // namespace game
