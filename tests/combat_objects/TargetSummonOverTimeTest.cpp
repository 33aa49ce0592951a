// The summoned strike: only its marker for the alert time, its attack part for the spawn time,
// then both off; each activation starts over with the warning; and the explosion template as
// the first boss's pool hands it out at the hero's feet.

#include "combat_objects/ObjectPoolExplosion.h"
#include "combat_objects/PoolScenes.h"
#include "combat_objects/TargetSummonOverTime.h"

namespace velmora::test {
namespace {

// Builds small scenes with a strike or the explosion pool in them, switches the object under test
// on, and steps simulated time to just before and just after each expected change. Checks sit
// about 0.05 s off each boundary, so the result does not hang on which frame a timer ends in. The
// first tests use the scene text made here, which starts switched off so that the test decides
// when the warning begins; the later ones take copies from the shared pool and watch the hero's
// health.
std::string Summon(float alert, float spawn) {
    return R"({"name": "Strike", "active": false, "components": [
                 {"type": "TargetSummonOverTime", "enemyAttack": "Strike/Attack", "alertDuration": )" +
           std::to_string(alert) + R"(, "spawnDuration": )" + std::to_string(spawn) + R"(}],
               "children": [{"name": "Marker", "components": []},
                            {"name": "Attack", "active": false, "components": []}]})";
}

using TargetSummonOverTimeTest = PoolScene;

TEST_F(TargetSummonOverTimeTest, WarnsThenStrikesThenSwitchesItselfOffOnEveryActivation) {
    struct Row {
        float alert, spawn;
    };
    // With the row 1.0 and 0.5 the checks fall at 0.95, 1.05, 1.45 and 1.55 s after the
    // activation.
    for (Row row : {Row{1.0f, 0.5f}, Row{0.5f, 2.0f}, Row{2.0f, 1.0f}}) {
        SCOPED_TRACE(row.alert);
        Load({Summon(row.alert, row.spawn)});
        SceneObject& strike = Find("Strike");
        SceneObject& attack = Find("Strike/Attack");
        // The second round only counts as a new activation because the first one ended with the
        // strike switched off.
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            strike.SetActive(true);
            world.Step(row.alert - 0.05);
            // The attack's own switch is read here, since its state in the scene would also be
            // false if the whole strike were off.
            EXPECT_FALSE(attack.IsActiveSelf());
            EXPECT_TRUE(Find("Strike/Marker").IsActiveInScene());
            world.Step(0.1);
            EXPECT_TRUE(attack.IsActiveInScene());
            world.Step(row.spawn - 0.1);
            EXPECT_TRUE(attack.IsActiveInScene());
            world.Step(0.1);
            EXPECT_FALSE(attack.IsActiveSelf());
            EXPECT_FALSE(strike.IsActiveSelf());
        }
    }
}

TEST_F(TargetSummonOverTimeTest, SwitchedOffMidStrikeItStartsWithTheWarningNextTime) {
    Load({Summon(1.0f, 1.0f)});
    SceneObject& strike = Find("Strike");
    strike.SetActive(true);
    world.Step(1.3);
    ASSERT_TRUE(Find("Strike/Attack").IsActiveSelf());
    strike.SetActive(false);  // a scene switch or a caller ends it early
    strike.SetActive(true);
    // The old strike would have lasted until 2.0 s; at 1.3 + 0.5 = 1.8 s it would still be on, so
    // a resumed timer shows up here.
    world.Step(0.5);
    EXPECT_FALSE(Find("Strike/Attack").IsActiveSelf()) << "warning again, not the old strike";
    world.Step(0.6);
    EXPECT_TRUE(Find("Strike/Attack").IsActiveSelf());
}

TEST_F(TargetSummonOverTimeTest, PauseFreezesTheWarning) {
    Load({Summon(1.0f, 1.0f)});
    Find("Strike").SetActive(true);
    world.Step(0.5);
    GameTime::scale = 0.0f;
    world.Step(3.0);
    EXPECT_FALSE(Find("Strike/Attack").IsActiveSelf());
    GameTime::scale = 1.0f;
    world.Step(0.6);
    // Only 0.5 + 0.6 = 1.1 s of game time have passed. Had the 3 s pause counted, the whole strike
    // would be over and the attack off again.
    EXPECT_TRUE(Find("Strike/Attack").IsActiveSelf());
}

class ExplosionTest : public PoolScene {
protected:
    void SetUp() override {
        PoolScene::SetUp();
        Load(Hero() + std::vector<std::string>{R"({"prefab": "pool_explosion"})"});
        // The pool must have started before a test reaches for its shared instance.
        world.Frame();
        hero = &Find("Hero");
    }
    SceneObject* Explode() { return Fire(ObjectPoolExplosion::SharedInstance->GetPooledObject(), hero->Position()); }
    SceneObject* hero = nullptr;
};

TEST_F(ExplosionTest, HarmlessWhileItWarnsThenItHitsTheHeroThenItIsGone) {
    SceneObject* blast = Explode();
    ASSERT_NE(blast, nullptr);
    // The times come from the template's own component, so these checks follow a change to its
    // durations.
    const auto& summon = *blast->Get<TargetSummonOverTime>();
    world.Step(summon.alertDuration - 0.05);
    EXPECT_EQ(PlayerStatus::health, 100.0f);
    world.Step(0.35);
    EXPECT_LT(PlayerStatus::health, 100.0f);
    world.Step(summon.spawnDuration);
    EXPECT_FALSE(blast->IsActiveSelf());
}

TEST_F(ExplosionTest, TheHeroWhoStepsOutDuringTheWarningIsSpared) {
    SceneObject* blast = Explode();
    world.Step(0.5);
    hero->SetPosition(Vec3(5, 0, 0));
    world.Step(2.0);
    EXPECT_EQ(PlayerStatus::health, 100.0f);
    // At 2.5 s the blast has run its course, so the full health is not due to a strike still to
    // come.
    EXPECT_FALSE(blast->IsActiveSelf());
}

TEST_F(ExplosionTest, ASpellOfSixFitsThePoolAndEachCopyStrikesAgainWhenReused) {
    // Six explosions at once, as one spell puts out; each cut short at the end of its strike.
    std::vector<SceneObject*> blasts;
    for (int i = 0; i < 6; ++i) blasts.push_back(Explode());
    for (SceneObject* b : blasts) ASSERT_NE(b, nullptr);
    world.Step(2.0);
    for (SceneObject* b : blasts) EXPECT_FALSE(b->IsActiveSelf());
    const float afterFirst = PlayerStatus::health;
    world.Step(1.0);

    SceneObject* again = Explode();
    // The pool hands out the first copy again once it is free, which makes this a test of reuse.
    EXPECT_EQ(again, blasts[0]);
    world.Step(1.3);
    EXPECT_LT(PlayerStatus::health, afterFirst) << "the blast rises and hits again";
}

}  // namespace
}  // namespace velmora::test
