/*
 * Recycles built objects so that a spawn can reuse an earlier instance of the same template. One
 * process-wide state holds the free lists by template id, the handed-out slots and the pending
 * delayed despawns. Spawn takes a free object or builds one, records it and then activates it; a
 * despawn deactivates the object, detaches it, notifies its components and moves it to the free
 * list. Slots do not own their objects: each pairs a raw pointer with a weak lifetime that tells
 * whether the pointer may still be followed.
 */
#include "engine/pool/Pool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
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
    // Taken from a counter that grows with each spawn, so it tells this handing-out of the object
    // from earlier and later ones.
    std::uint64_t generation = 0;
    bool despawning = false;  // its OnDisable steps are running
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
    // Allocated once and not deleted, so the state stays usable while other statics are destroyed
    // at exit.
    static PoolState* state = new PoolState();
    return *state;
}

bool Alive(const std::weak_ptr<void>& life) { return !life.expired(); }

// Linear search by address. The life check matters because a new object may sit at the address of
// a dead one. The returned pointer holds only until the spawned list next changes.
SpawnedSlot* FindSpawned(const GameObject& object) {
    for (auto& slot : State().spawned) {
        if (slot.object == &object && Alive(slot.life)) return &slot;
    }
    return nullptr;
}

bool IsFree(const GameObject& object) {
    for (const auto& [id, list] : State().free) {
        for (const FreeSlot& slot : list) {
            if (slot.object == &object && Alive(slot.life)) return true;
        }
    }
    return false;
}

void ForgetDead() {
    std::erase_if(State().spawned, [](const SpawnedSlot& s) { return !Alive(s.life); });
}

// Takes a handed-out object back now. The OnDisable steps it runs may spawn
// and despawn, so no slot reference is held across them.
}  // namespace

// Tells every component of the subtree it went back to the pool.
void Pool::NotifyDespawn(GameObject& object) {
    for (const auto& component : object.components()) {
        if (!component->isDestroyed()) component->OnDespawn();
    }
    // A copy: a component may reparent or despawn what lies under it.
    const std::vector<GameObject*> children = object.children();
    for (GameObject* child : children) {
        if (!child->isDestroyed()) NotifyDespawn(*child);
    }
}

// The slot stays listed and marked while the callbacks run, so a nested despawn of the same object
// returns early. The object reaches the free list last; a callback that spawns therefore cannot be
// given an object that is only half taken back.
void Pool::TakeBack(GameObject& object) {
    SpawnedSlot* slot = FindSpawned(object);
    if (slot == nullptr || slot->despawning) return;
    slot->despawning = true;
    // Copied now because slot may dangle once a callback adds or removes spawned entries.
    const std::uint64_t templateId = slot->templateId;
    const std::uint64_t generation = slot->generation;
    // An object going with its scene is forgotten, never put back.
    if (!object.isDestroyed()) object.SetActive(false);
    if (!object.isDestroyed()) object.SetParent(nullptr, false);
    if (!object.isDestroyed()) Pool::NotifyDespawn(object);
    PoolState& s = State();
    // Found again by generation, since callbacks may have moved the slot to another index. The
    // last entry fills the gap.
    for (std::size_t i = 0; i < s.spawned.size(); ++i) {
        if (s.spawned[i].generation != generation) continue;
        s.spawned[i] = s.spawned.back();
        s.spawned.pop_back();
        break;
    }
    if (!object.isDestroyed()) s.free[templateId].push_back({&object, object.lifetime()});
}

namespace {

// Takes the most recently returned instance first. Entries whose object has died or is marked
// destroyed are dropped on the way, and null tells the caller to build a new one.
GameObject* TakeFree(std::uint64_t templateId) {
    auto& freeList = State().free[templateId];
    while (!freeList.empty()) {
        const FreeSlot slot = freeList.back();
        freeList.pop_back();
        if (Alive(slot.life) && !slot.object->isDestroyed()) return slot.object;
    }
    return nullptr;
}

GameObject& SpawnImpl(const PoolTemplate& tmpl, GameObject* parent, const Vector3* position) {
    if (!tmpl) throw std::invalid_argument("the pool template '" + tmpl.name + "' is empty");
    PoolState& s = State();
    // Awake and OnEnable wait until the instance counts as handed out, so
    // they may despawn it.
    ActivationBatch batch;
    GameObject* object = TakeFree(tmpl.id);
    if (object == nullptr) object = &tmpl.build(parent);
    // Has to precede the position below, because SetPosition() converts the world point through
    // the current parent.
    if (object->parent() != parent) object->SetParent(parent, false);
    if (position) {
        object->transform().SetPosition(*position);
        // This is world rotation: under a parent at 30 degrees the stored local value becomes -30.
        object->transform().SetRotation(0.0f);
    }
    s.spawned.push_back({object, object->lifetime(), tmpl.id, ++s.nextGeneration, false});
    object->SetActive(true);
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
    if (FindSpawned(object) == nullptr) {
        // Despawning an object that already lies in a free list is quiet; one the pool does not
        // know is reported and left as it is.
        if (!IsFree(object)) Log::Warning("Pool: '" + object.name() + "' was not handed out by the pool");
        return;
    }
    TakeBack(object);
}

void Pool::Despawn(GameObject& object, double delaySeconds) {
    // A NaN due time would compare false against the clock at each check, so the entry would wait
    // for as long as the object lives.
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
    ForgetDead();
    struct HandedOut {
        GameObject* object;
        std::weak_ptr<void> life;
    };
    // A copy: every despawn runs callbacks that may change the list.
    std::vector<HandedOut> handedOut;
    handedOut.reserve(State().spawned.size());
    for (const auto& slot : State().spawned) handedOut.push_back({slot.object, slot.life});
    for (const HandedOut& entry : handedOut) {
        // Callbacks of an earlier despawn may have ended this object or taken it back already. The
        // first case is caught here, the second inside TakeBack().
        if (Alive(entry.life)) TakeBack(*entry.object);
    }
}

bool Pool::IsSpawned(const GameObject& object) {
    const SpawnedSlot* slot = FindSpawned(object);
    return slot != nullptr && !slot->despawning;
}

GameObject* Pool::FindHandedOut(const PoolTemplate& tmpl, const GameObject* parent) {
    for (const SpawnedSlot& slot : State().spawned) {
        if (slot.templateId != tmpl.id || slot.despawning || !Alive(slot.life)) continue;
        if (slot.object->isDestroyed()) continue;
        const Transform* up = slot.object->transform().parent();
        // A root instance has a null owner and so matches a null parent argument.
        const GameObject* owner = up != nullptr ? &up->gameObject() : nullptr;
        if (owner == parent) return slot.object;
    }
    return nullptr;
}

std::size_t Pool::SpawnedCount() {
    ForgetDead();
    return static_cast<std::size_t>(
        std::count_if(State().spawned.begin(), State().spawned.end(), [](const SpawnedSlot& s) { return !s.despawning; }));
}

std::size_t Pool::FreeCount(const PoolTemplate& tmpl) {
    auto& s = State();
    // Uses find() so that asking about an unused template does not add an empty list.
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
        // Copied because the entry leaves the list before Despawn() runs callbacks that may add
        // new ones.
        const DelayedDespawn d = s.delayed[i];
        const bool due = d.at <= now;
        if (due || !Alive(d.life)) {
            // The last entry moves into this index, so i stays put to examine it next. With A due,
            // B waiting and C due, A is replaced by C, C by B, and B remains.
            s.delayed[i] = s.delayed.back();
            s.delayed.pop_back();
        } else {
            ++i;
        }
        if (!due || !Alive(d.life)) continue;
        // Respawned meanwhile: that is another life of the object.
        SpawnedSlot* slot = FindSpawned(*d.object);
        // An object scheduled as generation 5 and handed out again as 6 no longer matches, so the
        // request is dropped.
        if (slot && slot->generation == d.generation) Despawn(*d.object);
    }
}

// Forgets the records without touching the objects. nextGeneration keeps counting, so numbers from
// before a reset are not reused.
void Pool::Reset() {
    PoolState& s = State();
    s.free.clear();
    s.spawned.clear();
    s.delayed.clear();
}

} // namespace engine
