// The arena's director: the weapon style written in the scene as its number (0, 1, 2) is the
// hero's style once the scene starts; a number that names no style fails the load.

#include <gtest/gtest.h>

#include <string>

#include "hero/PlayerController.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora::test {
namespace {

// Builds one-object scenes around an ArenaDirector and checks what it writes into the static game
// state, or the error the load returns. `fields` is spliced in right after the type entry, so it
// must be empty or begin with a comma. The good values run as one parameterized test, which loads
// a scene and then runs a frame so the director starts.
std::string DirectorScene(const std::string& fields) {
    return R"({"objects": [{"name": "Director", "components": [{"type": "ArenaDirector")" + fields + "}]}]}";
}

struct StyleRow {
    const char* name;
    const char* written;  // the scene's "combatType" entry; empty: left out
    CombatType style;
};
// GoogleTest finds this by argument lookup and prints the row's name where it would otherwise dump
// the struct's bytes.
void PrintTo(const StyleRow& row, std::ostream* os) { *os << row.name; }

class ArenaDirectorStyle : public ::testing::TestWithParam<StyleRow> {};

TEST_P(ArenaDirectorStyle, SetsTheWrittenStyleTheDamageAndAFreshKillCountWhenItStarts) {
    const StyleRow& row = GetParam();
    TestWorld world;
    // Starts from a style other than the expected one, so a director that sets nothing fails: the
    // two-hand row starts with bare hands, the others with the two-hand sword.
    PlayerController::combatType =
        row.style == CombatType::TwoHandSword ? CombatType::BareHands : CombatType::TwoHandSword;
    // Not zero, so the 0 expected below proves a reset.
    GameControl::levelKillCount = 4;
    world.Load(DirectorScene(std::string(row.written) + R"(, "playerAttackDamage": 1.5)"));
    world.Frame();
    EXPECT_EQ(PlayerController::combatType, row.style);
    EXPECT_FLOAT_EQ(GameControl::playerAttackDamage, 1.5f);
    EXPECT_EQ(GameControl::levelKillCount, 0);
}

const StyleRow kStyles[] = {
    {.name = "ZeroIsBareHands", .written = R"(, "combatType": 0)", .style = CombatType::BareHands},
    {.name = "OneIsTheOneHandSword", .written = R"(, "combatType": 1)", .style = CombatType::OneHandSword},
    {.name = "TwoIsTheTwoHandSword", .written = R"(, "combatType": 2)", .style = CombatType::TwoHandSword},
    {.name = "LeftOutIsTheOneHandSword", .written = "", .style = CombatType::OneHandSword},
};

INSTANTIATE_TEST_SUITE_P(Written, ArenaDirectorStyle, ::testing::ValuesIn(kStyles),
                         [](const auto& info) { return std::string(info.param.name); });

// One value above the range, one below it and one that is not whole; the last must not be cut to
// 1.
TEST(ArenaDirectorData, ANumberThatNamesNoStyleIsALoadErrorNamingTheField) {
    for (const char* written : {"3", "-1", "1.5"}) {
        TestWorld world;
        const auto error =
            world.engine().LoadSceneText(DirectorScene(std::string(R"(, "combatType": )") + written), "bad arena");
        ASSERT_TRUE(error.has_value()) << written;
        EXPECT_NE(error->Text().find("combatType"), std::string::npos) << error->Text();
        EXPECT_EQ(error->objectPath, "Director") << error->Text();
    }
}

}  // namespace
}  // namespace velmora::test
