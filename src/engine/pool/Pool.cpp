#include "engine/pool/Pool.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineCore.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct FreeSlot {
    GameObject* object = nullptr;
    std::weak_ptr<void> life;
};

struct SpawnedSlot {
    GameObject* object = nullptr;
    std::weak_ptr<void> life;
    std::uint64_t templateId = 0;
    std::uint64_t generation = 0;
    bool despawnQueued = false;
};

struct DelayedDespawn {
    GameObject* object = nullptr;
    std::weak_ptr<void> life;
    std::uint64_t generation = 0;
    double at = 0.0;
};

struct PoolState {
    std::unordered_map<std::uint64_t, std::vector<FreeSlot>> free;
    std::vector<SpawnedSlot> spawned;
    std::vector<DelayedDespawn> delayed;
    std::uint64_t nextGeneration = 0;
};

PoolState& State() {
    static PoolState* state = new PoolState();
    return *state;
}

bool Alive(const std::weak_ptr<void>& life) { return !life.expired(); }

SpawnedSlot* FindSpawned(const GameObject& object) {
    for (auto& slot : State().spawned) {
        if (slot.object == &object && Alive(slot.life)) return &slot;
    }
    return nullptr;
}

void ForgetDead() {
    std::erase_if(State().spawned, [](const SpawnedSlot& s) { return !Alive(s.life); });
}

// Takes a handed-out object back now.
void TakeBack(GameObject& object) {
    PoolState& s = State();
    std::uint64_t templateId = 0;
    bool found = false;
    for (std::size_t i = 0; i < s.spawned.size(); ++i) {
        if (s.spawned[i].object == &object) {
            templateId = s.spawned[i].templateId;
            s.spawned[i] = s.spawned.back();
            s.spawned.pop_back();
            found = true;
            break;
        }
    }
    if (!found || object.isDestroyed()) return;
    object.SetActive(false);
    object.SetParent(nullptr, false);
    s.free[templateId].push_back({&object, object.lifetime()});
}

GameObject& SpawnImpl(const PoolTemplate& tmpl, GameObject* parent, const Vector3* position) {
    if (!tmpl) throw std::invalid_argument("the pool template '" + tmpl.name + "' is empty");
    PoolState& s = State();
    auto& freeList = s.free[tmpl.id];
    GameObject* object = nullptr;
    while (!freeList.empty() && object == nullptr) {
        FreeSlot slot = freeList.back();
        freeList.pop_back();
        if (Alive(slot.life) && !slot.object->isDestroyed()) object = slot.object;
    }
    if (object) {
        object->SetParent(parent, false);
        if (position) {
            object->transform().SetPosition(*position);
            object->transform().SetRotation(0.0f);
        }
        object->SetActive(true);
    } else {
        ActivationBatch batch;
        object = &tmpl.build(parent);
        if (object->parent() != parent) object->SetParent(parent, false);
        if (position) {
            object->transform().SetPosition(*position);
            object->transform().SetRotation(0.0f);
        }
        object->SetActive(true);
    }
    s.spawned.push_back({object, object->lifetime(), tmpl.id, ++s.nextGeneration, false});
    return *object;
}

} // namespace

PoolTemplate PoolTemplate::Make(std::string name, Builder build) {
    static std::uint64_t nextId = 0;  // ids stay unique across engine resets
    if (!build) throw std::invalid_argument("the pool template '" + name + "' needs a builder");
    return PoolTemplate{++nextId, std::move(name), std::move(build)};
}

GameObject& Pool::Spawn(const PoolTemplate& tmpl, GameObject* parent) { return SpawnImpl(tmpl, parent, nullptr); }

GameObject& Pool::Spawn(const PoolTemplate& tmpl, Vector3 position, GameObject* parent) {
    return SpawnImpl(tmpl, parent, &position);
}

void Pool::Despawn(GameObject& object) {
    SpawnedSlot* slot = FindSpawned(object);
    if (!slot) {
        Log::Warning("Pool: '" + object.name() + "' was not handed out by the pool");
        return;
    }
    if (slot->despawnQueued) return;
    slot->despawnQueued = true;
    detail::DeferredOp op;
    op.kind = detail::DeferredOp::Kind::Despawn;
    op.object = &object;
    op.life = object.lifetime();
    detail::Core().deferred.push_back(std::move(op));
}

void Pool::Despawn(GameObject& object, double delaySeconds) {
    if (std::isnan(delaySeconds)) throw std::invalid_argument("Despawn needs a delay that is a number");
    if (delaySeconds <= 0.0) {
        Despawn(object);
        return;
    }
    SpawnedSlot* slot = FindSpawned(object);
    if (!slot) {
        Log::Warning("Pool: '" + object.name() + "' was not handed out by the pool");
        return;
    }
    State().delayed.push_back({&object, object.lifetime(), slot->generation, Time::Instance().time() + delaySeconds});
}

void Pool::DespawnAll() {
    detail::DeferredOp op;
    op.kind = detail::DeferredOp::Kind::DespawnAll;
    detail::Core().deferred.push_back(std::move(op));
}

bool Pool::IsSpawned(const GameObject& object) { return FindSpawned(object) != nullptr; }

std::size_t Pool::SpawnedCount() {
    ForgetDead();
    return State().spawned.size();
}

std::size_t Pool::FreeCount(const PoolTemplate& tmpl) {
    auto& s = State();
    const auto found = s.free.find(tmpl.id);
    if (found == s.free.end()) return 0;
    std::erase_if(found->second, [](const FreeSlot& f) { return !Alive(f.life); });
    return found->second.size();
}

void Pool::RunDelayedDespawns() {
    PoolState& s = State();
    if (s.delayed.empty()) return;
    const double now = Time::Instance().time();
    for (std::size_t i = 0; i < s.delayed.size();) {
        const DelayedDespawn d = s.delayed[i];
        const bool due = d.at <= now;
        if (due || !Alive(d.life)) {
            s.delayed[i] = s.delayed.back();
            s.delayed.pop_back();
        } else {
            ++i;
        }
        if (!due || !Alive(d.life)) continue;
        // Respawned meanwhile: that is another life of the object.
        SpawnedSlot* slot = FindSpawned(*d.object);
        if (slot && slot->generation == d.generation) Despawn(*d.object);
    }
}

void Pool::Reset() {
    PoolState& s = State();
    s.free.clear();
    s.spawned.clear();
    s.delayed.clear();
}

namespace detail {

void PoolProcessDespawn(const DeferredOp& op) {
    if (op.kind == DeferredOp::Kind::DespawnAll) {
        ForgetDead();
        std::vector<GameObject*> handedOut;
        for (const auto& slot : State().spawned) handedOut.push_back(slot.object);
        for (GameObject* object : handedOut) {
            if (FindSpawned(*object)) TakeBack(*object);
        }
        return;
    }
    if (!Alive(op.life)) {
        ForgetDead();
        return;
    }
    TakeBack(*op.object);
}

} // namespace detail

} // namespace engine
