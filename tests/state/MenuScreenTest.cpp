// The main menu scene (data/scenes/menu.json) as the game starts it: the level buttons that the
// saved progress unlocks, the game-services sign-in, and the buttons' wiring.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/services/LinkOpener.h"
#include "platform/ui/ScreenNotice.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "state/GameMenu.h"
#include "state/MenuScreen.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// One world per test suits the cases that start the menu from a single state. Tests that compare
// several saves or sign-in outcomes are plain TESTs, building a new TestWorld for each row.
class MenuScreenTest : public ::testing::Test {
protected:
    void StartMenu(const std::string& save = "") {
        // The save is written before the scene loads, so the menu finds it when it starts. With an
        // empty text no file is written, which stands for a fresh install.
        if (!save.empty()) std::ofstream(world.saveDir() / "save.txt", std::ios::binary) << save;
        world.LoadScene("menu");
        // The menu does its start-up work in this frame, so the buttons' locks can be checked only
        // after it.
        world.Frame();
        // The pointer is not refreshed when a test moves to another scene, so use it only while
        // the scene loaded here is current.
        screen = world.scene().Find("MenuScreen")->Get<MenuScreen>();
    }
    Button& LevelButton(int n) { return *world.scene().Find("Levels/Level" + std::to_string(n))->Get<Button>(); }
    GameServices& Services() { return world.engine().Services(); }

    test::TestWorld world;
    MenuScreen* screen = nullptr;
};

TEST_F(MenuScreenTest, AFreshInstallHasOnlyLevelOneOpenSoundOnAndMediumQuality) {
    StartMenu();
    EXPECT_TRUE(LevelButton(1).CanBePressed());
    // A lock is expected in the button's own pressable flag, so the loop reads that flag rather
    // than CanBePressed().
    for (int n = 2; n <= 16; ++n) EXPECT_FALSE(LevelButton(n).pressable) << "level " << n;
    EXPECT_FALSE(Audio::IsPaused());
    EXPECT_TRUE(world.scene().Find("SettingsPanel/SoundToggle")->Get<Toggle>()->IsOn());
    // Quality levels run from 0 to 2, so 1 is the middle one.
    EXPECT_EQ(Graphics::QualityLevel(), 1);
}

// A clear flag opens the next button on its own, whatever the flags before it say: clears of 1 and
// 3 give 1, 2 and 4, with 3 still locked. A flag saved as False opens nothing, so the second row
// stops at 2.
TEST(MenuScreen, ClearedLevelsUnlockTheButtonOfTheLevelAfterThem) {
    struct Row {
        const char* save;
        std::vector<int> pressable;
    } rows[] = {
        {"level1clear : True : bool ; level3clear : True : bool", {1, 2, 4}},
        {"level1clear : True : bool ; level2clear : False : bool", {1, 2}},
        // Everything a win can write: no level 15 is ever won, so 16 stays locked.
        {"level : 15 : int ; level1clear : True : bool ; level2clear : True : bool ; level3clear : True : bool ; "
         "level4clear : True : bool ; level5clear : True : bool ; level6clear : True : bool ; "
         "level7clear : True : bool ; level8clear : True : bool ; level9clear : True : bool ; "
         "level10clear : True : bool ; level11clear : True : bool ; level12clear : True : bool ; "
         "level13clear : True : bool ; level14clear : True : bool",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    for (const Row& row : rows) {
        test::TestWorld run;  // a new run on this save
        std::ofstream(run.saveDir() / "save.txt", std::ios::binary) << row.save;
        run.LoadScene("menu");
        run.Frame();
        // All sixteen buttons are compared, so a button that is open by mistake fails the row just
        // as a locked one does.
        for (int n = 1; n <= 16; ++n) {
            const bool expected = std::ranges::find(row.pressable, n) != row.pressable.end();
            const Button* button = run.scene().Find("Levels/Level" + std::to_string(n))->Get<Button>();
            EXPECT_EQ(button->CanBePressed(), expected) << row.save << ": level " << n;
        }
    }
}

// Set-up belongs to the run and sign-in to the visit, so the menu is entered twice within one
// world and the service calls are counted over both visits.
TEST_F(MenuScreenTest, TheServicesAreSetUpOncePerRunAndSignInAtEveryVisit) {
    StartMenu();
    ASSERT_EQ(MenuScreen::platform, &Services());
    EXPECT_EQ(GameServices::ActiveSocialPlatform(), &Services());
    // Scene number 0 is the menu, while the level buttons pass 1 to 16. The change is carried out
    // by a later frame, hence the two frames that follow.
    world.scene().Find("GameMenu")->Get<GameMenu>()->MoveScene(0);
    world.Frame();  // the menu again
    world.Frame();  // it starts
    // The log covers the first visit as well, so a set-up call repeated on the second visit would
    // count 2.
    const CallLog& calls = Services().Calls();
    for (const char* once : {"GameServices.BuildDefaultConfiguration", "GameServices.InitializeInstance",
                             "GameServices.EnableDebugLog", "GameServices.Activate"})
        EXPECT_EQ(calls.Count(once), 1) << once;
    EXPECT_EQ(calls.Count("GameServices.AuthenticateLocalUser"), 2);
    EXPECT_EQ(calls.Count("GameServices.Authenticate"), 2);
    EXPECT_TRUE(calls.Contains("GameServices.Authenticate", "CanPromptOnce"));
    EXPECT_TRUE(Services().IsSignedIn());
}

TEST(MenuScreen, TheSignInResultIsLoggedAndTheMenuWorksEitherWay) {
    struct Row {
        bool succeeds;
        const char* logged;
        const char* notLogged;
    } rows[] = {{true, "Logged in successfully!", "FAILED TO LOGIN"},
                {false, "FAILED TO LOGIN", "Logged in successfully!"}};
    for (const Row& row : rows) {
        test::TestWorld run;
        // The outcome must be chosen before the menu's first frame, because that is when it asks
        // for the sign-in.
        run.engine().Services().Settings().signInSucceeds = row.succeeds;
        std::ofstream(run.saveDir() / "save.txt", std::ios::binary) << "level1clear : True : bool";
        // Capturing starts ahead of the load so that no message of the menu's start or of the
        // answer is missed.
        LogCapture log;
        run.LoadScene("menu");
        run.Frame();  // the menu starts and asks
        run.Frame();  // the answer comes
        EXPECT_TRUE(log.Contains(LogLevel::Info, row.logged)) << row.logged;
        // The opposite message is ruled out too, so a menu that logged both lines would fail.
        EXPECT_FALSE(log.Contains(LogLevel::Info, row.notLogged)) << row.logged;
        // Level 2 is open because of the saved clear of level 1, which must not depend on the
        // sign-in result.
        EXPECT_TRUE(run.scene().Find("Levels/Level2")->Get<Button>()->CanBePressed()) << row.logged;
        // Without a player the achievements button says why nothing opens.
        run.scene().Find("MainButtons/Achievements")->Get<Button>()->Click();
        // Exactly one of the two appears after the click: the achievements screen with a player
        // signed in, the notice without one.
        EXPECT_EQ(run.engine().Services().IsAchievementsUIShowing(), row.succeeds) << row.logged;
        EXPECT_EQ(ScreenNotice::IsShowing(), !row.succeeds) << row.logged;
        if (!row.succeeds) EXPECT_EQ(ScreenNotice::Text(), "The achievements cannot be shown: no player is signed in");
    }
}

TEST_F(MenuScreenTest, AchievementsAndProfileButtonsOpenTheirScreens) {
    StartMenu();
    // The sign-in requested during StartMenu's frame is answered in this one. Without it the click
    // below would come before a player is signed in.
    world.Frame();  // signed in
    world.scene().Find("MainButtons/Achievements")->Get<Button>()->Click();
    EXPECT_TRUE(Services().IsAchievementsUIShowing());
    world.scene().Find("MainButtons/Profile")->Get<Button>()->Click();
    EXPECT_TRUE(world.engine().Links().Calls().Contains("LinkOpener.Open", "instagram://user?username=velmoraquest"))
        << "the account is a scene value";
    // The account is changed after the menu has started, which shows that Instagram() builds its
    // link from the field at the time of the call and not from a copy made at start.
    screen->instagramAccount = "rirer.and.vezevad";
    screen->Instagram();
    EXPECT_TRUE(
        world.engine().Links().Calls().Contains("LinkOpener.Open", "instagram://user?username=rirer.and.vezevad"));
}

// The scene loads only when every binding names an object with the operation; beyond that,
// each button clicks and does what its label says.
TEST_F(MenuScreenTest, EveryMenuButtonClicksAndIsWiredToItsOperation) {
    StartMenu();
    for (Button* button : world.scene().FindObjectsOfType<Button>()) {
        // This has to be an ASSERT, since front() on an empty list is undefined behaviour.
        ASSERT_FALSE(button->onClick.empty()) << button->Object().Path();
        EXPECT_EQ(button->onClick.front().call, "ClickSound") << button->Object().Path();
    }
    for (int n = 1; n <= 16; ++n) {
        const auto& calls = LevelButton(n).onClick;
        // A level button holds two calls, the click sound and then the scene change. The size is
        // asserted first because calls[1] is read without a bounds check.
        ASSERT_EQ(calls.size(), 2u) << n;
        EXPECT_EQ(calls[1].call, "MoveScene") << n;
        // std::get throws if the argument is not held as an int, so the type is checked along with
        // the number: button 7 must pass the int 7.
        EXPECT_EQ(std::get<int>(calls[1].arg), n) << n;
    }
    struct Row {
        const char* button;
        const char* call;
    } rows[] = {{"MainButtons/Play", "Play"},         {"MainButtons/TrainingYard", "MoveSceneNamed"},
                {"MainButtons/Quit", "Exit"},         {"MainButtons/Achievements", "ShowAchievements"},
                {"MainButtons/Profile", "Instagram"}, {"MainButtons/Settings", "SetActive"}};
    for (const Row& row : rows) {
        // The loop above has shown that the click sound comes first, so the last call is the
        // button's own operation.
        const auto& calls = world.scene().Find(row.button)->Get<Button>()->onClick;
        EXPECT_EQ(calls.back().call, row.call) << row.button;
    }

    // The settings panel opens and closes, and the training yard is the sandbox.
    world.scene().Find("MainButtons/Settings")->Get<Button>()->Click();
    EXPECT_TRUE(world.scene().Find("SettingsPanel")->IsActiveInScene());
    world.scene().Find("SettingsPanel/Close")->Get<Button>()->Click();
    EXPECT_FALSE(world.scene().Find("SettingsPanel")->IsActiveInScene());
    world.scene().Find("MainButtons/TrainingYard")->Get<Button>()->Click();
    // The click only asks for the new scene; its name is read after a frame has made the change.
    world.Frame();
    EXPECT_EQ(world.scene().Name(), "sandbox");
}

// The field names an object that exists but has no Button, so the lookup by name succeeds and the
// type check must fail. The error has to point at the object holding the field, Menu, and not at
// the one it names.
TEST_F(MenuScreenTest, ALevelButtonThatIsNotAButtonFailsTheLoadNamingTheField) {
    auto error = world.engine().LoadSceneText(R"({"objects": [
        {"name": "NotAButton"},
        {"name": "Menu", "components": [{"type": "MenuScreen", "level5": "NotAButton"}]}
    ]})",
                                              "menu test");
    // The load must return an error here; the assert also guards the dereferences below.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->objectPath, "Menu");
    EXPECT_NE(error->field.find("level5"), std::string::npos) << error->Text();
    EXPECT_NE(error->message.find("Button"), std::string::npos) << error->Text();
}

}  // namespace
}  // namespace velmora
