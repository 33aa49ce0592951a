/*
 * Checks which weapon parts of the hero's look are drawn for each combat style, and how a look
 * hides and shows a group of parts. The style test switches style in the sandbox scene, by key or
 * by writing the static combatType, lets one frame pass and reads the result through Carries. The
 * group test needs no scene, since hiding works on the look's own list of hidden groups.
 */
#include <gtest/gtest.h>

#include <string>

#include "hero/HeroLook.h"
#include "hero/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Visual.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// What the hero carries, as the drawn parts show it.
bool Carries(const Visual& look, const char* group) {
    // The first part found in the group answers for the whole group.
    for (const VisualPart& part : look.parts)
        if (part.group == group) return look.IsShown(part);
    // A misspelt group would otherwise pass wherever false is expected, so it is recorded as a
    // failure.
    ADD_FAILURE() << "the hero's look has no part in group " << group;
    return false;
}

TEST(HeroLook, TheHeroCarriesTheWeaponsOfHisCombatStyle) {
    test::TestWorld world;
    world.LoadScene("sandbox");
    world.Frame();
    const Visual& look = *world.scene().FindObjectOfType<PlayerController>()->Object().Get<Visual>();
    struct Row {
        Key key;  // the game's own style keys; none for fists
        CombatType style;
        bool sword, shield, greatSword;
    } rows[] = {
        {Key::F, CombatType::OneHandSword, true, true, false},
        {Key::G, CombatType::TwoHandSword, false, false, true},
        {Key::Count, CombatType::BareHands, false, false, false},
        {Key::F, CombatType::OneHandSword, true, true, false},
    };
    // The rows share one world and build on each other: the last repeats the first, to show that
    // sword and shield return after bare hands.
    for (const Row& r : rows) {
        if (r.key != Key::Count)
            Input::PressKey(r.key);
        else
            PlayerController::combatType = CombatType::BareHands;
        // The frame runs while the key is still down, so the game can see the press before it is
        // released.
        world.Frame();
        if (r.key != Key::Count) Input::ReleaseKey(r.key);
        ASSERT_EQ(PlayerController::combatType, r.style);
        EXPECT_EQ(Carries(look, HeroLook::kSwordGroup), r.sword) << static_cast<int>(r.style);
        EXPECT_EQ(Carries(look, HeroLook::kShieldGroup), r.shield) << static_cast<int>(r.style);
        EXPECT_EQ(Carries(look, HeroLook::kGreatSwordGroup), r.greatSword) << static_cast<int>(r.style);
    }
}

TEST(HeroLook, GroupsHideAndShowOnceAndTheEmptyGroupAlwaysShows) {
    Visual look;
    look.parts = {VisualPart{}, VisualPart{}};
    look.parts[1].group = "shield";
    // Hiding twice must store the name once, so that the single show further down is enough to
    // empty the list.
    look.ShowGroup("shield", false);
    look.ShowGroup("shield", false);
    look.ShowGroup("", false);
    EXPECT_EQ(look.hiddenGroups.size(), 1u);
    EXPECT_TRUE(look.IsShown(look.parts[0]));
    EXPECT_FALSE(look.IsShown(look.parts[1]));
    look.ShowGroup("shield", true);
    EXPECT_TRUE(look.IsShown(look.parts[1]));
    EXPECT_TRUE(look.hiddenGroups.empty());
}

}  // namespace
}  // namespace velmora
