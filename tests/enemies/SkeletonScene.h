#pragma once
// The arena for the skeletons.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "combat_objects/ObjectPoolArrow.h"
#include "combat_objects/PoolTypes.h"
#include "enemies/EnemyTypes.h"
#include "enemies/SkeletonArcher.h"
#include "enemies/SkeletonSoldier.h"
#include "enemies/SkeletonSpawn.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/EnemyArena.h"

namespace velmora::test {

// Which skeleton a scene holds.
struct SkeletonKind {
    const char* name;  // its class, also the type name in "set" keys
    const char* prefab;
};
inline const SkeletonKind kSoldier{"SkeletonSoldier", "enemy_skeleton_soldier"};
inline const SkeletonKind kArcher{"SkeletonArcher", "enemy_skeleton_archer"};

// One skeleton, named "Skeleton", in the shared arena with the hero at the origin facing +z, the
// game's arrow pool, and a far post the skeleton can be aimed at instead of the hero.
class SkeletonScene : public ::testing::Test, public EnemyArena {
public:
    // Where the far post stands: beyond every skeleton's sight.
    static constexpr float kPostDistance = 40.0f;

    void SetUp() override {
        RegisterEnemyTypes();
        RegisterPoolTypes();
        ResetPoolGlobals();
    }

    // The skeleton of `kind` at `at`, turned `yaw` degrees (180 faces the hero at the origin),
    // aimed at `target` ("Hero", "Post" or another object), with `set` overrides and `extra`
    // objects (each comma first). Globals start afresh; playerAttackDamage is 2.
    void Load(const SkeletonKind& kind, const Vec3& at, float yaw, const std::string& target = "Hero",
              const std::string& set = "", const std::string& extra = "") {
        LoadArena({.before = R"(, {"name": "Post", "position": [0, 0, )" + std::to_string(kPostDistance) + R"(]},
            {"prefab": "pool_arrow", "name": "ArrowPool", "set": {"ObjectPoolArrow.amountToPool": )" +
                             std::to_string(arrowPoolSize) + "}}",
                   .foe = {.type = kind.name,
                           .prefab = kind.prefab,
                           .name = "Skeleton",
                           .at = at,
                           .yaw = yaw,
                           .target = target,
                           .set = set},
                   .after = extra});
        if (HasFatalFailure()) return;
        skeleton = foe;
        anim = skeleton->Get<AnimationController>();
        agent = skeleton->Get<NavigationAgent>();
        coll = skeleton->Get<Collider>();
    }

    // Moves volumes onto the skeleton's body and runs frames until a physics step has seen them.
    void HitWith(std::initializer_list<const char*> volumes) { EnemyArena::HitWith(volumes, 0.9f); }
    // Parks a volume far off again; the next frames see it gone.
    void Park(const char* volume) { MoveAway(volume); }

    std::string AnimState() { return std::string(anim->CurrentState().name); }
    SkeletonSoldier& Soldier() { return *skeleton->Get<SkeletonSoldier>(); }
    SkeletonArcher& Archer() { return *skeleton->Get<SkeletonArcher>(); }
    // The arrow strikes of the pool that are out now.
    int StrikesOut() {
        int n = 0;
        if (ObjectPoolArrow* pool = ObjectPoolArrow::SharedInstance)
            for (SceneObject* o : pool->pooledObjects) n += o->IsActiveInScene() ? 1 : 0;
        return n;
    }
    SceneObject* FirstStrikeOut() {
        if (ObjectPoolArrow* pool = ObjectPoolArrow::SharedInstance)
            for (SceneObject* o : pool->pooledObjects)
                if (o->IsActiveInScene()) return o;
        return nullptr;
    }

    // Copies the scene's arrow pool makes.
    int arrowPoolSize = 6;
    SceneObject* skeleton = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    Collider* coll = nullptr;
};

}  // namespace velmora::test
