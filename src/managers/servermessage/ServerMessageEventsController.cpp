/*
 * Passes the gem amount on to the event's listeners and does nothing without any.
 */
#include "managers/servermessage/ServerMessageEventsController.h"

namespace game {

void ServerMessageEventsController::FireServerMessageGemsAwarded(double amount) {
    if (ServerMessageGemsAwarded.HasListeners()) ServerMessageGemsAwarded.Fire(amount);
}

}  // namespace game
