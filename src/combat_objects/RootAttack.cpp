#include "combat_objects/RootAttack.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void RootAttack::OnStart() {
    rb = Object().Get<PhysicsBody>();
    isCoro = false;
}

void RootAttack::OnFrame() {
    if (!isCoro) StartRoutine(Attack());
}

void RootAttack::OnDeactivated() {
    // Switched off by someone else mid-strike (the strike that holds it ends first), the
    // routine ends at its wait: finish it as its last steps would, so that the next activation
    // strikes again from the start point.
    if (Object().IsActiveInScene() || !isCoro) return;
    if (rb != nullptr) {
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    isCoro = false;
}

Routine RootAttack::Attack() {
    // 1.
    isCoro = true;
    Object().SetPosition(originalPosition->Position());
    rb->AddVelocity(Object().Up() * speed);
    co_await Wait(despawnTime);  // seconds of scaled time

    // 2. It stays where it stopped, visible.
    rb->SetVelocity(Vec3(0.0f));
    rb->SetAngularVelocity(Vec3(0.0f));
    co_await Wait(kStillTime);

    // 3.
    Object().SetActive(false);
    isCoro = false;
}

}  // namespace velmora
