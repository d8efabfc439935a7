#pragma once

// PushMessages: where the game's modules hear push messages. Each message
// the game fetches from its backend reaches MessageArrived once, on the main
// thread, with its data (texts by name, as "FreeGems" -> "50"). The gem gift
// (FirebasePushNotification) is one handler; another module adds its own:
//
//   game::PushMessages::MessageArrived().Add(this, &MyPopup::OnPushMessage);
//   void MyPopup::OnPushMessage(const game::PushMessages::Data& data) { ... }
//
// A component's member handler is dropped with its component. The handlers
// stay across scene loads (a plain static event): remove one with Remove
// when its owner is not a component. Nothing is fetched while MessageArrived
// has no connection to the analytics client (Connect), so no message is
// fetched with nowhere to go.

#include "engine/core/Event.h"

#include <map>
#include <memory>
#include <string>

namespace platform {
class AnalyticsClient;
struct PushMessage;
} // namespace platform

namespace game {

class PushMessages {
public:
    using Data = std::map<std::string, std::string>;

    static engine::Event<const Data&>& MessageArrived();

    // Hooks MessageArrived to the client's messages: once, however often it
    // is called; again (and off the old one) for another client.
    static void Connect(const std::shared_ptr<platform::AnalyticsClient>& client);
    static void Disconnect();
    static bool IsConnectedTo(const platform::AnalyticsClient& client);

    static void ResetForTests();

private:
    static void Forward(const platform::PushMessage& message);
};

} // namespace game
