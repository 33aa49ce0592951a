// In the Training yard the companion follows the hero back and forth across the spike trap:
// she walks round it, never within reach of its spikes, and takes no hit.

#include <gtest/gtest.h>

#include <cmath>

#include "companion/VezevadStatus.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/VirtualStick.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The yard's trap and the reach of its spikes (a 2 by 2 volume), and her body's radius.
const Vec3 kTrap(11.0f, 0.0f, -10.0f);
constexpr float kSpikesHalf = 1.0f;
constexpr float kBodyRadius = 0.35f;

bool Within(const Vec3& p, float half) { return std::abs(p.x - kTrap.x) <= half && std::abs(p.z - kTrap.z) <= half; }

TEST(VezevadTrap, FollowingTheHeroAcrossTheSpikeTrapAndBackSheWalksRoundItAndStaysUnhurt) {
    test::TestWorld world;
    world.LoadScene("sandbox");
    world.Frame();
    SceneObject& hero = *world.scene().Find("Hero");
    SceneObject& vezevad = *world.scene().Find("Vezevad");
    const SceneObject& target = *world.scene().Find("Hero/VezevadTarget");
    VirtualStick& stick = *world.scene().Find("Controls/Stick/Knob")->Get<VirtualStick>();
    const Vec2 rest = stick.RestPosition();

    // The hero walks over the trap from west to east a little south of its middle, then back a
    // little north of it: facing each way, the point she follows (behind him and to his left)
    // passes over the spikes too.
    const Vec3 route[] = {Vec3(5.0f, 0.0f, -10.75f), Vec3(17.0f, 0.0f, -10.75f), Vec3(17.0f, 0.0f, -9.25f),
                          Vec3(5.0f, 0.0f, -9.25f)};
    std::size_t next = 0;
    int crossings = 0;
    bool targetOverSpikes = false;
    for (int frame = 0; frame < world.Frames(30.0); ++frame) {
        Vec3 to = route[next] - hero.Position();
        if (std::hypot(to.x, to.z) < 0.2f) {
            if (next == 1 || next == 3) ++crossings;
            next = (next + 1) % std::size(route);
            to = route[next] - hero.Position();
        }
        const Vec2 push = glm::normalize(Vec2(to.x, to.z)) * 50.0f;
        stick.OnDrag({rest.x + push.x, rest.y - push.y});
        world.Frame();
        targetOverSpikes = targetOverSpikes || Within(target.Position(), kSpikesHalf);
        ASSERT_FALSE(Within(vezevad.Position(), kSpikesHalf + kBodyRadius))
            << "within the spikes' reach at " << vezevad.Position().x << ", " << vezevad.Position().z << " in frame "
            << frame;
    }
    EXPECT_GE(crossings, 4) << "the hero walked across and back, twice at least";
    EXPECT_TRUE(targetOverSpikes) << "the point she follows went over the spikes";
    EXPECT_FALSE(VezevadStatus::isDead);
    EXPECT_EQ(VezevadStatus::health, 100.0f);
    EXPECT_LT(glm::distance(vezevad.Position(), hero.Position()), 8.0f) << "she kept up with him";
}

}  // namespace
}  // namespace velmora
