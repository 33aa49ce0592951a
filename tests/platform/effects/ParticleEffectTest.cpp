/*
 * Checks how a particle effect counts its particles: Emit and a playing stream both add to a total
 * that keeps growing and to a pending number that TakePending hands over and clears. The stream
 * runs on scaled game time, so the tests step the world to move it on. The last test fills the
 * pending number to the top of an int.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/effects/Light.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

TEST(ParticleEffect, BurstsAndAStreamThatFollowsScaledTime) {
    test::TestWorld world;
    world.Load(R"({"objects": [
        {"name": "Blood", "components": [{"type": "ParticleEffect", "rate": 30, "duration": 1}]},
        {"name": "Torch", "components": [{"type": "Light", "kind": "point", "intensity": 0.5}]}
    ]})");
    world.Frame();
    ParticleEffect* blood = world.scene().Find("Blood")->Get<ParticleEffect>();
    blood->Emit(3);
    EXPECT_EQ(blood->EmittedCount(), 3u);
    EXPECT_EQ(blood->TakePending(), 3);
    // Taking empties the pending number but not the total, which still holds these 3 at the end of
    // the test.
    EXPECT_EQ(blood->TakePending(), 0);

    blood->Play();
    world.Step(0.5);
    // Half of the one-second play is over. At scale 0 a further full second must not use up the
    // rest.
    GameTime::scale = 0.0f;
    world.Step(1.0);
    EXPECT_TRUE(blood->IsPlaying()) << "a frozen game holds the effect";
    // The scale is static, so it has to go back to 1 for the last step and for the tests that
    // follow.
    GameTime::scale = 1.0f;
    world.Step(1.0);
    EXPECT_FALSE(blood->IsPlaying()) << "a one-second play ends";
    // The burst of 3 plus one second at 30 per second; the time frozen adds nothing.
    EXPECT_NEAR(static_cast<double>(blood->EmittedCount()), 3 + 30, 1.0);
    EXPECT_FLOAT_EQ(world.scene().Find("Torch")->Get<Light>()->intensity, 0.5f);
}

// A headless run has no renderer to take the bursts: the count waits at the largest int.
TEST(ParticleEffect, BurstsNobodyTakesStopAtTheLargestCount) {
    test::TestWorld world;
    world.Load(R"({"objects": [{"name": "Fire", "components": [
        {"type": "ParticleEffect", "rate": 10000, "loop": true, "playOnStart": true}]}]})");
    ParticleEffect* fire = world.scene().Find("Fire")->Get<ParticleEffect>();
    const int most = std::numeric_limits<int>::max();
    fire->Emit(most);
    world.Step(1.0);
    // The pending number is already full, so adding to it again would overflow an int. The total
    // goes on in a wider range and takes in both bursts and the stream's 10000.
    fire->Emit(most);
    EXPECT_EQ(fire->TakePending(), most);
    EXPECT_NEAR(static_cast<double>(fire->EmittedCount()), 2.0 * most + 10000, 200.0);
}

}  // namespace
}  // namespace velmora
