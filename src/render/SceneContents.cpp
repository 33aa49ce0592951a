#include "render/SceneContents.h"

#include <typeinfo>

#include "platform/effects/Light.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Visual.h"

namespace velmora {

namespace {

bool HasLook(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o->Get<Visual>()) return true;
    return false;
}

// A look without a rig is scenery unless something on its object or above it moves it (a
// physics body: projectiles), carries it (a character's rigged look: shields, auras) or makes it
// a hazard or an attack (a trigger volume: webs, poison, strikes and their warning marks).
bool IsScenery(const Visual& visual) {
    if (visual.rig != RigKind::None) return false;
    for (const SceneObject* o = &visual.Object(); o; o = o->Parent())
        for (const auto& b : o->Behaviours()) {
            const std::type_info& type = typeid(*b);
            if (type == typeid(PhysicsBody)) return false;
            if (type == typeid(Visual) && static_cast<const Visual&>(*b).rig != RigKind::None) return false;
            if (type == typeid(Collider) && static_cast<const Collider&>(*b).isTrigger) return false;
        }
    return true;
}

}  // namespace

void SceneContents::Gather(const Scene& scene) {
    visuals.clear();
    scenery.clear();
    levelGeometry.clear();
    lights.clear();
    effects.clear();
    for (Behaviour* b : scene.AllBehaviours()) {
        if (b->Object().IsDestroyed()) continue;
        // Exact types: one comparison each instead of a cast search per behaviour.
        const std::type_info& type = typeid(*b);
        if (type == typeid(ParticleEffect)) {
            effects.push_back(static_cast<ParticleEffect*>(b));
            continue;
        }
        if (!b->IsActiveAndEnabled()) continue;
        if (type == typeid(Visual)) {
            const auto* v = static_cast<const Visual*>(b);
            visuals.push_back(v);
            if (IsScenery(*v)) scenery.push_back(v);
        } else if (type == typeid(Collider)) {
            const auto* c = static_cast<const Collider*>(b);
            if (!c->isTrigger && c->IsStatic() && !HasLook(c->Object())) levelGeometry.push_back(c);
        } else if (type == typeid(Light)) {
            lights.push_back(static_cast<const Light*>(b));
        }
    }
}

}  // namespace velmora
