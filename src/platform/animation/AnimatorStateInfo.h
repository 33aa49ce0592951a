#pragma once
// What a layer of an animation controller plays right now. The texts point into the
// controller's asset: keep them no longer than the controller keeps that asset.

#include <algorithm>
#include <cmath>
#include <string_view>

namespace velmora {

struct AnimatorStateInfo {
    std::string_view name;  // empty: the controller has no such layer, or no asset
    std::string_view clip;
    // Since the state began: 0 at its start, 1 at the end of its clip's first run; the whole
    // part counts the loops done. A non-looping state goes on past 1 and holds its last pose.
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds of the clip
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
    // Seconds into the clip's pose: within the current loop, or held at the end.
    float ClipTime() const {
        const float t = loop ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
        return t * length;
    }
};

}  // namespace velmora
