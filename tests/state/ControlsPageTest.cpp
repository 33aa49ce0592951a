// The controls page, opened from the main menu's settings and from the pause menu and pressed as
// a player presses it; the keys a choice takes are offered as SdlInput offers them.
#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/InputBindings.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "support/SettingsFromMainMenu.h"

namespace velmora {
namespace {

class ControlsPageTest : public test::SettingsFromMainMenu {
protected:
    // Reads the page's single message line, which carries the hint, the prompt, a refusal and the
    // new binding in turn, so a test looks at it again after each step.
    std::string Message() { return Text("ControlsPage/Message"); }
    // Hands out the engine's own bindings by reference, so a key offered here reaches the choice
    // that a tap on the page began.
    InputBindings& Bindings() { return world.engine().GetPlayerSettings().bindings; }
};

TEST_F(ControlsPageTest, AKeyIsChosenByPressingItATakenOneIsRefusedNamingItsAction) {
    Tap("SettingsPanel/Controls");
    EXPECT_TRUE(Object("ControlsPage").IsActiveInScene());
    EXPECT_FALSE(Object("SettingsPanel").IsActiveInScene());
    EXPECT_EQ(Text("ControlsPage/Rows/Attack/Key/Label"), "Space");
    EXPECT_EQ(Text("ControlsPage/Rows/Attack/Name"), "Attack");

    Tap("ControlsPage/Rows/Attack/Key");
    EXPECT_NE(Message().find("Press a key for Attack"), std::string::npos) << Message();
    EXPECT_EQ(Text("ControlsPage/Rows/Attack/Key/Label"), "\u2026");

    // The key is offered and then a frame is run before the page's text is read. Q already belongs
    // to Protection, so the message changes but Attack does not.
    Bindings().OfferKey(SDLK_q);
    world.Frame();
    EXPECT_NE(Message().find("Q is taken by Protection"), std::string::npos) << Message();
    EXPECT_TRUE(Bindings().NowChoosing().has_value()) << "another key may be pressed";
    EXPECT_EQ(Saved().bindings.KeyOf(InputAction::Attack), SDLK_SPACE);

    // No second tap on the Key button comes before this: the refusal left the choice open, and K,
    // which is free, completes it.
    Bindings().OfferKey(SDLK_k);
    world.Frame();
    EXPECT_NE(Message().find("Attack: K"), std::string::npos) << Message();
    EXPECT_EQ(Text("ControlsPage/Rows/Attack/Key/Label"), "K");
    EXPECT_EQ(Saved().bindings.KeyOf(InputAction::Attack), SDLK_k) << "saved at once";
}

TEST_F(ControlsPageTest, EscapeCancelsResetBringsBackTheDefaultsBackReturns) {
    Tap("SettingsPanel/Controls");
    const std::string hint = Message();
    // The choice is for a pad button, yet Escape on the keyboard cancels it. The message goes back
    // to the hint taken before the tap, and the label from the ellipsis to B.
    Tap("ControlsPage/Rows/Roll/Pad");
    EXPECT_EQ(Text("ControlsPage/Rows/Roll/Pad/Label"), "\u2026");
    Bindings().OfferKey(SDLK_ESCAPE);
    world.Frame();
    EXPECT_EQ(Message(), hint);
    EXPECT_EQ(Text("ControlsPage/Rows/Roll/Pad/Label"), "B");

    // One key and one pad button are changed directly, so the reset has something to undo in both
    // columns. Without this the comparison with the defaults could pass with a reset that does
    // nothing.
    Bindings().BindKey(InputAction::Magic, SDLK_m);
    Bindings().BindPadButton(InputAction::Roll, SDL_CONTROLLER_BUTTON_BACK);
    Tap("ControlsPage/Reset");
    // A newly constructed InputBindings stands for the defaults, compared once with the live
    // bindings and once with the saved ones.
    EXPECT_TRUE(Bindings().SameBindings(InputBindings()));
    EXPECT_TRUE(Saved().bindings.SameBindings(InputBindings()));
    EXPECT_NE(Message().find("default"), std::string::npos) << Message();

    // Leaving with a choice under way drops it: no later key is taken for it.
    Tap("ControlsPage/Rows/Interact/Key");
    Tap("ControlsPage/Back");
    EXPECT_FALSE(Object("ControlsPage").IsActiveInScene());
    EXPECT_TRUE(Object("SettingsPanel").IsActiveInScene());
    EXPECT_FALSE(Bindings().NowChoosing().has_value());
}

TEST(ControlsPageInALevel, ThePauseMenuOpensTheControlsPageAndGetsBackToIt) {
    test::TestWorld world;
    world.LoadScene("sandbox");
    world.Frame();
    SceneObject* pause = world.scene().Find("GameMenu/PausePanel");
    SceneObject* page = world.scene().Find("GameMenu/ControlsPage");
    ASSERT_NE(pause, nullptr);
    ASSERT_NE(page, nullptr);
    pause->SetActive(true);
    world.Frame();
    // Checks that the button can be pressed before pressing it, so a blocked button is reported by
    // its path and not clicked. The frame at the end lets the page switch settle before the next
    // check.
    auto tap = [&](const char* path) {
        Button* b = world.scene().Find(path)->Get<Button>();
        ASSERT_TRUE(b->CanBePressed()) << path;
        b->Press();
        b->Click();
        b->Release();
        world.Frame();
    };
    tap("GameMenu/PausePanel/Controls");
    EXPECT_TRUE(page->IsActiveInScene());
    EXPECT_FALSE(pause->IsActiveInScene());
    tap("GameMenu/ControlsPage/Back");
    EXPECT_FALSE(page->IsActiveInScene());
    EXPECT_TRUE(pause->IsActiveInScene());
}

}  // namespace
}  // namespace velmora
