/*
 * Keeps the scene builders by name and turns load requests into work for the engine core, which
 * holds all the state used here. LoadScene only queues a deferred operation; LoadSceneAsync adds a
 * shared operation that AdvanceAsyncLoads moves on by one step per call. Both check the name
 * first, so an unknown one throws at the request and queues nothing.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/EngineCore.h"

#include <stdexcept>

namespace engine {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& object : detail::Core().objects) {
        // Destroyed objects can still be in the list and are skipped. The returned pointers do not
        // own their objects.
        if (&object->scene() == this && object->parent() == nullptr && !object->isDestroyed()) roots.push_back(object.get());
    }
    return roots;
}

void SceneManager::RegisterScene(std::string name, SceneBuilder build) {
    if (!build) throw std::invalid_argument("scene '" + name + "' needs a build function");
    // Registering a name again replaces its builder.
    detail::Core().registry[std::move(name)] = std::move(build);
}

bool SceneManager::IsRegistered(std::string_view name) {
    const auto& registry = detail::Core().registry;
    return registry.find(name) != registry.end();
}

namespace {
void RequireRegistered(std::string_view name) {
    if (!SceneManager::IsRegistered(name)) {
        throw std::invalid_argument("scene '" + std::string(name) + "' is not registered");
    }
}
} // namespace

void SceneManager::LoadScene(std::string_view name) {
    RequireRegistered(name);
    detail::DeferredOp op;
    op.kind = detail::DeferredOp::Kind::LoadScene;
    op.scene = std::string(name);
    detail::Core().deferred.push_back(std::move(op));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    RequireRegistered(name);
    auto op = std::make_shared<AsyncOperation>(std::string(name));
    // The caller and the core share the operation, so a change to its activation flag is seen by
    // the next advance.
    detail::Core().asyncLoads.push_back(op);
    return op;
}

Scene& SceneManager::GetActiveScene() { return *detail::Core().active; }
Scene& SceneManager::PersistentScene() { return *detail::Core().persistent; }

void SceneManager::SetAsyncLoadFrames(int frames) {
    if (frames < 1) throw std::invalid_argument("an asynchronous load takes at least one frame");
    detail::Core().asyncLoadFrames = frames;
}

int SceneManager::asyncLoadFrames() { return detail::Core().asyncLoadFrames; }

void SceneManager::AdvanceAsyncLoads() {
    auto& core = detail::Core();
    // Loads asked for while one activates start advancing next frame.
    const std::size_t n = core.asyncLoads.size();
    // Code run by a load may shrink the list, as Reset does, so the current size is checked on
    // each pass too.
    for (std::size_t i = 0; i < n && i < core.asyncLoads.size(); ++i) {
        // Holding a shared pointer keeps the operation alive even if the list is cleared during
        // its load.
        const std::shared_ptr<AsyncOperation> op = core.asyncLoads[i];
        if (op->done_) continue;
        if (op->progress_ < kHeldProgress) {
            ++op->framesLoaded_;
            // With 3 frames the progress goes 0.3, 0.6, then the held value. Assigning the
            // constant itself, not a computed 0.9, is what makes the equality test below reliable.
            op->progress_ = op->framesLoaded_ >= core.asyncLoadFrames
                                ? kHeldProgress
                                : static_cast<float>(0.9 * op->framesLoaded_ / core.asyncLoadFrames);
        }
        // Not an else branch: an operation that reaches the held value can activate in the same
        // call.
        if (op->progress_ == kHeldProgress && op->allowActivation_) {
            core.LoadSceneNow(op->sceneName_);
            op->progress_ = 1.0f;
            op->done_ = true;
        }
    }
    // Finished operations are removed after the loop, so its indexes stay valid.
    std::erase_if(core.asyncLoads, [](const std::shared_ptr<AsyncOperation>& op) { return op->done_; });
}

void SceneManager::Reset() {
    auto& core = detail::Core();
    core.registry.clear();
    core.asyncLoads.clear();
    core.asyncLoadFrames = 3;
}

} // namespace engine
