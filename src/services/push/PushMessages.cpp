/*
 * Passes the analytics client's push messages on to the game through one static event. Connect
 * ties Forward to a client and drops the earlier tie first, so at most one connection stands. The
 * connection only watches the client and does not keep it alive.
 */
#include "services/push/PushMessages.h"

#include "platform/analytics/AnalyticsClient.h"

namespace game {

namespace {
struct Connection {
    const platform::AnalyticsClient* client = nullptr; // identity only
    std::weak_ptr<platform::AnalyticsClient> alive;
    engine::Subscription subscription;
};
Connection& Current() {
    static Connection connection;
    return connection;
}
} // namespace

engine::Event<const PushMessages::Data&>& PushMessages::MessageArrived() {
    static engine::Event<const Data&> event;
    return event;
}

void PushMessages::Forward(const platform::PushMessage& message) { MessageArrived().Fire(message.data); }

void PushMessages::Connect(const std::shared_ptr<platform::AnalyticsClient>& client) {
    // A null client leaves the present connection as it is.
    if (!client || IsConnectedTo(*client)) return;
    Disconnect();
    Current().client = client.get();
    Current().alive = client;
    Current().subscription = client->MessageReceived.Add(&PushMessages::Forward);
}

void PushMessages::Disconnect() {
    Connection& connection = Current();
    // A client already gone took its handlers with it.
    if (const auto client = connection.alive.lock()) client->MessageReceived.Remove(connection.subscription);
    connection = {};
}

bool PushMessages::IsConnectedTo(const platform::AnalyticsClient& client) {
    // The address alone is not enough: once a client is gone, a new one may be given the same
    // address.
    return Current().client == &client && !Current().alive.expired();
}

void PushMessages::ResetForTests() {
    Disconnect();
    MessageArrived().Clear();
}

} // namespace game
