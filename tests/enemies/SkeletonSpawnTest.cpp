// SkeletonSpawn waking a skeleton whose fighting behaviour starts disabled: nothing of it runs
// before spawnDuration, then it starts as a fresh enemy that sees the hero; a type it does not
// know, or a behaviour the object lacks, wakes nothing.

#include <gtest/gtest.h>

#include "enemies/SkeletonScene.h"
#include "platform/log/Log.h"

namespace velmora {
namespace {

class SkeletonSpawnTest : public test::SkeletonScene {};

TEST_F(SkeletonSpawnTest, WakesTheSkeletonItsTypeNamesAfterSpawnDuration) {
    struct Row {
        const test::SkeletonKind* kind;
        int skeletonType;
        bool wakes;
        bool saysMissing;  // the type names a behaviour the object lacks
    } rows[] = {
        {&test::kSoldier, 0, true, false},  {&test::kArcher, 1, true, false},  {&test::kSoldier, 2, false, false},
        {&test::kArcher, -1, false, false}, {&test::kSoldier, 1, false, true}, {&test::kArcher, 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.kind->name) + " with skeletonType " + std::to_string(row.skeletonType));
        LogCapture log;
        const std::string k = row.kind->name;
        // The hero stands 11 units off, within sight and out of reach, from the first frame.
        Load(*row.kind, {0.0f, 0.0f, 11.0f}, 180.0f, "Hero",
             R"(, ")" + k + R"(.enabled": false, "SkeletonSpawn.enabled": true, "SkeletonSpawn.spawnDuration": 1.2,
                 "SkeletonSpawn.skeletonType": )" +
                 std::to_string(row.skeletonType));
        Behaviour* fighter = k == "SkeletonSoldier" ? static_cast<Behaviour*>(&Soldier()) : &Archer();
        const auto seen = [&] { return k == "SkeletonSoldier" ? Soldier().isPlayerOnSight : Archer().isPlayerOnSight; };
        const auto health = [&] { return k == "SkeletonSoldier" ? Soldier().health : Archer().health; };
        const float startHealth = health();

        // Asleep: no start-up, no sight, no damage intake.
        world.Step(0.5);
        HitWith({"Sword"});
        Park("Sword");
        world.Step(0.5);
        EXPECT_FALSE(fighter->HasStarted());
        EXPECT_FALSE(seen());
        EXPECT_FALSE(agent->canMove);
        EXPECT_FLOAT_EQ(health(), startHealth);

        world.Step(0.3);
        EXPECT_EQ(fighter->IsEnabled(), row.wakes);
        EXPECT_EQ(fighter->HasStarted(), row.wakes);
        EXPECT_EQ(seen(), row.wakes) << "a woken skeleton starts Idle and sees the hero at once";
        EXPECT_EQ(agent->canMove, row.wakes);
        EXPECT_EQ(log.Contains(LogLevel::Error, "SkeletonSpawn"), row.saysMissing);
    }
}

}  // namespace
}  // namespace velmora
