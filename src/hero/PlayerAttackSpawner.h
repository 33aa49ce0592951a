#pragma once
// A self-propelled attack object: flies along its facing at `speed` and removes its own scene
// object `time` seconds after it starts. Scenes place it; no code creates it.

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class PlayerAttackSpawner : public Behaviour {
public:
    // Its own physics body, looked up when it starts.
    PhysicsBody* rb = nullptr;
    // Distance units per second along its facing.
    float speed = 0.0f;
    // Lifetime in seconds of scaled time, from its start to its removal. Above 0.
    float time = 1.0f;

    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<PlayerAttackSpawner>& f) {
        f("rb", &PlayerAttackSpawner::rb);
        f("speed", &PlayerAttackSpawner::speed).Require(ZeroOrMore, "a speed, 0 or more");
        f("time", &PlayerAttackSpawner::time).Require(AboveZero, "a lifetime above 0 (seconds)");
    }

private:
    Routine DestroyAfterTime();
};

}  // namespace velmora
