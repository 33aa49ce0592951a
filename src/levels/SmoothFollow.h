#pragma once
// The camera follower: each late frame, after every behaviour's per-frame step, the routines and
// the navigation, it puts the camera at a fixed world offset from `player` (no rotation of the
// offset) and turns it to look at `player`, and tells the Camera on its object that it looks at
// `player`. Directors move `player` to other actors and points for cut-scenes and back to the
// hero.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class SmoothFollow : public Behaviour {
public:
    // What the camera follows (the hero, unless a director says otherwise).
    SceneObject* player = nullptr;
    // Kept for the scenes that set it; the follower moves its own object.
    SceneObject* camera = nullptr;
    // Distance units along the direction (x, y, z).
    float distance = 6.0f;
    // Direction from the camera toward `player`, before × distance.
    float x = 0.0f;
    float y = -0.6f;
    float z = 0.9f;

    // Start values, whatever the scene gave: 6 units along (0, −0.6, 0.9), which puts the camera
    // 3.6 units above the target and 5.4 units behind it along the world's −z.
    static constexpr float kDistance = 6.0f;
    static constexpr float kX = 0.0f, kY = -0.6f, kZ = 0.9f;

    void OnStart() override;
    void OnLateFrame() override;

    static void Describe(Fields<SmoothFollow>& f) {
        f("player", &SmoothFollow::player);
        f("camera", &SmoothFollow::camera);
        f("distance", &SmoothFollow::distance).Require(ZeroOrMore, "a distance, 0 or more");
        f("x", &SmoothFollow::x).AnyNumber();
        f("y", &SmoothFollow::y).AnyNumber();
        f("z", &SmoothFollow::z).AnyNumber();
    }
};

}  // namespace velmora
