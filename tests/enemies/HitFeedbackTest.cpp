// What a struck enemy shows: a hit that takes health stamps the flash on its look and the health
// left for the bar over its head; a blocked, dodged or missed swing and a second hit inside the
// damage window show nothing; a boss flashes but has no bar over its head. Real hero, real
// overlaps, in the shared arena.

#include <gtest/gtest.h>

#include <string>

#include "bosses/Boss1Scene.h"
#include "enemies/PlayerDetector.h"
#include "hero/CombatType.h"
#include "hero/PlayerController.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/visual/Visual.h"
#include "support/EnemyArena.h"

namespace velmora {
namespace {

class HitFeedback : public ::testing::Test, public test::EnemyArena {
protected:
    // One enemy of `type` from `prefab`, 10 hit points, `at` units in front of the hero (who
    // stands at the origin facing +z), turned `yaw` and aimed at `target`, walking to it when it
    // `chases`. A post far off can be its target instead of the hero.
    void Load(const char* type, const char* prefab, float at, float yaw = 180.0f, const char* target = "Hero",
              bool chases = true) {
        LoadArena({.before = R"(, {"name": "Post", "position": [0, 0, 40]})",
                   .foe = {.type = type,
                           .prefab = prefab,
                           .at = {0.0f, 0.0f, at},
                           .yaw = yaw,
                           .target = target,
                           .chases = chases,
                           .set = ", \"" + std::string(type) + ".health\": 10"}});
        if (HasFatalFailure()) return;
        look = foe->Get<Visual>();
        ASSERT_NE(look, nullptr);
        // Sight and the front detector settle.
        world.Step(0.1);
    }
    // Hits with `volume` and returns the game time just before the hit.
    double Hit(const char* volume, float height = 1.0f) {
        const double before = GameTime::time;
        HitWith({volume}, height);
        Park(volume);
        return before;
    }
    bool Flashed(double since) const { return look->hitFlash.at > since && look->hitFlash.at <= GameTime::time; }

    Visual* look = nullptr;
};

TEST_F(HitFeedback, AHitThatTakesHealthFlashesAndShowsWhatIsLeft) {
    struct Row {
        const char* what;
        const char* type;
        const char* prefab;
        const char* volume;
        float at = 3.0f;
        float yaw = 180.0f;
        const char* target = "Hero";
        float shown;  // the share of 10 left; below 0: nothing shown
    } rows[] = {
        {.what = "a goblin's sword hit",
         .type = "BasicEnemy",
         .prefab = "enemy_basic",
         .volume = "Sword",
         .shown = 0.8f},
        {.what = "a goblin's magic hit",
         .type = "BasicEnemy",
         .prefab = "enemy_basic",
         .volume = "Magic",
         .shown = 0.7f},
        {.what = "the elite's own sword intake",
         .type = "BasicEliteEnemy",
         .prefab = "enemy_elite",
         .volume = "EliteSword",
         .shown = 0.6f},
        {.what = "a soldier struck from behind",
         .type = "SkeletonSoldier",
         .prefab = "enemy_skeleton_soldier",
         .volume = "Sword",
         .at = 1.6f,
         .yaw = 0.0f,
         .target = "Post",
         .shown = 0.8f},
        {.what = "a soldier blocking from the front",
         .type = "SkeletonSoldier",
         .prefab = "enemy_skeleton_soldier",
         .volume = "Sword",
         .at = 1.6f,
         .shown = -1.0f},
        {.what = "a bat dodging the sword",
         .type = "EnemyBat",
         .prefab = "enemy_bat",
         .volume = "Sword",
         .shown = -1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Load(row.type, row.prefab, row.at, row.yaw, row.target);
        ASSERT_FALSE(HasFatalFailure());
        const double before = Hit(row.volume);
        const bool shows = row.shown >= 0.0f;
        EXPECT_EQ(Flashed(before), shows);
        if (shows) {
            EXPECT_EQ(look->healthShown.at, look->hitFlash.at);
            EXPECT_NEAR(look->healthShown.fraction, row.shown, 1e-5f);
            EXPECT_FLOAT_EQ(look->healthShown.before, 1.0f) << "struck at full health";
        } else {
            EXPECT_LT(look->healthShown.at, 0.0) << "no bar for a hit that took nothing";
        }
    }
}

TEST_F(HitFeedback, ASecondHitInsideTheDamageWindowShowsNothingNew) {
    Load("BasicEnemy", "enemy_basic", 3.0f);
    ASSERT_FALSE(HasFatalFailure());
    Hit("Sword");
    const double first = look->hitFlash.at;
    Hit("EliteSword");
    EXPECT_EQ(look->hitFlash.at, first) << "the 0.2 s damage window took no health";
    EXPECT_NEAR(look->healthShown.fraction, 0.8f, 1e-5f);
    world.Step(0.25);
    const double later = Hit("Sword");
    EXPECT_TRUE(Flashed(later));
    EXPECT_NEAR(look->healthShown.fraction, 0.6f, 1e-5f);
    EXPECT_NEAR(look->healthShown.before, 0.8f, 1e-5f);
}

TEST_F(HitFeedback, TheHerosOwnSwingShowsOnlyWhenItReaches) {
    for (const float at : {1.6f, 6.0f}) {
        const bool reaches = at < 2.0f;
        SCOPED_TRACE(reaches ? "within reach" : "out of reach");
        // Aimed at the far post and walking nowhere, it lets the hero swing.
        Load("BasicEnemy", "enemy_basic", at, 180.0f, "Post", false);
        ASSERT_FALSE(HasFatalFailure());
        PlayerController::combatType = CombatType::OneHandSword;
        const double before = GameTime::time;
        hero->Get<PlayerController>()->Attack();
        world.Step(0.3);
        EXPECT_EQ(Flashed(before), reaches);
        EXPECT_EQ(look->healthShown.at >= 0.0, reaches);
    }
}

class BossHitFeedback : public ::testing::Test, public test::Boss1Scene {};

TEST_F(BossHitFeedback, ABossFlashesButHasNoBarOverItsHead) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    const Visual* look = boss->Get<Visual>();
    ASSERT_NE(look, nullptr);
    const double before = GameTime::time;
    HitWith("Sword");
    EXPECT_GT(look->hitFlash.at, before);
    EXPECT_LT(look->healthShown.at, 0.0) << "its own bar shows its health";
}

}  // namespace
}  // namespace velmora
