#pragma once
// The boss arena of level 4, loaded from data/scenes/boss1.json with the real hero, companion,
// camera, controls, explosion pool and boss, plus the attack volumes of the arena the enemy
// tests share, parked far off until a test moves them onto the boss.
// The hero starts just out of the boss's sight; a test brings him in when the fight should begin.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bosses/Boss1Types.h"
#include "bosses/BossLevel1.h"
#include "combat_objects/ObjectPoolExplosion.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "state/GameControl.h"
#include "support/EnemyArena.h"

namespace velmora::test {

class Boss1Scene : public EnemyArena {
public:
    // `poolSet` overrides fields of the explosion pool instance (a JSON object, "{}" for none).
    void Load(const std::string& poolSet = "{}") {
        RegisterBoss1Types();
        BossLevel1::ResetGlobals();
        std::ifstream file(DataDir() + "/scenes/boss1.json");
        ASSERT_TRUE(file) << "data/scenes/boss1.json is missing";
        nlohmann::json scene = nlohmann::json::parse(file);
        for (auto& object : scene["objects"])
            if (object.value("name", "") == "ExplosionPool") object["set"] = nlohmann::json::parse(poolSet);
        scene["objects"].push_back(VolumeJson("Sword", "PlayerBasicAttack"));
        scene["objects"].push_back(VolumeJson("EliteSword", "PlayerEliteAttack"));
        scene["objects"].push_back(VolumeJson("Magic", "PlayerMagic"));
        LoadArenaScene(scene, "Boss");
        if (::testing::Test::HasFatalFailure()) return;
        boss = foe;
        chief = boss->Get<BossLevel1>();
        anim = boss->Get<AnimationController>();
        agent = boss->Get<NavigationAgent>();
        coll = boss->Get<Collider>();
        weapon = world.scene().Find("Boss/Weapon");
        aura = world.scene().Find("Boss/SpellAura");
        world.Frame();  // start-ups; the director sets the level's hit damage
        ASSERT_FALSE(chief->isPlayerOnSight) << "the hero must start out of the boss's sight";
        Sounds().Clear();
    }

    // Moves a volume onto the boss's body and runs frames until a physics step has seen it.
    void HitWith(const char* volume) { EnemyArena::HitWith({volume}, 1.1f); }
    // Puts the hero `distance` units in front of the boss: the fight begins.
    void BringHero(float distance = 6.0f) { hero->SetPosition(boss->Position() - Vec3(0.0f, 0.0f, distance)); }

    // One frame, counting the explosions the pool hands out (copies that came on).
    void Frame() override {
        world.Frame();
        const auto* pool = ObjectPoolExplosion::SharedInstance;
        if (pool == nullptr) return;
        if (wasActive.size() != pool->pooledObjects.size()) wasActive.assign(pool->pooledObjects.size(), false);
        for (std::size_t i = 0; i < pool->pooledObjects.size(); ++i) {
            const bool on = pool->pooledObjects[i]->IsActiveInScene();
            if (on && !wasActive[i]) ++explosions;
            wasActive[i] = on;
        }
    }
    void Run(double seconds) {
        for (int n = world.Frames(seconds); n > 0; --n) Frame();
    }

    // Voice lines of swings and explosions heard so far.
    int Voices() {
        return Sounds().PlayCount("bossvoice1") + Sounds().PlayCount("bossvoice2") + Sounds().PlayCount("bossvoice3");
    }
    int Flinches() { return Sounds().PlayCount("bossdamaged"); }
    float HealthBar() { return world.scene().Find("Boss/StatusBar/HealthBar")->Get<Slider>()->Value(); }

    SceneObject* boss = nullptr;
    SceneObject* weapon = nullptr;
    SceneObject* aura = nullptr;
    BossLevel1* chief = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    Collider* coll = nullptr;
    int explosions = 0;

private:
    std::vector<bool> wasActive;
};

}  // namespace velmora::test
