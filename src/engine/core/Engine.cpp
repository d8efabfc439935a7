/*
 * Drives the object lifecycle, one frame per call of Step, from input through starts, updates,
 * routines and timed calls to destruction and scene loads. EngineCore holds the lists these stages
 * share, many of them raw pointers, so destruction goes in steps: a request sets destroyed_ and
 * queues the work, ProcessDeferred runs OnDisable and OnDestroy and drops life_, and Collect
 * clears the lists before it frees the memory. Callbacks can create, destroy or start things while
 * a list is being walked, which is why the loops go by index or work on swapped-out lists.
 */
#include "engine/core/Engine.h"

#include "engine/core/EngineCore.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Random.h"
#include "engine/pool/Pool.h"
#include "numbers/clock/TimeController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace engine {

namespace detail {

namespace {
constexpr auto ComesBefore = &EngineCore::ComesBefore;
constexpr auto IsGone = &EngineCore::IsGone;
} // namespace

// ---------------------------------------------------------------------------
// Construction

EngineCore::EngineCore() {
    // New objects without a parent join the active scene. Collect keeps both of these scenes even
    // when they are empty.
    active = &NewScene("");
    persistent = &NewScene("DontDestroyOnLoad");
}

EngineCore::~EngineCore() = default;

EngineCore& Core() { return Engine::Instance().core(); }

void LogException(const std::exception_ptr& error, std::string_view where) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unknown exception";
    }
    (void)where;
    Log::Exception(message);
}

// Walks breadth first with the output list as its own queue, so parents come before their
// children. With activeOnly, a child that is switched off is left out with everything below it,
// but the root is taken whatever its state. Entries already in the list stay as they are and are
// not walked.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, bool activeOnly) {
    const std::size_t first = out.size();
    out.push_back(&root);
    // By index, since the push_back below may move the list's storage.
    for (std::size_t i = first; i < out.size(); ++i) {
        for (GameObject* child : out[i]->children()) {
            if (activeOnly && !child->activeSelf()) continue;
            out.push_back(child);
        }
    }
}

// ---------------------------------------------------------------------------
// Lifecycle

void EngineCore::Call(Component& c, void (Component::*step)(), const char* where) {
    // FlushDeferred and Reset refuse to run while this is above zero, so a callback cannot free
    // the object it is running on.
    ++callbackDepth;
    try {
        (c.*step)();
    } catch (...) {
        LogException(std::current_exception(), where);
    }
    --callbackDepth;
}

GameObject& EngineCore::CreateObject(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject& object = *owned;
    object.serial_ = ++nextSerial;
    object.life_ = std::make_shared<int>(0);
    object.scene_ = parent ? parent->scene_ : active;
    object.parent_ = parent;
    if (parent) parent->children_.push_back(&object);
    objects.push_back(std::move(owned));

    auto transform = std::make_unique<Transform>();
    // Needs the concrete type at compile time, so it happens here and not in Attach, which sees
    // only a Component.
    transform->NoteFrameSteps<Transform>();
    // Set before Attach, which may run callbacks at once, and those can ask for the transform.
    object.transform_ = transform.get();
    object.components_.push_back(std::move(transform));
    Attach(object, *object.transform_);
    return object;
}

void EngineCore::Attach(GameObject& object, Component& component) {
    component.gameObject_ = &object;
    component.serial_ = ++nextSerial;
    component.order_ = component.executionOrder();
    component.life_ = std::make_shared<int>(0);
    // The component joins the update list only at MergeIncoming. One created during Update
    // therefore gets its first Update in the next frame.
    incoming.push_back(&component);
    if (object.activeInHierarchy()) {
        component.queuedActivation_ = true;
        pendingActivation.push_back(&component);
        // Inside an ActivationBatch the flush waits for the outermost batch to end.
        if (batchDepth == 0) FlushActivation();
    }
}

void EngineCore::QueueActivation(GameObject& root) {
    std::vector<GameObject*> set;
    CollectSubtree(root, set, true);
    for (GameObject* object : set) {
        for (const auto& c : object->components_) {
            // The queued flag keeps a component from entering the list twice when overlapping
            // subtrees are activated in one batch.
            if (c->destroyed_ || c->queuedActivation_) continue;
            c->queuedActivation_ = true;
            pendingActivation.push_back(c.get());
        }
    }
    if (batchDepth == 0) FlushActivation();
}

void EngineCore::FlushActivation() {
    // A flush already running picks up whatever its callbacks activate.
    if (flushingActivation) return;
    flushingActivation = true;
    while (!pendingActivation.empty()) {
        // The swap leaves an empty list for callbacks to add to while this round is walked. What
        // they add forms the next round with its own sort, so it runs after the rest of this round
        // even if its order is lower.
        activationWork.swap(pendingActivation);
        std::stable_sort(activationWork.begin(), activationWork.end(), ComesBefore);
        for (Component* c : activationWork) {
            c->queuedActivation_ = false;
            Activate(*c);
        }
        activationWork.clear();
    }
    flushingActivation = false;
}

// Awake runs once, even for a component that is disabled; OnEnable follows only if it is enabled.
// The state is checked again in between, because Awake may destroy the component or switch its
// object off.
void EngineCore::Activate(Component& c) {
    if (c.destroyed_ || !c.gameObject_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        Call(c, &Component::Awake, "Awake");
        if (c.destroyed_ || !c.gameObject_->activeInHierarchy()) return;
    }
    if (c.enabled_ && !c.live_) EnableComponent(c);
}

void EngineCore::EnableComponent(Component& c) {
    // Set before the callback, so that an OnEnable that disables its own component gets a proper
    // OnDisable.
    c.live_ = true;
    Call(c, &Component::OnEnable, "OnEnable");
    // If OnEnable switched the component off again, no Start is queued now; the next enable queues
    // it.
    if (!c.started_ && !c.queuedStart_ && c.live_) {
        c.queuedStart_ = true;
        pendingStart.push_back(&c);
    }
}

void EngineCore::DisableComponent(Component& c) {
    // Without this check a second call would run OnDisable with no OnEnable before it.
    if (!c.live_) return;
    c.live_ = false;
    StopRoutinesOf(c);
    Call(c, &Component::OnDisable, "OnDisable");
    // A routine started from OnDisable cannot run on a disabled component.
    StopRoutinesOf(c);
}

void EngineCore::Deactivate(GameObject& root) {
    std::vector<GameObject*> set;
    CollectSubtree(root, set, true);
    for (GameObject* object : set) {
        // The size is read again each time, since an OnDisable may add components to the object.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            // The hierarchy is checked for each component, because an earlier OnDisable may have
            // switched the object back on.
            if (c.live_ && !object->activeInHierarchy()) DisableComponent(c);
        }
    }
}

void EngineCore::RunStarts() {
    // Repeats until nothing is pending, so a component that becomes live inside another one's
    // Start normally gets its own Start in the same call.
    while (!pendingStart.empty()) {
        startWork.swap(pendingStart);
        std::stable_sort(startWork.begin(), startWork.end(), ComesBefore);
        for (Component* c : startWork) {
            c->queuedStart_ = false;
            // A component disabled since it was queued is dropped, not lost: both flags are now
            // false, so EnableComponent queues it again.
            if (c->destroyed_ || c->started_ || !c->live_) continue;
            c->started_ = true;
            Call(*c, &Component::Start, "Start");
        }
        startWork.clear();
    }
}

void EngineCore::MergeIncoming() {
    if (incoming.empty()) return;
    std::erase_if(incoming, IsGone);
    std::stable_sort(incoming.begin(), incoming.end(), ComesBefore);
    const auto middle = static_cast<std::ptrdiff_t>(components.size());
    components.insert(components.end(), incoming.begin(), incoming.end());
    // Both parts are already sorted, so a merge is enough. Orders 0, 0, 5 joined by -1, 3 become
    // -1, 0, 0, 3, 5, with ties settled by serial.
    std::inplace_merge(components.begin(), components.begin() + middle, components.end(), ComesBefore);
    incoming.clear();
}

// The step and the flag have to be a matching pair, such as Update with hasUpdate_; a mismatch
// would skip components that declare the step.
void EngineCore::RunUpdates(void (Component::*step)(), bool Component::*declared) {
    // Nothing joins or leaves the list while it runs: new components wait in
    // incoming, destroyed ones are only flagged until the end of the frame.
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components[i];
        // A component enabled during this walk has no Start yet, so it is passed over until
        // RunStarts has reached it in the next frame.
        if (!(c->*declared) || !c->live_ || !c->started_ || c->destroyed_) continue;
        Call(*c, step, "Update");
    }
}

void EngineCore::DeliverToAll(const std::function<void(Component&)>& deliver) {
    auto run = [&](Component* c) {
        if (!c->live_ || c->destroyed_) return;
        ++callbackDepth;
        try {
            deliver(*c);
        } catch (...) {
            LogException(std::current_exception(), "application notification");
        }
        --callbackDepth;
    };
    for (std::size_t i = 0, n = components.size(); i < n; ++i) run(components[i]);
    // Components not merged yet; the list may grow while it runs.
    std::vector<Component*> fresh = incoming;
    std::stable_sort(fresh.begin(), fresh.end(), ComesBefore);
    for (Component* c : fresh) run(c);
}

// ---------------------------------------------------------------------------
// Destruction

void EngineCore::RequestDestroy(GameObject& object) {
    if (object.destroyed_) return;
    object.destroyed_ = true;
    // No callback runs here; that waits for ProcessDeferred. The weak lifetime lets the queue skip
    // an object that has meanwhile gone together with its parent.
    deferred.push_back({DeferredOp::Kind::DestroyObject, &object, nullptr, object.lifetime(), {}});
}

void EngineCore::RequestDestroy(Component& component) {
    if (component.destroyed_) return;
    if (&component == component.gameObject_->transform_) {
        throw std::invalid_argument("a transform is destroyed only with its object");
    }
    component.destroyed_ = true;
    deferred.push_back({DeferredOp::Kind::DestroyComponent, nullptr, &component, component.lifetime(), {}});
}

// Flags all objects first, then disables all components, then runs OnDestroy on them. An OnDestroy
// therefore finds the components of the whole set already disabled, and asking to destroy an
// object of the set again does nothing. Memory is freed later, in Collect.
void EngineCore::DestroySet(std::vector<GameObject*>& set) {
    for (GameObject* object : set) object->destroyed_ = true;
    for (GameObject* object : set) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            // An empty life_ marks a component that was destroyed on its own earlier and still
            // waits for Collect.
            if (!c.life_) continue;
            DisableComponent(c);
        }
    }
    for (GameObject* object : set) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            if (!c.life_) continue;
            c.destroyed_ = true;
            StopRoutinesOf(c);
            if (c.awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
            // Dropped only after OnDestroy, so weak references to the component still hold during
            // that callback.
            c.life_.reset();
        }
    }
    collectPending = true;
    for (GameObject* object : set) {
        GameObject* parent = object->parent_;
        // Only a surviving parent needs its child list corrected; a parent that is flagged itself
        // is going too.
        if (parent && !parent->destroyed_) std::erase(parent->children_, object);
        object->life_.reset();
    }
}

void EngineCore::DestroyObjectNow(GameObject& object) {
    if (!object.life_) return;
    std::vector<GameObject*> set;
    CollectSubtree(object, set, false);
    DestroySet(set);
}

void EngineCore::DestroyComponentNow(Component& c) {
    if (!c.life_) return;
    c.destroyed_ = true;
    DisableComponent(c);
    StopRoutinesOf(c);
    if (c.awoken_) Call(c, &Component::OnDestroy, "OnDestroy");
    c.life_.reset();
    collectPending = true;
}

// Takes ownership of a transform its object has given up. It stays allocated in retired until
// Collect, because the update and activation lists may still point to it.
void EngineCore::RetireTransform(std::unique_ptr<Component> old) {
    DisableComponent(*old);
    old->destroyed_ = true;
    StopRoutinesOf(*old);
    if (old->awoken_) Call(*old, &Component::OnDestroy, "OnDestroy");
    old->life_.reset();
    retired.push_back(std::move(old));
    collectPending = true;
}

void EngineCore::RunDelayedDestroys() {
    if (delayedDestroys.empty()) return;
    const double now = Time::Instance().time();
    for (std::size_t i = 0; i < delayedDestroys.size();) {
        DelayedDestroy& d = delayedDestroys[i];
        if (d.life.expired()) {
            // The last entry fills the gap and i stays put, so that entry is checked next: with A
            // expired, A B C becomes C B. Order does not matter here.
            delayedDestroys[i] = delayedDestroys.back();
            delayedDestroys.pop_back();
        } else if (d.at <= now) {
            // Read before the slot is overwritten, since d refers to that slot.
            GameObject* object = d.object;
            delayedDestroys[i] = delayedDestroys.back();
            delayedDestroys.pop_back();
            RequestDestroy(*object);
        } else {
            ++i;
        }
    }
}

void EngineCore::ProcessDeferred() {
    // Most frames ask for nothing: then the object list is not walked at all.
    if (deferred.empty() && !collectPending) return;
    // A callback that gets here again returns at once; the outer loop reaches whatever it queued.
    if (processingDeferred) return;
    processingDeferred = true;
    // Work that callbacks ask for while this runs joins the same queue.
    for (std::size_t i = 0; i < deferred.size(); ++i) {
        // Moved out of the list, because callbacks may add to it and move its storage while the
        // entry is in use.
        DeferredOp op = std::move(deferred[i]);
        switch (op.kind) {
        case DeferredOp::Kind::DestroyObject:
            if (!op.life.expired()) DestroyObjectNow(*op.object);
            break;
        case DeferredOp::Kind::DestroyComponent:
            if (!op.life.expired()) DestroyComponentNow(*op.component);
            break;
        case DeferredOp::Kind::LoadScene:
            LoadSceneNow(op.scene);
            break;
        }
    }
    deferred.clear();
    // Cleared first: what Collect's destructors destroy is swept next time.
    collectPending = false;
    Collect();
    processingDeferred = false;
}

// Removes pointers to destroyed components from the lists first, then moves the owners out and
// frees them last. The other way round, a destructor could reach a list that still points to freed
// memory.
void EngineCore::Collect() {
    const auto gone = [](const Component* c) { return IsGone(c); };
    std::erase_if(components, gone);
    std::erase_if(incoming, gone);
    std::erase_if(pendingActivation, gone);
    std::erase_if(pendingStart, gone);
    // A stopped routine that still has top is in the middle of a segment; ResumeRoutine destroys
    // its frame when the segment suspends.
    std::erase_if(routines, [](const std::unique_ptr<RoutineState>& r) { return r->stopped && !r->top; });
    std::erase_if(invokes, [](const InvokeRecord& r) { return r.dead || r.life.expired(); });

    // Closes the gaps in one pass and keeps the order. With A, dead, B the last moves to slot 1,
    // kept ends at 2 and the empty slot is cut off.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        GameObject& object = *objects[i];
        // An object that is flagged but still has life_ waits for its queued destruction, so it
        // has to stay.
        if (object.destroyed_ && !object.life_) {
            graveyard.push_back(std::move(objects[i]));
            continue;
        }
        // Components destroyed on their own leave their object now.
        auto& list = object.components_;
        for (std::size_t k = 0; k < list.size();) {
            if (!list[k]->life_ && list[k]->destroyed_) {
                retired.push_back(std::move(list[k]));
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                ++k;
            }
        }
        if (kept != i) objects[kept] = std::move(objects[i]);
        ++kept;
    }
    objects.resize(kept);
    // Destructors may create objects or touch the lists again: run them last.
    auto dead = std::move(graveyard);
    graveyard.clear();
    auto deadComponents = std::move(retired);
    retired.clear();
    dead.clear();
    deadComponents.clear();

    // Objects hold a plain pointer to their scene, so a scene that is no longer active is kept
    // until the last object in it has gone.
    std::erase_if(scenes, [this](const std::unique_ptr<Scene>& s) {
        if (s.get() == active || s.get() == persistent) return false;
        for (const auto& o : objects) {
            if (o->scene_ == s.get()) return false;
        }
        return true;
    });
}

// ---------------------------------------------------------------------------
// Scenes

Scene& EngineCore::NewScene(std::string name) {
    scenes.push_back(std::make_unique<Scene>(std::move(name), nextSceneHandle++));
    return *scenes.back();
}

void EngineCore::SetSceneOfSubtree(GameObject& root, Scene* scene) {
    std::vector<GameObject*> set;
    CollectSubtree(root, set, false);
    for (GameObject* object : set) object->scene_ = scene;
}

void EngineCore::UnloadScene(Scene& scene) {
    // Teardown callbacks may create objects in the scene going away; those go too.
    for (int round = 0; round < 100; ++round) {
        std::vector<GameObject*> set;
        for (const auto& object : objects) {
            // Objects destroyed in an earlier round remain in the list until Collect; the life_
            // check keeps them from being destroyed twice.
            if (object->scene_ == &scene && object->life_) set.push_back(object.get());
        }
        if (set.empty()) break;
        DestroySet(set);
    }
    scene.loaded_ = false;
    collectPending = true;  // the scene itself goes once it is empty
}

void EngineCore::LoadSceneNow(const std::string& name) {
    const auto found = registry.find(name);
    // An unknown name leaves the current scene untouched, since the unload comes later.
    if (found == registry.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    const SceneBuilder build = found->second;  // the build may register scenes
    Scene* old = active;
    // The old scene is gone, OnDestroy and all, before the new one is built.
    UnloadScene(*old);
    active = &NewScene(name);
    {
        // Holds back Awake and OnEnable until the block ends, so they find the whole scene built.
        // If the build throws, what it made up to then stays and is still activated.
        ActivationBatch batch;
        ++callbackDepth;
        try {
            build(*active);
        } catch (...) {
            LogException(std::current_exception(), "scene build");
        }
        --callbackDepth;
    }
}

// ---------------------------------------------------------------------------
// Routines

RoutineHandle EngineCore::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid()) throw std::invalid_argument("StartCoroutine needs a routine");
    if (owner.destroyed_ || !owner.enabled_ || !owner.gameObject_->activeInHierarchy()) {
        Log::Error("Routine not started: '" + owner.gameObject_->name() + "' is inactive, disabled or destroyed");
        return {};
    }
    // Each state has its own allocation, so the reference s stays valid when the first segment
    // starts more routines and the vector grows.
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = ++nextRoutineId;
    s.owner = &owner;
    s.ownerLife = owner.lifetime();
    // From here on the state owns the coroutine frame, and StopRoutine or ResumeRoutine destroys
    // it.
    auto handle = routine.Release();
    handle.promise().state = &s;
    s.top = handle;
    s.current = handle;
    routines.push_back(std::move(state));
    const RoutineHandle result{s.id};
    ResumeRoutine(s);
    return result;
}

// Runs one segment, up to the next suspension. It resumes current, but top decides whether the
// routine is finished and is the frame that gets destroyed. The old wait is cleared first, so the
// segment can set a new one.
void EngineCore::ResumeRoutine(RoutineState& s) {
    s.wait = WaitKind::None;
    s.condition = nullptr;
    s.running = true;
    ++callbackDepth;
    s.current.resume();
    --callbackDepth;
    s.running = false;
    // Covers a normal end as well as a stop requested during the segment, which StopRoutine could
    // only flag.
    if (s.top && (s.stopped || s.top.done())) {
        s.stopped = true;
        // Cleared before the destroy, so destructors of the coroutine's locals cannot lead to the
        // same frame being destroyed twice.
        auto top = std::exchange(s.top, nullptr);
        s.current = nullptr;
        top.destroy();
    }
}

void EngineCore::StopRoutine(RoutineState& s) {
    if (s.stopped) return;
    s.stopped = true;
    // A routine may stop itself or its owner from inside its own segment. Destroying a coroutine
    // that is not suspended is undefined behaviour, so then only the flag is set.
    if (!s.running && s.top) {
        auto top = std::exchange(s.top, nullptr);
        s.current = nullptr;
        top.destroy();
    }
}

void EngineCore::StopRoutinesOf(const Component& owner) {
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineState& s = *routines[i];
        if (s.owner == &owner) StopRoutine(s);
    }
}

void EngineCore::RunRoutines(RoutinePassKind kind) {
    if (routines.empty()) return;
    const unsigned long long pass = ++passSerial;
    const Time& time = Time::Instance();
    const long long frame = time.frameCount();
    // The size is read each time, so routines started during the pass are visited as well; the
    // checks below decide whether they are due.
    for (std::size_t i = 0; i < routines.size(); ++i) {
        RoutineState& s = *routines[i];
        if (s.stopped || !s.top || s.running) continue;
        if (s.ownerLife.expired() || !s.owner->live_) {
            // The owner went without stopping it (it cannot, but never resume into it).
            StopRoutine(s);
            continue;
        }
        bool due = false;
        if (kind == RoutinePassKind::EndOfFrame) {
            // Compares passes, not frames, so a routine can wait and resume within one frame. With
            // yieldPass 7, pass 7 leaves it alone and pass 8 resumes it.
            due = s.wait == WaitKind::EndOfFrame && s.yieldPass < pass;
        } else if (s.yieldFrame < frame) {
            switch (s.wait) {
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::ScaledUntil: due = time.time() >= s.until; break;
            case WaitKind::RealUntil: due = time.realtimeSinceStartup() >= s.until; break;
            case WaitKind::Condition:
                ++callbackDepth;
                try {
                    due = s.condition();
                } catch (...) {
                    LogException(std::current_exception(), "routine condition");
                    // A condition that throws ends its routine; otherwise it would throw and be
                    // logged again every frame.
                    StopRoutine(s);
                }
                --callbackDepth;
                break;
            case WaitKind::EndOfFrame:
            case WaitKind::None: break;
            }
        }
        if (due && !s.stopped) ResumeRoutine(s);
    }
    std::erase_if(routines, [](const std::unique_ptr<RoutineState>& r) { return r->stopped && !r->top; });
}

void EngineCore::RunInvokes() {
    if (invokes.empty()) return;
    const double now = Time::Instance().time();
    // Fixed before the loop, so a call added by a callback waits for the next frame even with a
    // delay of zero. A callback that keeps re-adding itself cannot hang the frame.
    const std::size_t n = invokes.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (invokes[i].dead || invokes[i].life.expired() || invokes[i].at > now) continue;
        auto fn = invokes[i].fn;  // the list may grow while it runs
        if (invokes[i].repeating) {
            // Counts on from the due time, not from now, so late frames cause no drift. Due at 1.0
            // with period 0.5 and run at 1.7, it is next due at 1.5 and catches up by one call per
            // frame.
            invokes[i].at += invokes[i].period;
        } else {
            invokes[i].dead = true;
        }
        ++callbackDepth;
        try {
            fn();
        } catch (...) {
            LogException(std::current_exception(), "Invoke");
        }
        --callbackDepth;
    }
    std::erase_if(invokes, [](const InvokeRecord& r) { return r.dead || r.life.expired(); });
}

void EngineCore::RunDelays() {
    if (delays.empty()) return;
    // Delays run on real time, while Invoke and delayed destroys use the game's time().
    const double now = Time::Instance().realtimeSinceStartup();
    for (std::size_t i = 0; i < delays.size();) {
        if (delays[i].at <= now) {
            dueDelays.push_back(std::move(delays[i]));
            // Erasing keeps the order, so tasks due together complete in list order; i stays
            // because the next entry has moved into its place.
            delays.erase(delays.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // Completing runs the waiting coroutines, which may start new delays.
    auto due = std::move(dueDelays);
    dueDelays.clear();
    for (auto& d : due) d.source.TrySetResult();
}

// ---------------------------------------------------------------------------
// Whole engine

void EngineCore::TearDownEverything() {
    // Queued work is dropped first, so no pending load, timed call or delayed destroy survives the
    // teardown.
    deferred.clear();
    delayedDestroys.clear();
    asyncLoads.clear();
    invokes.clear();
    // Rounds are needed because OnDestroy may create objects; the limit stops callbacks that never
    // cease to.
    for (int round = 0; round < 100; ++round) {
        std::vector<GameObject*> set;
        for (const auto& object : objects) {
            if (object->life_) set.push_back(object.get());
        }
        if (set.empty()) break;
        DestroySet(set);
    }
    // Abandoned delays fail their tasks; the waiting coroutines see it now.
    auto pending = std::move(delays);
    delays.clear();
    pending.clear();
    // A continuation may post another one, so the queue is run repeatedly, but for ten rounds at
    // most.
    for (int round = 0; round < 10 && MainThreadDispatcher::PendingCount() > 0; ++round) MainThreadDispatcher::Run();
    deferred.clear();
    for (auto& r : routines) StopRoutine(*r);
    // Runs before the lists are cleared, so that destructors still find them and the scenes in a
    // usable state.
    Collect();
    routines.clear();
    objects.clear();
    components.clear();
    incoming.clear();
    pendingActivation.clear();
    pendingStart.clear();
    input.clear();
    registry.clear();
    scenes.clear();
    // Clearing the scenes left both pointers dangling, so they are set up again as in the
    // constructor.
    active = &NewScene("");
    persistent = &NewScene("DontDestroyOnLoad");
    asyncLoadFrames = 3;
    batchDepth = 0;
    paused = false;
    focus = true;
    quitting = false;
    quitDelivered = false;
    quitPending = false;
    collectPending = false;
}

// Serials come from one counter and differ, so no two components tie: order -5 with serial 9 runs
// before order 0 with serial 2.
bool EngineCore::ComesBefore(const Component* a, const Component* b) {
    if (a->order_ != b->order_) return a->order_ < b->order_;
    return a->serial_ < b->serial_;
}

// Both conditions count: a component that is only flagged still has its OnDisable and OnDestroy to
// come and must stay in the lists.
bool EngineCore::IsGone(const Component* c) { return c->destroyed_ && !c->life_; }

} // namespace detail

// ---------------------------------------------------------------------------
// Engine

Engine& Engine::Instance() {
    // Never destroyed: objects may still be reached from static destructors.
    static Engine* instance = [] {
        auto* e = new Engine();
        Log::InstallNumberSink();
        numbers::TimeController::SetClock(&Time::Instance());
        return e;
    }();
    return *instance;
}

Engine::Engine() : core_(std::make_unique<detail::EngineCore>()) {}
Engine::~Engine() = default;

bool Engine::inFrame() const { return core_->inStep; }

void Engine::Step(double realSeconds) {
    if (!std::isfinite(realSeconds) || realSeconds < 0.0) {
        throw std::invalid_argument("a frame needs a finite, non-negative time");
    }
    detail::EngineCore& c = *core_;
    if (c.inStep) throw std::logic_error("Step cannot run inside a frame");
    Time& time = Time::Instance();
    if (c.paused) {
        // While paused only idle real time is recorded. Input, posted work and destroy requests
        // stay queued until a frame runs again.
        time.AddIdleRealTime(realSeconds);
        return;
    }
    c.inStep = true;
    // Even a failure that escapes every guard (out of memory) must not wedge the loop.
    struct FrameEnd {
        detail::EngineCore& core;
        ~FrameEnd() { core.inStep = false; }
    } frameEnd{c};
    // Destruction requested between frames is finished before the clock moves, so those objects
    // see nothing of the new frame.
    c.ProcessDeferred();
    time.BeginFrame(realSeconds);

    if (!c.input.empty()) {
        // Input queued by a handler lands in the emptied list and runs in the next frame.
        c.inputRunning.swap(c.input);
        for (auto& event : c.inputRunning) {
            ++c.callbackDepth;
            try {
                event();
            } catch (...) {
                detail::LogException(std::current_exception(), "input");
            }
            --c.callbackDepth;
        }
        c.inputRunning.clear();
    }
    MainThreadDispatcher::Run();
    c.RunDelays();

    // Starts go before the merge, so a component created inside a Start still joins this frame's
    // updates. Callbacks from input, posted work and delays come earlier, so what they create gets
    // its Start now too.
    c.RunStarts();
    c.MergeIncoming();
    c.RunUpdates(&Component::Update, &Component::hasUpdate_);
    c.RunRoutines(detail::RoutinePassKind::Normal);
    c.RunInvokes();
    c.RunUpdates(&Component::LateUpdate, &Component::hasLateUpdate_);
    c.RunRoutines(detail::RoutinePassKind::EndOfFrame);

    // A Quit called earlier in the frame is delivered here, once updates and routines have
    // finished.
    if (c.quitPending) {
        c.quitPending = false;
        NotifyQuit();
    }
    // Has to precede ProcessDeferred: objects whose time is up become ordinary requests here and
    // are destroyed in this same frame.
    c.RunDelayedDestroys();
    Pool::RunDelayedDespawns();
    c.ProcessDeferred();
    SceneManager::AdvanceAsyncLoads();
    // Handles what advancing the loads may have queued; when there is nothing, it returns at once.
    c.ProcessDeferred();
}

void Engine::FlushDeferred() {
    if (core_->inStep || core_->callbackDepth > 0) {
        throw std::logic_error("FlushDeferred runs only between frames");
    }
    core_->ProcessDeferred();
}

void Engine::QueueInput(std::function<void()> event) { core_->input.push_back(std::move(event)); }

void Engine::NotifyFocus(bool hasFocus) {
    core_->focus = hasFocus;
    core_->DeliverToAll([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::NotifyPause(bool paused) {
    if (core_->paused == paused) return;
    // Pausing notifies before the flag is set and resuming clears it before notifying, so handlers
    // see isPaused() false in both cases.
    if (paused) {
        core_->DeliverToAll([](Component& c) { c.OnApplicationPause(true); });
        core_->paused = true;
    } else {
        core_->paused = false;
        core_->DeliverToAll([](Component& c) { c.OnApplicationPause(false); });
    }
}

void Engine::NotifyQuit() {
    core_->quitting = true;
    // OnApplicationQuit goes out once, however often quitting is requested, until Reset clears the
    // flag.
    if (core_->quitDelivered) return;
    core_->quitDelivered = true;
    core_->DeliverToAll([](Component& c) { c.OnApplicationQuit(); });
}

bool Engine::isPaused() const { return core_->paused; }
bool Engine::hasFocus() const { return core_->focus; }

void Engine::Quit() {
    // isQuitting() turns true at once, even when the notification waits for the end of the frame.
    core_->quitting = true;
    if (core_->inStep) {
        core_->quitPending = true;
    } else {
        NotifyQuit();
    }
}

bool Engine::isQuitting() const { return core_->quitting; }

void Engine::Reset() {
    if (core_->inStep || core_->callbackDepth > 0) throw std::logic_error("Reset runs only between frames");
    MainThreadDispatcher::SetMainThread();
    // Comes before the other resets, because OnDestroy callbacks run in here and may still use the
    // pool, time, random numbers or log.
    core_->TearDownEverything();
    Pool::Reset();
    MainThreadDispatcher::Reset();
    Time::Instance().Reset();
    Random::Reset();
    Log::Reset();
    Log::InstallNumberSink();
    numbers::TimeController::SetClock(&Time::Instance());
}

// Counts by lifetime: an object with a pending destroy request still counts, one already torn down
// but not yet freed does not.
std::size_t Engine::objectCount() const {
    std::size_t n = 0;
    for (const auto& o : core_->objects) n += o->lifetime().expired() ? 0 : 1;
    return n;
}

std::size_t Engine::componentCount() const {
    std::size_t n = 0;
    for (const auto& o : core_->objects) {
        for (const auto& c : o->components()) n += c->lifetime().expired() ? 0 : 1;
    }
    return n;
}

ActivationBatch::ActivationBatch() { ++detail::Core().batchDepth; }
ActivationBatch::~ActivationBatch() {
    auto& core = detail::Core();
    // Batches nest, and only the outermost one flushes, so everything queued inside is sorted and
    // activated together.
    if (--core.batchDepth == 0) core.FlushActivation();
}

} // namespace engine
