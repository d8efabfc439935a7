/*
 * Fills a pooled popup with one message and hands it back to the pool on OK. Template gives the
 * layout and wires the labels and the button, OnEnable and OnDisable attach and detach the OK tap,
 * and Setup writes the texts and then announces a gem award.
 */
#include "managers/servermessage/ServerMessagePrefab.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/base/PoolExtensions.h"
#include "managers/servermessage/ServerMessageEventsController.h"
#include "screens/look/Look.h"

namespace game {

void ServerMessagePrefab::OnEnable() {
    if (okButton != nullptr) okButton->onClick.Add(this, &ServerMessagePrefab::Close);
}

// The popup is reused, so the tap added in OnEnable has to come off here, or the next use would
// add it on top of the old one.
void ServerMessagePrefab::OnDisable() {
    if (okButton != nullptr) okButton->onClick.Remove(this, &ServerMessagePrefab::Close);
}

void ServerMessagePrefab::Setup(const ServerMessageModel& serverMessage) {
    Setup(serverMessage.Title, serverMessage.MessageOne, serverMessage.MessageTwo, serverMessage.IsGemAward,
          serverMessage.GemAwardAmount);
}

void ServerMessagePrefab::Setup(std::string_view newTitle, std::string_view msg1, std::string_view msg2, bool isgem,
                                double gemAmount) {
    if (title != nullptr) title->SetText(newTitle);
    if (explainOne != nullptr) explainOne->SetText(msg1);
    if (expalinTwo != nullptr) {
        expalinTwo->SetText(msg2);
        // No second line: no empty box under the first.
        if (engine::GameObject* box = expalinTwo->gameObject().parent()) box->SetActive(!msg2.empty());
    }
    // Raised by each Setup call with isgem set, so setting up the same message twice announces its
    // amount twice.
    if (isgem) ServerMessageEventsController::FireServerMessageGemsAwarded(gemAmount);
}

void ServerMessagePrefab::Close() { PoolExtensions::Despawn(*this); }

const engine::PoolTemplate& ServerMessagePrefab::Template() {
    using engine::GameObject;
    // Made on the first call and kept until the program ends, so the returned reference stays
    // good.
    static const engine::PoolTemplate tmpl =
        engine::PoolTemplate::Make("ServerMessagePrefab", [](GameObject* parent) -> GameObject& {
            look::PopupParts popup = look::Popup("ServerMessagePrefab", parent, "");
            // OK is the one way out: the corner cross stays hidden.
            popup.close->gameObject().SetActive(false);
            auto& message = popup.root->AddComponent<ServerMessagePrefab>();
            message.title = popup.title;
            message.explainOne = &look::Paragraph(*popup.body, "ExplainOne", "", look::kBodySize);
            // Setup switches off the parent of the second line when that line is empty. The line
            // therefore needs a box of its own: placed straight in the body, it would take the
            // whole body with it.
            GameObject& award = look::Card("Award", *popup.body, look::kInsetColor);
            message.expalinTwo = &look::Paragraph(award, "ExplainTwo", "", look::kHeadingSize,
                                                  engine::TextAnchor::MiddleCenter, look::kAccent);
            message.okButton = &look::TextButton(*popup.body, "OkButton", "OK", look::ButtonStyle::Primary);
            return *popup.root;
        });
    return tmpl;
}

}  // namespace game
