#pragma once

// Scenes built by code registered by name. A load replaces the active scene
// at the end of the frame: the old scene is torn down completely (every
// OnDisable, then every OnDestroy) before the new scene's build runs. Objects
// marked DontDestroyOnLoad live in a scene of their own and survive.
//
// An asynchronous load advances over a few frames to progress 0.9, holds
// there while activation is not allowed, and activates at the end of the
// frame in which it is allowed (progress 1, isDone).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
namespace detail {
struct EngineCore;
}

class Scene {
public:
    explicit Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Unique per loaded scene; a reload of the same name gets a new one.
    int handle() const { return handle_; }
    // False once the scene was unloaded.
    bool isLoaded() const { return loaded_; }
    // Live root objects, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend struct detail::EngineCore;
    friend class SceneManager;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = true;
};

class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName_(std::move(sceneName)) {}

    // 0 .. 0.9 while loading, 0.9f while held, 1 once active.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation() const { return allowActivation_; }
    void SetAllowSceneActivation(bool allow) { allowActivation_ = allow; }
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    friend struct detail::EngineCore;
    std::string sceneName_;
    float progress_ = 0.0f;
    int framesLoaded_ = 0;
    bool allowActivation_ = true;
    bool done_ = false;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(std::string name, SceneBuilder build);
    static bool IsRegistered(std::string_view name);
    // Replaces the active scene at the end of the frame (at the start of the
    // next frame when asked between frames). Throws std::invalid_argument for
    // a name that was never registered.
    static void LoadScene(std::string_view name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene& GetActiveScene();
    // The scene of the objects that survive loads.
    static Scene& PersistentScene();

    // Frames an asynchronous load takes to reach 0.9 (at least 1; 3 unless set).
    static void SetAsyncLoadFrames(int frames);
    static int asyncLoadFrames();

    // Driven by the engine at the end of each frame.
    static void AdvanceAsyncLoads();
    // Drops registrations and pending loads; a fresh, empty active scene.
    static void Reset();

    static constexpr float kHeldProgress = 0.9f;
};

} // namespace engine
