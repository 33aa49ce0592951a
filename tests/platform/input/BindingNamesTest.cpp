// The names of keys and pad buttons, on screen and in the settings file.
#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string_view>

#include "platform/input/BindingNames.h"
#include "platform/input/InputBindings.h"

namespace velmora {
namespace {

// SDL names the buttons after the Xbox layout and the label depends on the style of the pad: the
// same SDL_CONTROLLER_BUTTON_A reads A, Cross or B. A wrong style would tell the player to press
// another button than the one meant.
TEST(BindingNames, PadButtonsShowThePadsOwnLabels) {
    struct Row {
        PadStyle style;
        int button;
        const char* label;
    };
    const Row rows[] = {
        {.style = PadStyle::Xbox, .button = SDL_CONTROLLER_BUTTON_A, .label = "A"},
        {.style = PadStyle::Xbox, .button = SDL_CONTROLLER_BUTTON_START, .label = "Menu"},
        {.style = PadStyle::PlayStation, .button = SDL_CONTROLLER_BUTTON_A, .label = "Cross"},
        {.style = PadStyle::PlayStation, .button = SDL_CONTROLLER_BUTTON_B, .label = "Circle"},
        {.style = PadStyle::PlayStation, .button = SDL_CONTROLLER_BUTTON_X, .label = "Square"},
        {.style = PadStyle::PlayStation, .button = SDL_CONTROLLER_BUTTON_Y, .label = "Triangle"},
        {.style = PadStyle::PlayStation, .button = SDL_CONTROLLER_BUTTON_LEFTSHOULDER, .label = "L1"},
        // A Nintendo pad's bottom button says B, the right one A, the left Y, the top X.
        {.style = PadStyle::Nintendo, .button = SDL_CONTROLLER_BUTTON_A, .label = "B"},
        {.style = PadStyle::Nintendo, .button = SDL_CONTROLLER_BUTTON_B, .label = "A"},
        {.style = PadStyle::Nintendo, .button = SDL_CONTROLLER_BUTTON_X, .label = "Y"},
        {.style = PadStyle::Nintendo, .button = SDL_CONTROLLER_BUTTON_Y, .label = "X"},
        {.style = PadStyle::Nintendo, .button = SDL_CONTROLLER_BUTTON_START, .label = "+"},
        {.style = PadStyle::Generic, .button = SDL_CONTROLLER_BUTTON_DPAD_UP, .label = "D-pad up"},
        {.style = PadStyle::Generic, .button = InputBindings::kNoButton, .label = ""},
    };
    // A button of kNoButton has an empty label, so an action with no button shows nothing.
    for (const Row& r : rows)
        EXPECT_EQ(PadButtonLabel(r.button, r.style), r.label) << PadStyleName(r.style) << " " << r.button;

    EXPECT_EQ(PadStyleOf(SDL_CONTROLLER_TYPE_PS5), PadStyle::PlayStation);
    EXPECT_EQ(PadStyleOf(SDL_CONTROLLER_TYPE_XBOXONE), PadStyle::Xbox);
    EXPECT_EQ(PadStyleOf(SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO), PadStyle::Nintendo);
    // A type with no labels of its own falls back to the generic style.
    EXPECT_EQ(PadStyleOf(SDL_CONTROLLER_TYPE_VIRTUAL), PadStyle::Generic);
}

// Labels are for the screen and names for the settings file. A key's name must be readable back
// into the same key, and text that names no key or button gives an empty optional, not some
// default.
TEST(BindingNames, KeysByTheirNamesBothWays) {
    InputBindings b;
    // One key is moved and the others keep their defaults, so the labels below show both a changed
    // binding and untouched ones.
    b.BindKey(InputAction::Attack, SDLK_k);
    EXPECT_EQ(ActionKeyLabel(b, InputAction::Attack), "K");
    EXPECT_EQ(ActionKeyLabel(b, InputAction::Block), "Left Shift");
    // The same shoulder button would read differently on another pad, so the style is passed in
    // with the action.
    EXPECT_EQ(ActionPadLabel(b, InputAction::Protection, PadStyle::PlayStation), "L1");
    EXPECT_EQ(ActionPadLabel(b, InputAction::SecondAttack, PadStyle::Xbox), "") << "no pad button by default";

    EXPECT_EQ(KeyFromName("left shift"), SDLK_LSHIFT) << "names are read without regard to case";
    EXPECT_EQ(KeyFromName("Space"), SDLK_SPACE);
    EXPECT_EQ(KeyFromName("k"), SDLK_k);
    EXPECT_FALSE(KeyFromName("Wand").has_value());
    // The empty text must not pass for a key either.
    EXPECT_FALSE(KeyFromName("").has_value());
    // The length is given so that the zero byte is part of the text. Handed on as a C string it
    // would end after "A" and be taken for the A key.
    EXPECT_FALSE(KeyFromName(std::string_view("A\0B", 3)).has_value());
    // These are SDL's own button names, not the labels shown on screen, so they do not change with
    // the style of the pad.
    EXPECT_EQ(PadButtonFromName("dpup"), SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(PadButtonName(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), "leftshoulder");
    EXPECT_FALSE(PadButtonFromName("z").has_value());
}

}  // namespace
}  // namespace velmora
