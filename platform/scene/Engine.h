#pragma once

#include "platform/async/Disposable.h"
#include "platform/async/Lifetime.h"
#include "platform/async/Scheduler.h"
#include "platform/base/ServiceSlot.h"
#include "platform/scene/FrameTime.h"
#include "platform/scene/LayerNames.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

class Component;
class GameObject;
class SceneManager;
class PrefabRegistry;
class Engine;

namespace Detail {
class Lifecycle;
class SceneData;
} // namespace Detail

// The phases of a frame, in the order they run. Each phase runs the engine's own work first,
// then the hooks other modules registered for it (by order, then registration):
//   Input          input and window events (hooks only). Scene loads and unloads requested in an
//                  earlier frame complete right after this phase;
//   Update         Start of newly enabled components, then Update of active ones;
//   Continuations  async continuations due this frame (the scheduler);
//   LateUpdate     LateUpdate of active components;
//   Animation      tweens and animators (hooks);
//   Physics        physics bookkeeping (hooks);
//   Render         drawing (hooks; only when windowed);
//   EndOfFrame     end-of-frame waits (the scheduler);
//   then the objects destroyed during the frame are freed.
enum class FramePhase { None, Input, Update, Continuations, LateUpdate, Animation, Physics, Render, EndOfFrame };

struct EngineOptions {
    // Headless: no window, a fixed step of virtual time per frame, frames as fast as possible.
    bool headless = true;
    double headlessStep = 1.0 / 60.0;
};

// The frame loop and the owner of the scene world of a run: scenes, templates, the component
// update lists, the clocks and the quit sequence. One per run, used on one thread; per-frame code
// reaches it through Engine::Current() (installed with an Engine::Scope).
class Engine {
public:
    // Drives `scheduler` (its frame phases and its shutdown) if given; otherwise makes and owns
    // one. A given scheduler must outlive the engine.
    explicit Engine(EngineOptions options = {}, Scheduler* scheduler = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* TryCurrent() noexcept;
    // Throws InvalidOperationException when none is installed.
    static Engine& Current();
    // Installs the engine and its scheduler as the current ones; nests.
    class Scope {
    public:
        explicit Scope(Engine& engine);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ServiceSlot<Engine>::Scope _engine;
        Scheduler::Scope _scheduler;
    };

    Scheduler& GetScheduler() noexcept { return *_scheduler; }

    SceneManager& Scenes() noexcept { return *_scenes; }
    PrefabRegistry& Prefabs() noexcept { return *_prefabs; }
    // The run's layer names, shared by physics and rendering.
    LayerNames& Layers() noexcept { return _layers; }
    const FrameTime& Time() const noexcept { return _time; }
    bool IsHeadless() const noexcept { return _options.headless; }

    // Target frame rate: -1 is the platform default (60 when windowed). Headless it is only
    // recorded.
    int TargetFrameRate() const noexcept;
    void SetTargetFrameRate(int framesPerSecond) noexcept;

    // Runs up to `count` frames (fewer if the app quits or is suspended); returns how many ran.
    // Windowed, frames are paced to the target frame rate as in Run().
    // Calling it from inside a frame throws InvalidOperationException.
    int RunFrames(int count);
    // Runs frames until the app quits. Windowed it paces frames to the target frame rate; while
    // suspended it runs the suspended hooks and sleeps instead of running frames.
    void Run();

    bool IsInFrame() const noexcept { return _phase != FramePhase::None; }
    FramePhase CurrentPhase() const noexcept { return _phase; }

    // A suspended app (in the background) runs no frames; scaled and unscaled time stop, real
    // time goes on.
    void SetSuspended(bool suspended);
    bool IsSuspended() const noexcept { return _suspended; }
    // Headless: lets `seconds` of real time pass while suspended (no frames run).
    void AdvanceSuspended(double seconds);

    // Asks the app to quit: at the end of the current frame (at once outside a frame) the quit
    // notification runs, then the shutdown hooks (the scheduler cancels the scene tokens and drops
    // its queued continuations), then every scene is torn down (OnDisable, OnDestroy) and freed.
    void Quit();
    bool IsQuitRequested() const noexcept { return _quitRequested; }
    bool HasQuit() const noexcept { return _hasQuit; }

    // A hook for a phase (Input, Update, Continuations, LateUpdate, Animation, Physics, Render,
    // EndOfFrame); disposing the handle removes it (safe while the phase runs: it is not called
    // afterwards). A hook added while its phase runs is first called in the next frame. A hook
    // that throws is logged and stays.
    Disposable AddHook(FramePhase phase, std::function<void()> callback, int order = 0);
    // Run by Run() instead of frames while suspended (the input module pumps window events there).
    Disposable AddSuspendedHook(std::function<void()> callback);
    // The quit notification (first step of the quit sequence).
    Disposable AddQuitHook(std::function<void()> callback);
    // Run in the shutdown step, after the scheduler's shutdown and before the scene teardown.
    Disposable AddShutdownHook(std::function<void()> callback);

    // Number of live components on the Update and LateUpdate lists (diagnostics and tests).
    size_t UpdateListSize() const noexcept;
    size_t LateUpdateListSize() const noexcept;
    // Destroyed objects waiting for the end of the frame.
    size_t PendingFreeCount() const noexcept { return _freeObjects.size() + _freeComponents.size(); }

private:
    friend class Detail::Lifecycle;
    friend class SceneManager;
    friend class PrefabRegistry;
    friend class GameObject;
    friend class Component;

    struct Hook {
        uint64_t id;
        int order;
        std::function<void()> callback;
    };
    struct HookList {
        std::vector<std::unique_ptr<Hook>> hooks;
        std::vector<std::unique_ptr<Hook>> added; // while running
        int running = 0;
        bool holes = false;
        void Run(const char* where);
        void Insert(std::unique_ptr<Hook> hook);
        void Add(std::unique_ptr<Hook> hook);
        bool Remove(uint64_t id);
    };
    Disposable AddTo(HookList& list, std::function<void()> callback, int order);
    struct ComponentList {
        std::vector<Component*> items;
        size_t live = 0;
        bool holes = false;
    };

    HookList& ListOf(FramePhase phase);
    void RemoveHook(uint64_t id);
    double RealNow() const;
    void RunFrame();
    void AdvanceClocks();
    void RunStarts();
    void RunUpdates(bool late);
    void FreePending();
    void RunQuitSequence();
    void PaceFrame(std::chrono::steady_clock::time_point frameStart) const;
    void TearDownScenes();

    // Used by the lifecycle.
    void Register(Component& c);
    void Unregister(Component& c);
    void QueueStart(Component& c);
    void UnqueueStart(Component& c);
    void AddToList(ComponentList& list, Component& c, int32_t& slot);
    void RemoveFromList(ComponentList& list, int32_t& slot);
    void Compact(ComponentList& list, int32_t Component::*slot);
    void DeferFree(std::unique_ptr<GameObject> object);
    void DeferFree(std::unique_ptr<Component> component);

    std::unique_ptr<Scheduler> _ownedScheduler;
    Scheduler* _scheduler;
    // Ended at the end of the destructor: hooks disposed later do nothing.
    Lifetime _life;
    EngineOptions _options;
    FrameTime _time;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<PrefabRegistry> _prefabs;
    LayerNames _layers;
    ComponentList _update;
    ComponentList _lateUpdate;
    std::vector<Component*> _startQueue;
    std::vector<std::unique_ptr<GameObject>> _freeObjects;
    std::vector<std::unique_ptr<Component>> _freeComponents;
    std::vector<std::unique_ptr<GameObject>> _freeObjectsScratch;
    std::vector<std::unique_ptr<Component>> _freeComponentsScratch;
    std::vector<HookList> _phaseHooks;
    HookList _suspendedHooks;
    HookList _quitHooks;
    HookList _shutdownHooks;
    uint64_t _nextHookId = 1;
    FramePhase _phase = FramePhase::None;
    bool _suspended = false;
    bool _quitRequested = false;
    bool _hasQuit = false;
    bool _tornDown = false;
    bool _resetFrameTimer = true;
    std::chrono::steady_clock::time_point _startReal;
    std::chrono::steady_clock::time_point _lastFrameReal;
};

} // namespace Platform
