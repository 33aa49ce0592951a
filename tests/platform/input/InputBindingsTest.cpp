// Binding keys and pad buttons to actions, and choosing a new one as the controls page does.
#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/input/InputBindings.h"

namespace velmora {
namespace {

using Outcome = InputBindings::BindOutcome;
using Result = InputBindings::ChoiceResult;

// Binding has three outcomes here: Bound, Taken with the holder named, and Reserved for a key that
// no action may have. On a refusal the action keeps the key it had.
TEST(InputBindings, AKeyOrButtonAnotherActionHoldsIsRefusedNamingIt) {
    InputBindings b;
    const auto taken = b.BindKey(InputAction::Attack, SDLK_q);
    EXPECT_EQ(taken.outcome, Outcome::Taken);
    EXPECT_EQ(taken.holder, InputAction::Protection);
    EXPECT_EQ(b.KeyOf(InputAction::Attack), SDLK_SPACE) << "a refusal changes nothing";
    // The right-hand Shift is the Shift that block holds.
    EXPECT_EQ(b.BindKey(InputAction::Roll, SDLK_RSHIFT).holder, InputAction::Block);
    // F11 belongs to no action, so the refusal is Reserved and there is no holder to name.
    EXPECT_EQ(b.BindKey(InputAction::Pause, SDLK_F11).outcome, Outcome::Reserved);
    // The action that holds a key must not count as another holder, or choosing the current key
    // again would be refused.
    EXPECT_EQ(b.BindKey(InputAction::Attack, SDLK_SPACE).outcome, Outcome::Bound) << "its own key";

    // Pad buttons follow the same rule as keys: Attack has A by default.
    const auto padTaken = b.BindPadButton(InputAction::Magic, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(padTaken.outcome, Outcome::Taken);
    EXPECT_EQ(padTaken.holder, InputAction::Attack);
    // The keyboard and the pad are apart: the pad's A is no key.
    EXPECT_EQ(b.BindKey(InputAction::Magic, SDLK_k).outcome, Outcome::Bound);
    // The lookup by key has to follow the move in both directions, the new key found and the old
    // one given up.
    EXPECT_EQ(b.ActionOfKey(SDLK_k), InputAction::Magic);
    EXPECT_FALSE(b.ActionOfKey(SDLK_w).has_value()) << "the old key is free";
}

// Changes two keys and a pad button, so that a reset of the keyboard alone would not pass.
TEST(InputBindings, ResetBringsBackEveryDefault) {
    InputBindings b;
    b.BindKey(InputAction::Attack, SDLK_k);
    b.BindKey(InputAction::WalkUp, SDLK_i);
    b.BindPadButton(InputAction::Roll, SDL_CONTROLLER_BUTTON_BACK);
    b.ResetToDefaults();
    // A freshly made InputBindings holds the defaults, so it serves as the measure for the whole
    // set; the lines below name three of them outright.
    EXPECT_TRUE(b.SameBindings(InputBindings()));
    EXPECT_EQ(b.KeyOf(InputAction::Attack), SDLK_SPACE);
    EXPECT_EQ(b.KeyOf(InputAction::WalkUp), SDLK_UP);
    EXPECT_EQ(b.PadButtonOf(InputAction::Roll), SDL_CONTROLLER_BUTTON_B);
}

TEST(InputBindings, NoTwoActionsShareADefault) {
    // A shared default could never be separated again when a settings file is read.
    std::set<int> keys, buttons;
    // Walks the actions by number, so a new action is checked without a change here.
    for (int a = 0; a < kInputActionCount; ++a) {
        const auto action = static_cast<InputAction>(a);
        // insert gives false in `second` when the value is already in the set, which means an
        // earlier action has the same default.
        EXPECT_TRUE(keys.insert(InputBindings::DefaultKey(action)).second) << ActionInfo(action).id;
        const int button = InputBindings::DefaultPadButton(action);
        // kNoButton stands for no button at all, so several actions may share it.
        if (button != InputBindings::kNoButton) EXPECT_TRUE(buttons.insert(button).second) << ActionInfo(action).id;
    }
}

// A choice runs from StartChoosing through offered keys or buttons to an outcome, which
// TakeOutcome hands over. A refusal gives an outcome but leaves the choice open; a binding or a
// cancel closes it.
TEST(InputBindings, ChoosingTakesTheNextKeyRefusesATakenOneAndEscapeCancels) {
    InputBindings b;
    b.StartChoosing(InputAction::Attack, InputDevice::Keyboard);
    b.OfferPadButton(SDL_CONTROLLER_BUTTON_Y);
    // An offer from the other device is passed over without an outcome, so the choice still waits.
    EXPECT_FALSE(b.TakeOutcome().has_value()) << "a pad button is no key";

    b.OfferKey(SDLK_e);
    auto outcome = b.TakeOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->result, Result::Taken);
    EXPECT_EQ(outcome->holder, InputAction::Interact);
    EXPECT_TRUE(b.NowChoosing().has_value()) << "the choice goes on after a refusal";

    // No new StartChoosing: this key answers the choice that the refusal left open.
    b.OfferKey(SDLK_k);
    outcome = b.TakeOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->result, Result::Bound);
    EXPECT_EQ(outcome->code, SDLK_k);
    EXPECT_FALSE(b.NowChoosing().has_value());
    EXPECT_EQ(b.KeyOf(InputAction::Attack), SDLK_k);
    // With the choice closed an offered key changes nothing and reports nothing.
    b.OfferKey(SDLK_j);
    EXPECT_FALSE(b.TakeOutcome().has_value()) << "no choice is under way";

    b.StartChoosing(InputAction::Roll, InputDevice::Pad);
    b.OfferKey(SDLK_l);
    EXPECT_TRUE(b.NowChoosing().has_value()) << "a key is no pad button";
    // Escape is a key, and keys are passed over in a choice for the pad; as the way out it has to
    // work for both devices.
    b.OfferKey(SDLK_ESCAPE);
    outcome = b.TakeOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->result, Result::Cancelled);
    EXPECT_FALSE(b.NowChoosing().has_value());
    EXPECT_EQ(b.PadButtonOf(InputAction::Roll), SDL_CONTROLLER_BUTTON_B);
    // The L offered during the pad choice must not have been bound on the side.
    EXPECT_FALSE(b.ActionOfKey(SDLK_l).has_value());
}

}  // namespace
}  // namespace velmora
