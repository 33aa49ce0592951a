#pragma once
// A headless arena for the skeletons: walkable ground, the real hero prefab at the origin facing
// +z, one skeleton prefab instance named "Skeleton", the game's arrow pool, a far post the
// skeleton can be aimed at instead of the hero, and the hero's kinds of attack volumes (tagged
// trigger boxes with kinematic bodies) parked far off until a test moves them onto the skeleton.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat_objects/ObjectPoolArrow.h"
#include "combat_objects/PoolTypes.h"
#include "enemies/SkeletonArcher.h"
#include "enemies/SkeletonSoldier.h"
#include "enemies/SkeletonSpawn.h"
#include "enemies/SkeletonTypes.h"
#include "enemies/TemplateEnemyTypes.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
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

inline std::string SkeletonVec(const Vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

// Which skeleton a scene holds.
struct SkeletonKind {
    const char* name;    // its class, also the type name in "set" keys
    const char* prefab;
};
inline const SkeletonKind kSoldier{"SkeletonSoldier", "enemy_skeleton_soldier"};
inline const SkeletonKind kArcher{"SkeletonArcher", "enemy_skeleton_archer"};

class SkeletonScene : public ::testing::Test {
public:
    static constexpr float kFar = 500.0f;
    // Where the far post stands: beyond every skeleton's sight.
    static constexpr float kPostDistance = 40.0f;

    void SetUp() override {
        RegisterTemplateEnemyTypes();
        RegisterSkeletonTypes();
        RegisterPoolTypes();
        ResetPoolGlobals();
    }

    // The skeleton of `kind` at `at`, turned `yaw` degrees (180 faces the hero at the origin),
    // aimed at `target` ("Hero", "Post" or another object), with `set` overrides and `extra`
    // objects (each comma first). Globals start afresh; playerAttackDamage is 2.
    void Load(const SkeletonKind& kind, const Vec3& at, float yaw, const std::string& target = "Hero",
              const std::string& set = "", const std::string& extra = "") {
        const std::string k = kind.name;
        world.Load(R"({"objects": [
            {"name": "GameControl", "components": [{"type": "GameControl"}]},
            {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "Collider", "size": [80, 1, 80], "walkable": true}]},
            {"name": "Post", "position": [0, 0, )" + std::to_string(kPostDistance) + R"(]},
            {"prefab": "hero", "position": [0, 0, 0]},
            {"prefab": "pool_arrow", "name": "ArrowPool", "set": {"ObjectPoolArrow.amountToPool": )" +
                   std::to_string(arrowPoolSize) + R"(}},
            {"prefab": ")" + std::string(kind.prefab) + R"(", "name": "Skeleton", "position": )" + SkeletonVec(at) +
                   R"(, "rotation": [0, )" + std::to_string(yaw) + R"(, 0], "set": {
                ")" + k + R"(.player": ")" + target + R"(", ")" + k + R"(.rirer": "Hero",
                "NavigationTargetSetter.target": ")" + target + R"(")" + set + R"(}})" +
                   Volume("Sword", "PlayerBasicAttack") + Volume("EliteSword", "PlayerEliteAttack") +
                   Volume("Magic", "PlayerMagic") + extra + "]}");
        GameControl::playerAttackDamage = 2.0f;
        skeleton = world.scene().Find("Skeleton");
        hero = world.scene().Find("Hero");
        ASSERT_NE(skeleton, nullptr);
        ASSERT_NE(hero, nullptr);
        anim = skeleton->Get<AnimationController>();
        agent = skeleton->Get<NavigationAgent>();
        coll = skeleton->Get<Collider>();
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

    // Moves volumes onto the skeleton's body and runs frames until a physics step has seen them.
    void HitWith(std::initializer_list<const char*> volumes) {
        for (const char* v : volumes) world.scene().Find(v)->SetPosition(skeleton->Position() + Vec3(0.0f, 0.9f, 0.0f));
        const double until = GameTime::time + GameTime::fixedStep;
        while (GameTime::time < until) world.Frame();
    }
    void Park(const char* volume) { world.scene().Find(volume)->SetPosition({kFar, 0.0f, 0.0f}); }

    // Runs frames until `predicate` holds or `seconds` have passed; false on time out.
    bool RunUntil(const std::function<bool()>& predicate, double seconds) {
        for (int n = world.Frames(seconds); n > 0; --n) {
            world.Frame();
            if (predicate()) return true;
        }
        return predicate();
    }

    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }
    int HitSounds() { return Sounds().PlayCount("swordhit1") + Sounds().PlayCount("swordhit2"); }
    std::uint64_t Blood() { return world.scene().Find("Skeleton/Blood")->Get<ParticleEffect>()->EmittedCount(); }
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
    TestWorld world;
    SceneObject* skeleton = nullptr;
    SceneObject* hero = nullptr;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;
    Collider* coll = nullptr;
};

}  // namespace velmora::test
