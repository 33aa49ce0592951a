#pragma once
// An animation controller on a scene object: the state machine that plays the object's clips,
// driven by named float, bool and trigger parameters (see AnimatorGraph for the rules). The
// animation system advances it once per frame by the frame's scaled time, after the routines,
// so time scale 0 freezes it. While its object is inactive or it is disabled it stands still
// and keeps its state and parameters.
//
// Naming a parameter, state or layer that the asset lacks logs a warning once per name and
// changes nothing.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorGraph.h"
#include "platform/animation/AnimatorRef.h"
#include "platform/animation/AnimatorStateInfo.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

class AnimationController : public Behaviour {
public:
    // The asset, data/animators/<name>.json. Changing it starts the controller afresh.
    AnimatorRef controller;

    static void Describe(Fields<AnimationController>& f) { f("controller", &AnimationController::controller); }

    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    // Stays set until a transition that tests it fires.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // 0 / false for a parameter the asset lacks.
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // `layer` -1: in any layer.
    bool HasState(std::string_view stateName, int layer = -1) const;

    // Goes to the state at once, at `normalizedTime` (0: its start; 1: its clip's end).
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
    AnimatorStateInfo CurrentState(int layer = 0) const;
    int LayerCount() const;
    // Every clip the states play, with its length in seconds.
    const std::vector<AnimationClip>& Clips() const;

    // The animation system's step: `seconds` of scaled time. Clip events passed on the way call
    // their operation on every enabled behaviour of this object that has one of that name.
    void Advance(float seconds);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    // The graph over the current asset; rebuilt when the asset changed.
    AnimatorGraph& Graph() const;
    void WarnOnce(std::string_view kind, std::string_view name) const;

    void CallEvent(const std::string& call);

    mutable AnimatorGraph graph;
    std::vector<const AnimatorAsset::Event*> fired;  // reused each step
    mutable std::set<std::string, std::less<>> warned;
};

}  // namespace velmora
