#pragma once
// The boss arena of level 4, loaded from data/scenes/boss1.json with the real hero, companion,
// camera, controls, explosion pool and boss, plus the hero's kinds of attack volumes (tagged
// trigger boxes with kinematic bodies) parked far off until a test moves them onto the boss.
// The hero starts just out of the boss's sight; a test brings him in when the fight should begin.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "bosses/Boss1Types.h"
#include "bosses/BossLevel1.h"
#include "combat_objects/ObjectPoolExplosion.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora::test {

class Boss1Scene {
public:
    static constexpr float kFar = 500.0f;

    // `poolSet` overrides fields of the explosion pool instance (a JSON object, "{}" for none).
    void Load(const std::string& poolSet = "{}") {
        RegisterBoss1Types();
        BossLevel1::ResetGlobals();
        std::ifstream file(DataDir() + "/scenes/boss1.json");
        ASSERT_TRUE(file) << "data/scenes/boss1.json is missing";
        nlohmann::json scene = nlohmann::json::parse(file);
        for (auto& object : scene["objects"])
            if (object.value("name", "") == "ExplosionPool") object["set"] = nlohmann::json::parse(poolSet);
        for (const char* name : {"Sword", "EliteSword", "Magic"}) {
            const char* tag = name == std::string("Sword")        ? "PlayerBasicAttack"
                              : name == std::string("EliteSword") ? "PlayerEliteAttack"
                                                                  : "PlayerMagic";
            scene["objects"].push_back({{"name", name},
                                        {"tag", tag},
                                        {"position", {kFar, 0, 0}},
                                        {"components",
                                         {{{"type", "PhysicsBody"}, {"isKinematic", true}, {"useGravity", false},
                                           {"freezeRotation", true}},
                                          {{"type", "Collider"}, {"size", {0.6, 0.6, 0.6}}, {"isTrigger", true}}}}});
        }
        world.Load(scene.dump());
        boss = world.scene().Find("Boss");
        hero = world.scene().Find("Hero");
        ASSERT_NE(boss, nullptr);
        ASSERT_NE(hero, nullptr);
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
    void HitWith(const char* volume) {
        world.scene().Find(volume)->SetPosition(boss->Position() + Vec3(0.0f, 1.1f, 0.0f));
        const double until = GameTime::time + GameTime::fixedStep;
        while (GameTime::time < until) Frame();
    }
    void Park(const char* volume) {
        world.scene().Find(volume)->SetPosition({kFar, 0.0f, 0.0f});
        Frame();
        Frame();
    }
    // Puts the hero `distance` units in front of the boss: the fight begins.
    void BringHero(float distance = 6.0f) { hero->SetPosition(boss->Position() - Vec3(0.0f, 0.0f, distance)); }

    // One frame, counting the explosions the pool hands out (copies that came on).
    void Frame() {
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
    // Runs frames until `predicate` holds or `seconds` have passed; false on time out.
    bool RunUntil(const std::function<bool()>& predicate, double seconds) {
        for (int n = world.Frames(seconds); n > 0; --n) {
            Frame();
            if (predicate()) return true;
        }
        return predicate();
    }

    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }
    // Voice lines of swings and explosions heard so far.
    int Voices() {
        return Sounds().PlayCount("bossvoice1") + Sounds().PlayCount("bossvoice2") + Sounds().PlayCount("bossvoice3");
    }
    int Flinches() { return Sounds().PlayCount("bossdamaged"); }
    std::uint64_t Blood() { return world.scene().Find("Boss/Blood")->Get<ParticleEffect>()->EmittedCount(); }
    float HealthBar() { return world.scene().Find("Boss/StatusBar/HealthBar")->Get<Slider>()->Value(); }

    TestWorld world;
    SceneObject* boss = nullptr;
    SceneObject* hero = nullptr;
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
