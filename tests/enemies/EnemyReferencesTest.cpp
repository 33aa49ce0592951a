// A reference that an enemy needs, lost in play: the scene destroys one of its objects while it
// fights. The enemy names what is gone, stops where it is and takes no further part, and
// nothing reaches the destroyed object (a routine still waiting would otherwise touch it).

#include <gtest/gtest.h>

#include <string>

#include "enemies/BasicEnemy.h"
#include "enemies/EnemyBat.h"
#include "enemies/EnemySamuraiKatana.h"
#include "enemies/EnemySpiderling.h"
#include "enemies/EnemyWolf.h"
#include "enemies/MeleeEnemyScene.h"
#include "platform/log/Log.h"

namespace velmora {
namespace {

using test::MeleeKind;
using test::StateOf;

struct LostReferenceRow {
    MeleeKind kind;
    // The child of the enemy that the scene destroys, and the field the error then names.
    const char* child;
    const char* field;
};
void PrintTo(const LostReferenceRow& row, std::ostream* os) { *os << row.kind.name << "/" << row.child; }

const MeleeKind kBasic{.name = "BasicEnemy", .prefab = "enemy_basic", .state = StateOf<BasicEnemy>};
const MeleeKind kWolf{.name = "EnemyWolf", .prefab = "enemy_wolf", .state = StateOf<EnemyWolf>};
const MeleeKind kKatana{
    .name = "EnemySamuraiKatana", .prefab = "enemy_samurai_katana", .state = StateOf<EnemySamuraiKatana>};
const MeleeKind kSpiderling{.name = "EnemySpiderling", .prefab = "enemy_spiderling", .state = StateOf<EnemySpiderling>};
const MeleeKind kBat{.name = "EnemyBat", .prefab = "enemy_bat", .state = StateOf<EnemyBat>};

class EnemyLostReference : public ::testing::TestWithParam<LostReferenceRow>, public test::MeleeEnemyScene {
protected:
    // The enemy 1.5 units from the hero, in sight and in reach at once: it strikes 0.2 s after
    // start-up and its weapon stays live for a while.
    void LoadInReach() {
        const std::string k = GetParam().kind.name;
        Load(GetParam().kind, Vec3(0.0f), Vec3(0.0f, 0.0f, 1.5f),
             ", \"" + k + ".aggroDist\": 12, \"" + k + ".attackRadius\": 1.8, \"" + k + ".attackCooldown\": 0.2, \"" +
                 k + ".attackDuration\": 0.6, \"" + k + ".nextAttackDuration\": 0.5, \"" + k + ".health\": 10");
    }
    Behaviour& Fighter() { return *enemy->Behaviours().back(); }
    std::string Missing() const {
        return std::string("Enemy: ") + GetParam().kind.name + " is missing " + GetParam().field;
    }
};

TEST_P(EnemyLostReference, DestroyedDuringItsStrikeStopsTheEnemyWithAnError) {
    LoadInReach();
    ASSERT_FALSE(HasFatalFailure());
    LogCapture log;
    // The weapon goes live once the strike is under way (the wolf's after its hop, 1 s).
    ASSERT_TRUE(RunUntil([&] { return weapon->IsActiveSelf(); }, 2.0));
    world.scene().Destroy(*world.scene().Find(std::string("Enemy/") + GetParam().child));
    // Long enough for every step of the strike that was waiting to have come due.
    world.Step(2.0);
    EXPECT_FALSE(Fighter().IsEnabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, Missing())) << Missing();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_P(EnemyLostReference, DestroyedBeforeAHitLeavesTheHitUntaken) {
    LoadInReach();
    ASSERT_FALSE(HasFatalFailure());
    LogCapture log;
    world.scene().Destroy(*world.scene().Find(std::string("Enemy/") + GetParam().child));
    world.Frame();
    HitWith("Sword");
    HitWith("Magic");
    world.Step(0.5);
    EXPECT_FLOAT_EQ(GetParam().kind.state(*enemy).health, 10.0f);
    EXPECT_FALSE(Fighter().IsEnabled());
    EXPECT_TRUE(log.Contains(LogLevel::Error, Missing())) << Missing();
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyLostReference,
                         ::testing::Values(LostReferenceRow{kBasic, "Weapon", "weapon"},
                                           LostReferenceRow{kWolf, "Weapon", "weapon"},
                                           LostReferenceRow{kKatana, "Weapon", "weapon"},
                                           LostReferenceRow{kSpiderling, "Blood", "blood"},
                                           LostReferenceRow{kBat, "Blood", "blood"}),
                         [](const ::testing::TestParamInfo<LostReferenceRow>& info) {
                             return std::string(info.param.kind.name) + info.param.child;
                         });

}  // namespace
}  // namespace velmora
