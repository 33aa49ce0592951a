#pragma once
// A physics body: makes its scene object and the colliders on it and its children (those with
// no nearer body) move as one. Velocity pushes slide along solid colliders and fade by damping;
// the object's own placement (a walk that sets the position, a navigation agent, a teleport)
// moves the body too, and the body carries on from there. A moving body is stopped by the
// solid colliders of static geometry and of other bodies alike; it does not shove them. Bodies
// left overlapping solid geometry by a placement are pushed out at the end of the step.
//
// A kinematic body moves only through its placement: velocity, gravity and collisions leave it
// where it is, and bodies that run into it are stopped as by a wall. A disabled body keeps its
// colliders attached but is not moved by the physics world.

#include <cstdint>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class PhysicsBody : public Behaviour {
public:
    PhysicsBody();

    // Kilograms, above 0. Shares out the separation of two bodies that overlap: the lighter
    // one moves more.
    float mass = 1.0f;
    // Moved only through its placement (see above).
    bool isKinematic = false;
    // Falls at 9.81 units per second squared along the world's down.
    bool useGravity = true;
    // Angular velocity never turns the object (characters stay upright).
    bool freezeRotation = false;
    // Drag in 1/s, 0 or more: each physics step multiplies the velocity by 1 / (1 + linearDamping × step).
    float linearDamping = 0.0f;
    // Drag on the angular velocity in 1/s, 0 or more, applied the same way.
    float angularDamping = 0.05f;

    // Units per second, in world axes.
    Vec3 Velocity() const { return velocity; }
    void SetVelocity(const Vec3& v) { velocity = v; }
    void AddVelocity(const Vec3& dv) { velocity += dv; }
    // Radians per second about world axes (the direction is the axis, the length the rate).
    Vec3 AngularVelocity() const { return angularVelocity; }
    void SetAngularVelocity(const Vec3& w) { angularVelocity = w; }
    void AddAngularVelocity(const Vec3& dw) { angularVelocity += dw; }

    static void Describe(Fields<PhysicsBody>& f);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNotInWorld = ~0u;

    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    // Tells the colliders of one body apart from those of another (never 0).
    std::uint32_t key;
    std::uint32_t index = kNotInWorld;  // place in the physics world's list of moving bodies
};

}  // namespace velmora
