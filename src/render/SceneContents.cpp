#include "render/SceneContents.h"

#include <typeinfo>

#include "platform/effects/Light.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Collider.h"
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

}  // namespace

void SceneContents::Gather(const Scene& scene) {
    visuals.clear();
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
            visuals.push_back(static_cast<const Visual*>(b));
        } else if (type == typeid(Collider)) {
            const auto* c = static_cast<const Collider*>(b);
            if (!c->isTrigger && c->IsStatic() && !HasLook(c->Object())) levelGeometry.push_back(c);
        } else if (type == typeid(Light)) {
            lights.push_back(static_cast<const Light*>(b));
        }
    }
}

}  // namespace velmora
