#include "managers/servermessage/ServerMessageController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/base/PoolExtensions.h"
#include "managers/servermessage/ServerMessagePrefab.h"

namespace game {

void ServerMessageController::Awake() {
    Singleton::Awake();
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void ServerMessageController::OpenServerMessage(const ServerMessageModel& msg) { Show(msg); }

void ServerMessageController::OpenServerMessage(std::string_view title, std::string_view msg1,
                                                std::string_view msg2) {
    ServerMessageModel msg;
    msg.Title = title;
    msg.MessageOne = msg1;
    msg.MessageTwo = msg2;
    Show(msg);
}

void ServerMessageController::Show(const ServerMessageModel& msg) {
    if (serverMessagePrefab == nullptr) {
        engine::Log::Warning("ServerMessageController: no popup template; the message \"" + msg.Title +
                             "\" is not shown");
        return;
    }
    engine::Transform* safeArea = PoolExtensions::PopupSafeArea();
    // Messages keep their order: none jumps ahead of one already waiting.
    if (safeArea == nullptr || !pending_.empty()) {
        pending_.push_back(msg);
        return;
    }
    // Under the safe area directly: the safe-area spawn hands back a popup
    // already open, and every message is a popup of its own.
    PoolExtensions::SpawnHere<ServerMessagePrefab>(*serverMessagePrefab, *safeArea).Setup(msg);
}

void ServerMessageController::Update() {
    if (pending_.empty() || PoolExtensions::PopupSafeArea() == nullptr) return;
    std::deque<ServerMessageModel> waiting;
    waiting.swap(pending_);
    for (const ServerMessageModel& msg : waiting) Show(msg);
}

ServerMessageController& ServerMessageController::Ensure() {
    if (ServerMessageController* existing = Instance()) return *existing;
    // Made inside a scene build, it wakes (and sets Instance) only when the
    // build ends: a second call before then must not make a second one.
    if (made_ != nullptr && !madeLife_.expired() && !made_->isDestroyed()) return *made_;
    engine::GameObject& object = engine::GameObject::Create("ServerMessageController");
    engine::GameObject::DontDestroyOnLoad(object);
    auto& controller = object.AddComponent<ServerMessageController>();
    controller.serverMessagePrefab = &ServerMessagePrefab::Template();
    made_ = &controller;
    madeLife_ = controller.lifetime();
    return controller;
}

bool ServerMessageController::ShowPushMessage(const PushMessageData& data) {
    const ServerMessageFromPush read = ReadServerMessage(data);
    if (!read.message) {
        if (!read.error.empty()) engine::Log::Warning("Server message from a push message refused: " + read.error);
        return false;
    }
    if (!read.messageId.empty() && !shownIds_.insert(read.messageId).second) return false;
    Ensure().OpenServerMessage(*read.message);
    return true;
}

void ServerMessageController::ResetForTests() {
    shownIds_.clear();
    made_ = nullptr;
    madeLife_.reset();
    Singleton::ResetForTests();
}

}  // namespace game
