/*
 * Keeps the registered scene builders, the loaded scenes and the queue of load and unload
 * requests. Requests only join the queue; ProcessPending carries them out in a later frame,
 * through DoLoad and DoUnload, and reports to their callbacks. The manager owns each SceneData, in
 * _loaded or, for objects that outlive loads, in _kept, while _active is a plain pointer that must
 * be moved on before its scene is freed. TearDownAll ends waiting requests first and then unloads
 * everything.
 */
#include "platform/scene/SceneManager.h"

#include "platform/async/AsyncExceptions.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/SceneData.h"

#include <algorithm>

namespace Platform {

namespace {} // namespace

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() = default;

// The returned build index is the entry's place in _registry, so the first scene gets 0. Names
// must be unique because BuildIndexOf returns the first match.
int SceneManager::Register(std::string name, SceneBuilder builder) {
    if (IsRegistered(name)) {
        throw ArgumentException("A scene named '" + name + "' is registered already");
    }
    if (!builder) {
        throw ArgumentNullException("The builder of the scene '" + name + "' is empty");
    }
    _registry.push_back({std::move(name), std::move(builder)});
    return static_cast<int>(_registry.size()) - 1;
}

bool SceneManager::IsRegistered(std::string_view name) const { return BuildIndexOf(name) >= 0; }

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (size_t i = 0; i < _registry.size(); ++i) {
        if (_registry[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::string SceneManager::NameOfBuildIndex(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_registry.size())) {
        return {};
    }
    return _registry[buildIndex].name;
}

// The task ends when DoLoad or TearDownAll calls the callback. An unregistered name doesn't fault
// it: it completes with an invalid Scene, so callers should check IsValid().
Task<Scene> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    TaskCompletionSource<Scene> source;
    RequestLoad(name, mode, [source](Scene scene, std::exception_ptr error) mutable {
        if (!error) {
            source.TrySetResult(std::move(scene));
            return;
        }
        // Rethrowing is the way to learn the type inside an exception_ptr. A cancellation, from
        // TearDownAll or thrown by the builder itself, cancels the task; anything else faults it.
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            source.TrySetCanceled(error);
        } catch (...) {
            source.TrySetException(error);
        }
    });
    return source.GetTask();
}

Task<bool> SceneManager::UnloadSceneAsync(Scene scene) {
    TaskCompletionSource<bool> source;
    RequestUnload(std::move(scene), [source](bool unloaded) mutable { source.TrySetResult(unloaded); });
    return source.GetTask();
}

void SceneManager::RequestLoad(std::string_view name, LoadSceneMode mode, LoadCallback done) {
    const int index = BuildIndexOf(name);
    // An unknown name is still queued, with index -1, so that `done` is called from ProcessPending
    // like that of any other load.
    if (index < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
    }
    PendingOp op;
    op.load = true;
    op.buildIndex = index;
    op.mode = mode;
    op.requestedFrame = _engine.Time().FrameCount();
    op.loadDone = std::move(done);
    _pending.push_back(std::move(op));
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
        return;
    }
    RequestLoad(name, mode, {});
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(_registry.size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been registered");
        return;
    }
    // Going back through the name finds the same index, since Register refuses duplicates.
    RequestLoad(_registry[buildIndex].name, mode, {});
}

// Refuses a scene that is already gone and the kept scene. In that case `done` runs with false
// before this call returns; otherwise it runs from ProcessPending.
void SceneManager::RequestUnload(Scene scene, std::function<void(bool)> done) {
    if (!Find(scene) || scene.Data() == _kept.get()) {
        if (done) {
            done(false);
        }
        return;
    }
    PendingOp op;
    op.load = false;
    op.buildIndex = scene.BuildIndex();
    op.mode = LoadSceneMode::Additive;
    op.requestedFrame = _engine.Time().FrameCount();
    // Holds the handle block instead of a SceneData pointer, so an unload that happens while the
    // request waits shows as a null object.
    op.unloadTarget = scene._block;
    op.unloadDone = std::move(done);
    _pending.push_back(std::move(op));
}

void SceneManager::ProcessPending() {
    const int64_t frame = _engine.Time().FrameCount();
    std::vector<PendingOp> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // A request made in frame 10 is left alone during frame 10 and taken in frame 11 at the
        // earliest. Due requests are moved out before any runs, because builders and callbacks may
        // add to _pending.
        if (it->requestedFrame < frame) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingOp& op : due) {
        if (op.load) {
            DoLoad(op);
        } else {
            // An earlier request in this batch may have removed the target. If a Single load runs
            // first, a queued unload of the old scene finds nothing and reports false.
            auto* data = op.unloadTarget ? static_cast<Detail::SceneData*>(op.unloadTarget->object) : nullptr;
            const bool present = data && Find(Scene(data));
            if (present) {
                DoUnload(data);
            }
            if (op.unloadDone) {
                op.unloadDone(present);
            }
        }
    }
}

void SceneManager::DoLoad(PendingOp& op) {
    // The name was unknown and RequestLoad has logged it, so the callback gets an invalid scene
    // and no exception.
    if (op.buildIndex < 0) {
        if (op.loadDone) {
            op.loadDone(Scene(), nullptr);
        }
        return;
    }
    if (op.mode == LoadSceneMode::Single) {
        // DoUnload erases from _loaded, so the loop needs its own list. The kept scene isn't in
        // _loaded and survives. The old scenes are gone before the builder runs, so a failed build
        // doesn't bring them back.
        std::vector<Detail::SceneData*> others;
        for (auto& s : _loaded) {
            others.push_back(s.get());
        }
        for (Detail::SceneData* s : others) {
            DoUnload(s);
        }
    }
    const Entry& entry = _registry[op.buildIndex];
    auto owned = std::make_unique<Detail::SceneData>(_engine, entry.name, op.buildIndex, _nextSceneId++);
    Detail::SceneData* data = owned.get();
    data->building = true;
    // Listed before the builder runs, so that Find() accepts the scene, for example when the
    // builder moves an object into it. `loaded` is still false, which keeps it from becoming the
    // active scene.
    _loaded.push_back(std::move(owned));
    Detail::Lifecycle::OrderChanged();

    std::exception_ptr error;
    try {
        entry.builder(Scene(data));
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        Log::Error("Scene '" + entry.name + "' failed to build: " + Describe(error));
        // A failed build is removed like any other scene, along with the roots made so far, and
        // the callback gets the exception.
        data->building = false;
        DoUnload(data);
        if (op.loadDone) {
            op.loadDone(Scene(), error);
        }
        return;
    }
    // Works on a copy, since a hook may add or remove hooks. One removed during this loop still
    // runs for this scene. Hooks run while `building` is set, so what they add stays asleep with
    // the rest.
    auto hooks = _builtHooks;
    for (auto& [id, hook] : hooks) {
        try {
            hook(Scene(data));
        } catch (const std::exception& e) {
            Log::Error("A scene-built hook failed for '" + entry.name + "': " + e.what());
        }
    }
    // The flags must change before the RefreshActive calls below, because nothing wakes while
    // `building` is set. The active scene is also chosen first, so code that runs on waking
    // already sees it.
    data->building = false;
    data->loaded = true;
    Detail::Lifecycle::OrderChanged();
    if (op.mode == LoadSceneMode::Single || !_active) {
        _active = data;
    }
    Scene scene(data);
    for (GameObject* root : scene.GetRootGameObjects()) {
        // Waking one root can destroy a later one or move it to another scene, so each is checked
        // again before its turn.
        if (!root->IsDestroyed() && root->_scene == data) {
            Detail::Lifecycle::RefreshActive(*root);
        }
    }
    if (op.loadDone) {
        op.loadDone(scene, nullptr);
    }
}

// Relies on Destroy() taking the object out of `roots`; the outer loop ends only when that list is
// empty. Setting `unloading` first makes CreateGameObject and MoveGameObjectToScene refuse new
// roots, which could otherwise keep it going.
void SceneManager::DoUnload(Detail::SceneData* scene) {
    scene->unloading = true;
    // Destroying a root can destroy others (OnDestroy); go until none is left.
    while (!scene->roots.empty()) {
        // Destroy() changes scene->roots, so each pass goes over a copy.
        std::vector<GameObject*> roots;
        for (auto& root : scene->roots) {
            roots.push_back(root.get());
        }
        for (GameObject* root : roots) {
            root->Destroy();
        }
    }
    RemoveScene(scene);
}

void SceneManager::RemoveScene(Detail::SceneData* scene) {
    Detail::Lifecycle::OrderChanged();
    if (scene == _kept.get()) {
        _kept.reset();
        return;
    }
    auto it = std::find_if(_loaded.begin(), _loaded.end(), [scene](const auto& p) { return p.get() == scene; });
    if (it == _loaded.end()) {
        return;
    }
    // Held until the function returns, so the SceneData is freed only after _loaded and _active
    // have let go of it.
    std::unique_ptr<Detail::SceneData> owned = std::move(*it);
    _loaded.erase(it);
    if (_active == scene) {
        _active = nullptr;
        for (auto& s : _loaded) {
            // Takes the first finished scene in load order and passes over one still being built.
            // If there is none, _active stays null and CreateGameObject throws.
            if (s->loaded) {
                _active = s.get();
                break;
            }
        }
    }
}

// The scene is ready at once: no builder or scene-built hook runs. The name isn't checked against
// others, and GetSceneByName returns the earliest match.
Scene SceneManager::CreateScene(std::string name) {
    auto owned = std::make_unique<Detail::SceneData>(_engine, std::move(name), -1, _nextSceneId++);
    Detail::SceneData* data = owned.get();
    data->loaded = true;
    _loaded.push_back(std::move(owned));
    Detail::Lifecycle::OrderChanged();
    if (!_active) {
        _active = data;
    }
    return Scene(data);
}

Scene SceneManager::GetActiveScene() const { return Scene(_active); }

bool SceneManager::SetActiveScene(Scene scene) {
    Detail::SceneData* data = Find(scene);
    // A scene still being built can't be made active, nor can the kept one.
    if (!data || !data->loaded || data == _kept.get()) {
        return false;
    }
    _active = data;
    return true;
}

int SceneManager::SceneCount() const noexcept { return static_cast<int>(_loaded.size()); }

Scene SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_loaded.size())) {
        throw ArgumentOutOfRangeException("Scene index " + std::to_string(index) + " out of range");
    }
    return Scene(_loaded[index].get());
}

Scene SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : _loaded) {
        if (s->name == name) {
            return Scene(s.get());
        }
    }
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (auto& s : _loaded) {
        // Scenes made at run time share -1, so a negative index must match none of them.
        if (s->buildIndex == buildIndex && buildIndex >= 0) {
            return Scene(s.get());
        }
    }
    return Scene();
}

std::vector<Scene> SceneManager::LoadedScenes(bool includeKeptObjects) const {
    std::vector<Scene> result;
    for (auto& s : _loaded) {
        result.push_back(Scene(s.get()));
    }
    // The kept scene goes last, and WalkBefore takes its scene order from this list.
    if (includeKeptObjects && _kept) {
        result.push_back(Scene(_kept.get()));
    }
    return result;
}

// Made on first use. It stays out of _loaded, so SceneCount, the lookups by name or index and
// Single loads pass over it.
Detail::SceneData& SceneManager::KeptScene() {
    if (!_kept) {
        _kept = std::make_unique<Detail::SceneData>(_engine, "DontDestroyOnLoad", -1, _nextSceneId++);
        _kept->loaded = true;
        _kept->hidden = true;
        Detail::Lifecycle::OrderChanged();
    }
    return *_kept;
}

void SceneManager::DontDestroyOnLoad(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    if (object.Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root GameObjects ('" + object.Name() + "')");
        return;
    }
    MoveGameObjectToScene(object, Scene(&KeptScene()));
}

// Throws for a bad target or a child object, but does nothing for a destroyed object or one
// already there. The target is checked first, so a destroyed object with an invalid scene still
// throws.
void SceneManager::MoveGameObjectToScene(GameObject& object, Scene scene) {
    Detail::SceneData* target = Find(scene);
    if (!target) {
        throw ArgumentException("Can't move '" + object.Name() + "' to a scene that is not loaded");
    }
    if (object.IsDestroyed()) {
        return;
    }
    if (object.Parent()) {
        throw InvalidOperationException("Only a root GameObject can move to another scene ('" + object.Name() + "')");
    }
    if (target->unloading) {
        throw InvalidOperationException("Can't move '" + object.Name() + "' into the unloading scene '" + target->name + "'");
    }
    if (object._scene == target) {
        return;
    }
    auto& from = object._scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [&object](const auto& p) { return p.get() == &object; });
    // Ownership is taken out before the erase, which would otherwise leave the object without an
    // owner or delete it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from.erase(it);
    object.SetSceneRecursive(target);
    target->roots.push_back(std::move(owned));
    Detail::Lifecycle::OrderChanged();
    // Comes last, when the object and its descendants belong to the target: leaving a scene that
    // is still building can let them wake.
    Detail::Lifecycle::RefreshActive(object);
}

GameObject& SceneManager::CreateGameObject(std::string name) {
    if (!_active) {
        throw InvalidOperationException("Can't create '" + name + "': no scene is active");
    }
    return Scene(_active).CreateGameObject(std::move(name));
}

uint64_t SceneManager::AddSceneBuiltHook(BuiltHook hook) {
    const uint64_t id = _nextHookId++;
    _builtHooks.emplace_back(id, std::move(hook));
    return id;
}

void SceneManager::RemoveSceneBuiltHook(uint64_t id) {
    std::erase_if(_builtHooks, [id](const auto& entry) { return entry.first == id; });
}

// Returns the data only if this manager holds it, as the kept scene or in _loaded, and null for an
// invalid handle.
Detail::SceneData* SceneManager::Find(const Scene& scene) const {
    Detail::SceneData* data = scene.Data();
    if (!data) {
        return nullptr;
    }
    if (data == _kept.get()) {
        return data;
    }
    for (auto& s : _loaded) {
        if (s.get() == data) {
            return data;
        }
    }
    return nullptr;
}

void SceneManager::TearDownAll() {
    // Loads still waiting end cancelled; nothing more is loaded.
    std::vector<PendingOp> pending = std::move(_pending);
    _pending.clear();
    for (PendingOp& op : pending) {
        if (op.loadDone) {
            // LoadSceneAsync recognises this exception type and cancels its task.
            op.loadDone(Scene(), std::make_exception_ptr(OperationCanceledException()));
        } else if (op.unloadDone) {
            op.unloadDone(false);
        }
    }
    // Each DoUnload removes the front scene, so this ends. The kept scene goes last, so its
    // objects are still there while the others are destroyed.
    while (!_loaded.empty()) {
        DoUnload(_loaded.front().get());
    }
    if (_kept) {
        DoUnload(_kept.get());
    }
    _active = nullptr;
}

} // namespace Platform
