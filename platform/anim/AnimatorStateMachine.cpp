/*
 * Plays a controller: each parameter is held as one float, each layer as a state index plus
 * seconds spent in that state. The setters look up a parameter's index, then write through
 * SetValue, which counts real changes. Advance adds time layer by layer, takes a transition that
 * holds, and otherwise notes that the layer is idle, so that later steps can skip it until the
 * count, the state or an exit time gives a reason to look again. The indices come from the
 * controller, so values and layers must be rebuilt by Rebind whenever it is replaced.
 */
#include "platform/anim/AnimatorStateMachine.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Platform {

namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "";
}

// Clips returns a reference, so without a controller it needs an empty list that outlives the
// call.
const std::vector<AnimationClipInfo> NoClips;

} // namespace

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    // A hash already reported for the old controller may be missing from the new one too, and is
    // then worth a new warning.
    _reportedMissing.clear();
    Rebind();
}

void AnimatorStateMachine::Rebind() {
    // The values are refilled below without SetValue, so the change is counted here.
    ++_valuesVersion;
    _values.clear();
    _layers.Clear();
    if (!_controller) {
        return;
    }
    for (const auto& p : _controller->Parameters()) {
        // A trigger starts unset whatever default the data gives it.
        _values.push_back(p.type == AnimatorParameterType::Trigger ? 0.0f : p.defaultValue);
    }
    for (const auto& layer : _controller->Layers()) {
        // The other fields keep their defaults. An idleState of -1 matches no real state index, so
        // the first Advance looks at the transitions in full.
        _layers.Add({layer.defaultState, 0.0f});
    }
}

// Writing the value that is already there leaves the version alone, so a caller that sets the same
// value every frame does not end a layer's idle skip.
void AnimatorStateMachine::SetValue(int index, float value) {
    // NaN never equals itself, so setting one always counts as a change.
    if (!(_values[index] == value)) {
        _values[index] = value;
        ++_valuesVersion;
    }
}

// Turns a hash into an index, or -1 when the parameter is missing or has another type. Bool access
// also accepts a trigger, so GetBool can tell whether a trigger is still set, but SetTrigger on a
// bool is refused.
int AnimatorStateMachine::Parameter(int32_t hash, AnimatorParameterType type, const char* operation) const {
    const int index = _controller ? _controller->ParameterIndex(hash) : -1;
    const bool matches =
        index >= 0 && (_controller->Parameters()[index].type == type ||
                       (type == AnimatorParameterType::Bool && _controller->Parameters()[index].type == AnimatorParameterType::Trigger));
    if (matches) {
        return index;
    }
    // The insert succeeds only the first time, so each hash is reported once, whichever operation
    // or type asks for it later. Without a controller nothing is logged.
    if (_controller && _reportedMissing.insert(hash).second) {
        Log::Warning("Animator \"" + _controller->Name() + "\": " + operation + " - no " + TypeName(type) + " parameter with hash " +
                     std::to_string(hash));
    }
    return -1;
}

void AnimatorStateMachine::SetTrigger(int32_t hash) {
    if (const int i = Parameter(hash, AnimatorParameterType::Trigger, "SetTrigger"); i >= 0) {
        SetValue(i, 1.0f);
    }
}

void AnimatorStateMachine::ResetTrigger(int32_t hash) {
    if (const int i = Parameter(hash, AnimatorParameterType::Trigger, "ResetTrigger"); i >= 0) {
        SetValue(i, 0.0f);
    }
}

void AnimatorStateMachine::SetBool(int32_t hash, bool value) {
    if (const int i = Parameter(hash, AnimatorParameterType::Bool, "SetBool"); i >= 0) {
        SetValue(i, value ? 1.0f : 0.0f);
    }
}

bool AnimatorStateMachine::GetBool(int32_t hash) const {
    const int i = Parameter(hash, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && _values[i] != 0.0f;
}

void AnimatorStateMachine::SetInteger(int32_t hash, int value) {
    if (const int i = Parameter(hash, AnimatorParameterType::Int, "SetInteger"); i >= 0) {
        // Values share one float array, which holds whole numbers exactly up to 16777216 in
        // magnitude.
        SetValue(i, static_cast<float>(value));
    }
}

int AnimatorStateMachine::GetInteger(int32_t hash) const {
    const int i = Parameter(hash, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? static_cast<int>(_values[i]) : 0;
}

void AnimatorStateMachine::SetFloat(int32_t hash, float value) {
    if (const int i = Parameter(hash, AnimatorParameterType::Float, "SetFloat"); i >= 0) {
        SetValue(i, value);
    }
}

float AnimatorStateMachine::GetFloat(int32_t hash) const {
    const int i = Parameter(hash, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? _values[i] : 0.0f;
}

bool AnimatorStateMachine::HasParameter(int32_t hash) const { return _controller && _controller->ParameterIndex(hash) >= 0; }

void AnimatorStateMachine::Play(int32_t stateHash, int layer, float normalizedTime) {
    if (!_controller) {
        return;
    }
    int target = layer;
    int state = -1;
    if (layer < 0) {
        for (int l = 0; l < LayerCount() && state < 0; ++l) {
            state = _controller->StateIndex(l, stateHash);
            // The loop stops once a state is found, so target is left on the layer that has it.
            target = l;
        }
    } else {
        state = _controller->StateIndex(layer, stateHash);
    }
    if (state < 0) {
        Log::Warning("Animator \"" + _controller->Name() + "\": Play - no state with hash " + std::to_string(stateHash) +
                     (layer < 0 ? std::string(" on any layer") : " on layer " + std::to_string(layer)));
        return;
    }
    auto& s = _layers[target];
    s.state = state;
    // Time is kept in seconds: 0.5 in a state 0.8 s long becomes 0.4 s. Values and triggers stay
    // as they are, and the idle note needs no reset because Advance compares its state and exit
    // time again.
    s.time = normalizedTime * _controller->Layers()[target].states[state].length;
}

int AnimatorStateMachine::LayerCount() const { return _layers.Count(); }

int AnimatorStateMachine::GetLayerIndex(std::string_view layerName) const { return _controller ? _controller->LayerIndex(layerName) : -1; }

std::string_view AnimatorStateMachine::GetLayerName(int layer) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) {
        return {};
    }
    return _controller->Layers()[layer].name;
}

// The shared bounds check behind the CurrentState readers. The pointer leads into the controller's
// own data, so it must not be kept past a change of controller.
const AnimatorController::State* AnimatorStateMachine::CurrentState(int layer) const {
    if (!_controller || layer < 0 || layer >= LayerCount()) {
        return nullptr;
    }
    return &_controller->Layers()[layer].states[_layers[layer].state];
}

std::string_view AnimatorStateMachine::CurrentStateName(int layer) const {
    const auto* s = CurrentState(layer);
    return s ? std::string_view(s->name) : std::string_view();
}

int32_t AnimatorStateMachine::CurrentStateHash(int layer) const {
    const auto* s = CurrentState(layer);
    return s ? s->hash : 0;
}

float AnimatorStateMachine::CurrentStateLength(int layer) const {
    const auto* s = CurrentState(layer);
    return s ? s->length : 0.0f;
}

float AnimatorStateMachine::CurrentNormalizedTime(int layer) const {
    const auto* s = CurrentState(layer);
    if (!s) {
        return 0.0f;
    }
    const float time = _layers[layer].time;
    // Not wrapped at 1: 1.2 s in a state 0.8 s long gives 1.5.
    if (s->length > 0.0f) {
        return time / s->length;
    }
    // A state without length is over as soon as any time has passed in it.
    return time > 0.0f ? std::numeric_limits<float>::infinity() : 0.0f;
}

bool AnimatorStateMachine::IsInState(std::string_view stateName, int layer) const {
    const auto* s = CurrentState(layer);
    return s && s->name == stateName;
}

const std::vector<AnimationClipInfo>& AnimatorStateMachine::Clips() const { return _controller ? _controller->Clips() : NoClips; }

float AnimatorStateMachine::ClipLength(std::string_view clipName) const { return _controller ? _controller->ClipLength(clipName) : 0.0f; }

// Tests everything but the exit time, so that RememberIdle can find transitions that are only
// waiting for it. All conditions must hold; an empty list holds at once.
bool AnimatorStateMachine::HoldsApartFromTime(const AnimatorController::Transition& t, int current) const {
    // Without this an any-state transition whose bool stays true would restart its own target on
    // every step.
    if (t.from < 0 && t.to == current && !t.canTransitionToSelf) {
        return false;
    }
    for (const auto& c : t.conditions) {
        const float v = _values[c.parameter];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = v != 0.0f; break;
        case AnimatorConditionMode::IfNot: ok = v == 0.0f; break;
        case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
        case AnimatorConditionMode::Less: ok = v < c.threshold; break;
        // The threshold is rounded to the nearest int, so 2.6 compares as 3.
        case AnimatorConditionMode::Equals: ok = static_cast<int>(v) == static_cast<int>(std::lround(c.threshold)); break;
        case AnimatorConditionMode::NotEqual: ok = static_cast<int>(v) != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool AnimatorStateMachine::Holds(const AnimatorController::Transition& t, float normalizedTime, int current) const {
    // Written as a negated >= so that a NaN on either side counts as not yet reached.
    if (t.hasExitTime && !(normalizedTime >= t.exitTime)) {
        return false;
    }
    return HoldsApartFromTime(t, current);
}

// Must run only after the scan in Advance found nothing, as the note it leaves lets later steps
// skip that scan.
void AnimatorStateMachine::RememberIdle(int layer) {
    // Nothing held: until a value or the state changes, the only transitions that can come to
    // hold are those waiting for their exit time, so remember the earliest of those.
    const auto& l = _controller->Layers()[layer];
    auto& s = _layers[layer];
    s.idleState = s.state;
    s.idleValues = _valuesVersion;
    s.nextExit = std::numeric_limits<float>::infinity();
    // Kept apart from nextExit because a state without length has infinite normalised time, which
    // would pass a comparison with an infinite nextExit and cause a scan on every step.
    s.anyExit = false;
    auto consider = [&](int index) {
        const auto& t = l.transitions[index];
        // Transitions without exit time can be left out: had their conditions held, the scan would
        // have taken one. A NaN exit time is never reached.
        if (t.hasExitTime && !std::isnan(t.exitTime) && HoldsApartFromTime(t, s.state)) {
            // With exit times 1 and 0.5 waiting, 0.5 is kept and the layer is looked at again from
            // there.
            s.nextExit = s.anyExit ? std::min(s.nextExit, t.exitTime) : t.exitTime;
            s.anyExit = true;
        }
    };
    for (int index : l.anyStateTransitions) {
        consider(index);
    }
    for (int index : l.states[s.state].transitions) {
        consider(index);
    }
}

// Resets only the triggers this transition tested; others stay set for later steps. Layers share
// the values and run in order, so a trigger used up by layer 0 is already unset when layer 1 is
// checked in the same step.
void AnimatorStateMachine::Take(int layer, const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions) {
        if (_controller->Parameters()[c.parameter].type == AnimatorParameterType::Trigger) {
            SetValue(c.parameter, 0.0f);
        }
    }
    _layers[layer].state = t.to;
    // Time past the exit point is dropped: leaving a 0.8 s state at 0.9 s starts the next one at
    // 0, not at 0.1.
    _layers[layer].time = 0.0f;
}

void AnimatorStateMachine::Advance(float deltaTime) {
    if (!_controller) {
        return;
    }
    // A zero, negative, NaN or infinite delta adds no time, but transitions are still checked, so
    // Advance(0) can act on a trigger that was just set.
    const float step = std::isfinite(deltaTime) && deltaTime > 0.0f ? deltaTime * _speed : 0.0f;
    const auto& layers = _controller->Layers();
    for (int l = 0; l < LayerCount(); ++l) {
        const auto& layer = layers[l];
        auto& s = _layers[l];
        const auto& state = layer.states[s.state];
        // Both speeds multiply: a 0.1 s step at machine speed 2 and state speed 0.5 adds 0.1 s.
        // Time is not wrapped for looping states, which lets an exit time of 2.5 mean two and a
        // half loops.
        s.time += step * state.speed;
        const float normalized = CurrentNormalizedTime(l);
        // Every unit's animator runs every frame, nearly always without a transition to take.
        if (s.idleState == s.state && s.idleValues == _valuesVersion && (!s.anyExit || !(normalized >= s.nextExit))) {
            continue;
        }
        const AnimatorController::Transition* chosen = nullptr;
        for (int index : layer.anyStateTransitions) {
            if (Holds(layer.transitions[index], normalized, s.state)) {
                chosen = &layer.transitions[index];
                break;
            }
        }
        if (!chosen) {
            for (int index : state.transitions) {
                if (Holds(layer.transitions[index], normalized, s.state)) {
                    chosen = &layer.transitions[index];
                    break;
                }
            }
        }
        if (chosen) {
            // The new state's own transitions are first looked at in the next Advance, so a chain
            // of states moves one link per step.
            Take(l, *chosen);
        } else {
            RememberIdle(l);
        }
    }
}

} // namespace Platform
