// The ordinary enemy's rules as both skeletons keep them: the kill count raised once in the
// frame after death however many hits land, the collider off and removal 3 s later, and
// roll-through at exactly 3 units.

#include <gtest/gtest.h>

#include "enemies/SkeletonScene.h"

namespace velmora {
namespace {

struct KindRow {
    const test::SkeletonKind* kind;
};
void PrintTo(const KindRow& row, std::ostream* os) { *os << row.kind->name; }

class SkeletonTemplateRules : public test::SkeletonScene, public ::testing::WithParamInterface<KindRow> {
protected:
    // Facing away from the hero and aimed at the far post: idle, and the hero is never in front.
    // A still "Roller" point stands in for the rolling hero, who would roll away.
    void LoadIdle(float health) {
        Load(*GetParam().kind, {0.0f, 0.0f, 2.0f}, 0.0f, "Post",
             R"(, ")" + std::string(GetParam().kind->name) + R"(.health": )" + std::to_string(health),
             R"(, {"name": "Roller", "position": [20, 0, 0]})");
        SceneObject* roller = world.scene().Find("Roller");
        if (IsSoldier())
            Soldier().rirer = roller;
        else
            Archer().rirer = roller;
    }
    // Puts the skeleton `distance` units from the roller and rolls for one frame.
    void RollAt(float distance) {
        skeleton->SetPosition(world.scene().Find("Roller")->Position() + Vec3(distance, 0.0f, 0.0f));
        PlayerController::isRolling = true;
        world.Frame();
        PlayerController::isRolling = false;
    }
    bool Dead() { return IsSoldier() ? Soldier().isDead : Archer().isDead; }
    bool IsSoldier() { return std::string(GetParam().kind->name) == "SkeletonSoldier"; }
};

TEST_P(SkeletonTemplateRules, TheKillCountRisesOnceInTheFrameOfDeathAndTheBodyGoesThreeSecondsLater) {
    LoadIdle(2.0f);
    HitWith({"Sword", "EliteSword", "Magic"});
    const double diedAt = GameTime::time;
    EXPECT_TRUE(Dead());
    EXPECT_EQ(GameControl::levelKillCount, 1) << "counted in the per-frame step after the hits";
    EXPECT_FALSE(coll->IsEnabled());
    EXPECT_FALSE(agent->IsEnabled());
    world.Step(1.0);
    EXPECT_EQ(GameControl::levelKillCount, 1);
    EXPECT_TRUE(anim->GetBool("IsDying"));
    ASSERT_TRUE(RunUntil([&] { return !skeleton->IsActiveSelf(); }, 2.5));
    EXPECT_NEAR(GameTime::time - diedAt, 3.0, 0.04);
    EXPECT_EQ(GameControl::levelKillCount, 1);
}

TEST_P(SkeletonTemplateRules, RollThroughSwitchesTheColliderOffForHalfASecondAtExactlyThreeUnits) {
    for (const float distance : {3.0f, 3.05f}) {
        SCOPED_TRACE(distance);
        LoadIdle(10.0f);
        RollAt(distance);
        const bool within = distance <= 3.0f;
        EXPECT_EQ(coll->IsEnabled(), !within);
        // A sword volume landing meanwhile does nothing.
        HitWith({"Sword"});
        EXPECT_FLOAT_EQ(IsSoldier() ? Soldier().health : Archer().health, within ? 10.0f : 8.0f);
        Park("Sword");
        world.Step(0.5);
        EXPECT_TRUE(coll->IsEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(Skeletons, SkeletonTemplateRules,
                         ::testing::Values(KindRow{&test::kSoldier}, KindRow{&test::kArcher}),
                         [](const auto& info) { return std::string(info.param.kind->name); });

}  // namespace
}  // namespace velmora
