#pragma once
// A collider: a box, sphere or capsule on a scene object, solid or a trigger volume. Its
// enabled flag is the behaviour's. A collider on an object with no physics body (on it or on a
// parent) is static level geometry; otherwise it moves with the nearest such body.
//
// The shape follows the object's world scale: a box scales per axis, a sphere by the largest
// scale, a capsule's radius by the larger horizontal scale and its height by the vertical one.
// Shape fields changed by code take effect at the next physics step (a ray cast before it may
// still meet the old shape); moves, switches and SetTrigger are seen by the next ray cast.

#include <cstdint>

#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class PhysicsBody;

class Collider : public Behaviour {
public:
    ColliderShape shape = ColliderShape::Box;
    // Offset of the shape's centre from the object, in the object's own axes (scaled with it).
    Vec3 center{0.0f};
    // Box: full size along the object's axes, before the object's scale; 0 or more.
    Vec3 size{1.0f};
    // Sphere and capsule: radius in distance units, before scale; 0 or more.
    float radius = 0.5f;
    // Capsule: full height along the object's up axis, caps included, before scale; 0 or more.
    float height = 2.0f;
    // A trigger volume reports overlaps and stops nothing.
    bool isTrigger = false;
    // Static ground that the navigation mesh is built on.
    bool walkable = false;
    // Static solid geometry that agents walk around (walls, borders, doors).
    bool blocksNavigation = true;

    // Switches between trigger volume and solid at run time. Overlaps that the change ends
    // report their end at the next physics step; solid touches then begin as contacts.
    void SetTrigger(bool trigger);
    // The shape's world-space bounding box, from the object's placement now (enabled or not).
    Bounds GetBounds() const;
    // No physics body on this object or a parent.
    bool IsStatic() const;
    // The nearest physics body on this object or a parent, enabled or not; nullptr when static.
    PhysicsBody* AttachedBody() const;

    static void Describe(Fields<Collider>& f);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class PhysicsWorld;
    static constexpr std::uint32_t kNoSlot = ~0u;
    std::uint32_t slot = kNoSlot;  // the physics world's record, while in the world
};

}  // namespace velmora
