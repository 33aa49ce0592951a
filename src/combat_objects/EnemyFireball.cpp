#include "combat_objects/EnemyFireball.h"

#include "enemies/CombatTags.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemyFireball::OnStart() {
    rb = Object().Get<PhysicsBody>();
    StartRoutine(DestroyLater());
}

void EnemyFireball::OnFrame() { rb->SetVelocity(Object().Forward() * speed); }

void EnemyFireball::OnContact(SceneObject& other) {
    // "Obstacles", plural: an object tagged "Obstacle" does not stop it.
    if (other.tag == Tag::Player || other.tag == Tag::Obstacles) GetScene().Destroy(Object());
}

Routine EnemyFireball::DestroyLater() {
    co_await Wait(time);  // seconds of scaled time
    GetScene().Destroy(Object());
}

}  // namespace velmora
