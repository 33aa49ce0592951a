// Keys and pads through SDL's own event queue, as a player's devices deliver them: a virtual
// pad made by SDL stands in for a real one.
#include <SDL.h>
#include <gtest/gtest.h>

#include "hero/PlayerController.h"
#include "platform/input/BindingNames.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/SdlInput.h"
#include "platform/log/Log.h"
#include "platform/store/TempFolder.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/VirtualStick.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// Opens SDL's event and controller parts for each test. `input` exists before SetUp runs, and a
// test that needs its own bindings puts a new one in its place before it pumps any events.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL counts these calls, so the one in TearDown has to name the same parts.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        Input::Reset();
    }
    void TearDown() override {
        // Destroyed before SDL is shut down, so that what it still holds of SDL is given back
        // while SDL is running.
        input.reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
        Input::Reset();
    }

    // Puts a key event in SDL's queue without a window. Only the key code is filled in, with no
    // scancode and no modifiers. SDL copies the event, so the local one may go; nothing reaches
    // the input before Pump.
    void PushKey(SDL_Keycode code, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = code;
        // SDL_PushEvent gives 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on failure.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Everything SDL has queued goes to the input, then to the on-screen controls, as the
    // window loop does once per frame.
    void Pump(Scene* scene = nullptr) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) input->Handle(e);
        // Without a scene the events stay in the input for the test to look at.
        if (!scene) return;
        for (const ControlEvent& c : input->Events()) controls.Apply(*scene, c);
        // The events have been applied, so they go; kept, they would act again at the next pump.
        input->ClearEvents();
        // Runs even when no event came, so a direction that has gone back to zero also reaches the
        // stick.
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
    // Of the keys pushed, Space alone makes a control event: A goes to the key state, the arrows
    // to the direction and F11 to the fullscreen toggle.
    ASSERT_EQ(input->Events().size(), 1u) << "a key repeat is not a second press";
    EXPECT_EQ(input->Events()[0].action, ControlAction::Attack);
    EXPECT_TRUE(input->Events()[0].down);
    const glm::vec2 d = input->StickDirection();
    // Up and right together give (1, 1), which is brought to length 1: √0.5 each way.
    EXPECT_NEAR(d.x, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(d.y, std::sqrt(0.5f), 1e-5f) << "up arrow steers up, diagonal not faster";
    EXPECT_TRUE(input->TakeFullscreenToggle());
    // Taking the toggle clears it, so one press switches once.
    EXPECT_FALSE(input->TakeFullscreenToggle());

    input->ClearEvents();
    PushKey(SDLK_SPACE, false);
    PushKey(SDLK_UP, false);
    Pump();
    ASSERT_EQ(input->Events().size(), 1u);
    EXPECT_FALSE(input->Events()[0].down);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    // Right is still held, and without Up it gives the full length by itself.
    EXPECT_EQ(input->StickDirection(), glm::vec2(1.0f, 0.0f));

    // Right and A are still down here and no key-up event follows. ReleaseAll has to clear the
    // direction and the key state on its own.
    input->ReleaseAll();
    EXPECT_EQ(input->StickDirection(), glm::vec2(0.0f));
    EXPECT_FALSE(Input::GetKey(Key::A));
}

// Both Shift keys stand for Block, so they have a row each. Press and release go through one pump
// and must come out as two events in that order.
TEST_F(SdlInputTest, EachActionKeyActsOnceDownAndOnceUp) {
    const std::pair<SDL_Keycode, ControlAction> rows[] = {
        {SDLK_SPACE, ControlAction::Attack}, {SDLK_LSHIFT, ControlAction::Block}, {SDLK_RSHIFT, ControlAction::Block},
        {SDLK_e, ControlAction::Interact},   {SDLK_q, ControlAction::Protection}, {SDLK_w, ControlAction::Magic},
        {SDLK_ESCAPE, ControlAction::Pause},
    };
    for (const auto& [key, action] : rows) {
        // Events last until they are cleared, so without this the second row would find four.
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

// One press can mean two things: the events carry both the game action and what it means on a
// menu, while pure focus moves come in MenuMoves. Which meaning counts is left to whoever reads
// them.
TEST_F(SdlInputTest, MenuKeysMoveTheFocusAndSayWhatTheirPressesMeanOnAMenu) {
    PushKey(SDLK_DOWN, true);
    // Unlike an action key, a repeated arrow counts again, which gives the second Down.
    PushKey(SDLK_DOWN, true, /*repeat=*/true);
    PushKey(SDLK_DOWN, false);
    PushKey(SDLK_TAB, true);
    PushKey(SDLK_TAB, false);
    // Built by hand because PushKey sets no modifiers, and the Shift held is what turns Next into
    // Previous.
    SDL_Event shiftTab{};
    shiftTab.type = SDL_KEYDOWN;
    shiftTab.key.keysym.sym = SDLK_TAB;
    shiftTab.key.keysym.mod = KMOD_LSHIFT;
    ASSERT_EQ(SDL_PushEvent(&shiftTab), 1);
    PushKey(SDLK_RETURN, true);
    PushKey(SDLK_RETURN, false);
    PushKey(SDLK_SPACE, true);
    PushKey(SDLK_ESCAPE, true);
    Pump();
    EXPECT_EQ(input->MenuMoves(), (std::vector<MenuCommand>{MenuCommand::Down, MenuCommand::Down, MenuCommand::Next,
                                                            MenuCommand::Previous}))
        << "a held arrow walks on";
    // Four events from six pushes: Enter down and up, Space down and Escape down. The arrow and
    // Tab add none.
    struct Row {
        ControlAction action;
        bool down;
        MenuCommand menu;
    } rows[] = {
        {ControlAction::Attack, true, MenuCommand::Confirm},  // Enter
        {ControlAction::Attack, false, MenuCommand::Confirm},
        {ControlAction::Attack, true, MenuCommand::None},  // Space only attacks
        {ControlAction::Pause, true, MenuCommand::Back},   // Escape
    };
    // Asserted before the loop, which reads the events by the index of the row.
    ASSERT_EQ(input->Events().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(input->Events()[i].action, rows[i].action) << i;
        EXPECT_EQ(input->Events()[i].down, rows[i].down) << i;
        EXPECT_EQ(input->Events()[i].menu, rows[i].menu) << i;
    }
    input->ClearEvents();
    // ClearEvents empties the menu moves along with the events.
    EXPECT_TRUE(input->MenuMoves().empty());
}

// Goes the whole way from a queued key to a moving hero: SdlInput gives a direction,
// OnScreenControls moves the stick, the stick sets the axes, and the hero walks when the world
// steps.
TEST_F(SdlInputTest, KeysPlayTheSandboxHeroThroughItsOnScreenControls) {
    test::TestWorld world;
    world.LoadScene("sandbox");
    world.Frame();
    Scene& scene = world.scene();
    auto* hero = scene.FindObjectOfType<PlayerController>();
    ASSERT_NE(hero, nullptr);
    // A copy, so it keeps the starting place while the hero moves on.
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
    // Exactly 0 once the key is up; the smallest rest would keep the hero creeping.
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);

    // The block button is held as long as the pad's X is, through its press and release.
    Button* block = OnScreenControls::FindButton(scene, "StartBlocking");
    ASSERT_NE(block, nullptr);
    // The event is pushed by hand with no pad attached; the virtual pad has its own test below.
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    SDL_PushEvent(&e);
    Pump(&scene);
    // Pump presses the on-screen button, and the frame then lets the hero act on it, so the order
    // matters.
    world.Frame();
    EXPECT_TRUE(block->IsHeld());
    EXPECT_TRUE(PlayerController::isBlocking);
    // The same event goes back with another type; the button field still says X.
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
    // Three rounds, so the menu must also open again after it was closed. Press and release go
    // through the same pump, and the release must not undo the press.
    for (const bool paused : {true, false, true}) {
        PushKey(SDLK_ESCAPE, true);
        PushKey(SDLK_ESCAPE, false);
        Pump(&scene);
        world.Frame();
        EXPECT_EQ(GameTime::scale, paused ? 0.0f : 1.0f);
        // Time and panel are checked together: a frozen game without the menu, or a menu over a
        // running game, would both fail.
        EXPECT_EQ(panel->IsActiveInScene(), paused);
    }
}

TEST_F(SdlInputTest, AVirtualPadSteersWithADeadZoneAndPressesButtons) {
    // Gives the index of the new device, or a negative number on failure. It has SDL's full set of
    // axes and buttons and no hats.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();  // the pad arrives: hot-plugged
    ASSERT_EQ(input->PadCount(), 1);
    // SDL finds a joystick by its instance id only once it has been opened, so this works after
    // the pump above has let the input take the pad.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);

    // Raw stick values and the direction they should give. SDL counts y downwards, so the sign
    // turns round. The row of 19660 is 0.6 of the travel and gives 0.5, which fits a dead zone of
    // 0.2: (0.6 - 0.2) / (1 - 0.2) = 0.5. The 4000 is about 0.12 of the travel, inside it.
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
        // The set calls above only store values. This update is what turns them into events, and
        // Pump then delivers those.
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
    EXPECT_EQ(input->Events()[0].menu, MenuCommand::Confirm) << "A also confirms on a menu";
    EXPECT_EQ(input->Events()[1].menu, MenuCommand::None);

    // B rolls and goes back; the d-pad moves a menu's focus as it steers.
    input->ClearEvents();
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_PRESSED);
    SDL_JoystickUpdate();
    SDL_GameControllerUpdate();
    Pump();
    // A and the right shoulder are still down but make no new event, and the d-pad counts as a
    // move and not as an action.
    ASSERT_EQ(input->Events().size(), 1u);
    EXPECT_EQ(input->Events()[0].action, ControlAction::Roll);
    EXPECT_EQ(input->Events()[0].menu, MenuCommand::Back);
    EXPECT_EQ(input->MenuMoves(), std::vector<MenuCommand>{MenuCommand::Left});

    // Pulled out while the stick is pushed: nothing stays held.
    input->ClearEvents();
    // The shoulder is let go first; the stick, A, B and the d-pad stay as they are until the pad
    // is gone.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_RELEASED);
    SDL_JoystickUpdate();
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    // The removal comes as an event too, so the input learns of it here.
    Pump();
    EXPECT_EQ(input->PadCount(), 0);
    // The last row left the stick 0.6 down, and the d-pad is still pressed left. Neither may go on
    // steering.
    EXPECT_EQ(input->StickDirection(), glm::vec2(0.0f));
}

TEST_F(SdlInputTest, RebindingsReachTheControlsAndTheKeysTheHeroReads) {
    InputBindings bindings;
    // The bindings change after the input was made and still take effect below, so it has to read
    // them when a key arrives and not keep a copy from the start. They must outlive its use.
    input = std::make_unique<SdlInput>(bindings);
    ASSERT_EQ(bindings.BindKey(InputAction::Attack, SDLK_k).outcome, InputBindings::BindOutcome::Bound);
    ASSERT_EQ(bindings.BindKey(InputAction::OneHandSword, SDLK_1).outcome, InputBindings::BindOutcome::Bound);
    ASSERT_EQ(bindings.BindKey(InputAction::Roll, SDLK_r).outcome, InputBindings::BindOutcome::Bound);
    ASSERT_EQ(bindings.BindKey(InputAction::WalkUp, SDLK_i).outcome, InputBindings::BindOutcome::Bound);

    // The old keys do nothing now: Space is bound to nothing, F and S belong to actions that
    // moved to other keys.
    PushKey(SDLK_SPACE, true);
    PushKey(SDLK_f, true);
    PushKey(SDLK_s, true);
    PushKey(SDLK_UP, true);
    Pump();
    // Five keys had these jobs by default or still stand for one in the key state; a changed
    // binding has to silence the old key in each of the three ways a key can act: events, key
    // state and direction.
    EXPECT_TRUE(input->Events().empty());
    EXPECT_FALSE(Input::GetKeyDown(Key::F));
    EXPECT_FALSE(Input::GetKeyDown(Key::S));
    EXPECT_EQ(input->StickDirection(), glm::vec2(0.0f));
    // Starts a new input frame, so the key-down marks checked next come from the presses below.
    Input::EndFrame();

    PushKey(SDLK_k, true);
    PushKey(SDLK_1, true);
    PushKey(SDLK_r, true);
    PushKey(SDLK_i, true);
    Pump();
    ASSERT_EQ(input->Events().size(), 1u);
    EXPECT_EQ(input->Events()[0].action, ControlAction::Attack);
    EXPECT_TRUE(Input::GetKeyDown(Key::F)) << "1 presses the hero's one-hand sword key";
    EXPECT_TRUE(Input::GetKeyDown(Key::S)) << "R presses the hero's roll key";
    // The pressed key is reported as the one the hero reads and not under its own name as well, so
    // it cannot set off two things.
    EXPECT_FALSE(Input::GetKey(Key::Digit1));
    EXPECT_EQ(input->StickDirection(), glm::vec2(0.0f, 1.0f));
}

// An open choice takes the keys and buttons before the game sees them. Otherwise the key picked
// for an action would also act while the player is still on the controls page.
TEST_F(SdlInputTest, WhileChoosingTheNextKeyOrButtonIsTheChoiceAndNothingElse) {
    InputBindings bindings;
    input = std::make_unique<SdlInput>(bindings);
    bindings.StartChoosing(InputAction::Attack, InputDevice::Keyboard);
    PushKey(SDLK_a, true);  // the second attack key: refused, the choice goes on
    PushKey(SDLK_k, true);
    Pump();
    EXPECT_TRUE(input->Events().empty());
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_FALSE(Input::GetKey(Key::K));
    // A was refused because the second attack has it, and K then answered the same choice.
    EXPECT_EQ(bindings.KeyOf(InputAction::Attack), SDLK_k);
    PushKey(SDLK_a, false);
    // K is bound to Attack by now and the choice is closed, so its release would count as an
    // Attack release if the input did not remember that the press was swallowed.
    PushKey(SDLK_k, false);
    Pump();
    EXPECT_TRUE(input->Events().empty()) << "letting go of the chosen key does nothing either";

    // Escape is the very key Pause has. Even so it cancels, and the binding checked below stays as
    // it was.
    bindings.StartChoosing(InputAction::Pause, InputDevice::Keyboard);
    PushKey(SDLK_ESCAPE, true);
    Pump();
    EXPECT_TRUE(input->Events().empty()) << "Escape cancels the choice and does not pause";
    // The outcome of the first choice was not taken. What comes back is the later one, so just the
    // newest waits.
    const auto outcome = bindings.TakeOutcome();
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->result, InputBindings::ChoiceResult::Cancelled);
    EXPECT_EQ(bindings.KeyOf(InputAction::Pause), SDLK_ESCAPE);

    // A pad button is chosen on a pad, then acts.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The attached pad is opened here; before this there is no joystick to find by its instance
    // id.
    Pump();
    ASSERT_EQ(input->PadCount(), 1);
    EXPECT_EQ(CurrentPadStyle(), PadStyle::Generic) << "a virtual pad has no maker's labels";
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    // Sets the button, lets SDL turn it into an event and delivers it, all in one step, so a press
    // and a release are two separate pumps.
    auto press = [&](SDL_GameControllerButton button, Uint8 state) {
        SDL_JoystickSetVirtualButton(joystick, button, state);
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        Pump();
    };
    // Back is pressed twice: the first press answers the choice and its release is swallowed, the
    // second acts as Magic.
    bindings.StartChoosing(InputAction::Magic, InputDevice::Pad);
    press(SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
    press(SDL_CONTROLLER_BUTTON_BACK, SDL_RELEASED);
    EXPECT_TRUE(input->Events().empty());
    EXPECT_EQ(bindings.PadButtonOf(InputAction::Magic), SDL_CONTROLLER_BUTTON_BACK);
    press(SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
    ASSERT_EQ(input->Events().size(), 1u);
    EXPECT_EQ(input->Events()[0].action, ControlAction::Magic);
    input->ClearEvents();
    // The right shoulder was Magic's button by default and must have been given up for the new
    // one.
    press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_PRESSED);
    EXPECT_TRUE(input->Events().empty()) << "the old button is free";
    // The device belongs to SDL and not to the fixture, so it is taken out here, and the pump lets
    // the input close it.
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Pump();
}

// Five lines with one of each kind: a comment, a good mapping with a Windows line end, a broken
// one, one for another system, and an empty one. The result counts the mappings added, and just
// the broken line is worth a warning. The good line names Linux, so the count of 1 belongs to a
// run on that platform.
TEST_F(SdlInputTest, APadMappingsFileAddsItsLinesAndNamesTheBrokenOnes) {
    test::TempFolder folder;
    folder.Write("gamecontrollerdb.txt",
                 "# the player's own pads\n"
                 "03000000aaaa00000000000000000000,Test Pad,a:b0,b:b1,x:b2,y:b3,platform:Linux,\r\n"
                 "not a mapping at all\n"
                 "03000000bbbb00000000000000000000,Another System's Pad,a:b0,platform:Windows,\n"
                 "\n");
    // Made before the file is loaded, so that it catches the warning.
    LogCapture log;
    EXPECT_EQ(SdlInput::LoadPadMappings(folder.Path() / "gamecontrollerdb.txt"), 1);
    // Asserted, because the message of the next check reads the first log line, and there has to
    // be one.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    // The number counts the comment line as well, so it is the one an editor shows.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gamecontrollerdb.txt:3")) << log.Lines().front().text;
    // SDL allocates this text and gives null for an unknown pad. The caller owns it and frees it
    // with SDL_free, after its last use.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000aaaa00000000000000000000"));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Test Pad"), std::string::npos);
    SDL_free(mapping);
    EXPECT_EQ(SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString("03000000bbbb00000000000000000000")),
              nullptr)
        << "another system's line is passed over";
    EXPECT_EQ(SdlInput::LoadPadMappings(folder.Path() / "none.txt"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a missing file is no fault";
}

// TakeDeviceUsed gives the device of the newest real use and forgets it, so the hints change when
// the player changes device and not on every event.
TEST_F(SdlInputTest, TheDeviceUsedLastIsToldOnceForTheOnScreenHints) {
    EXPECT_FALSE(input->TakeDeviceUsed().has_value()) << "nothing used yet";
    PushKey(SDLK_e, true);
    Pump();
    EXPECT_EQ(input->TakeDeviceUsed(), InputDevice::Keyboard);
    EXPECT_FALSE(input->TakeDeviceUsed().has_value()) << "told once";
    // A key's repeat, its release and F11 (the window's, not the game's) use nothing new.
    PushKey(SDLK_e, true, true);
    PushKey(SDLK_e, false);
    PushKey(SDLK_F11, true);
    Pump();
    EXPECT_FALSE(input->TakeDeviceUsed().has_value());

    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    Pump();
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(joystick, nullptr);
    // Passes the stored stick and button values through SDL to the input. After a change on the
    // virtual pad nothing is seen until this has run.
    auto update = [&] {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        Pump();
    };
    // Throws away whatever the pad's arrival may have reported, so the next check is about the
    // stick alone.
    input->TakeDeviceUsed();
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 4000);  // inside the dead zone
    update();
    EXPECT_FALSE(input->TakeDeviceUsed().has_value()) << "a resting stick's drift is no use";
    // 30000 is about 0.92 of the travel, far outside the dead zone.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
    update();
    EXPECT_EQ(input->TakeDeviceUsed(), InputDevice::Pad);
    // The stick goes back to rest in the same update in which A goes down, so the use reported is
    // the button's.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    update();
    EXPECT_EQ(input->TakeDeviceUsed(), InputDevice::Pad);
    // A is still held on the pad at this point. A button merely kept down must not outweigh a new
    // key.
    PushKey(SDLK_SPACE, true);
    Pump();
    EXPECT_EQ(input->TakeDeviceUsed(), InputDevice::Keyboard) << "the last one counts";
    // Let go before the pad is taken out, so that no button is down when it leaves.
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, SDL_RELEASED);
    SDL_JoystickUpdate();
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    Pump();
}

}  // namespace
}  // namespace velmora
