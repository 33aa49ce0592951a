// The on-screen controls follow the device used last, in the window: a key shrinks them to
// hints along the bottom-right edge, a mouse click brings them back at full size, and the click
// on a hint presses its button.
#include <string>

#include "hero/PlayerController.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "support/GameInWindow.h"

namespace velmora {
namespace {

class ControlHintsInWindow : public ::testing::Test, protected test::GameInWindow {
protected:
    // A point on the roll button's dark body, above its label (left of where the hints go).
    glm::vec2 OnFullRoll() {
        const Rect r = ButtonAt("Controls/RollButton").ScreenRect(Screen());
        return {r.x + 0.5f * r.width, r.y + 0.18f * r.height};
    }
    bool Swinging() {
        auto* anim = world.scene().FindObjectOfType<PlayerController>()->Object().Get<AnimationController>();
        const std::string state(anim->CurrentState().name);
        return state.find("Punch") != std::string::npos || state.find("Slash") != std::string::npos;
    }
};

TEST_F(ControlHintsInWindow, AKeyShrinksTheControlsAndAClickOnAHintBringsThemBackAndPresses) {
    if (!Start("sandbox")) GTEST_SKIP() << "no display";
    Frames(5);
    ASSERT_FALSE(game->Hints().Shrunk());
    EXPECT_LT(BrightnessAt(OnFullRoll()), 200) << "the full-size roll button is drawn";

    Tap(SDLK_e);  // a key the hero can press anywhere: interact
    ASSERT_TRUE(game->Hints().Shrunk());
    const Rect chip = game->Hints().ChipOf(ControlAction::Attack).ScreenRect(Screen());
    EXPECT_FALSE(ButtonAt("Controls/AttackButton").ScreenRect(Screen()).Contains(chip.Center()))
        << "the hint lies below the button";
    EXPECT_GT(BrightnessAt(OnFullRoll()), 200) << "the scene shows where the roll button was";
    EXPECT_LT(BrightnessAt({chip.x + 0.6f * chip.width, chip.y + 0.2f * chip.height}), 200)
        << "the attack hint's dark chip is drawn";

    Click(ToWindow(chip.Center()));
    EXPECT_FALSE(game->Hints().Shrunk()) << "a click brings the full layout back";
    bool swung = Swinging();
    for (int i = 0; i < 20 && !swung; ++i) {
        Frames(1);
        swung = Swinging();
    }
    EXPECT_TRUE(swung) << "the click on the attack hint started a combo step";
    EXPECT_LT(BrightnessAt(OnFullRoll()), 200) << "the buttons are drawn at full size again";
}

}  // namespace
}  // namespace velmora
