#pragma once

// ServerMessageController: opens server message popups. It lives across
// scene loads (Ensure makes the one there is), so a message raised while no
// screen can show popups (the loading scene, a reload) waits and is shown
// as soon as the main screen's popup area is back.
//
// Popups stack: each message is a popup of its own, and each OK closes its
// own. Push messages come in through ShowPushMessage (keys in
// ServerMessageModel.h); one with a "MessageId" is shown once per run.

#include "engine/pool/Pool.h"
#include "game/base/Singleton.h"
#include "managers/servermessage/ServerMessageModel.h"

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace game {

class ServerMessageController : public Singleton<ServerMessageController> {
public:
    const engine::PoolTemplate* serverMessagePrefab = nullptr;

    void OpenServerMessage(const ServerMessageModel& msg);
    // No gem award.
    void OpenServerMessage(std::string_view title, std::string_view msg1, std::string_view msg2);

    // Messages waiting for a popup area.
    std::size_t PendingCount() const { return pending_.size(); }

    // The controller on an object of its own that survives scene loads, with
    // the popup's template; the one there is when it exists already.
    static ServerMessageController& Ensure();

    // A push message's data, on the main thread: opens its popup, true when
    // one was opened or queued. Data that is not a server message is passed over; a malformed
    // one is refused with a warning naming what is wrong; a message id seen
    // before opens nothing.
    static bool ShowPushMessage(const PushMessageData& data);

    // Forgets the message ids seen (tests).
    static void ResetForTests();

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const ServerMessageModel& msg);

    std::deque<ServerMessageModel> pending_;
    inline static std::set<std::string> shownIds_;
    inline static ServerMessageController* made_ = nullptr;
    inline static std::weak_ptr<void> madeLife_;
};

}  // namespace game
