#include "combat_objects/EnemyProjectile.h"

#include "enemies/CombatTags.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

// The flag keeps its default (false) at start-up: a fresh copy starts its timer in its first frame.
void EnemyProjectile::OnStart() { rb = Object().Get<PhysicsBody>(); }

void EnemyProjectile::OnFrame() {
    // Replaces whatever the velocity was.
    rb->SetVelocity(Object().Forward() * speed);
    if (!isCoro) StartRoutine(DestroyObject());
}

void EnemyProjectile::OnOverlapBegin(SceneObject& other) {
    if (other.tag != Tag::Obstacle) return;
    // The deactivation ends the pending timer; the next activation starts a fresh one.
    isCoro = false;
    Object().SetActive(false);
}

void EnemyProjectile::OnDeactivated() {
    // Deactivated by anyone else (a scene switch, a caller) before its time, the timer ends at
    // its wait: clear the flag with it, so that the next flight gets its full time.
    if (!Object().IsActiveInScene()) isCoro = false;
}

Routine EnemyProjectile::DestroyObject() {
    // 1.
    isCoro = true;
    co_await Wait(time);  // seconds of scaled time

    // 2.
    Object().SetActive(false);
    isCoro = false;
}

}  // namespace velmora
