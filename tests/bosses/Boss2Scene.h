#pragma once
// A headless fight with the boss of level 8 in the arena the enemy tests share.

#include <gtest/gtest.h>

#include <string>

#include "bosses/Boss2Types.h"
#include "bosses/BossLevel2.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/EnemyArena.h"

namespace velmora::test {

// The boss of level 8, named "Boss", in the shared arena with the basic sword, the elite sword
// and the magic.
class Boss2Scene : public EnemyArena {
public:
    // The hero at `heroAt`, the boss at `bossAt` facing -z, `set` overrides of the boss
    // instance (comma first). Runs the start-up frame; playerAttackDamage is 2, as in level 8.
    void Load(const Vec3& bossAt, const Vec3& heroAt, const std::string& set = "") {
        RegisterBoss2Types();
        LoadArena({.heroAt = heroAt,
                   .foe = {.type = "BossLevel2",
                           .prefab = "boss_level2",
                           .name = "Boss",
                           .at = bossAt,
                           .yaw = 180.0f,
                           .hasRirer = false,
                           .set = set}});
        if (::testing::Test::HasFatalFailure()) return;
        object = foe;
        boss = object->Get<BossLevel2>();
        anim = object->Get<AnimationController>();
        agent = object->Get<NavigationAgent>();
        coll = object->Get<Collider>();
        rb = object->Get<PhysicsBody>();
        weapon = world.scene().Find("Boss/Weapon");
        spin = world.scene().Find("Boss/SpinAttack");
        cleave = world.scene().Find("Boss/CleaveAttack");
    }

    // Moves a volume onto the boss's body and runs frames until a physics step has seen it.
    void HitWith(const char* volume) { EnemyArena::HitWith({volume}, 1.3f); }
    // A touch that lands and leaves again.
    void Strike(const char* volume) {
        HitWith(volume);
        Park(volume);
    }
    int Plays(const char* clip) { return Sounds().PlayCount(clip); }
    std::string AnimState() { return std::string(anim->CurrentState().name); }

    SceneObject* object = nullptr;
    BossLevel2* boss = nullptr;
    SceneObject* weapon = nullptr;
    SceneObject* spin = nullptr;
    SceneObject* cleave = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    Collider* coll = nullptr;
    PhysicsBody* rb = nullptr;
};

}  // namespace velmora::test
