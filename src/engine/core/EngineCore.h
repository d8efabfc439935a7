#pragma once

// The engine's state behind Engine, GameObject, Component, SceneManager, the
// routines and the pool. Only the engine layer's own sources include this.

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

struct DeferredOp {
    enum class Kind { DestroyObject, DestroyComponent, LoadScene };
    Kind kind = Kind::DestroyObject;
    GameObject* object = nullptr;
    Component* component = nullptr;
    std::weak_ptr<void> life;
    std::string scene;
};

struct DelayedDestroy {
    GameObject* object = nullptr;
    std::weak_ptr<void> life;
    double at = 0.0;
};

struct InvokeRecord {
    Component* owner = nullptr;
    std::weak_ptr<void> life;
    std::function<void()> fn;
    double at = 0.0;
    double period = 0.0;
    bool repeating = false;
    bool dead = false;
};

struct DelayTimer {
    double at = 0.0;
    TaskCompletionSource<void> source;
};

enum class RoutinePassKind { Normal, EndOfFrame };

struct EngineCore {
    EngineCore();
    ~EngineCore();

    // --- objects and scenes ------------------------------------------------
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* persistent = nullptr;
    int nextSceneHandle = 1;
    std::map<std::string, SceneBuilder, std::less<>> registry;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads;
    int asyncLoadFrames = 3;

    // --- components --------------------------------------------------------
    std::vector<Component*> components;  // sorted by (order, serial)
    std::vector<Component*> incoming;    // attached, not merged yet
    std::vector<Component*> pendingActivation;
    std::vector<Component*> activationWork;
    std::vector<Component*> pendingStart;
    std::vector<Component*> startWork;
    std::vector<std::unique_ptr<Component>> retired;  // replaced transforms
    std::uint64_t nextSerial = 0;
    int batchDepth = 0;
    bool flushingActivation = false;

    // --- routines, invokes, timers -----------------------------------------
    std::vector<std::unique_ptr<RoutineState>> routines;
    std::uint64_t nextRoutineId = 0;
    unsigned long long passSerial = 0;
    std::vector<InvokeRecord> invokes;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<DelayTimer> delays;
    std::vector<DelayTimer> dueDelays;

    // --- frame ---------------------------------------------------------------
    std::vector<DeferredOp> deferred;
    std::vector<std::function<void()>> input;
    std::vector<std::function<void()>> inputRunning;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    bool inStep = false;
    bool processingDeferred = false;
    // Something was destroyed or retired since the last Collect.
    bool collectPending = false;
    int callbackDepth = 0;
    bool paused = false;
    bool focus = true;
    bool quitting = false;
    bool quitDelivered = false;
    bool quitPending = false;

    // --- lifecycle -----------------------------------------------------------
    GameObject& CreateObject(std::string name, GameObject* parent);
    void Attach(GameObject& object, Component& component);
    void QueueActivation(GameObject& root);
    void FlushActivation();
    void Activate(Component& c);
    void Deactivate(GameObject& root);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RunStarts();
    void MergeIncoming();
    // Runs one per-frame step on every live, started component whose class
    // declares it (the flag the component was attached with).
    void RunUpdates(void (Component::*step)(), bool Component::*declared);
    // Calls one lifecycle step inside the guard.
    void Call(Component& c, void (Component::*step)(), const char* where);
    void DeliverToAll(const std::function<void(Component&)>& deliver);

    // --- destruction -----------------------------------------------------------
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // OnDisable of every component of the set, then OnDestroy of every one.
    void DestroySet(std::vector<GameObject*>& set);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RetireTransform(std::unique_ptr<Component> old);
    void ProcessDeferred();
    void Collect();
    void RunDelayedDestroys();

    // --- scenes --------------------------------------------------------------
    Scene& NewScene(std::string name);
    void LoadSceneNow(const std::string& name);
    void UnloadScene(Scene& scene);
    static void SetSceneOfSubtree(GameObject& root, Scene* scene);

    // --- routines ------------------------------------------------------------
    RoutineHandle StartRoutine(Component& owner, Routine routine);
    void ResumeRoutine(RoutineState& state);
    void StopRoutine(RoutineState& state);
    void StopRoutinesOf(const Component& owner);
    void RunRoutines(RoutinePassKind kind);
    void RunInvokes();
    void RunDelays();

    // --- whole engine --------------------------------------------------------
    void TearDownEverything();

    static bool ComesBefore(const Component* a, const Component* b);
    // Destroyed and past its OnDestroy: nothing may call it any more.
    static bool IsGone(const Component* c);
};

EngineCore& Core();

// Writes error as one Exception record; where says which step caught it.
void LogException(const std::exception_ptr& error, std::string_view where);

// Objects of a subtree, root first.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, bool activeOnly);

} // namespace engine::detail
