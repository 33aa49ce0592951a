#include "hero/PlayerAttackSpawner.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void PlayerAttackSpawner::OnStart() {
    rb = Object().Get<PhysicsBody>();
    StartRoutine(DestroyAfterTime());
}

void PlayerAttackSpawner::OnFrame() {
    if (rb) rb->SetVelocity(Object().Forward() * speed);
}

Routine PlayerAttackSpawner::DestroyAfterTime() {
    // Scaled time. A deactivated object ends this wait and stays until it is destroyed otherwise.
    co_await Wait(time);
    GetScene().Destroy(Object());
}

}  // namespace velmora
