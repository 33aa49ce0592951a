// The rising part of a strike: each activation jumps to its start point, rises along its up
// with one push for its despawn time, stands still and visible for exactly 1.5 s and frees
// itself; and the vine strike template as the treant's pool hands it out at the hero's feet.

#include "combat_objects/ObjectPoolVine.h"
#include "combat_objects/PoolScenes.h"
#include "combat_objects/RootAttack.h"
#include "combat_objects/TargetSummonOverTime.h"

namespace velmora::test {
namespace {

// With gravity off and rotation frozen, only the strike's own push moves the root. Start lies at y
// = -2, away from where the root is loaded, so the jump to it shows in the position.
std::vector<std::string> LoneRoot(float speed, float despawnTime) {
    return {R"({"name": "Start", "position": [1, -2, 0], "components": []})",
            R"({"name": "Root", "active": false, "components": [
                 {"type": "PhysicsBody", "useGravity": false, "freezeRotation": true},
                 {"type": "Collider", "size": [1, 2, 1], "center": [0, 1, 0], "isTrigger": true},
                 {"type": "RootAttack", "originalPosition": "Start", "speed": )" +
                std::to_string(speed) + R"(, "despawnTime": )" + std::to_string(despawnTime) + "}]}"};
}

using RootAttackTest = PoolScene;

TEST_F(RootAttackTest, RisesForItsTimeThenStandsStillForExactlyOneAndAHalfSeconds) {
    struct Row {
        float speed, despawnTime;
    };
    // Both rows rise 2 units, from y = -2 to 0 (4 * 0.5 and 2 * 1.0), but over different times, so
    // a rise that ignored either field would miss the expected top.
    for (Row row : {Row{4, 0.5f}, Row{2, 1.0f}}) {
        SCOPED_TRACE(row.despawnTime);
        Load(LoneRoot(row.speed, row.despawnTime));
        SceneObject& root = Find("Root");
        // The second pass reuses the object where the first left it, at the top, so it passes only
        // if activation jumps back to the start and the old push is gone.
        for (int strike = 0; strike < 2; ++strike) {
            SCOPED_TRACE(strike);
            root.SetActive(true);
            world.Frame();
            EXPECT_NEAR(root.Position().y, -2.0f, 0.1f) << "jumped to the start point";
            EXPECT_NEAR(root.Position().x, 1.0f, 1e-4f);
            // The extra 0.05 s makes sure the rise is over. The tolerance below is the travel of
            // that same 0.05 s: 0.2 units at speed 4.
            world.Step(row.despawnTime + 0.05);
            const float top = root.Position().y;
            EXPECT_NEAR(top, -2.0f + row.speed * row.despawnTime, row.speed * 0.05f);
            // Together with the 0.05 s above, this looks about 1.4 s into the stand; the next 0.15
            // s carries it to about 1.55 s, so the 1.5 s end falls between the two checks.
            world.Step(1.5 - 0.15);  // it stays still for 1.5 s
            EXPECT_TRUE(root.IsActiveSelf()) << "still visible";
            EXPECT_NEAR(root.Position().y, top, 1e-5f) << "and still";
            world.Step(0.15);
            EXPECT_FALSE(root.IsActiveSelf());
            EXPECT_FALSE(root.Get<RootAttack>()->isCoro);
        }
    }
}

TEST_F(RootAttackTest, CutShortByAnotherItStrikesAgainFromTheStartPoint) {
    Load(LoneRoot(4, 0.5f));
    SceneObject& root = Find("Root");
    root.SetActive(true);
    world.Step(0.25);
    // Off and on with no frame between, about 1 unit into the rise. Resuming from there would end
    // near y = 1, outside the tolerance around 0.
    root.SetActive(false);
    root.SetActive(true);
    world.Step(0.6);
    EXPECT_NEAR(root.Position().y, 0.0f, 0.25f) << "one push from the start, not two";
    world.Step(1.5);
    EXPECT_FALSE(root.IsActiveSelf());
}

class VineStrikeTest : public PoolScene {
protected:
    void SetUp() override {
        // The base set-up registers the types and resets the pool globals, so it has to run before
        // Load.
        PoolScene::SetUp();
        Load(Hero() + std::vector<std::string>{R"({"prefab": "pool_vine"})"});
        world.Frame();
        hero = &Find("Hero");
    }
    SceneObject* hero = nullptr;
};

TEST_F(VineStrikeTest, TheVineRisesUnderTheHeroAfterTheWarningAndTheStrikeFreesItself) {
    SceneObject* strike = Fire(ObjectPoolVine::SharedInstance->GetPooledObject(), hero->Position());
    ASSERT_NE(strike, nullptr);
    const auto& summon = *strike->Get<TargetSummonOverTime>();
    // Durations come from the copy itself, so the test follows the prefab's data. This stops 0.05
    // s before the warning ends, while the hero must still be unhurt.
    world.Step(summon.alertDuration - 0.05);
    EXPECT_EQ(PlayerStatus::health, 100.0f);
    world.Step(0.6);
    EXPECT_LT(PlayerStatus::health, 100.0f);
    // Ends 0.55 s past alertDuration + spawnDuration, since the steps before it add up to
    // alertDuration - 0.05 + 0.6.
    world.Step(summon.spawnDuration);
    EXPECT_FALSE(strike->IsActiveSelf());
    EXPECT_EQ(ObjectPoolVine::SharedInstance->GetPooledObject(), strike);
}

}  // namespace
}  // namespace velmora::test
