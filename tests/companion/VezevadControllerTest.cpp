// The companion's walk animation and facing: "MoveSpeed" from the distance to her navigation
// target, turned upright toward the hero while she stands, on her real navigation agent.

#include <gtest/gtest.h>

#include <cmath>

#include "companion/PartyScene.h"
#include "companion/VezevadController.h"
#include "companion/VezevadStatus.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::Companion;
using test::Ground;
using test::HeroPoint;
using test::Point;
using test::SceneWith;

// Degrees of the forward direction about the vertical axis, 0 along +z, 90 along +x.
float YawOf(const Vec3& forward) { return glm::degrees(std::atan2(forward.x, forward.z)); }

// Sets the companion's target and the hero at known places, runs frames, and compares her
// animation value and her yaw with what the geometry gives. Leaving out the ground pins her in
// place, which lets a test choose the exact distance to her target; with ground her agent really
// walks. The pointers held here belong to the loaded scene, so Bind has to follow a Load before
// MoveSpeed or any of them is used.
class VezevadControllerTest : public ::testing::Test {
protected:
    // The companion is dereferenced at once, so the scene must contain her; the hero and the
    // target may come out null.
    void Bind() {
        vezevad = world.scene().Find("Vezevad");
        hero = world.scene().Find("Hero");
        target = world.scene().Find("VezevadTarget");
        anim = vezevad->Get<AnimationController>();
    }
    float MoveSpeed() const { return anim->GetFloat("MoveSpeed"); }

    test::TestWorld world;
    SceneObject* vezevad = nullptr;
    SceneObject* hero = nullptr;
    SceneObject* target = nullptr;
    AnimationController* anim = nullptr;
};

// No walkable ground: her agent cannot walk, so she stays exactly where a row puts her target.
TEST_F(VezevadControllerTest, WithinStandRadiusOfHerTargetSheIdlesTurnedUprightTowardTheHero) {
    // The rows straddle a stand radius of 2: 2.01 walks and 2.0 stands. The last row has a
    // distance of sqrt(1.5² + 1.5²) = 2.12, so it would stand only if height were ignored.
    struct Row {
        Vec3 target;
        float moveSpeed;
        bool turns;
    } rows[] = {
        {Vec3(3.0f, 0.0f, 0.0f), 1.0f, false}, {Vec3(2.01f, 0.0f, 0.0f), 1.0f, false},
        {Vec3(2.0f, 0.0f, 0.0f), 0.0f, true},  // the bound is within
        {Vec3(1.0f, 0.0f, 0.0f), 0.0f, true},  {Vec3(0.0f), 0.0f, true},
        {Vec3(1.5f, 1.5f, 0.0f), 1.0f, false},  // 1.5 across but 2.12 in three dimensions
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.target.x << ", " << row.target.y);
        // The scene is loaded afresh for each row, so no facing or animation value carries over
        // from the row before.
        world.Load(SceneWith({HeroPoint(Vec3(-4.0f, 3.0f, -4.0f)), Point("VezevadTarget", Vec3(10.0f, 0.0f, 0.0f)),
                              Companion(Vec3(0.0f))}));
        SceneObject& her = *world.scene().Find("Vezevad");
        // She starts out facing +x, so a row that must not turn her can be told from one that
        // must.
        her.SetRotation(YawRotation(90.0f));
        world.Frame();
        AnimationController& herAnim = *her.Get<AnimationController>();
        // This first frame proves that the value was 1 before the target moved, so a later 0 is a
        // real change.
        ASSERT_EQ(herAnim.GetFloat("MoveSpeed"), 1.0f) << "far from her target she walks";
        world.scene().Find("VezevadTarget")->SetPosition(row.target);
        world.Frame();
        EXPECT_EQ(her.Position(), Vec3(0.0f));
        EXPECT_EQ(herAnim.GetFloat("MoveSpeed"), row.moveSpeed);
        const Vec3 forward = her.Forward();
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "upright";
        // The hero at (-4, 3, -4) lies at atan2(-4, -4) = -135 degrees from her. His height of 3
        // must not tilt her, which the check above covers.
        EXPECT_NEAR(YawOf(forward), row.turns ? -135.0f : 90.0f, 0.1f);
    }
}

TEST_F(VezevadControllerTest, SheWalksToHerTargetNearTheHeroThenKeepsFacingHimAsHeMovesAroundHer) {
    world.Load(SceneWith({Ground(), HeroPoint(Vec3(6.0f, 0.0f, 3.0f)), Point("VezevadTarget", Vec3(6.0f, 0.0f, 0.0f)),
                          Companion(Vec3(-6.0f, 0.0f, 0.0f))}));
    Bind();
    world.Step(1.0);
    EXPECT_EQ(MoveSpeed(), 1.0f);
    EXPECT_TRUE(anim->CurrentState().IsName("Walk"));
    // She set out from -6, so she has covered more than 2 units in the first second.
    EXPECT_GT(vezevad->Position().x, -4.0f) << "her agent walks her";
    EXPECT_NEAR(YawOf(vezevad->Forward()), 90.0f, 5.0f) << "walking, she faces where she goes";
    world.Step(4.0);
    EXPECT_EQ(MoveSpeed(), 0.0f);
    EXPECT_TRUE(anim->CurrentState().IsName("Idle"));
    // She idles from 2 units on, yet ends up closer than 0.5: the stand radius governs the
    // animation and the facing, not where her agent stops.
    EXPECT_LT(glm::distance(vezevad->Position(), target->Position()), 0.5f);
    struct Row {
        Vec3 hero;
        float yaw;  // her facing, from her position toward the hero across the ground
    } rows[] = {{Vec3(6.0f, 0.0f, 3.0f), 0.0f},
                {Vec3(9.0f, 0.0f, 0.0f), 90.0f},
                {Vec3(6.0f, 2.0f, -3.0f), 180.0f},
                {Vec3(3.0f, 0.0f, 0.0f), -90.0f}};
    for (const Row& row : rows) {
        hero->SetPosition(row.hero);
        world.Frame();
        const Vec3 here = vezevad->Position();
        // The expected yaw is taken from where she really stands, as her agent may stop a little
        // short of the target.
        const float expected = YawOf(Vec3(row.hero.x - here.x, 0.0f, row.hero.z - here.z));
        EXPECT_NEAR(YawOf(vezevad->Forward()), expected, 0.1f) << "hero at " << row.hero.x << ", " << row.hero.z;
        // The row's round figure holds for a companion exactly on her target, hence the 10
        // degrees. Absolute values are compared because 180 and -180 are the same direction; the
        // check above covers the side.
        EXPECT_NEAR(std::abs(expected), std::abs(row.yaw), 10.0f);
        EXPECT_NEAR(vezevad->Forward().y, 0.0f, 1e-5f);
        EXPECT_EQ(MoveSpeed(), 0.0f);
    }
}

TEST_F(VezevadControllerTest, OnceSheIsDeadSheNeitherAnimatesHerWalkNorTurns) {
    world.Load(SceneWith(
        {HeroPoint(Vec3(0.0f, 0.0f, -4.0f)), Point("VezevadTarget", Vec3(10.0f, 0.0f, 0.0f)), Companion(Vec3(0.0f))}));
    Bind();
    world.Frame();
    ASSERT_EQ(MoveSpeed(), 1.0f);
    const Quat facing = vezevad->Rotation();
    // The flag is set directly, so the test needs no hit and sees only the controller's reaction
    // to it.
    VezevadStatus::isDead = true;
    // At 1 unit a living companion would drop to 0 and turn round to the hero at -z, so an
    // unchanged value and rotation mean that the controller held back.
    target->SetPosition(Vec3(1.0f, 0.0f, 0.0f));
    world.Step(0.5);
    EXPECT_EQ(MoveSpeed(), 1.0f);
    EXPECT_EQ(vezevad->Rotation(), facing);
}

TEST(VezevadControllerData, AStandRadiusThatIsNotAboveZeroFailsTheLoad) {
    test::TestWorld world;
    // The text goes straight to the engine because the load is expected to fail and its error is
    // what the test reads.
    auto error =
        world.engine().LoadSceneText(SceneWith({HeroPoint(Vec3(0.0f)), Point("VezevadTarget", Vec3(0.0f)),
                                                Companion(Vec3(0.0f), R"("VezevadController.standRadius": -2)")}),
                                     "bad companion");
    ASSERT_TRUE(error);
    EXPECT_NE(error->Text().find("standRadius"), std::string::npos) << error->Text();
}

}  // namespace
}  // namespace velmora
