#pragma once

// ServerMessagePrefab: the server message popup (pooled). A title, two lines
// and OK; a gem award is announced through ServerMessageEventsController and
// no gems move. The labels keep their text until the next Setup.

#include "engine/core/Component.h"
#include "engine/pool/Pool.h"
#include "managers/servermessage/ServerMessageModel.h"

#include <string_view>

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class ServerMessagePrefab : public engine::Component {
public:
    engine::Label* title = nullptr;
    engine::Label* explainOne = nullptr;
    engine::Label* expalinTwo = nullptr;
    engine::Button* okButton = nullptr;

    void Setup(const ServerMessageModel& serverMessage);
    void Setup(std::string_view newTitle, std::string_view msg1, std::string_view msg2, bool isgem, double gemAmount);
    void Close();

    // The laid-out popup.
    static const engine::PoolTemplate& Template();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
