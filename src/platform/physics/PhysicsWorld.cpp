#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

#include <glm/gtx/norm.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

// Sweeps per body and step: the first move, then slides along up to three surfaces.
constexpr int kSlideIterations = 4;
// Motion shorter than this is not swept (distance units).
constexpr float kMinMove = 1e-5f;
// Overlaps shallower than this are left alone: resting contact, not a body inside a wall.
constexpr float kSeparationSlop = 5e-4f;
// Rays longer than this lose float precision at their far end.
constexpr float kMaxRayDistance = 1e5f;
// Touching pairs per collider that a step has room for from the start (the game's fights have
// had up to 1.7 at once).
constexpr std::size_t kTouchesPerCollider = 4;

}  // namespace

PhysicsWorld::PhysicsWorld(Scene&) : bullet(std::make_unique<BulletWorld>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld::ShapeFields PhysicsWorld::FieldsOf(const Collider& c) {
    return {static_cast<int>(c.shape), c.center, c.size, c.radius, c.height};
}

bool PhysicsWorld::SameFields(const Collider& c, const ShapeFields& f) {
    // Read in place and compared bit for bit, with no copy of the fields in between.
    const auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    const auto vec = [&bits](const Vec3& a, const Vec3& b) {
        return (bits(a.x) ^ bits(b.x)) | (bits(a.y) ^ bits(b.y)) | (bits(a.z) ^ bits(b.z));
    };
    const std::uint32_t differ = (static_cast<std::uint32_t>(c.shape) ^ static_cast<std::uint32_t>(f.shape)) |
                                 vec(c.center, f.center) | vec(c.size, f.size) | (bits(c.radius) ^ bits(f.radius)) |
                                 (bits(c.height) ^ bits(f.height));
    return differ == 0;
}

std::uint32_t PhysicsWorld::KeyOf(const PhysicsBody* body) { return body ? body->key : 0; }

// --- entering and leaving ---

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.slot != Collider::kNoSlot) return;
    std::uint32_t slot;
    if (freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(records.size());
        records.emplace_back();
        // Any number of records may come free at once later: their room is made while the
        // records grow, not in the frame that frees them. So is the room of a step's touches,
        // pairs and reports: a fight reaches its most touches at once long after the load.
        freeSlots.reserve(records.capacity());
        const std::size_t touchRoom = kTouchesPerCollider * records.capacity();
        touches.reserve(touchRoom);
        pairs.reserve(touchRoom);
        pairsNow.reserve(touchRoom);
        // Two reports for each pair of the last step and of this one.
        reports.reserve(4 * touchRoom);
        // And room for the bodies and their colliders' list (a body comes with a collider or
        // more).
        bodyColliders.reserve(records.capacity());
        bodies.reserve(records.capacity());
        corrections.reserve(bodies.capacity());
    } else {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    ColliderRecord& r = records[slot];
    r.collider = &c;
    r.body = c.AttachedBody();
    r.id = nextId++;
    r.version = c.Object().PlacementVersion();
    r.fields = FieldsOf(c);
    r.shape = WorldShape::Of(c);
    r.isTrigger = c.isTrigger;
    bullet->Add(slot, r.shape, r.isTrigger, KeyOf(r.body));
    c.slot = slot;
    bodyListsDirty = true;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    const std::uint32_t slot = c.slot;
    if (slot == Collider::kNoSlot) return;
    bullet->Remove(slot);
    // Leaving is not ending: its pairs go without a report.
    std::erase_if(pairs, [slot](const Pair& p) { return p.slotLow == slot || p.slotHigh == slot; });
    records[slot] = ColliderRecord{};
    freeSlots.push_back(slot);
    c.slot = Collider::kNoSlot;
    bodyListsDirty = true;
}

void PhysicsWorld::TriggerChanged(Collider& c) {
    if (c.slot == Collider::kNoSlot) return;
    ColliderRecord& r = records[c.slot];
    if (r.isTrigger == c.isTrigger) return;
    r.isTrigger = c.isTrigger;
    bullet->SetTrigger(c.slot, r.isTrigger);
}

void PhysicsWorld::AddBody(PhysicsBody& b) {
    if (b.index != PhysicsBody::kNotInWorld) return;
    b.index = static_cast<std::uint32_t>(bodies.size());
    bodies.push_back({&b, 0, 0});
    corrections.reserve(bodies.capacity());
    // A body added at run time turns the colliders below it from static into its own.
    attachmentsDirty = true;
    bodyListsDirty = true;
}

void PhysicsWorld::RemoveBody(PhysicsBody& b) {
    if (b.index == PhysicsBody::kNotInWorld) return;
    bodies.erase(bodies.begin() + b.index);
    for (std::size_t i = b.index; i < bodies.size(); ++i) bodies[i].body->index = static_cast<std::uint32_t>(i);
    b.index = PhysicsBody::kNotInWorld;
    attachmentsDirty = true;
    bodyListsDirty = true;
}

// --- keeping the library in step with the scene ---

void PhysicsWorld::Sync() {
    placementsSeen = SceneObject::PlacementChanges();
    if (attachmentsDirty) RefreshAttachments();
    // The check is kept to a few compares, the refresh is out of line. Nothing here adds or
    // removes records.
    ColliderRecord* const data = records.data();
    const std::size_t count = records.size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        const ColliderRecord& r = data[slot];
        if (!r.collider) continue;
        const Collider& c = *r.collider;
        if (c.Object().PlacementVersion() != r.version || !SameFields(c, r.fields) || c.isTrigger != r.isTrigger)
            Resync(static_cast<std::uint32_t>(slot));
    }
    if (bodyListsDirty) RebuildBodyLists();
}

void PhysicsWorld::SyncForQuery() {
    // Nothing has moved anywhere and no body has come or gone since the last check: the
    // library is in step already (shape fields changed by code wait for the step).
    if (attachmentsDirty || SceneObject::PlacementChanges() != placementsSeen) Sync();
}

void PhysicsWorld::Resync(std::uint32_t slot) {
    ColliderRecord& r = records[slot];
    const Collider& c = *r.collider;
    const std::uint64_t version = c.Object().PlacementVersion();
    const ShapeFields fields = FieldsOf(c);
    if (version != r.version || !(fields == r.fields)) {
        // Moved, rescaled, reparented, or its shape fields were changed by code.
        r.version = version;
        r.fields = fields;
        PhysicsBody* body = c.AttachedBody();
        const WorldShape shape = WorldShape::Of(c);
        const bool reshape = !shape.SameSize(r.shape);
        r.shape = shape;
        if (body != r.body || reshape) {
            if (body != r.body) bodyListsDirty = true;
            r.body = body;
            bullet->Add(slot, r.shape, r.isTrigger, KeyOf(body));
        } else {
            bullet->Place(slot, r.shape.center, r.shape.rotation);
        }
    }
    if (c.isTrigger != r.isTrigger) {
        r.isTrigger = c.isTrigger;
        bullet->SetTrigger(slot, r.isTrigger);
    }
}

void PhysicsWorld::RefreshAttachments() {
    attachmentsDirty = false;
    for (std::uint32_t slot = 0; slot < records.size(); ++slot) {
        ColliderRecord& r = records[slot];
        if (!r.collider) continue;
        PhysicsBody* body = r.collider->AttachedBody();
        if (body == r.body) continue;
        // Re-entering the library renews the pair filter (static or not, which body); the
        // pairs we report go on as they were.
        r.body = body;
        bullet->Add(slot, r.shape, r.isTrigger, KeyOf(body));
        bodyListsDirty = true;
    }
}

void PhysicsWorld::RebuildBodyLists() {
    bodyListsDirty = false;
    const auto bodyOf = [this](const ColliderRecord& r) -> BodyRecord* {
        return r.collider && r.body && r.body->index != PhysicsBody::kNotInWorld ? &bodies[r.body->index] : nullptr;
    };
    // Counted, then each body's part of the list laid out, then filled in slot order.
    for (BodyRecord& b : bodies) b.count = 0;
    for (const ColliderRecord& r : records)
        if (BodyRecord* b = bodyOf(r)) ++b->count;
    std::uint32_t at = 0;
    for (BodyRecord& b : bodies) {
        b.first = at;
        at += b.count;
        b.count = 0;
    }
    bodyColliders.resize(at);
    for (std::uint32_t slot = 0; slot < records.size(); ++slot)
        if (BodyRecord* b = bodyOf(records[slot])) bodyColliders[b->first + b->count++] = slot;
}

// --- the step ---

void PhysicsWorld::PhysicsStep(float seconds) {
    Sync();
    MoveBodies(seconds);
    bullet->Detect(kTouchDistance, touches);
    Separate();
    GatherReports();
    Deliver();
}

void PhysicsWorld::MoveBodies(float dt) {
    for (BodyRecord& record : bodies) {
        PhysicsBody& b = *record.body;
        if (b.isKinematic) continue;
        Vec3 v = b.velocity;
        if (b.useGravity) v += kGravity * dt;
        v *= 1.0f / (1.0f + b.linearDamping * dt);
        b.angularVelocity *= 1.0f / (1.0f + b.angularDamping * dt);
        const Vec3 moved = Slide(record, v, dt);
        b.velocity = v;
        const Vec3 w = b.angularVelocity;
        const bool turns = !b.freezeRotation && glm::length2(w) > 0.0f;
        if (moved == Vec3(0.0f) && !turns) continue;
        SceneObject& o = b.Object();
        if (moved != Vec3(0.0f)) o.SetPosition(o.Position() + moved);
        if (turns) {
            const float rate = glm::length(w);
            o.SetRotation(glm::normalize(glm::angleAxis(rate * dt, w / rate) * o.Rotation()));
        }
        Refit(record);
    }
}

Vec3 PhysicsWorld::Slide(BodyRecord& body, Vec3& velocity, float dt) {
    Vec3 displacement = velocity * dt;
    Vec3 total(0.0f);
    bool anySolid = false;
    for (std::uint32_t slot : CollidersOf(body)) anySolid = anySolid || !records[slot].isTrigger;
    if (!anySolid) return displacement;
    for (int i = 0; i < kSlideIterations; ++i) {
        const float length = glm::length(displacement);
        if (length < kMinMove) break;
        std::optional<BulletWorld::SweepHit> first;
        for (std::uint32_t slot : CollidersOf(body)) {
            if (records[slot].isTrigger) continue;
            auto hit = bullet->Sweep(slot, displacement);
            if (hit && (!first || hit->fraction < first->fraction)) first = hit;
        }
        // Up to the obstacle, less the skin; then the rest of the move slides along it and the
        // velocity loses what went into it.
        const Vec3 step =
            first ? displacement * (std::max(0.0f, first->fraction * length - kSkin) / length) : displacement;
        if (step != Vec3(0.0f)) {
            for (std::uint32_t slot : CollidersOf(body))
                if (!records[slot].isTrigger) bullet->Translate(slot, step);
            total += step;
        }
        if (!first) break;
        const Vec3 n = first->normal;
        displacement *= 1.0f - first->fraction;
        displacement -= n * glm::dot(displacement, n);
        if (const float into = glm::dot(velocity, n); into < 0.0f) velocity -= n * into;
    }
    return total;
}

void PhysicsWorld::Refit(const BodyRecord& body) {
    for (std::uint32_t slot : CollidersOf(body)) {
        ColliderRecord& r = records[slot];
        r.shape = WorldShape::Of(*r.collider);
        r.version = r.collider->Object().PlacementVersion();
        bullet->Place(slot, r.shape.center, r.shape.rotation);
    }
}

int PhysicsWorld::MovableIndex(const ColliderRecord& r) const {
    if (!r.body || r.body->index == PhysicsBody::kNotInWorld || r.body->isKinematic) return -1;
    return static_cast<int>(r.body->index);
}

void PhysicsWorld::Separate() {
    bool any = false;
    corrections.assign(bodies.size(), Vec3(0.0f));
    for (const BulletWorld::Touch& t : touches) {
        if (t.distance >= -kSeparationSlop) continue;
        const ColliderRecord& a = records[t.slotA];
        const ColliderRecord& b = records[t.slotB];
        if (a.isTrigger || b.isTrigger) continue;
        const int ia = MovableIndex(a), ib = MovableIndex(b);
        if ((ia < 0 && ib < 0) || ia == ib) continue;
        // The lighter body moves more; static geometry and kinematic bodies do not move.
        const float wa = ia >= 0 ? 1.0f / bodies[ia].body->mass : 0.0f;
        const float wb = ib >= 0 ? 1.0f / bodies[ib].body->mass : 0.0f;
        const float depth = -t.distance;
        // Several overlaps along one direction (a floor of two boxes) push once, not twice.
        const auto push = [](Vec3& c, const Vec3& n, float d) {
            const float need = d - glm::dot(c, n);
            if (need > 0.0f) c += n * need;
        };
        if (ia >= 0) push(corrections[ia], t.normalOnB, depth * wa / (wa + wb));
        if (ib >= 0) push(corrections[ib], -t.normalOnB, depth * wb / (wa + wb));
        any = true;
    }
    if (!any) return;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        if (corrections[i] == Vec3(0.0f)) continue;
        SceneObject& o = bodies[i].body->Object();
        o.SetPosition(o.Position() + corrections[i]);
        Refit(bodies[i]);
    }
}

// --- reports ---

void PhysicsWorld::GatherReports() {
    pairsNow.clear();
    for (const BulletWorld::Touch& t : touches) {
        const ColliderRecord& a = records[t.slotA];
        const ColliderRecord& b = records[t.slotB];
        if (!a.body && !b.body) continue;  // two static objects never report
        if (a.body == b.body) continue;    // parts of one body
        const bool aFirst = a.id < b.id;
        const ColliderRecord& low = aFirst ? a : b;
        const ColliderRecord& high = aFirst ? b : a;
        pairsNow.push_back({(std::uint64_t{low.id} << 32) | high.id, !a.isTrigger && !b.isTrigger,
                            aFirst ? t.slotA : t.slotB, aFirst ? t.slotB : t.slotA});
    }
    std::sort(pairsNow.begin(), pairsNow.end());

    reports.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs.size() || j < pairsNow.size()) {
        if (j == pairsNow.size() || (i < pairs.size() && pairs[i] < pairsNow[j])) {
            if (!pairs[i].contact) AddReports(ReportKind::OverlapEnd, pairs[i]);
            ++i;
        } else if (i == pairs.size() || pairsNow[j] < pairs[i]) {
            AddReports(pairsNow[j].contact ? ReportKind::Contact : ReportKind::OverlapBegin, pairsNow[j]);
            ++j;
        } else {
            if (!pairsNow[j].contact) AddReports(ReportKind::OverlapKeep, pairsNow[j]);
            ++i;
            ++j;
        }
    }
    pairs.swap(pairsNow);
}

void PhysicsWorld::AddReports(ReportKind kind, const Pair& pair) {
    const auto side = [this](std::uint32_t slot) {
        const ColliderRecord& r = records[slot];
        SceneObject* object = &r.collider->Object();
        SceneObject* bodyObject = r.body && &r.body->Object() != object ? &r.body->Object() : nullptr;
        return std::pair{object, bodyObject};
    };
    const auto [low, lowBody] = side(pair.slotLow);
    const auto [high, highBody] = side(pair.slotHigh);
    reports.push_back({kind, low, lowBody, high});
    reports.push_back({kind, high, highBody, low});
}

void PhysicsWorld::Deliver() {
    // Callbacks may activate, deactivate, copy and destroy objects: the reports were gathered
    // first, and each receiver is checked again when its turn comes. Objects are freed only at
    // the end of the frame, so the report's pointers stay valid.
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const Report report = reports[i];
        Call(*report.object, report);
        if (report.bodyObject) Call(*report.bodyObject, report);
    }
}

void PhysicsWorld::Call(SceneObject& receiver, const Report& report) {
    if (!receiver.IsActiveInScene()) return;
    const std::uint32_t wants = report.kind == ReportKind::Contact ? kCallsContact : kCallsOverlap;
    // Index loop: a callback may add behaviours to the object.
    for (std::size_t k = 0; k < receiver.Behaviours().size(); ++k) {
        Behaviour& b = *receiver.Behaviours()[k];
        if (!(b.Type().callbacks & wants) || !b.IsActiveAndEnabled() || !b.HasStarted()) continue;
        switch (report.kind) {
            case ReportKind::OverlapBegin: b.OnOverlapBegin(*report.other); break;
            case ReportKind::OverlapKeep: b.OnOverlapKeep(*report.other); break;
            case ReportKind::OverlapEnd: b.OnOverlapEnd(*report.other); break;
            case ReportKind::Contact: b.OnContact(*report.other); break;
        }
    }
}

// --- queries ---

std::optional<RayHit> PhysicsWorld::RayCast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            bool hitTriggers) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return std::nullopt;
    maxDistance = std::min(maxDistance, kMaxRayDistance);
    SyncForQuery();
    const Vec3 along = direction / length;
    struct Context {
        const PhysicsWorld* world;
        Vec3 origin;
    } context{this, origin};
    const auto outsideOrigin = [](const void* c, std::uint32_t slot) {
        const auto& ctx = *static_cast<const Context*>(c);
        return !ctx.world->records[slot].shape.Contains(ctx.origin);
    };
    const auto hit = bullet->RayCast(origin, origin + along * maxDistance, hitTriggers, outsideOrigin, &context);
    if (!hit) return std::nullopt;
    const ColliderRecord& r = records[hit->slot];
    const float distance = hit->fraction * maxDistance;
    return RayHit{origin + along * distance, hit->normal, distance, r.collider, &r.collider->Object()};
}

}  // namespace velmora
