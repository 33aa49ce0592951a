#pragma once
// Measures the two-hand slash clips: the lengths of "RirerTwoHandSlash1" … "RirerTwoHandSlash7"
// of its object's animation controller, read when it starts. Nothing in the game reads them;
// they are there to compare the clips with the combo's step durations.

#include "platform/animation/AnimationController.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class AnimationDurationChecker : public Behaviour {
public:
    // Its own, looked up when it starts.
    AnimationController* anim = nullptr;
    // Seconds: the lengths of "RirerTwoHandSlash1" … "RirerTwoHandSlash7"; 0 while the
    // controller has no clip of that name.
    float time1 = 0.0f, time2 = 0.0f, time3 = 0.0f, time4 = 0.0f, time5 = 0.0f, time6 = 0.0f, time7 = 0.0f;
    // Never set.
    float time8 = 0.0f;

    void OnStart() override;

    // Stores the length of each clip of the controller named "RirerTwoHandSlashN" (N 1 to 7) in
    // timeN; a later clip of the same name overwrites.
    void UpdateAnimClipTimes();

    static void Describe(Fields<AnimationDurationChecker>& f) {
        f("anim", &AnimationDurationChecker::anim);
        f("time1", &AnimationDurationChecker::time1).Require(ZeroOrMore, "seconds, 0 or more");
        f("time2", &AnimationDurationChecker::time2).Require(ZeroOrMore, "seconds, 0 or more");
        f("time3", &AnimationDurationChecker::time3).Require(ZeroOrMore, "seconds, 0 or more");
        f("time4", &AnimationDurationChecker::time4).Require(ZeroOrMore, "seconds, 0 or more");
        f("time5", &AnimationDurationChecker::time5).Require(ZeroOrMore, "seconds, 0 or more");
        f("time6", &AnimationDurationChecker::time6).Require(ZeroOrMore, "seconds, 0 or more");
        f("time7", &AnimationDurationChecker::time7).Require(ZeroOrMore, "seconds, 0 or more");
        f("time8", &AnimationDurationChecker::time8).Require(ZeroOrMore, "seconds, 0 or more");
        f.Operation("UpdateAnimClipTimes", &AnimationDurationChecker::UpdateAnimClipTimes);
    }
};

}  // namespace velmora
