/*
 * Makes particles from one authored effect and checks how many live, where they start, how they
 * age and when they are turned away. The effect holds a request until a particle system's next
 * Update takes it, so Emit has to come before the Update that is meant to see it. Burst tests call
 * Update directly with zero or hand-picked seconds, so that a count can be read before anything
 * ages. The streaming and time scale tests step the whole game world first and hand its scaled
 * frame time on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/effects/ParticleEffect.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "render/ParticleSystem.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// One effect under a moved parent, so that world positions are tested, not local ones.
constexpr const char* kScene = R"({"objects": [
    {"name": "Holder", "position": [4, 1, -2], "children": [
        {"name": "Sparks", "position": [0, 1, 0], "components": [
            {"type": "ParticleEffect", "rate": 30, "lifetime": 0.5, "speed": 2, "size": 0.2, "color": [1, 0.5, 0]}
        ]}
    ]}
]})";

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load(kScene);
        world.Frame();
        // The scene owns the effect; this pointer is borrowed and holds for as long as the loaded
        // scene does.
        effect = world.scene().Find("Holder/Sparks")->Get<ParticleEffect>();
        ASSERT_NE(effect, nullptr);
    }
    // A game frame, then the particles' update with that frame's scaled time.
    void Frame(ParticleSystem& system, float budget = 1.0f) {
        // The world steps first, because frameDuration is read afterwards and must belong to the
        // frame just played.
        world.Frame();
        system.Update(world.scene(), GameTime::frameDuration, budget);
    }

    test::TestWorld world;
    ParticleEffect* effect = nullptr;
};

TEST_F(ParticleSystemTest, ABurstMakesItsCountTimesTheQualityBudget) {
    struct Case {
        float budget;
        int burst;
        std::size_t expected;
    };
    // The budget scales the count: 12 at 0.25 gives 3, and a budget of zero gives none.
    for (const Case c : {Case{1.0f, 12, 12}, Case{0.5f, 12, 6}, Case{0.25f, 12, 3}, Case{0.0f, 12, 0}}) {
        SCOPED_TRACE(c.budget);
        ParticleSystem system;
        effect->Emit(c.burst);
        // Zero seconds pass, so nothing ages or dies between the burst and the count.
        system.Update(world.scene(), 0.0f, c.budget);
        EXPECT_EQ(system.AliveCount(), c.expected);
        // Taken once: the next update makes none.
        system.Update(world.scene(), 0.0f, c.budget);
        EXPECT_EQ(system.AliveCount(), c.expected);
    }
}

TEST_F(ParticleSystemTest, SmallBurstsAtALowBudgetAddUpInsteadOfVanishing) {
    ParticleSystem system;
    // Eight bursts of one at a quarter budget are 8 * 0.25 = 2 particles. Rounding each burst down
    // by itself would give none, so the fraction has to carry over from one update to the next.
    for (int i = 0; i < 8; ++i) {
        effect->Emit(1);
        system.Update(world.scene(), 0.0f, 0.25f);
    }
    EXPECT_EQ(system.AliveCount(), 2u);
}

TEST_F(ParticleSystemTest, ParticlesStartAtTheEffectAndDieAfterTheirLifetime) {
    ParticleSystem system;
    effect->Emit(5);
    system.Update(world.scene(), 0.0f, 1.0f);
    ASSERT_EQ(system.AliveCount(), 5u);
    for (const Particle& p : system.Particles()) {
        // The holder's (4, 1, -2) plus the effect's own (0, 1, 0) is (4, 2, -2); a local position
        // would fail here.
        EXPECT_NEAR(glm::length(p.position - glm::vec3(4, 2, -2)), 0.0f, 1e-5f);
        // Speed 2, a little less for some so that a burst is not one shell.
        EXPECT_LE(glm::length(p.velocity), 2.0f + 1e-4f);
        EXPECT_GE(glm::length(p.velocity), 1.2f - 1e-4f);
        EXPECT_FLOAT_EQ(p.Opacity(), 1.0f);
    }
    // 0.45 of the 0.5 second lifetime is nine tenths of a life: still alive, but well faded and
    // shrunk.
    system.Update(world.scene(), 0.45f, 1.0f);
    EXPECT_EQ(system.AliveCount(), 5u);
    for (const Particle& p : system.Particles()) {
        EXPECT_GT(glm::length(p.position - glm::vec3(4, 2, -2)), 0.3f) << "they move";
        EXPECT_LT(p.Opacity(), 0.5f) << "they fade";
        EXPECT_LT(p.CurrentSize(), 0.2f) << "they shrink";
    }
    // 0.45 + 0.06 = 0.51 seconds, just past the lifetime of 0.5.
    system.Update(world.scene(), 0.06f, 1.0f);
    EXPECT_EQ(system.AliveCount(), 0u);
}

TEST_F(ParticleSystemTest, APlayingEffectStreamsAtItsRateUntilStoppedOrDeactivated) {
    // Ten seconds outlast each case, so no particle dies and the alive count equals the number
    // streamed so far.
    effect->lifetime = 10.0f;
    effect->loop = true;
    struct Case {
        float budget;
        double perSecond;
    };
    for (const Case c : {Case{1.0f, 30.0}, Case{0.5f, 15.0}}) {
        SCOPED_TRACE(c.budget);
        ParticleSystem system;
        effect->Play();
        for (int i = world.Frames(1.0); i > 0; --i) Frame(system, c.budget);
        // One second at rate 30 and budget 0.5 gives 15; the tolerance of one allows for a
        // particle still due at the end.
        EXPECT_NEAR(static_cast<double>(system.AliveCount()), c.perSecond, 1.0);

        effect->Stop();
        const std::size_t stopped = system.AliveCount();
        for (int i = world.Frames(0.5); i > 0; --i) Frame(system, c.budget);
        EXPECT_EQ(system.AliveCount(), stopped) << "a stopped effect streams no more";

        effect->Play();
        world.scene().Find("Holder")->SetActive(false);
        effect->Emit(20);  // asked while hidden: dropped, not saved for later
        for (int i = world.Frames(0.5); i > 0; --i) Frame(system, c.budget);
        world.scene().Find("Holder")->SetActive(true);
        // Stopped before the next frame, so that any new particle in it could only come from what
        // was asked or streamed while hidden.
        effect->Stop();
        Frame(system, c.budget);
        EXPECT_EQ(system.AliveCount(), stopped) << "an inactive effect streams nothing";
    }
}

TEST_F(ParticleSystemTest, TheCapTurnsAwayParticlesBeyondIt) {
    ParticleSystem system(10);
    effect->Emit(25);
    system.Update(world.scene(), 0.0f, 1.0f);
    EXPECT_EQ(system.AliveCount(), 10u);
    // 25 asked for with room for 10 leaves 15 turned away, and they are counted.
    EXPECT_EQ(system.DroppedCount(), 15u);
    // Room comes back as particles die.
    system.Update(world.scene(), 1.0f, 1.0f);
    // The full second before this outlasted the 0.5 lifetime, so the ten are gone and four fit
    // again.
    effect->Emit(4);
    system.Update(world.scene(), 0.0f, 1.0f);
    EXPECT_EQ(system.AliveCount(), 4u);
}

TEST_F(ParticleSystemTest, TimeScaleZeroHoldsParticlesStill) {
    ParticleSystem system;
    effect->Emit(6);
    Frame(system);
    // A copy, so that the updates below cannot change what they are compared with.
    const std::vector<Particle> before = system.Particles();
    GameTime::scale = 0.0f;
    for (int i = world.Frames(2.0); i > 0; --i) Frame(system);
    ASSERT_EQ(system.AliveCount(), before.size()) << "frozen, not dead after four lifetimes";
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Compared exactly, not nearly: a step of zero seconds must leave position and age
        // untouched.
        EXPECT_EQ(system.Particles()[i].position, before[i].position);
        EXPECT_EQ(system.Particles()[i].age, before[i].age);
    }
    GameTime::scale = 1.0f;
    for (int i = world.Frames(0.6); i > 0; --i) Frame(system);
    EXPECT_EQ(system.AliveCount(), 0u);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    ParticleSystem a(100, 7), b(100, 7);
    effect->Emit(20);
    a.Update(world.scene(), 0.0f, 1.0f);
    // The first system's update took the first burst, so the second system needs one of its own.
    effect->Emit(20);
    b.Update(world.scene(), 0.0f, 1.0f);
    ASSERT_EQ(a.AliveCount(), b.AliveCount());
    bool spread = false;
    for (std::size_t i = 0; i < a.AliveCount(); ++i) {
        EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
        // A negative dot product means more than a right angle away from the first particle's
        // direction.
        if (glm::dot(glm::normalize(a.Particles()[i].velocity), glm::normalize(a.Particles()[0].velocity)) < 0.0f)
            spread = true;
    }
    EXPECT_TRUE(spread) << "directions go every way, not one";
}

TEST_F(ParticleSystemTest, OddEffectValuesMakeNoParticlesAndNoCrash) {
    struct Case {
        float lifetime, size, speed;
    };
    for (const Case c : {Case{0.0f, 0.2f, 2.0f}, Case{-1.0f, 0.2f, 2.0f}, Case{1.0f, 0.0f, 2.0f}, Case{NAN, 0.2f, 2.0f},
                         Case{1.0f, 0.2f, NAN}}) {
        ParticleSystem system;
        effect->lifetime = c.lifetime;
        effect->size = c.size;
        effect->speed = c.speed;
        effect->Emit(3);
        system.Update(world.scene(), 0.1f, 1.0f);
        // A comparison with NaN is false, so a NaN lifetime counts as invalid here. A NaN speed is
        // not part of the condition: those three particles are still made, and their positions
        // must stay finite.
        const bool valid = c.lifetime > 0.0f && c.size > 0.0f;
        EXPECT_EQ(system.AliveCount(), valid ? 3u : 0u);
        for (const Particle& p : system.Particles()) EXPECT_TRUE(std::isfinite(p.position.x));
    }
}

}  // namespace
}  // namespace velmora
