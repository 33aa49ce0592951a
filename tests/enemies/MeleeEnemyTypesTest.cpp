// The rules the spiderling, the two samurai and the bat share with every ordinary enemy, as one
// table of situations run for each kind, in headless scenes with the real hero, real overlaps
// and navigation. Each kind's own departures are in its own test file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyBat.h"
#include "enemies/EnemySamuraiKatana.h"
#include "enemies/EnemySamuraiSpear.h"
#include "enemies/EnemySpiderling.h"
#include "enemies/MeleeEnemyTypesScene.h"

namespace velmora {
namespace {

using test::MeleeKindRow;
using test::MeleeStateOf;

// Runs one set of rules over four enemy kinds: each row of the table supplies a kind's ranges,
// recovery, kill count and dodging, and every parameterized test loads that kind into a fresh
// scene and derives its expectations from the row. Most tests start with the hero 40 units off, so
// the enemy is idle until the test moves him or a hit volume. State is read back through the row's
// function pointer, which hides the enemy's class. The prefab test at the end is not parameterized
// and walks the same table by index.
struct SharedRow {
    MeleeKindRow kind;
    float aggroDist;     // as its prefab sets it
    float attackRadius;  // as its prefab sets it
    bool dodgesSwords;   // sword hits take no health unless stunned
    // Volumes that land together on an enemy of 2 health: the first kills it.
    std::vector<const char*> killingVolumes;
};

// The order matters: the prefab test pairs rows 0 to 3 with its own parameter lists. The bat
// differs in most columns: its collider sits on the child "Body", it recovers in 1 s, and since
// swords take nothing from it, its killing volumes are two magic ones.
const SharedRow kRows[] = {
    {{"EnemySpiderling", "enemy_spiderling", MeleeStateOf<EnemySpiderling>, "", 0, 2.0f},
     10.0f,
     1.5f,
     false,
     {"Sword", "EliteSword", "Magic"}},
    {{"EnemySamuraiSpear", "enemy_samurai_spear", MeleeStateOf<EnemySamuraiSpear>, "", 1, 2.0f},
     12.0f,
     2.4f,
     false,
     {"Sword", "EliteSword", "Magic"}},
    {{"EnemySamuraiKatana", "enemy_samurai_katana", MeleeStateOf<EnemySamuraiKatana>, "", 1, 2.0f},
     12.0f,
     2.0f,
     false,
     {"Sword", "EliteSword", "Magic"}},
    {{"EnemyBat", "enemy_bat", MeleeStateOf<EnemyBat>, "Body", 1, 1.0f}, 12.0f, 1.6f, true, {"Magic", "Magic2"}},
};

// GoogleTest finds this overload by argument type and prints the kind's name for a row instead of
// its raw bytes.
void PrintTo(const SharedRow& row, std::ostream* out) { *out << row.kind.name; }

class MeleeEnemyTypes : public ::testing::TestWithParam<SharedRow>, public test::MeleeEnemyTypesScene {
protected:
    // Builds the override with its leading comma, for example `, "EnemyBat.health": 10.000000`. At
    // 40 units the hero is far outside the largest sight distance in the table, 12.
    void LoadIdle(float health) {
        Load(GetParam().kind, Vec3(0.0f), Vec3(0.0f, 0.0f, 40.0f),
             ", \"" + std::string(GetParam().kind.name) + ".health\": " + std::to_string(health));
    }
    // Returns a copy taken at the time of the call, so call it again after each frame or hit.
    test::MeleeState State() { return GetParam().kind.state(*enemy); }
};

TEST_P(MeleeEnemyTypes, RangesCountTheirEdgeAsWithin) {
    enum class Rule { Sight, Attack, RollThrough };
    const SharedRow& p = GetParam();
    // Each rule is tried at its limit and 0.01 beyond. For the spear samurai the attack rows are
    // 2.4, which attacks, and 2.41, which only chases.
    struct Row {
        Rule rule;
        float distance;
        bool applies;
    } rows[] = {
        {Rule::Sight, p.aggroDist, true},     {Rule::Sight, p.aggroDist + 0.01f, false},
        {Rule::Attack, p.attackRadius, true}, {Rule::Attack, p.attackRadius + 0.01f, false},
        {Rule::RollThrough, 3.0f, true},      {Rule::RollThrough, 3.01f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.rule)) + " at " + std::to_string(row.distance));
        // The roll-through rows measure to a still stand-in for the hero, since the rolling hero
        // himself would have moved on before the enemy looks.
        const bool roll = row.rule == Rule::RollThrough;
        Load(GetParam().kind, Vec3(0.0f), Vec3(0.0f, 0.0f, 40.0f), "",
             R"(, {"name": "Roller", "position": )" + test::ArenaJson({0.0f, 0.0f, roll ? row.distance : 40.0f}) + "}",
             "Roller");
        if (!roll) hero->SetPosition({0.0f, 0.0f, row.distance});
        // Set by hand rather than by a real roll. The flag is static and outlives the scene, which
        // is why it is cleared at the end of each row.
        PlayerController::isRolling = roll;
        world.Frame();
        switch (row.rule) {
            case Rule::Sight:
                EXPECT_EQ(State().isPlayerOnSight, row.applies);
                EXPECT_EQ(agent->canMove, row.applies);
                EXPECT_EQ(anim->GetFloat("MoveSpeed") > 0.0f, row.applies);
                break;
            case Rule::Attack:
                EXPECT_TRUE(State().isPlayerOnSight);
                EXPECT_EQ(State().isAttacking, row.applies);
                // Within attackRadius it stands still to strike; just outside it still sees the
                // hero and keeps walking.
                EXPECT_EQ(agent->canMove, !row.applies);
                break;
            case Rule::RollThrough:
                EXPECT_EQ(State().isColliderOnOff, row.applies);
                EXPECT_EQ(coll->IsEnabled(), !row.applies);
                break;
        }
        PlayerController::isRolling = false;
    }
}

// With the hero's damage at 2, a basic sword takes 2, the elite sword twice that, 4, and magic one
// and a half times, 3. Sword rows expect no loss from a kind that dodges, so a bat with 2 health
// survives the sword.
TEST_P(MeleeEnemyTypes, EachAttackTagTakesItsShareOfTheHeroDamage) {
    const bool dodges = GetParam().dodgesSwords;
    struct Row {
        const char* volume;
        float startHealth;
        float lost;
        bool sword;
    } rows[] = {
        {"Sword", 10.0f, dodges ? 0.0f : 2.0f, true},
        {"EliteSword", 10.0f, dodges ? 0.0f : 4.0f, true},
        {"Magic", 10.0f, 3.0f, false},
        // Health that reaches exactly 0 kills.
        {"Sword", 2.0f, dodges ? 0.0f : 2.0f, true},
        {"EliteSword", 4.0f, dodges ? 0.0f : 4.0f, true},
        {"Magic", 3.0f, 3.0f, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.volume) + " on " + std::to_string(row.startHealth));
        LoadIdle(row.startHealth);
        HitWith(row.volume);
        EXPECT_FLOAT_EQ(State().health, row.startHealth - row.lost);
        EXPECT_EQ(State().isDead, row.startHealth - row.lost <= 0.0f);
        // Every hit opens the damage window, a dodge included.
        EXPECT_TRUE(State().isDamaged);
        // False only for a sword against a dodging kind: no blood and no hit sound, though the
        // damage window still opens.
        const bool shows = !(row.sword && dodges);
        EXPECT_EQ(Blood(), shows ? 3u : 0u);
        EXPECT_EQ(HitSounds(), row.sword && shows ? 1 : 0);
        EXPECT_EQ(Sounds().PlayCount("magichit"), row.sword ? 0 : 1);
        // The animation is checked only for survivors of a sword hit; a killed enemy is left out.
        if (!State().isDead && row.sword) {
            EXPECT_EQ(AnimState(), dodges ? "Dodge" : "Damaged");
        }
    }
}

// Uses magic because it hurts all four kinds, the bat included. The second volume lands while the
// first still rests on the body. Health goes 10, 7, 7 and, once the window has closed, 4, while
// blood goes from 3 to 6 on the ignored hit.
TEST_P(MeleeEnemyTypes, SecondHitInsideTheDamageWindowOnlyBleeds) {
    LoadIdle(10.0f);
    HitWith("Magic");
    const double firstHit = GameTime::time;
    ASSERT_FLOAT_EQ(State().health, 7.0f);
    world.Step(0.05);
    HitWith("Magic2");
    // Guards the test itself: had the frames run by HitWith used up the window, the next checks
    // would prove nothing.
    ASSERT_LT(GameTime::time - firstHit, 0.2);
    EXPECT_FLOAT_EQ(State().health, 7.0f);
    EXPECT_EQ(Blood(), 6u);
    EXPECT_EQ(Sounds().PlayCount("magichit"), 2);
    // Once the window has closed a new hit counts again.
    Park("Magic");
    ASSERT_TRUE(RunUntil([&] { return !State().isDamaged; }, 0.3));
    EXPECT_NEAR(GameTime::time - firstHit, 0.2, 0.04);
    HitWith("Magic");
    EXPECT_FLOAT_EQ(State().health, 4.0f);
}

TEST_P(MeleeEnemyTypes, DeathCountsOnceInItsFrameAndTheEnemyGoesThreeSecondsLater) {
    LoadIdle(2.0f);
    const Vec3 body = enemy->Position() + Vec3(0.0f, 1.0f, 0.0f);
    // All volumes are placed before any frame runs, so they arrive together, and a death counted
    // per volume would push the kill count too high.
    for (const char* v : GetParam().killingVolumes) world.scene().Find(v)->SetPosition(body);
    ASSERT_TRUE(RunUntil([&] { return State().isDead; }, 0.2));
    // The death rule ran in the per-frame step of the frame whose physics step killed it.
    EXPECT_TRUE(State().isDeadTrigger);
    EXPECT_EQ(GameControl::levelKillCount, GetParam().kind.killsPerDeath);
    EXPECT_FALSE(coll->IsEnabled());
    EXPECT_FALSE(agent->IsEnabled());
    EXPECT_FALSE(weapon->IsActiveSelf());
    // Noted rather than assumed to be 0, since the killing volumes take different amounts. Sword2
    // is a fresh volume that has not touched the enemy yet.
    const float health = State().health;
    HitWith("Sword2");
    EXPECT_FLOAT_EQ(State().health, health);
    world.Step(1.0);
    EXPECT_EQ(GameControl::levelKillCount, GetParam().kind.killsPerDeath);
    EXPECT_TRUE(anim->GetBool("IsDying"));
    EXPECT_EQ(AnimState(), "Dying");
    // Removed 3 s after the death rule ran: deactivated, not destroyed.
    const int framesLeft = world.Frames(3.0) - world.Frames(1.0) - world.Frames(GameTime::fixedStep);
    // Takes off the 1 s already stepped and the physics step spent in HitWith, then stops two
    // frames early, so the enemy must still be active just before its removal is due.
    for (int i = 0; i < framesLeft - 2; ++i) world.Frame();
    EXPECT_TRUE(enemy->IsActiveSelf());
    ASSERT_TRUE(RunUntil([&] { return !enemy->IsActiveSelf(); }, 0.2));
    EXPECT_FALSE(enemy->IsDestroyed());
    EXPECT_EQ(GameControl::levelKillCount, GetParam().kind.killsPerDeath);
}

TEST_P(MeleeEnemyTypes, HeroRollingThroughSwitchesTheColliderOffForHalfASecond) {
    // The real hero, 2 units in front of the enemy and facing away, rolls.
    LoadIdle(10.0f);
    hero->SetPosition({0.0f, 0.0f, 2.0f});
    world.Frame();
    hero->Get<PlayerController>()->RollForward();
    ASSERT_TRUE(RunUntil([&] { return State().isColliderOnOff; }, 0.1));
    const double off = GameTime::time;
    EXPECT_FALSE(coll->IsEnabled());
    HitWith("Magic");
    // Magic would take 3 from any of these kinds, so unchanged health and no blood come from the
    // disabled collider.
    EXPECT_FLOAT_EQ(State().health, 10.0f);
    EXPECT_EQ(Blood(), 0u);
    Park("Magic");
    ASSERT_TRUE(RunUntil([&] { return coll->IsEnabled(); }, 0.6));
    EXPECT_NEAR(GameTime::time - off, 0.5, 0.02);
    HitWith("Magic");
    EXPECT_FLOAT_EQ(State().health, 7.0f);
}

TEST_P(MeleeEnemyTypes, HitWhileChasingHoldsItStillForItsRecovery) {
    LoadIdle(10.0f);
    // Nine units is inside the shortest sight distance in the table, the spiderling's 10, and well
    // outside every attackRadius.
    hero->SetPosition({0.0f, 0.0f, 9.0f});
    world.Step(0.3);
    ASSERT_TRUE(State().isPlayerOnSight);
    ASSERT_TRUE(agent->canMove);
    // The bat dodges this and loses nothing, yet must still stand still for its own 1 s; the
    // others hold for 2 s.
    HitWith("Sword");
    const double hit = GameTime::time;
    Park("Sword");
    EXPECT_FALSE(agent->canMove);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 0.0f);
    const Vec3 held = enemy->Position();
    ASSERT_TRUE(RunUntil([&] { return agent->canMove; }, 3.0));
    EXPECT_NEAR(GameTime::time - hit, GetParam().kind.recovery, 0.05);
    EXPECT_LT(glm::distance(enemy->Position(), held), 0.05f);
    EXPECT_EQ(anim->GetFloat("MoveSpeed"), 1.0f);
    world.Step(0.5);
    EXPECT_GT(glm::distance(enemy->Position(), held), 0.5f);
}

TEST_P(MeleeEnemyTypes, SeenHeroIsChasedBeyondSightAndStruckThroughTheWeapon) {
    LoadIdle(10.0f);
    hero->SetPosition({0.0f, 0.0f, 9.0f});
    world.Frame();
    ASSERT_TRUE(State().isPlayerOnSight);
    // Twenty-five units is about twice the longest sight distance, so the chase goes on only
    // because the enemy keeps the sighting.
    hero->SetPosition({0.0f, 0.0f, 25.0f});
    world.Step(1.0);
    EXPECT_TRUE(State().isPlayerOnSight);
    EXPECT_GT(enemy->Position().z, 1.5f);
    // It reaches him, strikes through its weapon volume and the hero's own status takes the hit.
    ASSERT_TRUE(RunUntil([&] { return PlayerStatus::health < 100.0f; }, 20.0));
    EXPECT_LE(Distance(), GetParam().attackRadius + 0.5f);
}

TEST(MeleeEnemyTypePrefabs, CarryEveryAnimationParameterAndAnInactiveTaggedWeapon) {
    struct Row {
        MeleeKindRow kind;
        std::vector<const char*> parameters;
    } rows[] = {
        {kRows[0].kind, {"MoveSpeed", "IsDying", "Attack", "Damaged"}},
        {kRows[1].kind, {"MoveSpeed", "IsDying", "Attack", "Damaged", "Attack1", "Attack2", "Attack3"}},
        {kRows[2].kind, {"MoveSpeed", "IsDying", "Attack", "Damaged", "DashAttack", "Attack1", "Attack2"}},
        {kRows[3].kind, {"MoveSpeed", "IsDying", "Attack", "Damaged", "Dodge", "IsStunned"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind.name);
        // The scene is built directly, without a fixture, so that each row gets its own.
        test::MeleeEnemyTypesScene scene;
        scene.Load(row.kind, Vec3(0.0f), Vec3(0.0f, 0.0f, 40.0f));
        for (const char* parameter : row.parameters) EXPECT_TRUE(scene.anim->HasParameter(parameter)) << parameter;
        EXPECT_EQ(scene.enemy->tag, "Enemy");
        EXPECT_FALSE(scene.agent->canMove);
        EXPECT_FALSE(scene.coll->isTrigger);
        EXPECT_EQ(scene.weapon->tag, "EnemyBasicAttack");
        EXPECT_FALSE(scene.weapon->IsActiveSelf());
        EXPECT_TRUE(scene.enemy->Get<EnemySpiderling>() || scene.enemy->Get<EnemySamuraiSpear>() ||
                    scene.enemy->Get<EnemySamuraiKatana>() || scene.enemy->Get<EnemyBat>());
        // Its behaviour found every reference it needs and runs.
        EXPECT_TRUE(scene.enemy->Behaviours().back()->IsEnabled());
    }
}

// The generator ends each test's name with the kind, as in `/EnemyBat`, instead of an index.
// GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, MeleeEnemyTypes, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.kind.name); });

}  // namespace
}  // namespace velmora
