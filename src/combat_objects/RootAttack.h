#pragma once
// A strike out of the ground: on each activation it jumps to the start point
// `originalPosition`, gets one push of `speed` along its up direction and moves for
// `despawnTime`; then it stands still, visible, for 1.5 s and deactivates its own scene object.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class PhysicsBody;
class SceneObject;

class RootAttack : public Behaviour {
public:
    // Seconds of scaled time it stays still and visible after its motion.
    static constexpr float kStillTime = 1.5f;

    // The physics body of its own scene object, looked up when it starts.
    PhysicsBody* rb = nullptr;
    // Whose position is the start point of every strike.
    SceneObject* originalPosition = nullptr;
    // Units per second, added along the up direction at launch.
    float speed = 0.0f;
    // Seconds of scaled time it moves.
    float despawnTime = 0.0f;
    // A strike is running.
    bool isCoro = false;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<RootAttack>& f) {
        f("originalPosition", &RootAttack::originalPosition);
        f("speed", &RootAttack::speed).Require(ZeroOrMore, "a speed, 0 or more");
        f("despawnTime", &RootAttack::despawnTime).Require(ZeroOrMore, "seconds of 0 or more");
    }

protected:
    void OnDeactivated() override;

private:
    Routine Attack();
};

}  // namespace velmora
