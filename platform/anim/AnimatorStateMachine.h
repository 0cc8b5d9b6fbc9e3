#pragma once

#include "platform/anim/AnimatorController.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Platform {

// The playing side of an animator: parameter values and, per layer, the current state and the
// time spent in it. Advance moves the time on and takes at most one transition per layer per
// step: any-state transitions first, then the current state's, each in authored order; the
// first whose conditions hold (and whose exit time has come) wins, and the triggers it tested
// are used up. Play switches at once. Transitions are instant (no blending). Parameters are
// reached by name or by AnimatorHash(name); a missing one logs a warning once and reads as 0.
// Without a controller everything reads as empty.
class AnimatorStateMachine {
public:
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller = nullptr);

    const std::shared_ptr<const AnimatorController>& Controller() const noexcept { return _controller; }
    // Replaces the controller and rebinds.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    bool HasController() const noexcept { return _controller != nullptr; }

    static int32_t StringToHash(std::string_view name) { return AnimatorHash(name); }

    void SetTrigger(int32_t hash);
    void SetTrigger(std::string_view name) { SetTrigger(AnimatorHash(name)); }
    void ResetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name) { ResetTrigger(AnimatorHash(name)); }
    void SetBool(int32_t hash, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(AnimatorHash(name), value); }
    bool GetBool(int32_t hash) const;
    bool GetBool(std::string_view name) const { return GetBool(AnimatorHash(name)); }
    void SetInteger(int32_t hash, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(AnimatorHash(name), value); }
    int GetInteger(int32_t hash) const;
    int GetInteger(std::string_view name) const { return GetInteger(AnimatorHash(name)); }
    void SetFloat(int32_t hash, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(AnimatorHash(name), value); }
    float GetFloat(int32_t hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(AnimatorHash(name)); }
    bool HasParameter(int32_t hash) const;

    // Switches the layer to the state at once, at a normalised time. Layer -1: the first layer
    // that has the state. An unknown state logs a warning and changes nothing.
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f) {
        Play(AnimatorHash(stateName), layer, normalizedTime);
    }

    int LayerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    std::string_view GetLayerName(int layer) const;
    // The current state of a layer; empty, 0 or false for a bad layer or no controller.
    std::string_view CurrentStateName(int layer = 0) const;
    int32_t CurrentStateHash(int layer = 0) const;
    // Seconds of the state's clip (0 for a missing clip).
    float CurrentStateLength(int layer = 0) const;
    // Time in the state over its length (cumulative over loops).
    float CurrentNormalizedTime(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;

    // Playback speed of every layer (0 freezes states and exit times).
    float Speed() const noexcept { return _speed; }
    void SetSpeed(float speed) noexcept { _speed = speed; }

    // Every parameter back to its default, every layer to its default state at time 0.
    void Rebind();

    // The controller's clips, and the length of the first one with a name (0 when none has it).
    const std::vector<AnimationClipInfo>& Clips() const;
    float ClipLength(std::string_view clipName) const;

    // One step of `deltaTime` seconds.
    void Advance(float deltaTime);

private:
    struct LayerState {
        int state = 0;
        float time = 0.0f;
        // The state and the values version in which no transition held, and the earliest exit
        // time among those waiting only for it (anyExit: there is one).
        int idleState = -1;
        uint64_t idleValues = 0;
        float nextExit = 0.0f;
        bool anyExit = false;
    };

    int Parameter(int32_t hash, AnimatorParameterType type, const char* operation) const;
    bool Holds(const AnimatorController::Transition& transition, float normalizedTime, int current) const;
    bool HoldsApartFromTime(const AnimatorController::Transition& transition, int current) const;
    void RememberIdle(int layer);
    void SetValue(int index, float value);
    void Take(int layer, const AnimatorController::Transition& transition);
    const AnimatorController::State* CurrentState(int layer) const;

    // The layers' states. A controller has a layer or two, and its states are read for every unit
    // in every frame: they lie in the machine itself, not in an allocation of their own that each
    // read would first have to fetch.
    class LayerStates {
    public:
        void Clear() noexcept {
            _count = 0;
            _more.clear();
        }
        void Add(const LayerState& state) {
            if (_count < Inline) {
                _first[static_cast<size_t>(_count)] = state;
            } else {
                _more.push_back(state);
            }
            ++_count;
        }
        int Count() const noexcept { return _count; }
        LayerState& operator[](int layer) noexcept {
            return layer < Inline ? _first[static_cast<size_t>(layer)] : _more[static_cast<size_t>(layer - Inline)];
        }
        const LayerState& operator[](int layer) const noexcept {
            return layer < Inline ? _first[static_cast<size_t>(layer)] : _more[static_cast<size_t>(layer - Inline)];
        }

    private:
        static constexpr int Inline = 2;
        std::array<LayerState, Inline> _first{};
        std::vector<LayerState> _more;
        int _count = 0;
    };

    std::shared_ptr<const AnimatorController> _controller;
    LayerStates _layers;
    std::vector<float> _values; // per parameter: float, int, or 0/1 for bools and triggers
    // Counts changes of _values.
    uint64_t _valuesVersion = 1;
    float _speed = 1.0f;
    mutable std::unordered_set<int32_t> _reportedMissing;
};

} // namespace Platform
