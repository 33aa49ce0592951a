#pragma once
// A headless fight with the boss of level 8: walkable ground, the real hero prefab, the boss
// prefab instance named "Boss" aimed at him, and the hero's kinds of attack volumes (tagged
// trigger boxes with kinematic bodies) parked far off until a test moves them onto the boss.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bosses/Boss2Types.h"
#include "bosses/BossLevel2.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora::test {

class Boss2Scene {
public:
    static constexpr float kFar = 500.0f;

    static std::string Vec(const Vec3& v) {
        return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
    }

    // The hero at `heroAt`, the boss at `bossAt` facing -z, `set` overrides of the boss
    // instance (comma first). Runs the start-up frame; playerAttackDamage is 2, as in level 8.
    void Load(const Vec3& bossAt, const Vec3& heroAt, const std::string& set = "") {
        RegisterBoss2Types();
        world.Load(R"({"objects": [
            {"name": "GameControl", "components": [{"type": "GameControl"}]},
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "Collider", "size": [80, 1, 80], "walkable": true}]},
            {"prefab": "hero", "position": )" + Vec(heroAt) + R"(},
            {"prefab": "boss_level2", "name": "Boss", "position": )" + Vec(bossAt) + R"(, "rotation": [0, 180, 0],
             "set": {"BossLevel2.player": "Hero", "NavigationTargetSetter.target": "Hero")" + set + R"(}})" +
                   Volume("Sword", "PlayerBasicAttack") + Volume("EliteSword", "PlayerEliteAttack") +
                   Volume("Magic", "PlayerMagic") + "]}");
        GameControl::playerAttackDamage = 2.0f;
        object = world.scene().Find("Boss");
        hero = world.scene().Find("Hero");
        ASSERT_NE(object, nullptr);
        boss = object->Get<BossLevel2>();
        anim = object->Get<AnimationController>();
        agent = object->Get<NavigationAgent>();
        coll = object->Get<Collider>();
        rb = object->Get<PhysicsBody>();
        weapon = world.scene().Find("Boss/Weapon");
        spin = world.scene().Find("Boss/SpinAttack");
        cleave = world.scene().Find("Boss/CleaveAttack");
        world.Frame();  // start-ups
        Sounds().Clear();
    }

    // A tagged trigger box with a kinematic body, parked far off.
    static std::string Volume(const std::string& name, const std::string& tag) {
        return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(kFar) +
               R"(, 0, 0], "components": [
            {"type": "PhysicsBody", "isKinematic": true, "useGravity": false, "freezeRotation": true},
            {"type": "Collider", "size": [0.6, 0.6, 0.6], "isTrigger": true}]})";
    }

    // Moves a volume onto the boss's body and runs frames until a physics step has seen it.
    void HitWith(const char* volume) {
        world.scene().Find(volume)->SetPosition(object->Position() + Vec3(0.0f, 1.3f, 0.0f));
        const double until = GameTime::time + GameTime::fixedStep;
        while (GameTime::time < until) world.Frame();
    }
    void Park(const char* volume) {
        world.scene().Find(volume)->SetPosition({kFar, 0.0f, 0.0f});
        world.Frame();
        world.Frame();
    }
    // A touch that lands and leaves again.
    void Strike(const char* volume) {
        HitWith(volume);
        Park(volume);
    }
    // Runs frames until `predicate` holds or `seconds` have passed; false on time out.
    bool RunUntil(const std::function<bool()>& predicate, double seconds) {
        for (int n = world.Frames(seconds); n > 0; --n) {
            world.Frame();
            if (predicate()) return true;
        }
        return predicate();
    }
    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }
    int Plays(const char* clip) { return Sounds().PlayCount(clip); }
    std::uint64_t Blood() { return world.scene().Find("Boss/Blood")->Get<ParticleEffect>()->EmittedCount(); }
    std::string AnimState() { return std::string(anim->CurrentState().name); }
    float Distance() { return glm::distance(object->Position(), hero->Position()); }

    TestWorld world;
    SceneObject* object = nullptr;
    SceneObject* hero = nullptr;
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
