#pragma once
// The spider boss's arena as the game ships it (data/scenes/boss3.json: hero, companion,
// camera, controls, spiderlings, shot pool, web), plus the hero's kinds of attack volumes
// (tagged trigger boxes with kinematic bodies) parked far off until a test moves them onto a
// target.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "bosses/Boss3Types.h"
#include "bosses/BossLevel3.h"
#include "combat_objects/ObjectPool.h"
#include "companion/VezevadStatus.h"
#include "enemies/EnemySpiderling.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora::test {

class Boss3Scene {
public:
    static constexpr float kFar = 500.0f;

    // Loads the arena; `adjust` may change the scene's objects (by name) before they start.
    void Load(const std::function<void(Boss3Scene&)>& adjust = {}) {
        RegisterBoss3Types();
        std::ifstream file(DataDir() + "/scenes/boss3.json");
        ASSERT_TRUE(file) << "cannot read the boss arena";
        nlohmann::json scene = nlohmann::json::parse(file);
        for (const char* tag : {"PlayerBasicAttack", "PlayerEliteAttack", "PlayerMagic"})
            scene["objects"].push_back(Volume(tag));
        world.Load(scene.dump());
        if (::testing::Test::HasFatalFailure()) return;
        boss = world.scene().Find("SpiderBoss");
        hero = world.scene().Find("Hero");
        vezevad = world.scene().Find("Vezevad");
        web = world.scene().Find("SpiderWeb");
        ASSERT_TRUE(boss && hero && vezevad && web);
        for (int k = 0; k < 3; ++k) spiderlings[k] = world.scene().Find("Spiderling" + std::to_string(k + 1));
        pool = world.scene().Find("BossShotPool")->Get<ObjectPool>();
        if (adjust) adjust(*this);
        world.Frame();  // start-ups
    }

    static nlohmann::json Volume(const std::string& tag) {
        return {{"name", tag},
                {"tag", tag},
                {"position", {kFar, 0, 0}},
                {"components",
                 {{{"type", "PhysicsBody"}, {"isKinematic", true}, {"useGravity", false}, {"freezeRotation", true}},
                  {{"type", "Collider"}, {"size", {0.6, 0.6, 0.6}}, {"isTrigger", true}}}}};
    }

    BossLevel3& Boss() { return *boss->Get<BossLevel3>(); }
    EnemySpiderling& Spiderling(int k) { return *spiderlings[k]->Get<EnemySpiderling>(); }

    // Moves the volume tagged `tag` onto `target`'s body, lets a physics step see it, parks it
    // again and lets a step see it gone, so the next hit begins a fresh overlap.
    void HitWith(const std::string& tag, SceneObject& target) {
        SceneObject* volume = world.scene().Find(tag);
        volume->SetPosition(target.Position() + Vec3(0.0f, 0.8f, 0.0f));
        StepPhysics();
        volume->SetPosition({kFar, 0.0f, 0.0f});
        StepPhysics();
    }
    void StepPhysics() {
        const double until = GameTime::time + GameTime::fixedStep;
        while (GameTime::time < until) world.Frame();
    }

    // Gives the hero and the companion more health than any run here can take, so that shots,
    // jumps, bites and spiderlings cannot end a long run through a death (which freezes time).
    void KeepPartyOutOfHarm() {
        PlayerStatus::health = 1.0e6f;
        VezevadStatus::health = 1.0e6f;
    }

    // Runs frames until `predicate` holds or `seconds` have passed; false on time out. `each`
    // runs after every frame.
    bool RunUntil(const std::function<bool()>& predicate, double seconds,
                  const std::function<void()>& each = {}) {
        for (int n = world.Frames(seconds); n > 0; --n) {
            world.Frame();
            if (each) each();
            if (predicate()) return true;
        }
        return predicate();
    }

    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }
    int ActiveShots() const {
        int n = 0;
        for (SceneObject* shot : pool->pooledObjects) n += shot->IsActiveInScene() ? 1 : 0;
        return n;
    }

    TestWorld world;
    SceneObject* boss = nullptr;
    SceneObject* hero = nullptr;
    SceneObject* vezevad = nullptr;
    SceneObject* web = nullptr;
    SceneObject* spiderlings[3] = {};
    ObjectPool* pool = nullptr;
};

}  // namespace velmora::test
