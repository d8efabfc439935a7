#include "game/base/PoolExtensions.h"

#include "engine/core/Log.h"

#include <memory>

namespace game {

namespace {

constexpr const char* kMissingSafeArea =
    "PoolExtensions.SpawnHere: no popup safe area is set (the canvas controller has not started), so the popup "
    "cannot be spawned";

struct SafeAreaHook {
    engine::Transform* transform = nullptr;
    std::weak_ptr<void> life;
};

SafeAreaHook& Hook() {
    static SafeAreaHook hook;
    return hook;
}

} // namespace

MissingSafeAreaError::MissingSafeAreaError() : std::logic_error(kMissingSafeArea) {}

void PoolExtensions::SetPopupSafeArea(engine::Transform* safeArea) {
    Hook().transform = safeArea;
    Hook().life = safeArea != nullptr ? safeArea->lifetime() : std::weak_ptr<void>();
}

engine::Transform* PoolExtensions::PopupSafeArea() {
    const SafeAreaHook& hook = Hook();
    if (hook.transform == nullptr || hook.life.expired() || hook.transform->isDestroyed()) return nullptr;
    return hook.transform;
}

engine::GameObject& PoolExtensions::SpawnObject(const engine::PoolTemplate& tmpl, bool safeAreaSpawn) {
    if (!safeAreaSpawn) return engine::Pool::Spawn(tmpl, nullptr);
    engine::Transform* safeArea = PopupSafeArea();
    if (safeArea == nullptr) {
        engine::Log::Error(kMissingSafeArea);
        throw MissingSafeAreaError();
    }
    // A popup asked for while it is open (a double click, two events in one
    // frame) is that one popup, brought to the front, not a second copy.
    if (engine::GameObject* open = engine::Pool::FindHandedOut(tmpl, &safeArea->gameObject())) {
        open->SetAsLastSibling();
        return *open;
    }
    return engine::Pool::Spawn(tmpl, &safeArea->gameObject());
}

} // namespace game
