#pragma once
// The physics world of one scene: its enabled colliders and bodies mirrored in the physics
// library's collision world, the bodies' motion, and the overlap and contact reports.
//
// Bodies are moved by a mover of our own over the library's shape sweeps, not by the library's
// rigid-body solver. The scene object's placement stays the one truth about where a thing is:
// the hero's walk, a navigation agent and a teleport set it, velocity pushes add to it by
// sweeping the body's solid colliders and sliding along what they meet, and overlaps left by a
// placement (a walk into a wall, two agents pressed together) are pushed apart at the end of
// the step. A solver would keep a second state of its own that fights these writes (impulses
// that outlast the agent's move, penetration recovery spread over several steps, bounces and
// friction that the damping rule knows nothing of); the mover keeps pushes, agents and
// collisions saying the same thing, and costs only a few sweeps per moving body.
//
// A ray cast sees placements as they are at the moment of the call: it first copies to the
// library what changed since the last check, when anything has moved at all (the scene objects
// count every change of placement). A run of rays with no move in between costs one check, not
// one each; shape fields changed by code are copied by the check, so at the next step at the
// latest.
//
// Each physics step, after every behaviour's per-step callback:
//   1. placements and shapes that changed since the last step are copied to the library;
//   2. each moving body integrates gravity and damping, then sweeps and slides;
//   3. detection lists every pair of shapes that touch;
//   4. bodies left overlapping solid geometry are pushed out (shared by mass between bodies);
//   5. the step's reports are gathered, sorted by the colliders' entry order, then delivered.

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/physics/BulletWorld.h"
#include "platform/physics/RayHit.h"
#include "platform/physics/WorldShape.h"
#include "platform/scene/SceneSystem.h"

namespace velmora {

class Scene;
class SceneObject;
class Collider;
class PhysicsBody;

class PhysicsWorld : public SceneSystem {
public:
    // Units per second squared.
    static constexpr Vec3 kGravity{0.0f, -9.81f, 0.0f};
    // Shapes nearer than this (distance units) touch: overlaps are inclusive, and a body that
    // rests against a surface keeps touching it.
    static constexpr float kTouchDistance = 0.005f;
    // Gap that a swept body keeps from what stops it (distance units).
    static constexpr float kSkin = 0.001f;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void PhysicsStep(float seconds) override;

    // See Physics::RayCast.
    std::optional<RayHit> RayCast(const Vec3& origin, const Vec3& direction, float maxDistance, bool hitTriggers);

    // Colliders and bodies enter when they become active and enabled, and leave when they stop
    // being so. Pairs of a collider that leaves are dropped without an end report.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void TriggerChanged(Collider& collider);
    void AddBody(PhysicsBody& body);
    void RemoveBody(PhysicsBody& body);

private:
    // The shape fields as last read, to notice a change made by code. Compared bit for bit: the
    // check runs for every collider at every step and at ray casts that follow a move, and a NaN
    // written by code is then taken for a change once, not at every check.
    struct ShapeFields {
        int shape = 0;
        Vec3 center{0.0f}, size{0.0f};
        float radius = 0.0f, height = 0.0f;
        bool operator==(const ShapeFields& o) const { return std::memcmp(this, &o, sizeof(ShapeFields)) == 0; }
    };
    static_assert(sizeof(ShapeFields) == sizeof(int) + 8 * sizeof(float), "no padding: compared bit for bit");
    struct ColliderRecord {
        Collider* collider = nullptr;  // nullptr: a free slot
        PhysicsBody* body = nullptr;   // nearest body on the object or a parent, enabled or not
        std::uint32_t id = 0;          // rises with each entry: the order of pairs and reports
        std::uint64_t version = 0;     // placement version of the object that the library matches
        ShapeFields fields;
        WorldShape shape;
        bool isTrigger = false;
    };
    struct BodyRecord {
        PhysicsBody* body = nullptr;
        // The slots of the colliders that move with it: bodyColliders[first, first + count).
        std::uint32_t first = 0, count = 0;
    };
    struct Pair {
        std::uint64_t key = 0;  // lower entry id in the high half
        bool contact = false;   // two solids; otherwise an overlap with a trigger volume
        std::uint32_t slotLow = 0, slotHigh = 0;
        bool operator<(const Pair& o) const { return key != o.key ? key < o.key : contact < o.contact; }
        bool operator==(const Pair& o) const { return key == o.key && contact == o.contact; }
    };
    enum class ReportKind : std::uint8_t { OverlapBegin, OverlapKeep, OverlapEnd, Contact };
    struct Report {
        ReportKind kind;
        SceneObject* object;      // the collider's own object
        SceneObject* bodyObject;  // the nearest parent with a body, when the object has none
        SceneObject* other;       // the other collider's own object
    };

    static ShapeFields FieldsOf(const Collider& collider);
    static bool SameFields(const Collider& collider, const ShapeFields& fields);
    static std::uint32_t KeyOf(const PhysicsBody* body);
    void Sync();
    void SyncForQuery();
    void Resync(std::uint32_t slot);
    std::span<const std::uint32_t> CollidersOf(const BodyRecord& body) const {
        return {bodyColliders.data() + body.first, body.count};
    }
    void RefreshAttachments();
    void RebuildBodyLists();
    void MoveBodies(float seconds);
    Vec3 Slide(BodyRecord& body, Vec3& velocity, float seconds);
    void Refit(const BodyRecord& body);
    void Separate();
    int MovableIndex(const ColliderRecord& record) const;
    void GatherReports();
    void AddReports(ReportKind kind, const Pair& pair);
    void Deliver();
    static void Call(SceneObject& receiver, const Report& report);

    std::unique_ptr<BulletWorld> bullet;
    std::vector<ColliderRecord> records;  // by slot
    std::vector<std::uint32_t> freeSlots;
    std::vector<BodyRecord> bodies;  // moving bodies, in entry order
    // The colliders of every body, body after body, in one list: pooled bodies come and go
    // every few seconds, and one list with room for every record never grows for them.
    std::vector<std::uint32_t> bodyColliders;
    std::uint32_t nextId = 1;
    // SceneObject::PlacementChanges() at the last full check.
    std::uint64_t placementsSeen = 0;
    bool attachmentsDirty = false;
    bool bodyListsDirty = false;
    // Reused every step, so a steady step allocates nothing.
    std::vector<BulletWorld::Touch> touches;
    std::vector<Pair> pairs;  // touching at the end of the last step, sorted
    std::vector<Pair> pairsNow;
    std::vector<Report> reports;
    std::vector<Vec3> corrections;
};

}  // namespace velmora
