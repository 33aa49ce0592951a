// Keys and pads through SDL's own event queue, as a player's devices deliver them: a virtual
// pad made by SDL stands in for a real one.
#include <SDL.h>
#include <gtest/gtest.h>

#include "hero/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/input/SdlInput.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/VirtualStick.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        Input::Reset();
    }
    void TearDown() override {
        input.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        Input::Reset();
    }

    void PushKey(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = code;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Everything SDL has queued goes to the input, then to the on-screen controls, as the
    // window loop does once per frame.
    void Pump(Scene* scene = nullptr) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->Handle(e);
        if (!scene) return;
        for (const ControlEvent& c : input->Events()) controls.Apply(*scene, c);
        input->ClearEvents();
        controls.Steer(*scene, input->StickDirection());
    }

    std::unique_ptr<SdlInput> input = std::make_unique<SdlInput>();
    OnScreenControls controls;
};

TEST_F(SdlInputTest, KeysReachTheKeyStateAndTheControls) {
    PushKey(SDLK_a, true);
    PushKey(SDLK_SPACE, true);
    PushKey(SDLK_SPACE, true, /*repeat=*/true);
    PushKey(SDLK_UP, true);
    PushKey(SDLK_RIGHT, true);
    PushKey(SDLK_F11, true);
    Pump();
    EXPECT_TRUE(Input::GetKeyDown(Key::A));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    ASSERT_EQ(input->Events().size(), 1u) << "a key repeat is not a second press";
    EXPECT_EQ(input->Events()[0].action, ControlAction::Attack);
    EXPECT_TRUE(input->Events()[0].down);
    const glm::vec2 d = input->StickDirection();
    EXPECT_NEAR(d.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(d.y, std::sqrt(0.5f), 1e-5f) << "up arrow steers up, diagonal not faster";
    EXPECT_TRUE(input->TakeFullscreenToggle());
    EXPECT_FALSE(input->TakeFullscreenToggle());

    input->ClearEvents();
    PushKey(SDLK_SPACE, false);
    PushKey(SDLK_UP, false);
    Pump();
    ASSERT_EQ(input->Events().size(), 1u);
    EXPECT_FALSE(input->Events()[0].down);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_EQ(input->StickDirection(), glm::vec2(1.0f, 0.0f));

    input->ReleaseAll();
    EXPECT_EQ(input->StickDirection(), glm::vec2(0.0f));
    EXPECT_FALSE(Input::GetKey(Key::A));
}

TEST_F(SdlInputTest, EachActionKeyActsOnceDownAndOnceUp) {
    const std::pair<SDL_Keycode, ControlAction> rows[] = {
        {SDLK_SPACE, ControlAction::Attack}, {SDLK_LSHIFT, ControlAction::Block}, {SDLK_RSHIFT, ControlAction::Block},
        {SDLK_e, ControlAction::Interact},   {SDLK_q, ControlAction::Protection}, {SDLK_w, ControlAction::Magic},
        {SDLK_ESCAPE, ControlAction::Pause},
    };
    for (const auto& [key, action] : rows) {
        input->ClearEvents();
        PushKey(key, true);
        PushKey(key, false);
        Pump();
        ASSERT_EQ(input->Events().size(), 2u) << SDL_GetKeyName(key);
        EXPECT_EQ(input->Events()[0].action, action) << SDL_GetKeyName(key);
        EXPECT_TRUE(input->Events()[0].down);
        EXPECT_FALSE(input->Events()[1].down);
    }
    // The game's own letter keys act through the key state only.
    input->ClearEvents();
    PushKey(SDLK_s, true);
    Pump();
    EXPECT_TRUE(input->Events().empty());
    EXPECT_TRUE(Input::GetKeyDown(Key::S));
}

TEST_F(SdlInputTest, KeysPlayTheSandboxHeroThroughItsOnScreenControls) {
    test::TestWorld world;
    world.LoadScene("sandbox");
    world.Frame();
    Scene& scene = world.scene();
    auto* hero = scene.FindObjectOfType<PlayerController>();
    ASSERT_NE(hero, nullptr);
    const Vec3 start = hero->Object().Position();

    PushKey(SDLK_UP, true);
    Pump(&scene);
    EXPECT_TRUE(VirtualStick::isWalking);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.0f, 1e-4f);
    world.Step(1.0);
    EXPECT_GT(hero->Object().Position().z - start.z, 2.0f) << "the stick walks the hero up the screen";
    PushKey(SDLK_UP, false);
    Pump(&scene);
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    // The block button is held as long as the pad's X is, through its press and release.
    Button* block = OnScreenControls::FindButton(scene, "StartBlocking");
    ASSERT_NE(block, nullptr);
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    SDL_PushEvent(&e);
    Pump(&scene);
    world.Frame();
    EXPECT_TRUE(block->IsHeld());
    EXPECT_TRUE(PlayerController::isBlocking);
    e.type = SDL_CONTROLLERBUTTONUP;
    SDL_PushEvent(&e);
    Pump(&scene);
    world.Frame();
    EXPECT_FALSE(block->IsHeld());
    EXPECT_FALSE(PlayerController::isBlocking);
}

TEST_F(SdlInputTest, EscapeOpensThePauseMenuAndClosesItAgain) {
    test::TestWorld world;
    world.LoadScene("sandbox");
    world.Frame();
    Scene& scene = world.scene();
    SceneObject* panel = scene.Find("GameMenu/PausePanel");
    ASSERT_NE(panel, nullptr);
    for (const bool paused : {true, false, true}) {
        PushKey(SDLK_ESCAPE, true);
        PushKey(SDLK_ESCAPE, false);
        Pump(&scene);
        world.Frame();
        EXPECT_EQ(GameTime::scale, paused ? 0.0f : 1.0f);
        EXPECT_EQ(panel->IsActiveInScene(), paused);
    }
}

TEST_F(SdlInputTest, AVirtualPadSteersWithADeadZoneAndPressesButtons) {
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();  // the pad arrives: hot-plugged
    ASSERT_EQ(input->PadCount(), 1);
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    struct Row {
        Sint16 x, y;
        glm::vec2 expected;
    };
    const Row rows[] = {
        {0, 0, {0.0f, 0.0f}},      {4000, 0, {0.0f, 0.0f}},  // inside the dead zone
        {32767, 0, {1.0f, 0.0f}},                            // full right
        {0, -32767, {0.0f, 1.0f}},                           // pushed away from the player: up
        {0, 19660, {0.0f, -0.5f}},                           // 0.6 of the travel down: half way past the zone
    };
    for (const Row& r : rows) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, r.x);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, r.y);
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        Pump();
        const glm::vec2 d = input->StickDirection();
        EXPECT_NEAR(d.x, r.expected.x, 0.01f) << r.x << "," << r.y;
        EXPECT_NEAR(d.y, r.expected.y, 0.01f) << r.x << "," << r.y;
    }

    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_PRESSED);
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    Pump();
    ASSERT_EQ(input->Events().size(), 2u);
    EXPECT_EQ(input->Events()[0].action, ControlAction::Attack);
    EXPECT_EQ(input->Events()[1].action, ControlAction::Magic);

    // Pulled out while the stick is pushed: nothing stays held.
    input->ClearEvents();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_RELEASED);
    SDL_JoystickUpdate();
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Pump();
    EXPECT_EQ(input->PadCount(), 0);
    EXPECT_EQ(input->StickDirection(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace velmora
