// The settings and pause menu as the levels place it (data/prefabs/game_menu.json): sound and
// quality settings and how they reach the save file, pausing, and the scene moves of its
// buttons, pressed as a player presses them.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "render/PointerRouter.h"
#include "render/WidgetList.h"
#include "state/GameControl.h"
#include "state/GameMenu.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A level's menu with nothing else around it; `set` overrides the menu instance's fields.
std::string MenuScene(const std::string& set = "{}") {
    // The text of `set` is pasted in as it is, so it must be a complete JSON object with keys of
    // the form "GameMenu.qualityLevel". The default "{}" leaves the prefab's own values in place.
    return R"({"objects": [
        {"name": "GameControl", "components": [{"type": "GameControl"}]},
        {"prefab": "game_menu", "name": "GameMenu", "set": )" +
           set + R"(}
    ]})";
}

// Gives an empty string when there is no file. StartRun takes the same empty string to mean no
// save, so the result can be handed straight to the next run.
std::string ReadSave(const test::TestWorld& world) {
    std::ifstream in(world.saveDir() / "save.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Writes nothing for an empty text, so the run starts with no file at all instead of an empty one.
// The fresh-start test relies on this when it checks that save.txt does not exist.
void WriteSave(const test::TestWorld& world, const std::string& text) {
    if (!text.empty()) std::ofstream(world.saveDir() / "save.txt", std::ios::binary) << text;
}

class GameMenuTest : public ::testing::Test {
protected:
    // Starts a run on `save` (the text of a save file, "" for none) with the menu scene loaded
    // and started; the previous run is gone, as after the application was killed.
    void StartRun(const std::string& save, const std::string& set = "{}") {
        // The old world is destroyed before the new one is built. Assigning straight over it would
        // construct the second while the first was still alive.
        world.reset();
        world = std::make_unique<test::TestWorld>();
        // The save has to be on disk before the scene loads, because the menu applies the stored
        // choices as it starts.
        WriteSave(*world, save);
        world->Load(MenuScene(set));
        world->Frame();
        menu = world->scene().Find("GameMenu")->Get<GameMenu>();
    }
    // The path must name an object that carries a W. The check reports a wrong path but does not
    // stop the test.
    template <class W>
    W& At(const std::string& path) {
        SceneObject* object = world->scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->Get<W>();
    }
    bool Shown(const std::string& path) { return world->scene().Find(path)->IsActiveInScene(); }
    void OpenPausePanel() { world->scene().Find("GameMenu/PausePanel")->SetActive(true); }

    std::unique_ptr<test::TestWorld> world;
    // Points into the running scene and is looked up again by each StartRun. A move replaces that
    // scene, so the tests do not use the pointer afterwards.
    GameMenu* menu = nullptr;
};

TEST_F(GameMenuTest, TheSoundToggleSavesAtOnceAndTheNextRunStartsWithTheChoice) {
    StartRun("");
    EXPECT_FALSE(Audio::IsPaused());
    OpenPausePanel();
    At<Toggle>("GameMenu/PausePanel/SoundToggle").Click();
    EXPECT_TRUE(Audio::IsPaused());
    EXPECT_FALSE(GameMenu::allvolume);
    EXPECT_FALSE(Shown("GameMenu/PausePanel/SoundOn"));
    EXPECT_TRUE(Shown("GameMenu/PausePanel/SoundOff"));
    const std::string save = ReadSave(*world);
    EXPECT_EQ(save, "allvolume : False : bool") << "flushed by the toggle, no quit needed";

    StartRun(save);  // killed, started again
    EXPECT_FALSE(GameMenu::allvolume);
    EXPECT_TRUE(Audio::IsPaused());
    EXPECT_FALSE(At<Toggle>("GameMenu/PausePanel/SoundToggle").IsOn());
    OpenPausePanel();
    EXPECT_FALSE(Shown("GameMenu/PausePanel/SoundOn"));
    EXPECT_TRUE(Shown("GameMenu/PausePanel/SoundOff"));
    EXPECT_EQ(ReadSave(*world), save) << "applying the saved choice writes nothing";

    At<Toggle>("GameMenu/PausePanel/SoundToggle").Click();
    EXPECT_FALSE(Audio::IsPaused());
    // The whole file is compared, which shows that the second click replaced the stored value and
    // did not add another entry.
    EXPECT_EQ(ReadSave(*world), "allvolume : True : bool");
}

TEST_F(GameMenuTest, QualityAppliesAtOnceButReachesTheFileOnlyWithTheNextFlush) {
    struct Row {
        const char* name;
        const char* button;
        int applied;
        bool soundToggledAfter;  // the toggle's flush takes the quality along
        int nextRun;             // applied at the next start, whose scene asks for 2
    } rows[] = {
        {"low, killed", "QualityLow", 0, false, 2},
        {"low, then sound toggled", "QualityLow", 0, true, 0},
        {"medium, then sound toggled", "QualityMedium", 1, true, 1},
        {"high, killed", "QualityHigh", 2, false, 2},
    };
    // The next run's scene asks for 2, which differs from the saved 0 and 1, so the result tells
    // which source won. "Low, killed" applies 0 but leaves no file, and the next run gets 2. "Low,
    // then sound toggled" has 0 in the file, and that beats the scene's 2.
    for (const Row& row : rows) {
        StartRun("");
        EXPECT_EQ(Graphics::QualityLevel(), 1) << "the prefab's own qualityLevel";
        OpenPausePanel();
        At<Button>(std::string("GameMenu/PausePanel/") + row.button).Click();
        EXPECT_EQ(Graphics::QualityLevel(), row.applied) << row.name;
        // The store in memory has the choice at once; it is only the file that waits for a flush.
        EXPECT_EQ(world->engine().Store().GetInt("qualitylevel"), menu->qualityLevel) << row.name;
        if (row.soundToggledAfter) At<Toggle>("GameMenu/PausePanel/SoundToggle").Click();
        const std::string save = ReadSave(*world);

        StartRun(save, R"({"GameMenu.qualityLevel": 2})");
        EXPECT_EQ(Graphics::QualityLevel(), row.nextRun) << row.name;
    }
}

TEST_F(GameMenuTest, AFreshStartHasSoundOnAndAppliesTheScenesQuality) {
    // The prefab's own level is 1, so a result of 0 can only come from the override in the scene.
    StartRun("", R"({"GameMenu.qualityLevel": 0})");
    EXPECT_TRUE(GameMenu::allvolume);
    EXPECT_FALSE(Audio::IsPaused());
    EXPECT_TRUE(At<Toggle>("GameMenu/PausePanel/SoundToggle").IsOn());
    EXPECT_EQ(Graphics::QualityLevel(), 0);
    EXPECT_FALSE(std::filesystem::exists(world->saveDir() / "save.txt"));
}

TEST_F(GameMenuTest, ButtonsPlayTheClickOnTheMenusOwnSource) {
    StartRun("");
    // The cast holds only while the test world plays through the silent backend. Clearing drops
    // whatever was recorded during the start, so the first record left belongs to the click.
    auto& sounds = static_cast<SilentAudioBackend&>(Audio::Backend());
    sounds.Clear();
    OpenPausePanel();
    At<Button>("GameMenu/PausePanel/QualityHigh").Click();
    // Fatal on purpose: the lines below take the first record, which needs the list not to be
    // empty.
    ASSERT_EQ(sounds.PlayCount("click"), 1);
    EXPECT_EQ(sounds.Records().front().source, "GameMenu");
    EXPECT_EQ(sounds.Records().front().volume, 1.0f);
}

// Every scene move of the menu, and where it leads. Level scenes beyond the menu are not in
// the data yet, so a move to one is seen in the load the engine was asked for.
TEST_F(GameMenuTest, SceneMovesLoadTheSceneTheyName) {
    struct Row {
        const char* name;
        int level;  // GameControl::level before the move
        std::function<void(GameMenu&)> move;
        const char* scene;    // the scene running after the move, or
        const char* missing;  // the scene file the engine was asked for and did not find
    } rows[] = {
        {"Play with no stored level", 1, [](GameMenu& m) { m.Play(); }, "level1", nullptr},
        {"Play after winning level 2", 3, [](GameMenu& m) { m.Play(); }, "level3", nullptr},
        {"MoveScene 0", 1, [](GameMenu& m) { m.MoveScene(0); }, "menu", nullptr},
        {"MoveScene 7 (not built yet)", 1, [](GameMenu& m) { m.MoveScene(7); }, nullptr, "scenes/level7.json"},
        {"MoveSceneNamed", 1, [](GameMenu& m) { m.MoveSceneNamed("sandbox"); }, "sandbox", nullptr},
    };
    // Each row gets a new run, so a load error or a scene left by one move cannot satisfy the next
    // row. A null `scene` selects the check for a load that failed.
    for (const Row& row : rows) {
        StartRun("");
        // Set after the start and just before the move, so nothing in the start of the run can
        // change it. With 3 here, Play leads to "level3".
        GameControl::level = row.level;
        row.move(*menu);
        world->Frame();
        if (row.scene) {
            EXPECT_EQ(world->scene().Name(), row.scene) << row.name;
        } else {
            // Stops the test if there is no error, since the next line reads through it. The file
            // is compared by its ending because the folder in front depends on where the data
            // lies.
            ASSERT_TRUE(world->engine().LastLoadError()) << row.name;
            const std::string& file = world->engine().LastLoadError()->file;
            EXPECT_TRUE(file.ends_with(row.missing)) << row.name << ": " << file;
            EXPECT_NE(world->scene().Find("GameMenu"), nullptr) << "the running scene stays";
        }
    }
}

TEST_F(GameMenuTest, PauseStopsGameTimeAndLeavingForTheMenuRunsItAtNormalSpeed) {
    StartRun("");
    menu->Pause();
    const double pausedAt = GameTime::time;
    world->Step(0.5);
    EXPECT_EQ(GameTime::time, pausedAt);
    // Called while the time scale is still 0. The move itself has to set it back to 1, or the menu
    // scene would stand still.
    menu->MoveScene(0);
    world->Frame();
    ASSERT_EQ(world->scene().Name(), "menu");
    EXPECT_EQ(GameTime::scale, 1.0f);
    world->Step(0.5);
    // The clock goes on from the paused value and does not restart with the scene. The tolerance
    // covers the rounding of many added frames.
    EXPECT_NEAR(GameTime::time, pausedAt + 0.5, 1e-3);
}

TEST_F(GameMenuTest, ExitQuitsTheApplication) {
    StartRun("");
    menu->Exit();
    EXPECT_TRUE(world->engine().IsQuitRequested());
}

// The sandbox as a player has it: the controls' pause button, the pause panel and the death
// menu, all wired to the menu.
class GameMenuInSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadScene("sandbox");
        world.Frame();
    }
    template <class W>
    W& At(const std::string& path) {
        SceneObject* object = world.scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->Get<W>();
    }
    bool Shown(const std::string& path) { return world.scene().Find(path)->IsActiveInScene(); }
    // Goes through the router with a point on the screen, unlike Click() on the component, so a
    // widget lying on top can take the press. The rectangle and the router must be given the same
    // screen size, or the centre would miss the widget.
    void Tap(const std::string& path) {
        const glm::vec2 screen{1600.0f, 900.0f};
        const glm::vec2 at = WidgetList::ScreenRectOf(At<Widget>(path), screen).Center();
        router.PointerDown(PointerRouter::kMousePointer, at, screen, world.scene());
        router.PointerUp(PointerRouter::kMousePointer, at, screen, world.scene());
    }

    test::TestWorld world;
    PointerRouter router;
};

TEST_F(GameMenuInSandbox, ThePauseButtonPausesAndShowsThePanelAndResumeUndoesBoth) {
    EXPECT_FALSE(Shown("GameMenu/PausePanel"));
    Tap("Controls/PauseButton");
    EXPECT_EQ(GameTime::scale, 0.0f);
    EXPECT_TRUE(Shown("GameMenu/PausePanel"));
    const double pausedAt = GameTime::time;
    world.Step(0.5);
    EXPECT_EQ(GameTime::time, pausedAt);

    // The attack button is still in the scene, but the open panel lies over its centre, so the
    // press must not reach it.
    Tap("Controls/AttackButton");  // under the panel
    EXPECT_FALSE(At<Button>("Controls/AttackButton").IsHeld());
    Tap("GameMenu/PausePanel/Resume");
    EXPECT_EQ(GameTime::scale, 1.0f);
    EXPECT_FALSE(Shown("GameMenu/PausePanel"));
}

TEST_F(GameMenuInSandbox, TryAgainAndMainMenuLeadWhereTheySay) {
    struct Row {
        const char* button;
        const char* scene;
    } rows[] = {
        {"GameMenu/PausePanel/TryAgain", "sandbox"}, {"GameMenu/PausePanel/MainMenu", "menu"},
        {"Hero/DeathMenu/Restart", "sandbox"},       {"Hero/DeathMenu/MainMenu", "menu"},
        {"Vezevad/DeathMenu/Restart", "sandbox"},    {"Vezevad/DeathMenu/MainMenu", "menu"},
    };
    for (const Row& row : rows) {
        // The row before may have ended in the menu scene, so the sandbox is loaded afresh.
        world.LoadScene("sandbox");
        world.Frame();
        // Counted after the row's own load. A restart leads from "sandbox" to "sandbox", so the
        // name alone could not tell a reload from no move; the count must rise by exactly one.
        const std::uint64_t loads = world.engine().SceneLoadCount();
        // Pausing first puts the scale at 0, which gives the check for 1 after the move something
        // to prove, for the death menus as well.
        At<Button>("Controls/PauseButton").Click();
        // Shows the panel that holds the button directly, so no one has to die in the test to
        // reach a death menu.
        world.scene().Find(row.button)->Parent()->SetActive(true);
        At<Button>(row.button).Click();
        world.Frame();
        EXPECT_EQ(world.engine().SceneLoadCount(), loads + 1) << row.button;
        EXPECT_EQ(world.scene().Name(), row.scene) << row.button;
        EXPECT_EQ(GameTime::scale, 1.0f) << row.button;
        // After a restart the new sandbox must begin with the pause panel hidden, although it was
        // open before the move. The rows that lead to the menu scene skip this check.
        if (std::string(row.scene) == "sandbox") {
            EXPECT_FALSE(Shown("GameMenu/PausePanel")) << row.button;
        }
    }
}

}  // namespace
}  // namespace velmora
