#include "combat_objects/Arrow.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void Arrow::OnStart() {
    rb = Object().Get<PhysicsBody>();
    isCoro = false;
}

void Arrow::OnFrame() {
    if (!isCoro) StartRoutine(CreateImpact());
}

void Arrow::OnDeactivated() {
    // Switched off by someone else mid-flight (the strike that holds it ends first), the
    // routine ends at its wait: finish it as its last step would, so that the next activation
    // flies again from the start point at its own speed instead of never or twice as fast.
    if (Object().IsActiveInScene() || !isCoro) return;
    if (rb != nullptr) {
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    isCoro = false;
}

Routine Arrow::CreateImpact() {
    // 1.
    isCoro = true;
    Object().SetPosition(originalPosition->Position());
    rb->AddVelocity(Object().Forward() * speed);
    co_await Wait(duration);  // seconds of scaled time

    // 2.
    rb->SetVelocity(Vec3(0.0f));
    rb->SetAngularVelocity(Vec3(0.0f));
    Object().SetActive(false);
    isCoro = false;
}

}  // namespace velmora
