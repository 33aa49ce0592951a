/*
 * Connects a collider to its scene's physics world. Activation enters it there and deactivation
 * takes it out, while the queries work from the object's current placement and parents, so they
 * also answer for a collider outside the world.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WorldShape.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void Collider::Describe(Fields<Collider>& f) {
    f("shape", &Collider::shape);
    f("center", &Collider::center).AnyNumber();
    f("size", &Collider::size).Require(EachZeroOrMore, "sizes of 0 or more");
    f("radius", &Collider::radius).Require(ZeroOrMore, "a radius of 0 or more");
    f("height", &Collider::height).Require(ZeroOrMore, "a height of 0 or more");
    f("isTrigger", &Collider::isTrigger);
    f("walkable", &Collider::walkable);
    f("blocksNavigation", &Collider::blocksNavigation);
}

void Collider::SetTrigger(bool trigger) {
    isTrigger = trigger;
    // Outside the world the flag alone is enough, since AddCollider reads it on entry.
    if (slot == kNoSlot) return;
    if (PhysicsWorld* world = GetScene().FindSystem<PhysicsWorld>()) world->TriggerChanged(*this);
}

Bounds Collider::GetBounds() const { return WorldShape::Of(*this).GetBounds(); }

PhysicsBody* Collider::AttachedBody() const {
    // The walk starts at the collider's own object, so a body there wins over one on a parent.
    for (const SceneObject* o = &Object(); o; o = o->Parent())
        if (PhysicsBody* body = o->Get<PhysicsBody>()) return body;
    return nullptr;
}

bool Collider::IsStatic() const { return AttachedBody() == nullptr; }

// System makes the world if the scene has none yet, unlike FindSystem.
void Collider::OnActivated() { GetScene().System<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDeactivated() {
    // The scene may be going: its worlds outlive its objects, but look, do not create.
    if (PhysicsWorld* world = GetScene().FindSystem<PhysicsWorld>()) world->RemoveCollider(*this);
}

}  // namespace velmora
