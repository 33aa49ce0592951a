// The game in a real window: events go into SDL's queue as a player's keyboard, mouse and
// window manager put them there, and the game takes them on its next frame.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/WindowedGame.h"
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
#include "support/DisplayWindow.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class WindowedGameTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(game->HandleEvents());
            game->Frame(kFrame);
            window->Swap();
        }
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        Push(e);
    }
    void Mouse(glm::vec2 p, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        Push(e);
    }
    // A touch point: SDL gives it as 0..1 of the window.
    void Finger(Uint32 type, SDL_FingerID id, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / static_cast<float>(window->DrawableSize().x);
        e.tfinger.y = p.y / static_cast<float>(window->DrawableSize().y);
        Push(e);
    }
    glm::vec2 CentreOf(const Widget& widget) {
        const Rect r = widget.ScreenRect(glm::vec2(window->DrawableSize()));
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    // Starts the sandbox in the window; false (test skipped) without a display.
    bool StartSandbox() {
        window = test::OpenTestWindow(1280, 720);
        if (!window) return false;
        options.scene = "sandbox";
        game = std::make_unique<WindowedGame>(world.engine(), options, *window);
        std::string error;
        EXPECT_TRUE(game->Start(error)) << error;
        return true;
    }

    test::TestWorld world;
    Options options;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowedGame> game;
};

TEST_F(WindowedGameTest, ArrowKeysWalkTheHeroAndAClickOnAttackSwingsTheSword) {
    if (!StartSandbox()) GTEST_SKIP() << "no display";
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
    const Rect r = attack->ScreenRect(glm::vec2(window->DrawableSize()));
    const glm::vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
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
    if (!StartSandbox()) GTEST_SKIP() << "no display";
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
    if (!StartSandbox()) GTEST_SKIP() << "no display";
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
    if (!StartSandbox()) GTEST_SKIP() << "no display";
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
