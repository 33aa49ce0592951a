// Keys and pad buttons on the game's panels: while a pause, win, death or main menu shows, the
// action that confirms (attack, interact, Enter) and the one that goes back (pause, Escape)
// press the panel's buttons the way a finger would; otherwise they press the game's controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// Stands for the game's menu and hero: records which operation a button called.
class Called : public Behaviour {
public:
    // Kept in the order of the calls, so a comparison with a list also catches a call made twice
    // or one too many.
    std::vector<std::string> calls;
    void Attack() { calls.push_back("Attack"); }
    void Pause() { calls.push_back("Pause"); }
    void Resume() { calls.push_back("Resume"); }
    void Play() { calls.push_back("Play"); }
    void ReloadScene() { calls.push_back("ReloadScene"); }
    // Writes the argument into the entry, so the tests also check that the "arg" of the scene data
    // arrives: 0 gives "MoveScene 0".
    void MoveScene(int scene) { calls.push_back("MoveScene " + std::to_string(scene)); }
    // The scene below binds its buttons to these names, so an operation missing here could not be
    // called from a button.
    static void Describe(Fields<Called>& f) {
        f.Operation("Attack", &Called::Attack);
        f.Operation("Pause", &Called::Pause);
        f.Operation("Resume", &Called::Resume);
        f.Operation("Play", &Called::Play);
        f.Operation("ReloadScene", &Called::ReloadScene);
        f.Operation("MoveScene", &Called::MoveScene);
    }
};

class PanelKeys : public ::testing::Test {
protected:
    // Builds the game's two controls, which are shown from the start, and three panels, which
    // begin hidden. Each button calls a Game operation that tells it apart from the others on its
    // panel, so the recorded name is enough to know which one was pressed. The types are
    // registered first because the scene text refers to them.
    void SetUp() override {
        RegisterUiTypes();
        TypeRegistry::Register<Called>("Called");
        world.Load(R"({"objects": [
            {"name": "Game", "components": [{"type": "Called"}]},
            {"name": "AttackButton", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "Attack"}]}]},
            {"name": "PauseButton", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "Pause"}]}]},
            {"name": "PausePanel", "active": false, "children": [
              {"name": "Resume", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "Resume"}]}]},
              {"name": "TryAgain", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "ReloadScene"}]}]},
              {"name": "MainMenu", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "MoveScene", "arg": 0}]}]}]},
            {"name": "WinMenu", "active": false, "children": [
              {"name": "NextLevel", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "Play"}]}]},
              {"name": "Menu", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "MoveScene", "arg": 0}]}]}]},
            {"name": "DeathMenu", "active": false, "children": [
              {"name": "Restart", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "ReloadScene"}]}]},
              {"name": "MainMenu", "components": [{"type": "Button", "onClick": [{"object": "Game", "call": "MoveScene", "arg": 0}]}]}]}
        ]})");
    }

    // What one press and release of `action` calls with `panel` shown ("" for none).
    std::vector<std::string> Tap(const char* panel, ControlAction action) {
        // All three panels are set on every call, so a panel left showing by an earlier tap is
        // hidden again. With "" no name matches and the game's controls are what remains.
        Scene& scene = world.scene();
        for (const char* name : {"PausePanel", "WinMenu", "DeathMenu"})
            scene.Find(name)->SetActive(std::string(name) == panel);
        Called& game = *scene.Find("Game")->Get<Called>();
        // Calls recorded by earlier taps are dropped, so the result holds what this press and
        // release caused.
        game.calls.clear();
        // The events carry an action and no menu command, so the action itself has to be taken as
        // confirming or going back.
        controls.Apply(scene, {action, true});
        controls.Apply(scene, {action, false});
        return game.calls;
    }

    test::TestWorld world;
    OnScreenControls controls;
};

// Without a panel, Attack and Pause press the game's own buttons. With one showing, the same
// actions choose on it: Pause gives Resume on the pause panel but "MoveScene 0" on the win and
// death panels, since going back from those leads to the menu. Each expected list has a single
// entry, so a tap that also reached the control underneath would fail.
TEST_F(PanelKeys, ConfirmAndBackChooseOnThePanelThatShows) {
    using V = std::vector<std::string>;
    struct Row {
        const char* panel;
        ControlAction action;
        V calls;
    } rows[] = {
        {.panel = "", .action = ControlAction::Attack, .calls = V{"Attack"}},
        {.panel = "", .action = ControlAction::Pause, .calls = V{"Pause"}},
        {.panel = "PausePanel", .action = ControlAction::Attack, .calls = V{"Resume"}},
        {.panel = "PausePanel", .action = ControlAction::Pause, .calls = V{"Resume"}},
        {.panel = "WinMenu", .action = ControlAction::Attack, .calls = V{"Play"}},
        {.panel = "WinMenu", .action = ControlAction::Interact, .calls = V{"Play"}},
        {.panel = "WinMenu", .action = ControlAction::Pause, .calls = V{"MoveScene 0"}},
        {.panel = "DeathMenu", .action = ControlAction::Attack, .calls = V{"ReloadScene"}},
        {.panel = "DeathMenu", .action = ControlAction::Pause, .calls = V{"MoveScene 0"}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Tap(row.panel, row.action), row.calls)
            << "panel '" << row.panel << "', " << ControlActionName(row.action);
}

// The press and the release are sent separately, not through Tap, because the panel has to
// disappear between them.
TEST_F(PanelKeys, AHoldStartedOnAPanelDoesNotReachTheGameWhenItEnds) {
    Scene& scene = world.scene();
    scene.Find("WinMenu")->SetActive(true);
    controls.Apply(scene, {ControlAction::Attack, true});
    // The next level's scene would come here; the key is let go over the game's controls.
    scene.Find("WinMenu")->SetActive(false);
    controls.Apply(scene, {ControlAction::Attack, false});
    // Exactly one entry: the press chose NextLevel, and the release neither chose it again nor
    // reached AttackButton, which is showing by then.
    EXPECT_EQ(scene.Find("Game")->Get<Called>()->calls, std::vector<std::string>{"Play"});
    // A button left held would mean that the control took over a press that began on the panel.
    EXPECT_FALSE(scene.Find("AttackButton")->Get<Button>()->IsHeld());
}

}  // namespace
}  // namespace velmora
