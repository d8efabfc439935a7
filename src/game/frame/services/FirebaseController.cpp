#include "game/frame/services/FirebaseController.h"

#include "engine/core/GameObject.h"

namespace game {

void FirebaseController::Awake() {
    instance_ = this;
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void FirebaseController::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

engine::Task<void> FirebaseController::SetupFireBase() {
    ++setupCount_;
    return engine::Task<void>::CompletedTask();
}

} // namespace game
