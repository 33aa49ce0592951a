/*
 * Fetches the object's controller, then copies matching clip lengths into numbered fields.
 */
#include "hero/AnimationDurationChecker.h"

#include <string>

#include "platform/scene/SceneObject.h"

namespace velmora {

void AnimationDurationChecker::OnStart() {
    anim = Object().Get<AnimationController>();
    UpdateAnimClipTimes();
}

void AnimationDurationChecker::UpdateAnimClipTimes() {
    if (!anim) return;
    // The pointers let a number choose the field: n = 3 matches "RirerTwoHandSlash3" and writes
    // through times[2] into time3.
    float* const times[] = {&time1, &time2, &time3, &time4, &time5, &time6, &time7};
    for (const AnimationClip& clip : anim->Clips()) {
        for (int n = 1; n <= 7; ++n)
            if (clip.name == "RirerTwoHandSlash" + std::to_string(n)) *times[n - 1] = clip.length;
    }
}

}  // namespace velmora
