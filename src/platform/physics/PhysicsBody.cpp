/*
 * Gives each body its key at construction and enters or removes it from the scene's physics world
 * as it is activated or deactivated.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace velmora {
namespace {

std::uint32_t NextKey() {
    // Keys only tell bodies apart; they stay positive as the library's user index is an int.
    static std::uint32_t last = 0;
    // Runs from 1 to 0x7fffffff, then wraps: 0x7fffffff % 0x7fffffff + 1 is 1. It skips 0, which
    // PhysicsWorld::KeyOf returns for static colliders.
    last = last % 0x7fffffffu + 1;
    return last;
}

}  // namespace

PhysicsBody::PhysicsBody() : key(NextKey()) {}

void PhysicsBody::Describe(Fields<PhysicsBody>& f) {
    // PhysicsWorld::Separate divides by the mass, so 0 must not get in.
    f("mass", &PhysicsBody::mass).Require(AboveZero, "a mass above 0");
    f("isKinematic", &PhysicsBody::isKinematic);
    f("useGravity", &PhysicsBody::useGravity);
    f("freezeRotation", &PhysicsBody::freezeRotation);
    f("linearDamping", &PhysicsBody::linearDamping).Require(ZeroOrMore, "a damping of 0 or more");
    f("angularDamping", &PhysicsBody::angularDamping).Require(ZeroOrMore, "a damping of 0 or more");
}

void PhysicsBody::OnActivated() { GetScene().System<PhysicsWorld>().AddBody(*this); }

void PhysicsBody::OnDeactivated() {
    if (PhysicsWorld* world = GetScene().FindSystem<PhysicsWorld>()) world->RemoveBody(*this);
}

}  // namespace velmora
