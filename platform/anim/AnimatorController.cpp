/*
 * Reads and writes animator controllers as JSON and compiles the plain data into a form linked by
 * indices. JSON becomes AnimatorControllerData first, where mostly the shape and the enum names
 * are checked; the constructor then resolves names and rejects data that does not fit together. It
 * works in a fixed order, parameters, then each layer's states, then that layer's transitions,
 * because each step looks up what the earlier ones stored. Lookups by hash or layer name return an
 * index, or -1 when nothing matches.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/base/Exceptions.h"
#include "platform/base/Hash.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace Platform {

namespace {

// These tables serve both directions, NameOf for writing and ValueOf for reading, so changing a
// text here also changes which existing JSON can be read.
constexpr std::array<std::pair<AnimatorParameterType, const char*>, 4> ParameterTypeNames{{
    {AnimatorParameterType::Float, "Float"},
    {AnimatorParameterType::Int, "Int"},
    {AnimatorParameterType::Bool, "Bool"},
    {AnimatorParameterType::Trigger, "Trigger"},
}};

constexpr std::array<std::pair<AnimatorConditionMode, const char*>, 6> ModeNames{{
    {AnimatorConditionMode::If, "If"},
    {AnimatorConditionMode::IfNot, "IfNot"},
    {AnimatorConditionMode::Greater, "Greater"},
    {AnimatorConditionMode::Less, "Less"},
    {AnimatorConditionMode::Equals, "Equals"},
    {AnimatorConditionMode::NotEqual, "NotEqual"},
}};

// A value that is not in the table gives an empty text, which ValueOf would refuse when the JSON
// is read back.
template <class E, size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& names, E value) {
    for (const auto& [e, name] : names) {
        if (e == value) {
            return name;
        }
    }
    return "";
}

// The match is exact, including case: "Bool" is accepted, while "bool" throws with the kind of
// name given in what.
template <class E, size_t N>
E ValueOf(const std::array<std::pair<E, const char*>, N>& names, const std::string& text, const char* what) {
    for (const auto& [e, name] : names) {
        if (text == name) {
            return e;
        }
    }
    throw FormatException(std::string("Animator controller: unknown ") + what + " \"" + text + "\"");
}

} // namespace

// The unsigned hash is reinterpreted as signed, so about half of the possible hashes are negative.
// A negative hash is therefore an ordinary value, unlike a negative index, which means not found.
int32_t AnimatorHash(std::string_view name) { return static_cast<int32_t>(Fnv1a32(name)); }

// --- JSON

void to_json(nlohmann::json& json, const AnimatorControllerData& data) {
    json = nlohmann::json::object();
    json["name"] = data.name;
    auto& parameters = json["parameters"] = nlohmann::json::array();
    for (const auto& p : data.parameters) {
        parameters.push_back({{"name", p.name}, {"type", NameOf(ParameterTypeNames, p.type)}, {"default", p.defaultValue}});
    }
    auto& clips = json["clips"] = nlohmann::json::array();
    for (const auto& c : data.clips) {
        clips.push_back({{"name", c.name}, {"length", c.length}});
    }
    auto& layers = json["layers"] = nlohmann::json::array();
    for (const auto& l : data.layers) {
        nlohmann::json layer{{"name", l.name}, {"defaultState", l.defaultState}};
        auto& states = layer["states"] = nlohmann::json::array();
        for (const auto& s : l.states) {
            nlohmann::json state{{"name", s.name}, {"clip", s.clip}, {"speed", s.speed}, {"loop", s.loop}};
            // Left out when unset, because the absence has a meaning: the constructor then takes
            // the clip's length instead.
            if (s.length) {
                state["length"] = *s.length;
            }
            states.push_back(std::move(state));
        }
        auto& transitions = layer["transitions"] = nlohmann::json::array();
        for (const auto& t : l.transitions) {
            nlohmann::json transition{{"to", t.to}};
            // Exactly one of the two keys is written, matching the reader, which asks for "from"
            // only when "anyState" is false or missing.
            if (t.fromAnyState) {
                transition["anyState"] = true;
            } else {
                transition["from"] = t.from;
            }
            // An exit time of 0 is written too; only an unset one is left out, since the two mean
            // different things to the constructor.
            if (t.exitTime) {
                transition["exitTime"] = *t.exitTime;
            }
            if (t.canTransitionToSelf) {
                transition["canTransitionToSelf"] = true;
            }
            auto& conditions = transition["conditions"] = nlohmann::json::array();
            for (const auto& c : t.conditions) {
                conditions.push_back({{"parameter", c.parameter}, {"mode", NameOf(ModeNames, c.mode)}, {"threshold", c.threshold}});
            }
            transitions.push_back(std::move(transition));
        }
        layers.push_back(std::move(layer));
    }
}

void from_json(const nlohmann::json& json, AnimatorControllerData& data) {
    // Starts from empty data, so nothing the target held before is mixed with what is read.
    data = AnimatorControllerData{};
    data.name = json.value("name", std::string());
    for (const auto& p : json.value("parameters", nlohmann::json::array())) {
        AnimatorParameterData parameter;
        parameter.name = p.at("name").get<std::string>();
        parameter.type = ValueOf(ParameterTypeNames, p.at("type").get<std::string>(), "parameter type");
        // Defaults are kept as floats for every parameter type. The JSON may give a flag as true
        // or false, stored as 1 or 0, or as the number that to_json writes.
        if (const auto it = p.find("default"); it != p.end()) {
            parameter.defaultValue = it->is_boolean() ? (it->get<bool>() ? 1.0f : 0.0f) : it->get<float>();
        }
        data.parameters.push_back(std::move(parameter));
    }
    for (const auto& c : json.value("clips", nlohmann::json::array())) {
        data.clips.push_back({c.at("name").get<std::string>(), c.at("length").get<float>()});
    }
    // Layers are required, as are each layer's name and states; a missing one throws here. The
    // lists read through value() may be absent and then count as empty.
    for (const auto& l : json.at("layers")) {
        AnimatorLayerData layer;
        layer.name = l.at("name").get<std::string>();
        layer.defaultState = l.value("defaultState", std::string());
        for (const auto& s : l.at("states")) {
            AnimatorStateData state;
            state.name = s.at("name").get<std::string>();
            state.clip = s.value("clip", std::string());
            if (const auto it = s.find("length"); it != s.end()) {
                state.length = it->get<float>();
            }
            state.speed = s.value("speed", 1.0f);
            state.loop = s.value("loop", false);
            layer.states.push_back(std::move(state));
        }
        for (const auto& t : l.value("transitions", nlohmann::json::array())) {
            AnimatorTransitionData transition;
            transition.fromAnyState = t.value("anyState", false);
            if (!transition.fromAnyState) {
                transition.from = t.at("from").get<std::string>();
            }
            transition.to = t.at("to").get<std::string>();
            // A null exit time counts as unset, just like a missing one.
            if (const auto it = t.find("exitTime"); it != t.end() && !it->is_null()) {
                transition.exitTime = it->get<float>();
            }
            transition.canTransitionToSelf = t.value("canTransitionToSelf", false);
            for (const auto& c : t.value("conditions", nlohmann::json::array())) {
                AnimatorConditionData condition;
                condition.parameter = c.at("parameter").get<std::string>();
                condition.mode = ValueOf(ModeNames, c.at("mode").get<std::string>(), "condition mode");
                condition.threshold = c.value("threshold", 0.0f);
                transition.conditions.push_back(std::move(condition));
            }
            layer.transitions.push_back(std::move(transition));
        }
        data.layers.push_back(std::move(layer));
    }
}

// --- compiled controller

AnimatorController::AnimatorController(AnimatorControllerData data) : _name(std::move(data.name)), _clips(std::move(data.clips)) {
    // The name and the clips were already moved into members by the initializer list, so messages
    // must use _name, and ClipLength can be called from here on.
    const std::string where = "Animator controller \"" + _name + "\": ";
    for (auto& p : data.parameters) {
        const int32_t hash = AnimatorHash(p.name);
        // Looks only among the parameters stored so far. Since the test is by hash, two different
        // names with the same hash are refused as well, which keeps later lookups by hash
        // unambiguous.
        if (ParameterIndex(hash) >= 0) {
            throw ArgumentException(where + "the parameter \"" + p.name + "\" is declared twice");
        }
        _parameters.push_back({std::move(p.name), hash, p.type, p.defaultValue});
    }
    if (data.layers.empty()) {
        throw ArgumentException(where + "it has no layer");
    }
    for (auto& l : data.layers) {
        Layer layer;
        layer.name = std::move(l.name);
        if (l.states.empty()) {
            throw ArgumentException(where + "the layer \"" + layer.name + "\" has no state");
        }
        for (auto& s : l.states) {
            State state;
            state.hash = AnimatorHash(s.name);
            // State hashes must be unique within one layer only; the same name may appear on
            // another layer.
            for (const auto& existing : layer.states) {
                if (existing.hash == state.hash) {
                    throw ArgumentException(where + "the state \"" + s.name + "\" appears twice on layer \"" + layer.name + "\"");
                }
            }
            // The state's own length wins over its clip's. With a clip "Run" of 0.8, a state
            // without a length gets 0.8, while one with 0.5 keeps 0.5. A clip name that is not
            // listed gives 0 and does not throw.
            state.length = s.length ? *s.length : ClipLength(s.clip);
            state.speed = s.speed;
            state.loop = s.loop;
            // The name is moved last, because the hash and the duplicate message above still need
            // it.
            state.name = std::move(s.name);
            layer.states.push_back(std::move(state));
        }
        // Searches the layer being built, so it may be called only after all its states are
        // stored. Unlike StateIndex, it throws on an unknown name, so no broken link gets into the
        // compiled layer.
        auto stateIndex = [&](const std::string& name) {
            const int32_t hash = AnimatorHash(name);
            for (size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].hash == hash) {
                    return static_cast<int>(i);
                }
            }
            throw ArgumentException(where + "no state \"" + name + "\" on layer \"" + layer.name + "\"");
        };
        // Without a named default, the layer starts from its first state.
        layer.defaultState = l.defaultState.empty() ? 0 : stateIndex(l.defaultState);
        for (auto& t : l.transitions) {
            Transition transition;
            // Here -1 marks a transition from any state; an unknown source name cannot be confused
            // with it, because stateIndex throws.
            transition.from = t.fromAnyState ? -1 : stateIndex(t.from);
            transition.to = stateIndex(t.to);
            transition.hasExitTime = t.exitTime.has_value();
            // The 0 for an unset exit time is only a filler; hasExitTime tells it apart from a
            // real exit time of 0.
            transition.exitTime = t.exitTime.value_or(0.0f);
            transition.canTransitionToSelf = t.canTransitionToSelf;
            // Such a transition would have nothing to decide when it fires. An exit time of 0
            // without conditions passes this test.
            if (!transition.hasExitTime && t.conditions.empty()) {
                throw ArgumentException(where + "a transition to \"" + t.to + "\" has neither an exit time nor a condition");
            }
            for (const auto& c : t.conditions) {
                const int parameter = ParameterIndex(AnimatorHash(c.parameter));
                if (parameter < 0) {
                    throw ArgumentException(where + "no parameter \"" + c.parameter + "\"");
                }
                // If and IfNot need a Bool or Trigger, Greater and Less need an Int or Float, and
                // Equals and NotEqual need an Int. So Greater on a Float is accepted, while Equals
                // on the same Float throws.
                const auto type = _parameters[parameter].type;
                const bool flag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
                const bool valid = (c.mode == AnimatorConditionMode::If || c.mode == AnimatorConditionMode::IfNot) ? flag
                                   : (c.mode == AnimatorConditionMode::Greater || c.mode == AnimatorConditionMode::Less)
                                       ? !flag
                                       : type == AnimatorParameterType::Int;
                if (!valid) {
                    throw ArgumentException(where + "the condition " + NameOf(ModeNames, c.mode) + " cannot test the parameter \"" +
                                            c.parameter + "\"");
                }
                transition.conditions.push_back({parameter, c.mode, c.threshold});
            }
            // Taken before the push_back below, so it is the position this transition is about to
            // get.
            const int index = static_cast<int>(layer.transitions.size());
            // Each list holds indices into layer.transitions in the order of the data, so
            // reordering that vector later would break both kinds of list.
            if (transition.from < 0) {
                layer.anyStateTransitions.push_back(index);
            } else {
                layer.states[transition.from].transitions.push_back(index);
            }
            layer.transitions.push_back(std::move(transition));
        }
        _layers.push_back(std::move(layer));
    }
}

// The result is shared as const, so several users can hold one compiled controller without
// changing it for each other.
std::shared_ptr<const AnimatorController> AnimatorController::Create(AnimatorControllerData data) {
    return std::make_shared<const AnimatorController>(std::move(data));
}

// Malformed JSON or an unknown enum name throws while the data is read, and inconsistent data
// throws in the constructor, so a caller gets a complete controller or an exception.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& json) {
    return Create(json.get<AnimatorControllerData>());
}

// The constructor also calls this while the list is still growing, and then it sees only the
// parameters added so far.
int AnimatorController::ParameterIndex(int32_t hash) const {
    for (size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Layers are found by their text, not by a hash; if two share a name, the first one is returned.
int AnimatorController::LayerIndex(std::string_view name) const {
    for (size_t i = 0; i < _layers.size(); ++i) {
        if (_layers[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// A layer index out of range gives -1, the same answer as an unknown state, so the -1 from
// LayerIndex can be passed straight in.
int AnimatorController::StateIndex(int layer, int32_t stateHash) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return -1;
    }
    const auto& states = _layers[layer].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].hash == stateHash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An unknown clip and a clip of length 0 both give 0, so the result cannot tell whether the clip
// exists.
float AnimatorController::ClipLength(std::string_view clipName) const {
    for (const auto& clip : _clips) {
        if (clip.name == clipName) {
            return clip.length;
        }
    }
    return 0.0f;
}

} // namespace Platform
