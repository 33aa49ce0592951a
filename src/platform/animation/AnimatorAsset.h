#pragma once
// An animation controller asset, read from data/animators/<name>.json: parameters with their
// defaults, and layers of states joined by transitions. Immutable once read; controllers share
// it. The file:
//
//   {"parameters": [{"name": "IsOpen", "type": "bool", "default": false},
//                   {"name": "MoveSpeed", "type": "float", "default": 0},
//                   {"name": "Damaged", "type": "trigger"}],
//    "layers": [{"name": "Base", "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "HeroIdle", "length": 2, "loop": true},
//                           {"name": "Hit", "length": 0.4, "speed": 1.5},
//                           {"name": "Slash", "length": 0.45,
//                            "events": [{"time": 0.3, "call": "Slash1And2"}]}],
//                "transitions": [
//                  {"from": "Any", "to": "Hit", "conditions": [{"parameter": "Damaged"}]},
//                  {"from": "Hit", "to": "Idle", "exitTime": 1},
//                  {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "MoveSpeed", "greater": 0.5}]},
//                  {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "MoveSpeed", "less": 0.5}]},
//                  {"from": "Closed", "to": "Open", "conditions": [{"parameter": "IsOpen", "equals": true}]}]}]}
//
// A state's clip defaults to the state's name, its speed to 1, loop to false; a layer's
// default state to its first. A clip named by several states has one length and loop flag.
// A condition on a trigger names only the parameter. A transition with no condition needs an
// exit time. A state's events call an operation of the behaviours on the controller's object
// when the clip passes their time (seconds into the clip).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace velmora {

class AnimatorAsset {
public:
    enum class ParameterKind { Float, Bool, Trigger };

    struct Parameter {
        std::string name;
        ParameterKind kind = ParameterKind::Float;
        float defaultFloat = 0.0f;
        bool defaultBool = false;
    };

    enum class Test { Greater, Less, Equals, TriggerSet };

    struct Condition {
        int parameter = 0;  // index into Parameters()
        Test test = Test::TriggerSet;
        float threshold = 0.0f;  // Greater, Less
        bool value = false;      // Equals
    };

    // A clip event: when the state's clip passes `time`, the controller calls the operation
    // `call` (one without an argument) on the behaviours of its object.
    struct Event {
        float time = 0.0f;  // seconds into the clip, above 0 and at most its length
        std::string call;
    };

    struct State {
        std::string name;
        std::string clip;
        float length = 0.0f;  // seconds of the clip, above 0
        float speed = 1.0f;   // multiplier of the clip's rate, 0 or more
        bool loop = false;
        std::vector<Event> events;  // in time order
    };

    // `from` of a transition that may fire from any state.
    static constexpr int kAny = -1;

    struct Transition {
        int from = kAny;  // state index in the layer, or kAny
        int to = 0;
        std::vector<Condition> conditions;
        // Normalised time of the source state at which the transition may fire: a non-looping
        // state from then on, a looping one each time it passes that point of a loop.
        std::optional<float> exitTime;

        bool HasTriggerCondition() const;
    };

    struct Layer {
        std::string name;
        std::vector<State> states;
        int defaultState = 0;
        std::vector<Transition> transitions;  // in file order

        // -1 when there is none.
        int FindState(std::string_view stateName) const;
    };

    // `label` (usually the file's path) starts every error message.
    static std::shared_ptr<const AnimatorAsset> FromText(const std::string& text, const std::string& label,
                                                         std::string& error);
    // From the parsed JSON value that LoadContext::ReadAsset returns.
    static std::shared_ptr<const AnimatorAsset> FromJson(const void* json, const std::string& label,
                                                         std::string& error);
    static std::shared_ptr<const AnimatorAsset> FromFile(const std::string& path, std::string& error);

    const std::string& Label() const { return label; }
    const std::vector<Parameter>& Parameters() const { return parameters; }
    const std::vector<Layer>& Layers() const { return layers; }
    // Every clip that a state plays, once each, in the order the layers and states name them.
    const std::vector<AnimationClip>& Clips() const { return clips; }
    // -1 when there is none.
    int FindParameter(std::string_view parameterName) const;

private:
    class Reader;

    std::string label;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<AnimationClip> clips;
};

}  // namespace velmora
