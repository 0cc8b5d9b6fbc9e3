#pragma once

#include "platform/async/Task.h"
#include "platform/scene/Scene.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Engine;
class GameObject;

enum class LoadSceneMode {
    // Unloads every loaded scene (not the objects kept across loads), then loads the new one and
    // makes it active.
    Single,
    // Loads beside the others; the active scene stays (the first scene loaded becomes active).
    Additive,
};

// Builds the objects of a scene (the stand-in of an authored scene). Nothing in the scene wakes
// while it runs: when it returns, the roots are activated in order (Awake, OnEnable).
using SceneBuilder = std::function<void(Scene scene)>;

// The scenes of a run: the registry of scene builders with their build indices, the loaded
// scenes, the active scene and the scene that keeps objects across loads.
// Loads and unloads complete in a following frame, right after that frame's input phase (the
// scene's components then start and update in that same frame).
class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Registers a builder under a name; returns its build index (registration order from 0).
    // A name registered twice throws ArgumentException.
    int Register(std::string name, SceneBuilder builder);
    bool IsRegistered(std::string_view name) const;
    // -1 if not registered.
    int BuildIndexOf(std::string_view name) const;
    // Empty if out of range.
    std::string NameOfBuildIndex(int buildIndex) const;
    int RegisteredCount() const noexcept { return static_cast<int>(_registry.size()); }

    // Loads a scene; the task completes in a following frame with the scene, or with an invalid
    // scene if the name is not registered (logged as an error). A builder that throws fails the
    // task with its exception (the half-built scene is unloaded); loads still pending at quit end
    // cancelled.
    Task<Scene> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    // The same with a callback instead of a task.
    using LoadCallback = std::function<void(Scene scene, std::exception_ptr error)>;
    void RequestLoad(std::string_view name, LoadSceneMode mode, LoadCallback done);
    // Fire-and-forget load by name or build index (an unknown one is logged and ignored).
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys every object of the scene and unloads it in a following frame; the task then
    // completes with true. An invalid scene (or one already unloading) gives false, at once for
    // one that is already gone.
    Task<bool> UnloadSceneAsync(Scene scene);
    void RequestUnload(Scene scene, std::function<void(bool unloaded)> done);

    // A new empty scene at once (build index -1); it becomes active if none is.
    Scene CreateScene(std::string name);

    Scene GetActiveScene() const;
    // False (and no change) for an invalid or not yet loaded scene.
    bool SetActiveScene(Scene scene);
    // Loaded scenes, in load order (the scene of kept objects is not counted).
    int SceneCount() const noexcept;
    Scene GetSceneAt(int index) const;
    // First loaded scene with the name / build index; invalid if none.
    Scene GetSceneByName(std::string_view name) const;
    Scene GetSceneByBuildIndex(int buildIndex) const;
    // Every loaded scene in load order, then the scene of kept objects if it exists.
    std::vector<Scene> LoadedScenes(bool includeKeptObjects = true) const;

    // Keeps a root object (and its subtree) across scene loads by moving it to the
    // "DontDestroyOnLoad" scene. A child object is refused with a warning.
    void DontDestroyOnLoad(GameObject& object);
    // Moves a root object to another loaded scene.
    void MoveGameObjectToScene(GameObject& object, Scene scene);

    // A new root object in the active scene. Throws if there is no active scene.
    GameObject& CreateGameObject(std::string name);

    // Runs after a scene's builder and before its objects wake (a container injects here).
    using BuiltHook = std::function<void(Scene scene)>;
    uint64_t AddSceneBuiltHook(BuiltHook hook);
    void RemoveSceneBuiltHook(uint64_t id);

private:
    friend class Engine;

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingOp {
        bool load;
        int buildIndex;
        LoadSceneMode mode;
        int64_t requestedFrame;
        Detail::HandlePtr unloadTarget;
        LoadCallback loadDone;
        std::function<void(bool)> unloadDone;
    };

    void ProcessPending();
    void DoLoad(PendingOp& op);
    void DoUnload(Detail::SceneData* scene);
    void RemoveScene(Detail::SceneData* scene);
    Detail::SceneData& KeptScene();
    void TearDownAll();
    Detail::SceneData* Find(const Scene& scene) const;

    Engine& _engine;
    std::vector<Entry> _registry;
    std::vector<std::unique_ptr<Detail::SceneData>> _loaded;
    std::unique_ptr<Detail::SceneData> _kept;
    Detail::SceneData* _active = nullptr;
    std::vector<PendingOp> _pending;
    std::vector<std::pair<uint64_t, BuiltHook>> _builtHooks;
    uint64_t _nextHookId = 1;
    uint32_t _nextSceneId = 1;
};

} // namespace Platform
