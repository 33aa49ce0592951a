// The soul's departures: a hit while it strikes silences it; its weapon hurts while touched.

#include <gtest/gtest.h>

#include "enemies/EnemySoul.h"
#include "enemies/MeleeEnemyScene.h"
#include "platform/audio/SoundSource.h"

namespace velmora {
namespace {

// Each test loads a fresh enemy of this kind, waits for its strike or hits it, and checks its
// sound source, its weapon object and the hero's health. Load takes the name and prefab from this
// row; the strike timings come from each test's own override string.
const test::MeleeKind kSoul{"EnemySoul", "enemy_soul", test::StateOf<EnemySoul>, true, true, true, "", 0.0, 0.0};

class EnemySoulTest : public ::testing::Test, public test::MeleeEnemyScene {};

TEST_F(EnemySoulTest, HitWhileStrikingSilencesItsSound) {
    Load(kSoul, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.8f),
         R"(, "EnemySoul.health": 10, "EnemySoul.attackRadius": 1.8, "EnemySoul.attackCooldown": 0.2,
              "EnemySoul.attackAnimationDuration": 0.2, "EnemySoul.attackDuration": 1.0)");
    auto* source = enemy->Get<SoundSource>();
    // The strike must be under way first, or a source that never played would pass the silence
    // check.
    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 1.0));
    ASSERT_TRUE(source->IsPlaying());
    HitWith("Sword");
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(weapon->IsActiveSelf());
}

TEST_F(EnemySoulTest, HitWhileIdleLeavesItsSoundAlone) {
    Load(kSoul, Vec3(0.0f), Vec3(0.0f, 0.0f, 30.0f), R"(, "EnemySoul.health": 10)");
    auto* source = enemy->Get<SoundSource>();
    source->SetClip(SoundClip{"hum"});
    // Looped, so the clip cannot run out by itself and look like a sound the hit had stopped.
    source->loop = true;
    source->Play();
    HitWith("Sword");
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(EnemySoulTest, ItsWeaponHurtsTheHeroForAsLongAsItTouchesHim) {
    Load(kSoul, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.8f),
         R"(, "EnemySoul.attackRadius": 1.8, "EnemySoul.attackCooldown": 0.2, "EnemySoul.attackAnimationDuration": 0.2,
              "EnemySoul.attackDuration": 1.0)");
    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 1.0));
    world.Step(0.3);
    const float early = PlayerStatus::health;
    EXPECT_LT(early, 100.0f);
    // Harm dealt once on first touch would pass the check above but fail this second one.
    world.Step(0.3);
    EXPECT_LT(PlayerStatus::health, early);
}

}  // namespace
}  // namespace velmora
