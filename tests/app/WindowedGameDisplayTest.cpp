// The game in a real window: events go into SDL's queue as a player's keyboard, mouse and
// window manager put them there, and the game takes them on its next frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hero/PlayerController.h"
#include "platform/animation/AnimationController.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/AppOpenAdManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/VirtualStick.h"
#include "render/Screenshot.h"
#include "support/GameInWindow.h"

namespace velmora {
namespace {

class WindowedGameTest : public ::testing::Test, protected test::GameInWindow {
protected:
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
};

TEST_F(WindowedGameTest, ArrowKeysWalkTheHeroAndAClickOnAttackSwingsTheSword) {
    if (!Start("sandbox")) GTEST_SKIP() << "no display";
    Frames(5);
    SceneObject& hero = world.scene().FindObjectOfType<PlayerController>()->Object();
    const Vec3 start = hero.Position();
    Key(SDLK_RIGHT, true);
    Frames(30);
    Key(SDLK_RIGHT, false);
    Frames(2);
    EXPECT_GT(hero.Position().x - start.x, 1.5f) << "the right arrow walks the hero to the right of the screen";
    EXPECT_NEAR(hero.Position().z, start.z, 0.3f);

    // A mouse click on the attack button where it is drawn: the drawable of the test window
    // is the window itself.
    Button* attack = OnScreenControls::FindButton(world.scene(), "Attack");
    ASSERT_NE(attack, nullptr);
    const glm::vec2 centre = CentreOf(*attack);
    Mouse(centre, true);
    Mouse(centre, false);
    bool swung = false;
    auto* anim = hero.Get<AnimationController>();
    for (int i = 0; i < 20 && !swung; ++i) {
        Frames(1);
        const std::string state(anim->CurrentState().name);
        swung = state.find("Punch") != std::string::npos || state.find("Slash") != std::string::npos;
    }
    EXPECT_TRUE(swung) << "the click on the attack button started a combo step";

    // What the player sees: the frame is drawn, not one flat colour.
    const RgbImage image = ReadFrameBuffer(window->DrawableSize().x, window->DrawableSize().y);
    std::uint8_t a[3], b[3];
    image.At(10, 10, a);
    image.At(640, 600, b);
    EXPECT_NE(std::string(a, a + 3), std::string(b, b + 3));
}

TEST_F(WindowedGameTest, ASaveThatCannotBeReadIsShownAcrossTheTopOfTheScreen) {
    // A folder where the save file should be: the store cannot read it, so nothing will be saved.
    std::filesystem::create_directories(world.engine().Store().FilePath());
    if (!Start("sandbox")) GTEST_SKIP() << "no display";
    Frames(3);
    ASSERT_FALSE(world.engine().Store().SaveError().empty());
    const RgbImage image = ReadFrameBuffer(window->DrawableSize().x, window->DrawableSize().y);
    // The notice's band is dark red whatever the scene behind it shows.
    std::uint8_t top[3];
    image.At(4, 4, top);
    EXPECT_GT(top[0], top[1] + 40) << "no red notice band at the top";
    EXPECT_GT(top[0], top[2] + 40) << "no red notice band at the top";
}

TEST_F(WindowedGameTest, TwoFingersSteerWithTheStickAndTapAttackAtOnce) {
    if (!Start("sandbox")) GTEST_SKIP() << "no display";
    Frames(5);
    auto* stick = world.scene().FindObjectOfType<VirtualStick>();
    Button* attack = OnScreenControls::FindButton(world.scene(), "Attack");
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(attack, nullptr);
    const glm::vec2 knob = CentreOf(*stick);
    Finger(SDL_FINGERDOWN, 1, knob);
    Finger(SDL_FINGERMOTION, 1, knob + glm::vec2(0.0f, -60.0f));  // up the screen
    Finger(SDL_FINGERDOWN, 2, CentreOf(*attack));
    Frames(1);
    EXPECT_TRUE(VirtualStick::isWalking);
    EXPECT_GT(Input::GetAxis("Vertical"), 0.9f);
    EXPECT_TRUE(attack->IsHeld()) << "the second finger holds the attack button while the first steers";
    Finger(SDL_FINGERUP, 2, CentreOf(*attack));
    Finger(SDL_FINGERUP, 1, knob);
    Frames(1);
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_FALSE(attack->IsHeld());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(WindowedGameTest, MinimisingPausesTheApplicationAndRestoringShowsTheAppOpenAd) {
    if (!Start("sandbox")) GTEST_SKIP() << "no display";
    Frames(150);  // the ads start up, then an app-open ad loads
    ASSERT_TRUE(AppOpenAdManager::Shared().IsAdAvailable());
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(game->HandleEvents());
    EXPECT_TRUE(game->IsMinimized());
    EXPECT_FALSE(AppOpenAdManager::Shared().IsShowingAd());
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(game->HandleEvents());
    EXPECT_FALSE(game->IsMinimized());
    EXPECT_TRUE(AppOpenAdManager::Shared().IsShowingAd()) << "coming back to the game shows the app-open ad";

    // Closing the window ends the game's loop.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(game->HandleEvents());
}

}  // namespace
}  // namespace velmora
