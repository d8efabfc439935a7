#pragma once

// The server message popup's one event: a message that carries a gem award
// announces its amount when it is set up. The popup pays nothing; a host
// that wants the gems paid listens here.

#include "engine/core/Event.h"

namespace game {

class ServerMessageEventsController {
public:
    using ServerGemEvent = engine::Event<double>::Handler;

    inline static engine::Event<double> ServerMessageGemsAwarded;

    // Raises ServerMessageGemsAwarded when someone listens.
    static void FireServerMessageGemsAwarded(double amount);
    static void ResetForTests() { ServerMessageGemsAwarded.Clear(); }
};

}  // namespace game
