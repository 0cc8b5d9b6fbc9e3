/*
 * Drives the run frame by frame: each frame advances the clocks, hands them to the scheduler, then
 * walks the phases, running component callbacks, scheduler work and registered hooks in a fixed
 * order. Hook lists, component lists and the start queue can all change while they are being
 * walked, so removals leave an empty entry behind and cleanup waits for a point where nobody is
 * iterating. Destroyed objects are likewise parked until the frame ends. Quitting, or destroying
 * an engine that never quit, shuts the scheduler down first, then runs the shutdown hooks, then
 * tears down the scenes.
 */
#include "platform/scene/Engine.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Lifecycle.h"
#include "platform/scene/PrefabRegistry.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <thread>

namespace Platform {

namespace {

void LogHookFailure(const char* where, const char* what) { Log::Error(std::string("Exception in a ") + where + " hook: " + what); }

} // namespace

// ---- hooks ----

void Engine::HookList::Insert(std::unique_ptr<Hook> hook) {
    // upper_bound lands after equal orders, which keeps registration order among them: with orders
    // 0, 0, 5 a new hook of order 0 goes in at index 2.
    auto at = std::upper_bound(hooks.begin(), hooks.end(), hook->order,
                               [](int order, const std::unique_ptr<Hook>& h) { return order < h->order; });
    hooks.insert(at, std::move(hook));
}

void Engine::HookList::Add(std::unique_ptr<Hook> hook) {
    // Inserting by order during a run could move entries under the loop in Run, calling one twice
    // or skipping one. New hooks therefore wait in a side list until the run is over.
    if (running > 0) {
        added.push_back(std::move(hook));
    } else {
        Insert(std::move(hook));
    }
}

bool Engine::HookList::Remove(uint64_t id) {
    for (auto& h : hooks) {
        if (h && h->id == id) {
            // During a run the entry stays in place without a callback, so the indices Run is
            // using remain valid; Run erases it later.
            if (running > 0) {
                h->callback = nullptr;
                holes = true;
            } else {
                hooks.erase(std::find(hooks.begin(), hooks.end(), h));
            }
            return true;
        }
    }
    // A hook added and removed within the same run is still in the side list and never gets
    // called.
    for (auto it = added.begin(); it != added.end(); ++it) {
        if ((*it)->id == id) {
            added.erase(it);
            return true;
        }
    }
    return false;
}

void Engine::HookList::Run(const char* where) {
    ++running;
    const size_t count = hooks.size();
    for (size_t i = 0; i < count; ++i) {
        Hook* hook = hooks[i].get();
        if (!hook->callback) {
            continue;
        }
        try {
            hook->callback();
        } catch (const std::exception& e) {
            LogHookFailure(where, e.what());
        } catch (...) {
            LogHookFailure(where, "unknown exception");
        }
    }
    // Runs of one list can nest, so only the outermost one erases the blanked hooks and merges the
    // waiting ones. An inner run doing this would shift entries under the outer loop.
    if (--running == 0) {
        if (holes) {
            std::erase_if(hooks, [](const std::unique_ptr<Hook>& h) { return !h->callback; });
            holes = false;
        }
        for (auto& h : added) {
            Insert(std::move(h));
        }
        added.clear();
    }
}

Disposable Engine::AddTo(HookList& list, std::function<void()> callback, int order) {
    // Ids are unique across all lists of the engine, which lets RemoveHook search by id alone
    // without knowing the list.
    const uint64_t id = _nextHookId++;
    list.Add(std::make_unique<Hook>(Hook{id, order, std::move(callback)}));
    // The handle keeps only a weak reference to the engine, so it may be disposed after the engine
    // has gone.
    return Disposable::Create([self = _life.Weak(this), id] {
        if (self) {
            self->RemoveHook(id);
        }
    });
}

Engine::HookList& Engine::ListOf(FramePhase phase) {
    const auto index = static_cast<size_t>(phase);
    // The phase's numeric value is the index. The vector has one slot more than EndOfFrame's
    // value, and slot 0 (None) stays unused because it is refused here.
    if (phase == FramePhase::None || index >= _phaseHooks.size()) {
        throw ArgumentOutOfRangeException("No hooks for this frame phase");
    }
    return _phaseHooks[index];
}

void Engine::RemoveHook(uint64_t id) {
    for (HookList& list : _phaseHooks) {
        if (list.Remove(id)) {
            return;
        }
    }
    if (_suspendedHooks.Remove(id) || _quitHooks.Remove(id)) {
        return;
    }
    _shutdownHooks.Remove(id);
}

Disposable Engine::AddHook(FramePhase phase, std::function<void()> callback, int order) {
    return AddTo(ListOf(phase), std::move(callback), order);
}

Disposable Engine::AddSuspendedHook(std::function<void()> callback) { return AddTo(_suspendedHooks, std::move(callback), 0); }

Disposable Engine::AddQuitHook(std::function<void()> callback) { return AddTo(_quitHooks, std::move(callback), 0); }

Disposable Engine::AddShutdownHook(std::function<void()> callback) { return AddTo(_shutdownHooks, std::move(callback), 0); }

// ---- engine ----

Engine::Engine(EngineOptions options, Scheduler* scheduler)
    : _ownedScheduler(scheduler ? nullptr : std::make_unique<Scheduler>()), _scheduler(scheduler ? scheduler : _ownedScheduler.get()),
      _options(options), _scenes(std::make_unique<SceneManager>(*this)), _prefabs(std::make_unique<PrefabRegistry>(*this)),
      _phaseHooks(static_cast<size_t>(FramePhase::EndOfFrame) + 1) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(_options.headlessStep > 0)) {
        throw ArgumentOutOfRangeException("The headless step must be positive");
    }
    _startReal = _lastFrameReal = std::chrono::steady_clock::now();
}

Engine::~Engine() {
    // Reached when the run ended without a quit sequence. The quit hooks are not called on this
    // path, only the shutdown hooks and the scene teardown.
    if (!_tornDown) {
        // Whatever the scene's callbacks reach during the teardown is this run's.
        Scope scope(*this);
        if (!_scheduler->IsShutDown()) {
            _scheduler->Shutdown();
        }
        _shutdownHooks.Run("shutdown");
        TearDownScenes();
    }
    _life.End();
}

Engine* Engine::TryCurrent() noexcept { return ServiceSlot<Engine>::Get(); }

Engine& Engine::Current() { return ServiceSlot<Engine>::Require("Engine"); }

// Members are restored in reverse order when the scope ends: the scheduler first, then the engine.
Engine::Scope::Scope(Engine& engine) : _engine(engine), _scheduler(*engine._scheduler) {}

Engine::Scope::~Scope() = default;

int Engine::TargetFrameRate() const noexcept { return _scheduler->TargetFrameRate(); }

void Engine::SetTargetFrameRate(int framesPerSecond) noexcept { _scheduler->SetTargetFrameRate(framesPerSecond); }

size_t Engine::UpdateListSize() const noexcept { return _update.live; }

size_t Engine::LateUpdateListSize() const noexcept { return _lateUpdate.live; }

double Engine::RealNow() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _startReal).count(); }

int Engine::RunFrames(int count) {
    if (IsInFrame()) {
        throw InvalidOperationException("RunFrames can't be called from inside a frame");
    }
    int ran = 0;
    // A zero or negative count runs nothing and returns 0. The frame in which a quit is requested
    // still counts, and the quit sequence runs before this returns.
    while (ran < count && !_hasQuit && !_suspended) {
        const auto frameStart = std::chrono::steady_clock::now();
        RunFrame();
        ++ran;
        if (_quitRequested) {
            RunQuitSequence();
        } else {
            // Windowed frames run on real time: unpaced, N frames would pass in a blink.
            PaceFrame(frameStart);
        }
    }
    return ran;
}

void Engine::PaceFrame(std::chrono::steady_clock::time_point frameStart) const {
    if (_options.headless) {
        return;
    }
    const int target = TargetFrameRate();
    const double fps = target > 0 ? target : 60.0;
    // The deadline counts from the start of the frame, so work time is part of the budget: at 50
    // fps a frame lasts 20 ms, and one that took 5 ms sleeps about 15. A frame that is already
    // late does not sleep.
    const auto due = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(due);
}

void Engine::Run() {
    if (IsInFrame()) {
        throw InvalidOperationException("Run can't be called from inside a frame");
    }
    while (!_hasQuit) {
        if (_quitRequested) {
            RunQuitSequence();
            break;
        }
        if (_suspended) {
            _suspendedHooks.Run("suspended");
            // Checked again because a suspended hook may just have resumed the app, in which case
            // the next frame should not wait.
            if (!_options.headless && _suspended) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            continue;
        }
        const auto frameStart = std::chrono::steady_clock::now();
        RunFrame();
        if (_quitRequested) {
            RunQuitSequence();
            break;
        }
        PaceFrame(frameStart);
    }
}

void Engine::SetSuspended(bool suspended) {
    if (_suspended == suspended) {
        return;
    }
    _suspended = suspended;
    if (!suspended) {
        // The first frame after a suspension steps as a normal frame.
        _resetFrameTimer = true;
    }
}

void Engine::AdvanceSuspended(double seconds) {
    if (_options.headless && seconds > 0) {
        _time._realtime += seconds;
    }
}

void Engine::Quit() {
    _quitRequested = true;
    // Inside a frame only the request is recorded; RunFrames or Run acts on it once the frame has
    // finished, so scenes are not torn down under a running phase.
    if (!IsInFrame()) {
        RunQuitSequence();
    }
}

void Engine::AdvanceClocks() {
    double unscaled;
    double realDelta;
    if (_options.headless) {
        unscaled = _options.headlessStep;
        realDelta = _options.headlessStep;
        _time._realtime += realDelta;
    } else {
        const auto now = std::chrono::steady_clock::now();
        const double real = std::chrono::duration<double>(now - _startReal).count();
        // Real time is measured from the engine's start, so the first delta after a suspension
        // includes the whole time spent suspended, unlike the unscaled delta below.
        realDelta = real - _time._realtime;
        _time._realtime = real;
        // The flag is set at construction and on resume. Such a frame takes the nominal step, for
        // instance 1/30 s at a target of 30, instead of the long gap since the last frame.
        if (_resetFrameTimer) {
            const int target = TargetFrameRate();
            unscaled = 1.0 / (target > 0 ? target : 60.0);
        } else {
            unscaled = std::chrono::duration<double>(now - _lastFrameReal).count();
        }
        _lastFrameReal = now;
    }
    _resetFrameTimer = false;
    ++_time._frameCount;
    _time._unscaledDeltaTime = unscaled;
    _time._unscaledTime += unscaled;
    // The clamp comes before the time scale and touches only scaled time; after a long hitch
    // unscaledTime still advances by the full step.
    _time._deltaTime = std::min(unscaled, FrameTime::MaximumDeltaTime) * _time.TimeScale();
    _time._time += _time._deltaTime;

    FrameTimes times;
    times.frameCount = _time._frameCount;
    times.deltaTime = _time._deltaTime;
    times.time = _time._time;
    times.unscaledDeltaTime = _time._unscaledDeltaTime;
    times.unscaledTime = _time._unscaledTime;
    times.realDeltaTime = realDelta;
    times.realtime = _time._realtime;
    _scheduler->BeginFrame(times);
}

void Engine::RunFrame() {
    _phase = FramePhase::Input;
    AdvanceClocks();
    ListOf(FramePhase::Input).Run("input");
    _scenes->ProcessPending();

    _phase = FramePhase::Update;
    RunStarts();
    RunUpdates(false);
    _scheduler->RunUpdate();
    ListOf(FramePhase::Update).Run("update");

    _phase = FramePhase::Continuations;
    _scheduler->RunContinuations();
    ListOf(FramePhase::Continuations).Run("continuations");

    _phase = FramePhase::LateUpdate;
    RunUpdates(true);
    _scheduler->RunLateUpdate();
    ListOf(FramePhase::LateUpdate).Run("late update");

    _phase = FramePhase::Animation;
    ListOf(FramePhase::Animation).Run("animation");
    _phase = FramePhase::Physics;
    ListOf(FramePhase::Physics).Run("physics");
    if (!_options.headless) {
        _phase = FramePhase::Render;
        ListOf(FramePhase::Render).Run("render");
    }

    _phase = FramePhase::EndOfFrame;
    _scheduler->RunEndOfFrame();
    ListOf(FramePhase::EndOfFrame).Run("end of frame");

    // Freed only after the last hooks, so raw pointers to objects destroyed earlier in this frame
    // stay valid through all its phases.
    FreePending();
    _phase = FramePhase::None;
}

void Engine::RunStarts() {
    // One started here may enable others; they start in this pass too.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* c = _startQueue[i];
        if (!c) {
            continue;
        }
        // The entry and the slot are cleared before the call, so a later UnqueueStart for this
        // component finds nothing to blank.
        _startQueue[i] = nullptr;
        c->_startSlot = -1;
        // The component may have been disabled since it was queued, so its state is checked at the
        // time of the call.
        if (c->IsDestroyed() || !c->_notified || c->_started) {
            continue;
        }
        // Set before the call, so a Start that disables and enables its own component does not
        // lead to a second Start.
        c->_started = true;
        Detail::Lifecycle::Call(*c, &Component::Start, "Start");
    }
    _startQueue.clear();
}

void Engine::RunUpdates(bool late) {
    ComponentList& list = late ? _lateUpdate : _update;
    int32_t Component::*slot = late ? &Component::_lateUpdateSlot : &Component::_updateSlot;
    // Compaction is done only here, before the loop. During the pass a removed component leaves a
    // null entry, which keeps the index of every other one unchanged.
    if (list.holes) {
        Compact(list, slot);
    }
    // Components added during the pass are appended and wait for the next frame.
    const size_t count = list.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list.items[i];
        // A component enabled after RunStarts is listed but not started yet, so it is passed over
        // until its Start has run.
        if (!c || !c->_started) {
            continue;
        }
        try {
            if (late) {
                c->LateUpdate();
            } else {
                c->Update();
            }
        } catch (const std::exception& e) {
            bool& failed = late ? c->_lateUpdateFailed : c->_updateFailed;
            if (!failed) {
                failed = true;
                Log::Error("Exception in " + c->TypeName() + (late ? ".LateUpdate" : ".Update") + " on '" +
                           (c->Owner() ? c->Owner()->Name() : std::string()) + "': " + e.what());
            }
        } catch (...) {
            bool& failed = late ? c->_lateUpdateFailed : c->_updateFailed;
            if (!failed) {
                failed = true;
                Log::Error("Exception in " + c->TypeName() + (late ? ".LateUpdate" : ".Update"));
            }
        }
        const bool idle = late ? c->_noLateUpdate : c->_noUpdate;
        // The callback may have unregistered the component, which blanks this entry, and a
        // re-registration would have given it a new slot. Comparing the entry makes sure the slot
        // being removed is the one just visited.
        if (idle && list.items[i] == c) {
            RemoveFromList(list, c->*slot);
        }
    }
}

void Engine::Register(Component& c) {
    // A slot of -1 means "not listed", so registering twice adds no second entry.
    if (!c._noUpdate && c._updateSlot < 0) {
        AddToList(_update, c, c._updateSlot);
    }
    if (!c._noLateUpdate && c._lateUpdateSlot < 0) {
        AddToList(_lateUpdate, c, c._lateUpdateSlot);
    }
}

void Engine::Unregister(Component& c) {
    RemoveFromList(_update, c._updateSlot);
    RemoveFromList(_lateUpdate, c._lateUpdateSlot);
}

void Engine::QueueStart(Component& c) {
    if (c._startSlot < 0) {
        // The slot remembers the queue position, which lets UnqueueStart blank the entry without a
        // search.
        c._startSlot = static_cast<int32_t>(_startQueue.size());
        _startQueue.push_back(&c);
    }
}

void Engine::UnqueueStart(Component& c) {
    if (c._startSlot >= 0) {
        _startQueue[c._startSlot] = nullptr;
        c._startSlot = -1;
    }
}

void Engine::AddToList(ComponentList& list, Component& c, int32_t& slot) {
    slot = static_cast<int32_t>(list.items.size());
    list.items.push_back(&c);
    ++list.live;
}

// Takes the component's slot field by reference and resets it to -1, so removing twice does
// nothing and the live count drops once. The vector itself keeps its length until Compact.
void Engine::RemoveFromList(ComponentList& list, int32_t& slot) {
    if (slot < 0) {
        return;
    }
    list.items[slot] = nullptr;
    slot = -1;
    --list.live;
    list.holes = true;
}

// Closes the gaps in place while keeping the order, and rewrites the slots to match: [A, null, C]
// becomes [A, C], and C's slot goes from 2 to 1.
void Engine::Compact(ComponentList& list, int32_t Component::*slot) {
    size_t write = 0;
    for (Component* c : list.items) {
        if (c) {
            c->*slot = static_cast<int32_t>(write);
            list.items[write++] = c;
        }
    }
    list.items.resize(write);
    list.holes = false;
}

void Engine::DeferFree(std::unique_ptr<GameObject> object) { _freeObjects.push_back(std::move(object)); }

void Engine::DeferFree(std::unique_ptr<Component> component) { _freeComponents.push_back(std::move(component)); }

void Engine::FreePending() {
    // Destructors may destroy more; go until nothing is left. The scratch lists keep their
    // capacity, so a steady frame does not allocate here.
    while (!_freeObjects.empty() || !_freeComponents.empty()) {
        // Swapped out before clearing, so a destructor that defers another object appends to the
        // now empty main list and not to the one being cleared. The outer loop then picks it up.
        _freeObjectsScratch.swap(_freeObjects);
        _freeComponentsScratch.swap(_freeComponents);
        _freeComponentsScratch.clear();
        _freeObjectsScratch.clear();
    }
}

void Engine::RunQuitSequence() {
    if (_hasQuit) {
        return;
    }
    // Set before any hook runs, so a Quit call from a quit or shutdown hook returns at the check
    // above and does not start the sequence again.
    _hasQuit = true;
    _quitRequested = true;
    // Quit may be called from outside any scope; callbacks that use Engine::Current() must reach
    // this engine.
    Scope scope(*this);
    _quitHooks.Run("quit");
    if (!_scheduler->IsShutDown()) {
        _scheduler->Shutdown();
    }
    _shutdownHooks.Run("shutdown");
    TearDownScenes();
}

void Engine::TearDownScenes() {
    // Tells the destructor that the teardown has been done, so the shutdown hooks and scene
    // callbacks do not run a second time.
    _tornDown = true;
    _scenes->TearDownAll();
    FreePending();
    // The queue holds raw pointers, and the components behind them may just have been freed.
    _startQueue.clear();
}

} // namespace Platform
