#pragma once
// The state machine of one animation controller, over a shared asset: parameter values and,
// per layer, the current state and its normalised time. No scene is needed: the controller
// behaviour and the tests drive it alike.
//
// Each Advance, per layer in order: the current state's time moves on; then the first
// transition that may fire, fires: those from "Any" first, then those from the current state,
// each list in file order. A transition may fire when every condition holds and its exit time
// (if it has one) is reached. A transition from "Any" does not fire into the state it leads to
// while the layer is in that state, unless it tests a trigger. The firing transition resets
// exactly the triggers it tests; other triggers stay set until a transition uses them. The
// new state starts at normalised time 0. At most one transition per layer per Advance.

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorAsset.h"
#include "platform/animation/AnimatorStateInfo.h"

namespace velmora {

class AnimatorGraph {
public:
    AnimatorGraph() = default;
    // Parameters at their defaults, each layer in its default state at time 0.
    explicit AnimatorGraph(std::shared_ptr<const AnimatorAsset> asset);

    const AnimatorAsset* Asset() const { return asset.get(); }
    const std::shared_ptr<const AnimatorAsset>& SharedAsset() const { return asset; }

    bool HasParameter(std::string_view name) const;
    // False, changing nothing, when there is no parameter of that name and kind.
    bool SetFloat(std::string_view name, float value);
    bool SetBool(std::string_view name, bool value);
    bool SetTrigger(std::string_view name);
    bool ResetTrigger(std::string_view name);
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<bool> GetBool(std::string_view name) const;
    std::optional<bool> IsTriggerSet(std::string_view name) const;

    int LayerCount() const { return static_cast<int>(layers.size()); }
    // -1 for any layer.
    bool HasState(std::string_view stateName, int layer = -1) const;
    // Goes to the state at once, at `normalizedTime` (0 or more); false, changing nothing,
    // when the layer or its state does not exist. Triggers are left as they are.
    bool Play(std::string_view stateName, int layer, float normalizedTime);
    AnimatorStateInfo CurrentState(int layer) const;

    // Moves every layer on by `seconds` of scaled time; nothing at all happens for 0 s. The
    // clip events the current states pass on the way (before any transition of this step) are
    // appended to `fired`, when given, in layer and time order.
    void Advance(float seconds, std::vector<const AnimatorAsset::Event*>* fired = nullptr);

private:
    struct LayerState {
        int state = 0;
        double time = 0.0;  // normalised
    };

    int Find(std::string_view name, AnimatorAsset::ParameterKind kind) const;
    bool Holds(const AnimatorAsset::Condition& condition) const;
    static bool ExitReached(const AnimatorAsset::Transition& t, double before, double now, bool loop);
    void AdvanceLayer(std::size_t index, float seconds, std::vector<const AnimatorAsset::Event*>* fired);

    std::shared_ptr<const AnimatorAsset> asset;
    std::vector<float> floats;         // per parameter; used by floats
    std::vector<unsigned char> flags;  // per parameter; used by bools and triggers
    std::vector<LayerState> layers;
};

}  // namespace velmora
