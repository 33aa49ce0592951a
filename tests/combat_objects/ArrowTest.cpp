// The arrow part of a strike: each activation jumps to its start point, flies along its
// forward with one push and stops and frees itself after its duration; and the arrow strike
// template as the archer's pool hands it out at the hero's position.

#include "combat_objects/Arrow.h"
#include "combat_objects/ObjectPoolArrow.h"
#include "combat_objects/PoolScenes.h"
#include "combat_objects/TargetSummonOverTime.h"

namespace velmora::test {
namespace {

// An arrow aimed along +x from the start point (0, 2, 0); gravity off.
std::vector<std::string> LoneArrow(float speed, float duration) {
    // The arrow is loaded inactive, so a test decides when it launches by activating it. It is
    // parked at (9, 9, 9), away from "Start", so the height check at y = 2 passes only if
    // activation really moves it.
    return {R"({"name": "Start", "position": [0, 2, 0], "components": []})",
            R"({"name": "Arrow", "active": false, "rotation": [0, 90, 0], "position": [9, 9, 9], "components": [
                 {"type": "PhysicsBody", "useGravity": false, "freezeRotation": true},
                 {"type": "Collider", "shape": "sphere", "radius": 0.1, "isTrigger": true},
                 {"type": "Arrow", "originalPosition": "Start", "speed": )" +
                std::to_string(speed) + R"(, "duration": )" + std::to_string(duration) + "}]}"};
}

using ArrowTest = PoolScene;

TEST_F(ArrowTest, EachFlightStartsAtTheStartPointAndEndsStoppedAndInactive) {
    struct Row {
        float speed, duration;
    };
    for (Row row : {Row{5, 0.5f}, Row{10, 1.0f}, Row{2, 2.0f}}) {
        SCOPED_TRACE(row.duration);
        Load(LoneArrow(row.speed, row.duration));
        SceneObject& arrow = Find("Arrow");
        // The second pass reuses the arrow where the first left it. At speed 5 for 0.5 s both
        // flights must end near x = 2.5; without the jump back the second would end near 5.
        for (int flight = 0; flight < 2; ++flight) {
            SCOPED_TRACE(flight);
            arrow.SetActive(true);
            world.Frame();
            EXPECT_TRUE(arrow.Get<Arrow>()->isCoro);
            EXPECT_NEAR(arrow.Position().y, 2.0f, 1e-3f) << "jumped to the start point";
            // For a duration of 0.5 the frame above plus 0.4 s makes about 0.42 s, still in
            // flight. The 0.15 s step below brings it to about 0.57 s, past the end.
            world.Step(row.duration - 0.1);
            EXPECT_TRUE(arrow.IsActiveSelf());
            // The tolerance equals 0.05 s of travel, which absorbs the extra frame already run.
            EXPECT_NEAR(arrow.Position().x, row.speed * (row.duration - 0.1f), row.speed * 0.05f);
            world.Step(0.15);
            EXPECT_FALSE(arrow.IsActiveSelf());
            EXPECT_FALSE(arrow.Get<Arrow>()->isCoro);
            const Vec3 v = arrow.Get<PhysicsBody>()->Velocity();
            EXPECT_EQ(v.x, 0.0f);
            // Time has run about 0.07 s past the duration, more travel than the tolerance allows,
            // so an arrow that had not stopped would miss this.
            EXPECT_NEAR(arrow.Position().x, row.speed * row.duration, row.speed * 0.05f);
        }
    }
}

TEST_F(ArrowTest, CutShortByAnotherItFliesAgainAtItsOwnSpeedOnTheNextActivation) {
    Load(LoneArrow(5, 2));
    SceneObject& arrow = Find("Arrow");
    arrow.SetActive(true);
    world.Step(0.5);
    arrow.SetActive(false);  // the strike that holds it ends first
    world.Step(0.5);
    arrow.SetActive(true);
    world.Step(1.0);
    EXPECT_TRUE(arrow.IsActiveSelf());
    // One second at speed 5 gives x = 5. Resuming from where the first flight was cut off would
    // give about 7.5.
    EXPECT_NEAR(arrow.Position().x, 5.0f, 0.3f) << "from the start point, not twice as fast";
    // This makes 2.1 s since the reactivation, just over the 2 s duration.
    world.Step(1.1);
    EXPECT_FALSE(arrow.IsActiveSelf());
}

TEST_F(ArrowTest, PauseFreezesTheFlight) {
    Load(LoneArrow(5, 1));
    SceneObject& arrow = Find("Arrow");
    arrow.SetActive(true);
    world.Step(0.5);
    GameTime::scale = 0.0f;
    // Three seconds is far beyond the 1 s duration, so the arrow stays active only if its wait
    // follows the scaled time.
    world.Step(3.0);
    EXPECT_TRUE(arrow.IsActiveSelf());
    GameTime::scale = 1.0f;
    // The 0.5 s flown before the pause and these 0.6 s add up to 1.1 s, past the duration.
    world.Step(0.6);
    EXPECT_FALSE(arrow.IsActiveSelf());
}

// The archer's pool with the game's arrow strike, and the hero.
class ArrowStrikeTest : public PoolScene {
protected:
    void SetUp() override {
        PoolScene::SetUp();
        Load(Hero() + std::vector<std::string>{R"({"prefab": "pool_arrow"})"});
        world.Frame();
        hero = &Find("Hero");
    }
    // The hero's position is read once, at the call, so a test that moves the hero afterwards
    // leaves the strike aimed at the old spot.
    SceneObject* Strike() { return Fire(ObjectPoolArrow::SharedInstance->GetPooledObject(), hero->Position()); }
    SceneObject* hero = nullptr;
};

TEST_F(ArrowStrikeTest, WarnsThenTheArrowFallsOnTheHeroThenTheStrikeIsGone) {
    SceneObject* strike = Strike();
    ASSERT_NE(strike, nullptr);
    const auto& summon = *strike->Get<TargetSummonOverTime>();
    // The waits come from the strike's own component, so the test follows the prefab's timings.
    // This one ends 0.1 s before the warning does, and the next ends 0.1 s after the fall.
    world.Step(summon.alertDuration - 0.1);
    EXPECT_EQ(PlayerStatus::health, 100.0f) << "harmless while it warns";
    EXPECT_FALSE(strike->FindChild("Arrow")->IsActiveSelf());
    world.Step(0.1 + summon.spawnDuration + 0.1);
    EXPECT_LT(PlayerStatus::health, 100.0f);
    EXPECT_FALSE(strike->IsActiveSelf());
    EXPECT_EQ(ObjectPoolArrow::SharedInstance->GetPooledObject(), strike) << "free again";
}

TEST_F(ArrowStrikeTest, TheHeroCanStepOutOfTheMarkedSpotDuringTheWarning) {
    SceneObject* strike = Strike();
    world.Step(0.5);
    hero->SetPosition(Vec3(4, 0, 0));
    world.Step(2.0);
    EXPECT_EQ(PlayerStatus::health, 100.0f);
    EXPECT_FALSE(strike->IsActiveSelf());
}

TEST_F(ArrowStrikeTest, AReusedStrikeWarnsAndFallsAgainAtItsNewPlace) {
    SceneObject* first = Strike();
    world.Step(2.0);
    ASSERT_FALSE(first->IsActiveSelf());
    // Health carries over to the second strike, so that one is measured against this value instead
    // of 100.
    const float afterFirst = PlayerStatus::health;
    ASSERT_LT(afterFirst, 100.0f);

    hero->SetPosition(Vec3(10, 0, 0));
    world.Step(1.0);  // out of the hero's hit protection
    SceneObject* second = Strike();
    ASSERT_EQ(second, first);
    world.Step(0.9);
    EXPECT_EQ(PlayerStatus::health, afterFirst);
    world.Step(0.8);
    EXPECT_LT(PlayerStatus::health, afterFirst);
    EXPECT_NEAR(second->FindChild("Arrow")->Position().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace velmora::test
