#pragma once
// The spider boss's arena as the game ships it (data/scenes/boss3.json: hero, companion,
// camera, controls, spiderlings, shot pool, web), plus the attack volumes of the arena the enemy
// tests share, named by their tags and parked far off until a test moves them onto a target.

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
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/EnemyArena.h"

namespace velmora::test {

class Boss3Scene : public EnemyArena {
public:
    // Loads the arena; `adjust` may change the scene's objects (by name) before they start.
    void Load(const std::function<void(Boss3Scene&)>& adjust = {}) {
        RegisterBoss3Types();
        std::ifstream file(DataDir() + "/scenes/boss3.json");
        ASSERT_TRUE(file) << "cannot read the boss arena";
        nlohmann::json scene = nlohmann::json::parse(file);
        for (const char* tag : {"PlayerBasicAttack", "PlayerEliteAttack", "PlayerMagic"})
            scene["objects"].push_back(VolumeJson(tag, tag));
        LoadArenaScene(scene, "SpiderBoss");
        if (::testing::Test::HasFatalFailure()) return;
        boss = foe;
        vezevad = world.scene().Find("Vezevad");
        web = world.scene().Find("SpiderWeb");
        ASSERT_TRUE(vezevad && web);
        for (int k = 0; k < 3; ++k) spiderlings[k] = world.scene().Find("Spiderling" + std::to_string(k + 1));
        pool = world.scene().Find("BossShotPool")->Get<ObjectPool>();
        if (adjust) adjust(*this);
        world.Frame();  // start-ups
    }

    BossLevel3& Boss() { return *boss->Get<BossLevel3>(); }
    EnemySpiderling& Spiderling(int k) { return *spiderlings[k]->Get<EnemySpiderling>(); }

    // Moves the volume tagged `tag` onto `target`'s body, lets a physics step see it, parks it
    // again and lets a step see it gone, so the next hit begins a fresh overlap.
    void HitWith(const std::string& tag, SceneObject& target) {
        world.scene().Find(tag)->SetPosition(target.Position() + Vec3(0.0f, 0.8f, 0.0f));
        StepPhysics();
        MoveAway(tag.c_str());
        StepPhysics();
    }

    // Gives the hero and the companion more health than any run here can take, so that shots,
    // jumps, bites and spiderlings cannot end a long run through a death (which freezes time).
    void KeepPartyOutOfHarm() {
        PlayerStatus::health = 1.0e6f;
        VezevadStatus::health = 1.0e6f;
    }

    int ActiveShots() const {
        int n = 0;
        for (SceneObject* shot : pool->pooledObjects) n += shot->IsActiveInScene() ? 1 : 0;
        return n;
    }

    SceneObject* boss = nullptr;
    SceneObject* vezevad = nullptr;
    SceneObject* web = nullptr;
    SceneObject* spiderlings[3] = {};
    ObjectPool* pool = nullptr;
};

}  // namespace velmora::test
