#pragma once
// The enemies of a scene and how to read whether one is alive and has seen its target, through
// the field registry (the same fields whatever the kind), for the benchmarks' reports.

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/DataNode.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

// The enemies of the scene and how to read whether one is alive and has seen its target,
// through the field registry (the same fields whatever the kind).
class EnemyCensus {
public:
    // Every enemy of the scene, at the top or inside a group (a level's waves).
    explicit EnemyCensus(Scene& scene) {
        for (SceneObject* o : scene.Roots()) Add(*o);
    }
    int Count() const { return static_cast<int>(entries.size()); }
    // Enemies alive (not dead, object active) and, of those, engaged (seen their target).
    void Read(int& alive, int& engaged) const {
        alive = engaged = 0;
        for (const Entry& e : entries) {
            if (!e.behaviour->Object().IsActiveInScene()) continue;
            nlohmann::json seen, dead;
            const void* self = e.behaviour->Type().constSelf(e.behaviour);
            e.seen->save(self, DataOut(&seen));
            e.dead->save(self, DataOut(&dead));
            if (dead.get<bool>()) continue;
            ++alive;
            if (seen.get<bool>() && e.behaviour->IsEnabled()) ++engaged;
        }
    }

private:
    void Add(SceneObject& o) {
        if (o.tag == "Enemy") {
            for (const auto& b : o.Behaviours()) {
                const BehaviourType& type = b->Type();
                const FieldInfo* seen = type.FindField("isPlayerOnSight");
                const FieldInfo* dead = type.FindField("isDead");
                if (seen && dead) entries.push_back({b.get(), seen, dead});
            }
        }
        for (SceneObject* c : o.Children()) Add(*c);
    }

    struct Entry {
        Behaviour* behaviour;
        const FieldInfo* seen;
        const FieldInfo* dead;
    };
    std::vector<Entry> entries;
};

}  // namespace velmora
