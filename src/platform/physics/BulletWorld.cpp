#include "platform/physics/BulletWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cassert>

#include "platform/physics/BulletMemory.h"

namespace velmora {
namespace {

// Boxes are slightly rounded by their collision margin; keep the rounding small.
constexpr float kBoxMargin = 0.02f;
// Shapes of no thickness at all (a radius of 0) would pass through thin geometry unseen.
constexpr float kMinRadius = 1e-3f;
// Motion that meets a surface at less than this (cosine) slides along it unhindered.
constexpr float kFacingEpsilon = 1e-4f;

btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

bool IsTrigger(const btCollisionObject& o) {
    return (o.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

std::unique_ptr<btConvexShape> MakeShape(const WorldShape& w) {
    switch (w.shape) {
        case ColliderShape::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(w.halfExtents));
            box->setMargin(std::min({kBoxMargin, w.halfExtents.x, w.halfExtents.y, w.halfExtents.z}));
            return box;
        }
        case ColliderShape::Sphere: return std::make_unique<btSphereShape>(std::max(w.radius, kMinRadius));
        case ColliderShape::Capsule:
            return std::make_unique<btCapsuleShape>(std::max(w.radius, kMinRadius), 2.0f * w.halfSegment);
    }
    return nullptr;
}

// The colliders of one body never pair with each other.
struct SameBodyFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const int a = static_cast<const btCollisionObject*>(p0->m_clientObject)->getUserIndex2();
        const int b = static_cast<const btCollisionObject*>(p1->m_clientObject)->getUserIndex2();
        return a == 0 || a != b;
    }
};

// The earliest solid surface that faces the motion; surfaces the shape slides along or moves
// away from (a floor under a sideways walk) do not stop it.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const btCollisionObject* self, const btVector3& direction) : self(self), direction(direction) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ConvexResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == self || IsTrigger(*other)) return false;
        return self->getUserIndex2() == 0 || other->getUserIndex2() != self->getUserIndex2();
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? result.m_hitNormalLocal
                                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (n.dot(direction) >= -kFacingEpsilon) return m_closestHitFraction;
        if (result.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = result.m_hitFraction;
            normal = n;
            hit = result.m_hitCollisionObject;
        }
        return m_closestHitFraction;
    }

    const btCollisionObject* self;
    btVector3 direction;
    btVector3 normal{0, 0, 0};
    const btCollisionObject* hit = nullptr;
};

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(bool hitTriggers, BulletWorld::RayFilter filter, const void* context)
        : hitTriggers(hitTriggers), filter(filter), context(context) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!RayResultCallback::needsCollision(proxy)) return false;
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers && IsTrigger(*other)) return false;
        return !filter || filter(context, static_cast<std::uint32_t>(other->getUserIndex()));
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }

    bool hitTriggers;
    BulletWorld::RayFilter filter;
    const void* context;
    btVector3 normal{0, 0, 0};
};

// The library lists its contact manifolds in an array that grows whenever more pairs touch at
// once than ever before; it gets room from the start for as many manifolds as the
// configuration's pool holds, so a physics step never allocates for it.
struct PooledDispatcher : btCollisionDispatcher {
    explicit PooledDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
        m_manifoldsPtr.reserve(btDefaultCollisionConstructionInfo().m_defaultMaxPersistentManifoldPoolSize);
    }
};

}  // namespace

struct BulletWorld::Impl {
    struct Entry {
        btCollisionObject object;
        std::unique_ptr<btConvexShape> shape;
        WorldShape size;
        bool inWorld = false;
    };

    Impl() {
        // Every pair of our shapes goes through the general convex algorithm, which reports
        // near misses within the breaking threshold as well as overlaps, the same way for each
        // pair of shapes.
        btCollisionAlgorithmCreateFunc* convex =
            config.getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE);
        for (int a : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE})
            for (int b : {BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE})
                dispatcher.registerCollisionCreateFunc(a, b, convex);
        // One breaking threshold for every pair, whatever the shapes' sizes.
        dispatcher.setDispatcherFlags(0);
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
    }
    ~Impl() {
        for (auto& e : entries)
            if (e && e->inWorld) world.removeCollisionObject(&e->object);
    }

    Entry& At(std::uint32_t slot) {
        assert(slot < entries.size() && entries[slot] && "no physics object in this slot");
        return *entries[slot];
    }

    btDefaultCollisionConfiguration config;
    PooledDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    SameBodyFilter filter;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    std::vector<std::unique_ptr<Entry>> entries;
};

// The library's blocks are kept for reuse from the first world on (before its configuration's
// pools are made), so that colliders coming and going take nothing from the heap.
BulletWorld::BulletWorld() : impl((BulletMemory::Install(), std::make_unique<Impl>())) {}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Add(std::uint32_t slot, const WorldShape& shape, bool isTrigger, std::uint32_t bodyKey) {
    if (slot >= impl->entries.size()) impl->entries.resize(slot + 1);
    auto& entry = impl->entries[slot];
    if (!entry) entry = std::make_unique<Impl::Entry>();
    Impl::Entry& e = *entry;
    if (e.inWorld) Remove(slot);
    // Pooled objects come and go with the same shape: keep it.
    if (!e.shape || !e.size.SameSize(shape)) {
        e.shape = MakeShape(shape);
        e.size = shape;
    }
    btCollisionObject& o = e.object;
    o.setCollisionShape(e.shape.get());
    o.setWorldTransform(btTransform(ToBt(shape.rotation), ToBt(shape.center)));
    o.setUserIndex(static_cast<int>(slot));
    o.setUserIndex2(static_cast<int>(bodyKey));
    int flags =
        o.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (bodyKey == 0) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Static geometry never pairs with static geometry, and its bounds are refreshed only when
    // it is moved; the colliders of bodies are refreshed every step.
    if (bodyKey == 0) {
        o.forceActivationState(ISLAND_SLEEPING);
        impl->world.addCollisionObject(&o, btBroadphaseProxy::StaticFilter,
                                       btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    } else {
        o.forceActivationState(DISABLE_DEACTIVATION);
        impl->world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    }
    e.inWorld = true;
}

void BulletWorld::Remove(std::uint32_t slot) {
    Impl::Entry& e = impl->At(slot);
    if (!e.inWorld) return;
    impl->world.removeCollisionObject(&e.object);
    e.inWorld = false;
}

void BulletWorld::Place(std::uint32_t slot, const Vec3& center, const Quat& rotation) {
    Impl::Entry& e = impl->At(slot);
    e.object.setWorldTransform(btTransform(ToBt(rotation), ToBt(center)));
    if (e.inWorld) impl->world.updateSingleAabb(&e.object);
}

void BulletWorld::Translate(std::uint32_t slot, const Vec3& offset) {
    Impl::Entry& e = impl->At(slot);
    btTransform& t = e.object.getWorldTransform();
    t.setOrigin(t.getOrigin() + ToBt(offset));
    if (e.inWorld) impl->world.updateSingleAabb(&e.object);
}

void BulletWorld::SetTrigger(std::uint32_t slot, bool isTrigger) {
    btCollisionObject& o = impl->At(slot).object;
    int flags = o.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
}

void BulletWorld::Detect(float tolerance, std::vector<Touch>& out) {
    btCollisionDispatcher& d = impl->dispatcher;
    // Fresh points each step: a pair touches when its shapes are close now, not because a
    // point kept from an earlier step says so.
    for (int i = 0; i < d.getNumManifolds(); ++i) d.getManifoldByIndexInternal(i)->clearManifold();
    impl->world.performDiscreteCollisionDetection();
    out.clear();
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        int best = 0;
        for (int j = 1; j < n; ++j)
            if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
        const btManifoldPoint& p = m->getContactPoint(best);
        if (p.getDistance() > tolerance) continue;
        out.push_back({static_cast<std::uint32_t>(m->getBody0()->getUserIndex()),
                       static_cast<std::uint32_t>(m->getBody1()->getUserIndex()), p.getDistance(),
                       FromBt(p.m_normalWorldOnB)});
    }
}

std::optional<BulletWorld::SweepHit> BulletWorld::Sweep(std::uint32_t slot, const Vec3& displacement) const {
    const Impl::Entry& e = impl->At(slot);
    if (!e.inWorld) return std::nullopt;
    const btTransform from = e.object.getWorldTransform();
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBt(displacement));
    SweepCallback callback(&e.object, ToBt(displacement).normalized());
    const btBroadphaseProxy* proxy = e.object.getBroadphaseHandle();
    callback.m_collisionFilterGroup = proxy->m_collisionFilterGroup;
    callback.m_collisionFilterMask = proxy->m_collisionFilterMask;
    impl->world.convexSweepTest(e.shape.get(), from, to, callback);
    if (!callback.hit) return std::nullopt;
    return SweepHit{callback.m_closestHitFraction, FromBt(callback.normal),
                    static_cast<std::uint32_t>(callback.hit->getUserIndex())};
}

std::optional<BulletWorld::RayHit> BulletWorld::RayCast(const Vec3& from, const Vec3& to, bool hitTriggers,
                                                        RayFilter filter, const void* context) const {
    RayCallback callback(hitTriggers, filter, context);
    impl->world.rayTest(ToBt(from), ToBt(to), callback);
    if (!callback.hasHit()) return std::nullopt;
    return RayHit{callback.m_closestHitFraction, FromBt(callback.normal),
                  static_cast<std::uint32_t>(callback.m_collisionObject->getUserIndex())};
}

}  // namespace velmora
