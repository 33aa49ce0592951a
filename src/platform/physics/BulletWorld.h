#pragma once
// The physics library's collision world, behind a header of our own: shapes, their placement,
// detection of touching pairs, shape sweeps and rays. Objects are numbered by the physics
// world's collider slots; it knows nothing of scene objects.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/WorldShape.h"

namespace velmora {

class BulletWorld {
public:
    // A pair of objects closer than the detection tolerance (negative distance: overlapping).
    struct Touch {
        std::uint32_t slotA, slotB;
        float distance;
        Vec3 normalOnB;  // from B toward A
    };
    struct SweepHit {
        float fraction;  // of the displacement, 0..1
        Vec3 normal;     // from the obstacle toward the moving shape
        std::uint32_t slot;
    };
    struct RayHit {
        float fraction;  // of the ray's length, 0..1
        Vec3 normal;
        std::uint32_t slot;
    };
    // Lets a ray pass through some objects (a collider that holds the ray's origin).
    using RayFilter = bool (*)(const void* context, std::uint32_t slot);

    BulletWorld();
    ~BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    // `bodyKey` is 0 for static geometry; objects with the same non-zero key never pair.
    void Add(std::uint32_t slot, const WorldShape& shape, bool isTrigger, std::uint32_t bodyKey);
    void Remove(std::uint32_t slot);
    void Place(std::uint32_t slot, const Vec3& center, const Quat& rotation);
    void Translate(std::uint32_t slot, const Vec3& offset);
    void SetTrigger(std::uint32_t slot, bool isTrigger);

    // Runs detection over the whole world; lists every pair closer than `tolerance`, the
    // closest point of each.
    void Detect(float tolerance, std::vector<Touch>& out);
    // The first solid object (of another body, or static) that the slot's shape meets when
    // moved by `displacement`, among those whose surface faces the motion.
    std::optional<SweepHit> Sweep(std::uint32_t slot, const Vec3& displacement) const;
    std::optional<RayHit> RayCast(const Vec3& from, const Vec3& to, bool hitTriggers, RayFilter filter,
                                  const void* context) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace velmora
