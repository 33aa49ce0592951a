/*
 * Runs an animation controller's state machine over an asset it only reads. The setters write
 * parameter values by name, and Advance tests them against the transitions of each layer's current
 * state. Floats and flags both have one slot per parameter, so a parameter's index fits either
 * array whatever its kind. Layers step in index order and share those values, so a trigger used by
 * one layer is already clear when a later layer tests it. Without an asset, lookups fail and
 * Advance does nothing.
 */
#include "platform/animation/AnimatorGraph.h"

#include <cassert>
#include <cmath>

namespace velmora {
namespace {

using Kind = AnimatorAsset::ParameterKind;
using Test = AnimatorAsset::Test;

// Sums of frame times land a hair short of an exit time they reach exactly.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

AnimatorGraph::AnimatorGraph(std::shared_ptr<const AnimatorAsset> shared) : asset(std::move(shared)) {
    if (!asset) return;
    const auto& parameters = asset->Parameters();
    floats.resize(parameters.size(), 0.0f);
    flags.resize(parameters.size(), 0);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        floats[i] = parameters[i].defaultFloat;
        // Triggers start cleared; only a bool takes its default from the asset.
        flags[i] = parameters[i].kind == Kind::Bool && parameters[i].defaultBool;
    }
    for (const AnimatorAsset::Layer& layer : asset->Layers()) layers.push_back({layer.defaultState, 0.0});
}

// A parameter of another kind counts as missing, so SetBool on a trigger returns false and leaves
// its flag alone.
int AnimatorGraph::Find(std::string_view name, Kind kind) const {
    if (!asset) return -1;
    const int i = asset->FindParameter(name);
    if (i < 0 || asset->Parameters()[static_cast<std::size_t>(i)].kind != kind) return -1;
    return i;
}

bool AnimatorGraph::HasParameter(std::string_view name) const { return asset && asset->FindParameter(name) >= 0; }

bool AnimatorGraph::SetFloat(std::string_view name, float value) {
    const int i = Find(name, Kind::Float);
    if (i < 0) return false;
    floats[static_cast<std::size_t>(i)] = value;
    return true;
}

bool AnimatorGraph::SetBool(std::string_view name, bool value) {
    const int i = Find(name, Kind::Bool);
    if (i < 0) return false;
    flags[static_cast<std::size_t>(i)] = value;
    return true;
}

bool AnimatorGraph::SetTrigger(std::string_view name) {
    const int i = Find(name, Kind::Trigger);
    if (i < 0) return false;
    flags[static_cast<std::size_t>(i)] = 1;
    return true;
}

bool AnimatorGraph::ResetTrigger(std::string_view name) {
    const int i = Find(name, Kind::Trigger);
    if (i < 0) return false;
    flags[static_cast<std::size_t>(i)] = 0;
    return true;
}

std::optional<float> AnimatorGraph::GetFloat(std::string_view name) const {
    const int i = Find(name, Kind::Float);
    if (i < 0) return std::nullopt;
    return floats[static_cast<std::size_t>(i)];
}

std::optional<bool> AnimatorGraph::GetBool(std::string_view name) const {
    const int i = Find(name, Kind::Bool);
    if (i < 0) return std::nullopt;
    return flags[static_cast<std::size_t>(i)] != 0;
}

std::optional<bool> AnimatorGraph::IsTriggerSet(std::string_view name) const {
    const int i = Find(name, Kind::Trigger);
    if (i < 0) return std::nullopt;
    return flags[static_cast<std::size_t>(i)] != 0;
}

bool AnimatorGraph::HasState(std::string_view stateName, int layer) const {
    if (!asset) return false;
    const auto& all = asset->Layers();
    // Any negative layer, not just -1, falls through to the search of all layers.
    if (layer >= 0) return layer < LayerCount() && all[static_cast<std::size_t>(layer)].FindState(stateName) >= 0;
    for (const AnimatorAsset::Layer& l : all)
        if (l.FindState(stateName) >= 0) return true;
    return false;
}

bool AnimatorGraph::Play(std::string_view stateName, int layer, float normalizedTime) {
    assert(normalizedTime >= 0.0f && "Play takes a normalised time of 0 or more (0 is the state's start)");
    if (!asset || layer < 0 || layer >= LayerCount()) return false;
    const int state = asset->Layers()[static_cast<std::size_t>(layer)].FindState(stateName);
    if (state < 0) return false;
    // Where the assert is compiled out, a negative or NaN time becomes 0 here, so a layer's time
    // never starts below zero.
    layers[static_cast<std::size_t>(layer)] = {state, normalizedTime >= 0.0f ? normalizedTime : 0.0f};
    return true;
}

AnimatorStateInfo AnimatorGraph::CurrentState(int layer) const {
    if (!asset || layer < 0 || layer >= LayerCount()) return {};
    const LayerState& ls = layers[static_cast<std::size_t>(layer)];
    const AnimatorAsset::State& s =
        asset->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
    return {s.name, s.clip, static_cast<float>(ls.time), s.length, s.speed, s.loop};
}

// Both float tests are strict: with "greater 0.5" one way and "less 0.5" the other, a value of
// exactly 0.5 fires neither and the layer stays where it is.
bool AnimatorGraph::Holds(const AnimatorAsset::Condition& c) const {
    const auto i = static_cast<std::size_t>(c.parameter);
    switch (c.test) {
        case Test::Greater: return floats[i] > c.threshold;
        case Test::Less: return floats[i] < c.threshold;
        case Test::Equals: return (flags[i] != 0) == c.value;
        case Test::TriggerSet: return flags[i] != 0;
    }
    return false;
}

bool AnimatorGraph::ExitReached(const AnimatorAsset::Transition& t, double before, double now, bool loop) {
    if (!t.exitTime) return true;
    const double exit = *t.exitTime;
    // The tolerance lets a summed time of 0.9999995 count as having reached an exit time of 1.
    if (now + kTimeTolerance < exit) return false;
    if (!loop) return true;
    // A looping state reaches its exit point once per loop: in the Advance that passes it.
    if (before + kTimeTolerance < exit) return true;
    // Counts whole loops since the exit point and looks for a rise. With exit 0.5, a step from 1.4
    // to 1.6 goes from 0 to 1 and may fire; a step from 1.6 to 1.9 stays at 1 and may not.
    return std::floor(now - exit + kTimeTolerance) > std::floor(before - exit + kTimeTolerance);
}

void AnimatorGraph::AdvanceLayer(std::size_t index, float seconds, std::vector<const AnimatorAsset::Event*>* fired) {
    const AnimatorAsset::Layer& layer = asset->Layers()[index];
    LayerState& ls = layers[index];
    const AnimatorAsset::State& state = layer.states[static_cast<std::size_t>(ls.state)];
    const double before = ls.time;
    // Time is in clip lengths, not seconds: 0.1 s at speed 1.5 in a 0.4 s clip adds 0.375. The
    // length must be above 0 for this division. At speed 0 the time stands still, but transitions
    // are still tested below.
    ls.time += static_cast<double>(seconds) * state.speed / state.length;
    if (fired) {
        for (const AnimatorAsset::Event& e : state.events) {
            // Event times are seconds, so they are scaled to match: 0.3 s in a 0.45 s clip is
            // about 0.667. The play-once test leaves out the step's start and includes its end, so
            // two steps that meet exactly at an event report it once.
            const double at = static_cast<double>(e.time) / state.length;
            // A looping clip passes its events once a loop; a clip that plays once, once.
            const bool passed =
                state.loop ? std::floor(ls.time - at) > std::floor(before - at) : before < at && at <= ls.time;
            // The pointer leads into the asset's own event list, so it must not outlive the asset.
            if (passed) fired->push_back(&e);
        }
    }

    const AnimatorAsset::Transition* firing = nullptr;
    for (int pass = 0; pass < 2 && !firing; ++pass) {
        const int from = pass == 0 ? AnimatorAsset::kAny : ls.state;
        for (const AnimatorAsset::Transition& t : layer.transitions) {
            if (t.from != from) continue;
            // Without this check, an "Any" transition whose bool stays true would re-enter its own
            // state on every Advance and hold it at time 0.
            if (from == AnimatorAsset::kAny && t.to == ls.state && !t.HasTriggerCondition()) continue;
            bool all = true;
            // An empty condition list leaves this true, so the exit time alone decides.
            for (const AnimatorAsset::Condition& c : t.conditions) all = all && Holds(c);
            if (all && ExitReached(t, before, ls.time, state.loop)) {
                firing = &t;
                break;
            }
        }
    }
    if (!firing) return;
    for (const AnimatorAsset::Condition& c : firing->conditions)
        if (c.test == Test::TriggerSet) flags[static_cast<std::size_t>(c.parameter)] = 0;
    // Time past the exit point is dropped: leaving at 1.2 with an exit time of 1 starts the new
    // state at 0, not 0.2. Triggers are cleared first, since this ends the step.
    ls = {firing->to, 0.0};
}

void AnimatorGraph::Advance(float seconds, std::vector<const AnimatorAsset::Event*>* fired) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps. Events are appended to what `fired` already holds; clearing it is up to the caller.
    if (!asset || !(seconds > 0.0f)) return;
    for (std::size_t i = 0; i < layers.size(); ++i) AdvanceLayer(i, seconds, fired);
}

}  // namespace velmora
