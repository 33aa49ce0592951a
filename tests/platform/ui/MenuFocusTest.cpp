// The game's menus chosen by keys and pads: the main menu scene, and the pause, win and death
// menus as a level places them, driven through the on-screen controls the way the window's
// keys reach them.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "dialogue/DialogueManager.h"
#include "dialogue/DialogueTrigger.h"
#include "hero/PlayerController.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/ScreenNotice.h"
#include "platform/ui/TextLabel.h"
#include "render/PointerRouter.h"
#include "render/WidgetList.h"
#include "state/GameMenu.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

constexpr MenuCommand kArrows[] = {MenuCommand::Up, MenuCommand::Down, MenuCommand::Left, MenuCommand::Right};

// Enter, Space, Escape and the pad's B as the window's input gives them.
constexpr ControlEvent kEnter{ControlAction::Attack, true, MenuCommand::Confirm};
// Unlike Enter, Space names no menu command. The dialogue test relies on that difference: Enter
// reads on while Space still attacks.
constexpr ControlEvent kSpace{ControlAction::Attack, true};
constexpr ControlEvent kEscape{ControlAction::Pause, true, MenuCommand::Back};
constexpr ControlEvent kPadB{ControlAction::Roll, true, MenuCommand::Back};

// Holds the world and the on-screen controls, and gives the tests short ways to send keys and to
// ask where the focus is. The derived fixtures decide which scene is loaded. Widgets are named by
// their path in the scene, such as "MainButtons/Play".
class MenuFocusFixture : public ::testing::Test {
protected:
    Scene& scene() { return world.scene(); }
    MenuFocus& focus() { return controls.Focus(); }
    // The path must lead to an object that has a widget, since the result is a reference.
    Widget& At(const std::string& path) {
        SceneObject* object = scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->Get<Widget>();
    }
    std::string Focused() {
        // The focus is brought up to date first, so the answer takes in panels that were shown or
        // hidden since the last key. An empty string means that nothing has the focus.
        focus().Update(scene());
        return focus().Focused() ? focus().Focused()->Object().Path() : "";
    }
    void Move(MenuCommand move) { controls.Move(scene(), move); }
    // A key going down and up again.
    void Press(ControlEvent event) {
        controls.Apply(scene(), event);
        // The event was passed by value, so changing it here leaves the shared constants as they
        // are. The release carries the same action and menu command as the press.
        event.down = false;
        controls.Apply(scene(), event);
    }
    // Every widget the arrows reach from the focus, trying each arrow on each widget found.
    std::set<const Widget*> ReachedByArrows() {
        // A search over the widgets, with the arrows as its links. Something must already have the
        // focus, because the search starts there and goes through that pointer; the tests call
        // Focused() beforehand, which also updates it. The focus is left on whichever widget was
        // tried last.
        std::set<const Widget*> reached{focus().Focused()};
        std::vector<Widget*> open{focus().Focused()};
        while (!open.empty()) {
            Widget* from = open.back();
            open.pop_back();
            for (MenuCommand arrow : kArrows) {
                // The arrow tried before may have moved the focus, so it is put back before the
                // next one.
                focus().FocusOn(scene(), *from);
                Move(arrow);
                // An arrow with nowhere to go leaves the focus on a widget already in the set, so
                // the insert fails and nothing is added. Each widget is therefore opened at most
                // once and the search ends.
                if (reached.insert(focus().Focused()).second) open.push_back(focus().Focused());
            }
        }
        return reached;
    }
    // As a set, the choices can be compared with ReachedByArrows() whatever their order. Equality
    // checks both directions: no choice is out of reach, and no arrow leads to a widget that is
    // not a choice.
    std::set<const Widget*> Choices() { return {focus().Choices().begin(), focus().Choices().end()}; }

    test::TestWorld world;
    OnScreenControls controls;
};

class MainMenuFocus : public MenuFocusFixture {
protected:
    // Kept apart from SetUp so that a test can change the store and then load the menu again, as
    // the one for level 5 does.
    void Start() {
        world.LoadScene("menu");
        world.Frame();
        controls.Forget();
    }
    void SetUp() override { Start(); }
};

TEST_F(MainMenuFocus, FocusStartsOnPlayAndTheArrowsReachEveryButton) {
    EXPECT_EQ(Focused(), "MainButtons/Play");
    // Six buttons down the left, sixteen levels in the grid, locked ones included.
    EXPECT_EQ(focus().Choices().size(), 22u);
    EXPECT_EQ(ReachedByArrows(), Choices());
    EXPECT_TRUE(Choices().count(&At("Levels/Level16"))) << "a locked level can take the focus";
}

// A row whose target is its own start means that the arrow finds nothing that way. The level grid
// is four wide: down from Level1 gives Level5, right from Level4 stays, and right from Quit meets
// the last row at Level13.
TEST_F(MainMenuFocus, AnArrowGoesToTheNearestButtonThatWay) {
    struct Row {
        const char* from;
        MenuCommand arrow;
        const char* to;
    } rows[] = {
        {.from = "MainButtons/Play", .arrow = MenuCommand::Down, .to = "MainButtons/TrainingYard"},
        {.from = "MainButtons/Play", .arrow = MenuCommand::Up, .to = "MainButtons/Play"},
        {.from = "MainButtons/Play", .arrow = MenuCommand::Right, .to = "Levels/Level1"},
        {.from = "Levels/Level1", .arrow = MenuCommand::Right, .to = "Levels/Level2"},
        {.from = "Levels/Level1", .arrow = MenuCommand::Down, .to = "Levels/Level5"},
        {.from = "Levels/Level1", .arrow = MenuCommand::Left, .to = "MainButtons/TrainingYard"},
        // Play lies higher but far to the side: up from the grid's top row goes nowhere.
        {.from = "Levels/Level1", .arrow = MenuCommand::Up, .to = "Levels/Level1"},
        {.from = "Levels/Level4", .arrow = MenuCommand::Right, .to = "Levels/Level4"},
        {.from = "Levels/Level16", .arrow = MenuCommand::Left, .to = "Levels/Level15"},
        {.from = "MainButtons/Quit", .arrow = MenuCommand::Right, .to = "Levels/Level13"},
        {.from = "MainButtons/Quit", .arrow = MenuCommand::Down, .to = "MainButtons/Quit"},
    };
    for (const Row& row : rows) {
        // The focus is set outright for each row, so no row depends on where the one before it
        // ended.
        ASSERT_TRUE(focus().FocusOn(scene(), At(row.from))) << row.from;
        Move(row.arrow);
        EXPECT_EQ(Focused(), row.to) << row.from << " " << MenuCommandName(row.arrow);
    }
}

TEST_F(MainMenuFocus, TabWalksEveryButtonInReadingOrderAndComesBack) {
    Move(MenuCommand::Next);
    EXPECT_EQ(Focused(), "MainButtons/TrainingYard") << "the next row down, from its left";
    Move(MenuCommand::Next);
    EXPECT_EQ(Focused(), "Levels/Level1");
    std::set<std::string> seen;
    // Starts on Level1 and adds each widget before moving on. With 22 distinct widgets the body
    // runs 22 times and the last move lands on Level1 again. If Tab came back to a widget too
    // early, the insert would fail and the loop would stop with fewer than 22 seen.
    for (int i = 0; i < 22 && seen.insert(Focused()).second; ++i) Move(MenuCommand::Next);
    EXPECT_EQ(seen.size(), 22u);
    EXPECT_EQ(Focused(), "Levels/Level1");
    focus().FocusOn(scene(), At("MainButtons/Play"));
    Move(MenuCommand::Previous);
    EXPECT_EQ(Focused(), "MainButtons/Quit") << "Shift+Tab from the first goes to the last";
}

// Both ways of pressing the button must end alike. Level2 is two steps to the right of Play, by
// way of Level1, and is locked because no level has been won in this world.
TEST_F(MainMenuFocus, ALockedLevelPressedByEnterOrClickSaysWhatUnlocksItAndLoadsNothing) {
    Move(MenuCommand::Right);
    Move(MenuCommand::Right);
    ASSERT_EQ(Focused(), "Levels/Level2");
    PointerRouter router;
    const glm::vec2 screen{1280.0f, 720.0f};
    // The click aims at the middle of the button as it is laid out on this screen size, and the
    // router gets the same size, so both work from one layout.
    const glm::vec2 at = WidgetList::ScreenRectOf(At("Levels/Level2"), screen).Center();
    const std::uint64_t loads = world.engine().SceneLoadCount();
    for (const char* how : {"Enter", "a click"}) {
        // Cleared in each round, so that the click has to raise the notice itself and cannot pass
        // on the one Enter left.
        ScreenNotice::Clear();
        if (std::string(how) == "Enter") {
            Press(kEnter);
        } else {
            router.PointerDown(PointerRouter::kMousePointer, at, screen, scene());
            router.PointerUp(PointerRouter::kMousePointer, at, screen, scene());
        }
        EXPECT_TRUE(ScreenNotice::IsShowing()) << how;
        EXPECT_EQ(ScreenNotice::Text(), "Locked: Win level 1 to unlock") << how;
        // A frame runs before the count is compared, so that a scene load put off until then would
        // show up too.
        world.Frame();
        EXPECT_EQ(world.engine().SceneLoadCount(), loads) << how;
    }
    world.Step(ScreenNotice::kSeconds);
    EXPECT_FALSE(ScreenNotice::IsShowing()) << "the notice goes after 4 s";
}

TEST_F(MainMenuFocus, APlayThatCannotLoadItsLevelSaysSoOnScreen) {
    // Level 4 won: the fifth button opens, but there is no level 5 scene yet.
    world.engine().Store().SetBool("level4clear", true);
    // The menu is loaded again after the store has changed, so that its buttons are set up with
    // level 4 counted as won.
    Start();
    Move(MenuCommand::Right);
    Move(MenuCommand::Down);
    ASSERT_EQ(Focused(), "Levels/Level5");
    Press(kEnter);
    world.Frame();
    EXPECT_EQ(scene().Name(), "menu") << "the menu stays";
    EXPECT_TRUE(ScreenNotice::IsShowing());
    // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
    // that the text begins with this prefix. The rest of the message is left open, apart from the
    // scene name looked for below.
    EXPECT_EQ(ScreenNotice::Text().rfind("Level 5 cannot be loaded: ", 0), 0u) << ScreenNotice::Text();
    EXPECT_NE(ScreenNotice::Text().find("level5"), std::string::npos) << ScreenNotice::Text();
}

TEST_F(MainMenuFocus, TheSettingsTakeTheFocusAndEscapeGivesItBack) {
    // Settings is four steps below Play in the left column.
    for (int i = 0; i < 4; ++i) Move(MenuCommand::Down);
    ASSERT_EQ(Focused(), "MainButtons/Settings");
    Press(kEnter);
    ASSERT_TRUE(scene().Find("SettingsPanel")->IsActiveInScene());
    EXPECT_EQ(Focused(), "SettingsPanel/QualityLow");
    for (const char* path : {"SettingsPanel/QualityMedium", "SettingsPanel/QualityHigh", "SettingsPanel/SoundToggle",
                             "SettingsPanel/Close"})
        EXPECT_TRUE(Choices().count(&At(path))) << path;
    EXPECT_FALSE(Choices().count(&At("MainButtons/Play"))) << "the menu under the settings";
    EXPECT_EQ(ReachedByArrows(), Choices());

    // The quality in use shows, and follows a change.
    auto selected = [&](const char* path) { return static_cast<Button&>(At(path)).selected; };
    EXPECT_TRUE(selected("SettingsPanel/QualityMedium"));
    EXPECT_FALSE(selected("SettingsPanel/QualityLow"));
    // The focus is placed by hand, so this part does not depend on where the search through the
    // arrows ended.
    focus().FocusOn(scene(), At("SettingsPanel/QualityLow"));
    Press(kEnter);
    EXPECT_TRUE(selected("SettingsPanel/QualityLow"));
    EXPECT_FALSE(selected("SettingsPanel/QualityMedium"));
    EXPECT_FALSE(selected("SettingsPanel/QualityHigh"));

    // Enter flips the toggle.
    Move(MenuCommand::Down);
    ASSERT_EQ(Focused(), "SettingsPanel/SoundToggle");
    Press(kEnter);
    EXPECT_FALSE(GameMenu::allvolume);

    // The first Escape has a panel to close and the focus returns to the button that opened it.
    // The second finds nothing to go back to and must leave the focus alone.
    Press(kEscape);
    EXPECT_FALSE(scene().Find("SettingsPanel")->IsActiveInScene()) << "Escape closes the settings";
    EXPECT_EQ(Focused(), "MainButtons/Settings") << "and the menu has its focus back";
    Press(kEscape);
    EXPECT_EQ(Focused(), "MainButtons/Settings") << "the main menu has nowhere to go back to";
}

TEST_F(MainMenuFocus, TheAchievementsScreenTakesEveryKeyAndClosesWithEnterOrEscape) {
    world.Step(0.5);  // signed in
    // Enter is the harder case: the button that opened the screen still has the focus beneath it,
    // so an Enter that closed the screen and also reached the menu would open it again.
    for (const ControlEvent close : {kEnter, kEscape}) {
        focus().FocusOn(scene(), At("MainButtons/Achievements"));
        Press(kEnter);
        ASSERT_TRUE(GameServices::Shared().IsAchievementsUIShowing());
        // Without the screen on top this would move the focus off the Achievements button; the
        // check of the focus at the end of the round shows that it did not.
        Move(MenuCommand::Up);
        Press({ControlAction::Block, true});
        EXPECT_TRUE(GameServices::Shared().IsAchievementsUIShowing()) << "a key that neither confirms nor goes back";
        Press(close);
        EXPECT_FALSE(GameServices::Shared().IsAchievementsUIShowing());
        EXPECT_EQ(Focused(), "MainButtons/Achievements") << "nothing beneath it moved";
    }
    world.Frame();
    EXPECT_EQ(scene().Name(), "menu");
}

// The sandbox with what a story level adds: the win panel and the dialogue box, and a
// dialogue of two sentences to open it.
std::string LevelLikeScene() {
    // The game's own sandbox scene is extended in memory and handed back as text, the form the
    // world's Load takes.
    std::ifstream in(test::DataDir() + "/scenes/sandbox.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    scene["objects"].push_back({{"prefab", "win_panel"}, {"name", "WinMenu"}});
    scene["objects"].push_back({{"prefab", "dialogue_box"}, {"name", "DialogueBox"}});
    // The JSON library reads a brace list as an object when each element is a pair that starts
    // with a string, and as an array otherwise. That is why names and sentences, being plain
    // strings, come out as arrays.
    scene["objects"].push_back(
        {{"name", "Talk"},
         {"components",
          {{{"type", "DialogueTrigger"},
            {"dialogue",
             {{"names", {"Vezevad", "Rirer"}},
              {"sentences", {"The road is long, and the night is longer still.", "Then we walk."}}}}}}}});
    return scene.dump();
}

class LevelMenusFocus : public MenuFocusFixture {
protected:
    void SetUp() override {
        world.Load(LevelLikeScene());
        world.Frame();
        hero = scene().FindObjectOfType<PlayerController>();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use hero
        // without checking it.
        ASSERT_NE(hero, nullptr);
    }
    PlayerController* hero = nullptr;
};

TEST_F(LevelMenusFocus, EachMenuStartsOnItsFirstChoiceAndTheArrowsReachAllOfIt) {
    using Paths = std::vector<std::string>;
    struct Row {
        const char* panel;
        const char* first;
        Paths others;  // besides the first
        const char* back;
    } rows[] = {
        {.panel = "GameMenu/PausePanel",
         .first = "GameMenu/PausePanel/Resume",
         .others = {"GameMenu/PausePanel/TryAgain", "GameMenu/PausePanel/MainMenu", "GameMenu/PausePanel/QualityLow",
                    "GameMenu/PausePanel/QualityMedium", "GameMenu/PausePanel/QualityHigh",
                    "GameMenu/PausePanel/SoundToggle"},
         .back = "GameMenu/PausePanel/Resume"},
        {.panel = "WinMenu", .first = "WinMenu/NextLevel", .others = {"WinMenu/Menu"}, .back = "WinMenu/Menu"},
        {.panel = "Hero/DeathMenu",
         .first = "Hero/DeathMenu/Restart",
         .others = {"Hero/DeathMenu/MainMenu"},
         .back = "Hero/DeathMenu/MainMenu"},
        {.panel = "Vezevad/DeathMenu",
         .first = "Vezevad/DeathMenu/Restart",
         .others = {"Vezevad/DeathMenu/MainMenu"},
         .back = "Vezevad/DeathMenu/MainMenu"},
    };
    // One panel is shown at a time and hidden again at the end of its row, so that the choices
    // found belong to that panel alone. The widget that going back would press is asked for
    // without being pressed: Resume on the pause menu, the button to the main menu on the others.
    for (const Row& row : rows) {
        scene().Find(row.panel)->SetActive(true);
        EXPECT_EQ(Focused(), row.first) << row.panel;
        for (const std::string& path : row.others) EXPECT_TRUE(Choices().count(&At(path))) << path;
        EXPECT_EQ(ReachedByArrows(), Choices()) << row.panel;
        EXPECT_FALSE(Choices().count(&At("Controls/AttackButton"))) << "the controls under " << row.panel;
        ASSERT_NE(focus().BackChoice(), nullptr) << row.panel;
        EXPECT_EQ(focus().BackChoice()->Object().Path(), row.back) << row.panel;
        scene().Find(row.panel)->SetActive(false);
    }
    EXPECT_TRUE(static_cast<Button&>(At("GameMenu/PausePanel/QualityMedium")).selected)
        << "the pause menu shows the quality in use";
}

TEST_F(LevelMenusFocus, EscapeOpensThePauseMenuOnResumeAndTheFocusChoosesOnIt) {
    Press(kEscape);
    ASSERT_TRUE(scene().Find("GameMenu/PausePanel")->IsActiveInScene());
    EXPECT_EQ(GameTime::scale, 0.0f);
    EXPECT_EQ(Focused(), "GameMenu/PausePanel/Resume");
    Move(MenuCommand::Down);
    EXPECT_EQ(Focused(), "GameMenu/PausePanel/TryAgain");
    Move(MenuCommand::Right);
    EXPECT_EQ(Focused(), "GameMenu/PausePanel/TryAgain") << "nothing beside it";
    // The pad's B carries both the roll action and the Back command. With the panel open, Back has
    // to win and press Resume, and the roll must not get through to the hero as well.
    Press(kPadB);
    EXPECT_FALSE(scene().Find("GameMenu/PausePanel")->IsActiveInScene()) << "the pad's B resumes";
    EXPECT_EQ(GameTime::scale, 1.0f);
    EXPECT_FALSE(PlayerController::isRolling) << "and does not roll";
}

TEST_F(LevelMenusFocus, DuringPlayTheArrowsAndEnterPlayTheGame) {
    // Move returns false when no menu took the arrow, which leaves the key to the game.
    EXPECT_FALSE(controls.Move(scene(), MenuCommand::Down)) << "the arrows steer";
    EXPECT_EQ(Focused(), "");
    Press(kEnter);
    EXPECT_TRUE(hero->isAttacking) << "Enter attacks while no dialogue is open";
}

TEST_F(LevelMenusFocus, OnAnOpenDialogueEnterReadsOnAndSpaceStillAttacks) {
    scene().Find("Talk")->Get<DialogueTrigger>()->TriggerDialogue();
    world.Step(0.2);
    // A reference to the live label, so each check below reads the text as it stands at that
    // moment.
    const TextLabel& text = *scene().Find("DialogueBox/Text")->Get<TextLabel>();
    // The whole sentence has 48 characters, so fewer than 40 shows that typing has not finished.
    // Only then does the next Enter prove that it completes the sentence rather than moving to the
    // next one.
    ASSERT_LT(text.text.size(), 40u) << "still typing";
    Press(kEnter);
    EXPECT_EQ(text.text, "The road is long, and the night is longer still.");
    EXPECT_FALSE(hero->isAttacking);
    Press(kSpace);
    EXPECT_TRUE(hero->isAttacking) << "Space attacks with the box open";
    world.Step(1.0);
    Press(kEnter);
    EXPECT_EQ(text.text, "T") << "the second sentence";
    // The first of these two completes the second sentence and the other closes the box, which
    // adds 1 to the finished dialogues.
    Press(kEnter);
    Press(kEnter);
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 1) << "read to its end";
    // The attack that Space started has to be over, and the check after this makes sure of it, or
    // the last Enter could not be shown to start a new one.
    world.Step(1.0);
    ASSERT_FALSE(hero->isAttacking);
    Press(kEnter);
    EXPECT_TRUE(hero->isAttacking) << "with the box closed Enter attacks again";
    EXPECT_EQ(DialogueManager::totalFinishedDialogue, 1);
}

}  // namespace
}  // namespace velmora
