#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// If / IfNot test a bool or trigger; Greater / Less a float or int; Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameterData {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0.0f; // the float, the int, or 0/1 for a bool
};

struct AnimatorConditionData {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorTransitionData {
    bool fromAnyState = false;
    std::string from; // the source state when not from any state
    std::string to;
    // Without exit time a transition needs a condition; with one it also waits until the source
    // state has played that fraction (normalised time, cumulative over loops).
    std::optional<float> exitTime;
    // Any-state transitions do not restart the state they lead to unless this is set.
    bool canTransitionToSelf = false;
    std::vector<AnimatorConditionData> conditions;
};

struct AnimatorStateData {
    std::string name;
    std::string clip;            // its length comes from the clip list; a missing clip is 0 s long
    std::optional<float> length; // overrides the clip's length
    float speed = 1.0f;
    bool loop = false;
};

struct AnimatorLayerData {
    std::string name;
    std::string defaultState; // empty: the first state
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransitionData> transitions;
};

struct AnimationClipInfo {
    std::string name;
    float length = 0.0f;
};

struct AnimatorControllerData {
    std::string name;
    std::vector<AnimatorParameterData> parameters;
    std::vector<AnimatorLayerData> layers;
    std::vector<AnimationClipInfo> clips;
};

// JSON form:
// {"name":"Drone",
//  "parameters":[{"name":"attack","type":"Trigger"},{"name":"HorAimAngle","type":"Float","default":0}],
//  "clips":[{"name":"Drone_Attack_Animation","length":0.8}],
//  "layers":[{"name":"BaseLayer","defaultState":"idle",
//     "states":[{"name":"idle","clip":"Drone_Idle","loop":true},{"name":"attack","clip":"Drone_Attack_Animation"}],
//     "transitions":[{"anyState":true,"to":"attack","conditions":[{"parameter":"attack","mode":"If"}]},
//                    {"from":"attack","to":"idle","exitTime":1}]}]}
void to_json(nlohmann::json& json, const AnimatorControllerData& data);
void from_json(const nlohmann::json& json, AnimatorControllerData& data);

// Parameter and state names are identified by a stable 32-bit hash of their text.
int32_t AnimatorHash(std::string_view name);

// A checked, indexed animator controller, shared by every animator that plays it. Building one
// from data that names a missing state, parameter or layer throws ArgumentException naming it.
class AnimatorController {
public:
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from; // -1: any state
        int to;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
        std::vector<Condition> conditions;
    };
    struct State {
        std::string name;
        int32_t hash;
        float length;
        float speed;
        bool loop;
        std::vector<int> transitions; // indices into the layer's transitions, in authored order
    };
    struct Layer {
        std::string name;
        int defaultState;
        std::vector<State> states;
        std::vector<Transition> transitions;
        std::vector<int> anyStateTransitions;
    };
    struct Parameter {
        std::string name;
        int32_t hash;
        AnimatorParameterType type;
        float defaultValue;
    };

    explicit AnimatorController(AnimatorControllerData data);
    static std::shared_ptr<const AnimatorController> Create(AnimatorControllerData data);
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json);

    const std::string& Name() const noexcept { return _name; }
    const std::vector<Parameter>& Parameters() const noexcept { return _parameters; }
    const std::vector<Layer>& Layers() const noexcept { return _layers; }
    const std::vector<AnimationClipInfo>& Clips() const noexcept { return _clips; }

    int ParameterIndex(int32_t hash) const;
    int LayerIndex(std::string_view name) const;
    int StateIndex(int layer, int32_t stateHash) const;
    // Length of the first clip with that name; 0 when there is none.
    float ClipLength(std::string_view clipName) const;

private:
    std::string _name;
    std::vector<Parameter> _parameters;
    std::vector<Layer> _layers;
    std::vector<AnimationClipInfo> _clips;
};

} // namespace Platform
