// The settings in a real window, driven by SDL events as a player's keyboard and mouse give them:
// a key rebound on the controls page is the key that acts, and the display settings reach the
// window at once and are there again at the next start. The settings folder is the temporary
// XDG_CONFIG_HOME of each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/DisplayKeeper.h"
#include "app/GameWindow.h"
#include "app/WindowedGame.h"
#include "hero/PlayerController.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputBindings.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/store/SaveFolder.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widget.h"
#include "support/TestWorld.h"
#include "support/WindowedGameDriver.h"

namespace velmora {
namespace {

class SettingsDisplayTest : public ::testing::Test, protected test::WindowedGameDriver {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome = old;
        setenv("XDG_CONFIG_HOME", home.Path().c_str(), 1);
        configFolder = ResolveConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
        // Frames must not wait for a refresh the virtual screen does not have.
        Write(R"({"display": {"vsync": false}})");
    }
    void TearDown() override {
        Stop();
        if (oldConfigHome)
            setenv("XDG_CONFIG_HOME", oldConfigHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    void Write(const std::string& settings) {
        std::filesystem::create_directories(configFolder);
        std::ofstream(configFolder / "settings.json") << settings;
    }
    PlayerSettings Saved() const { return PlayerSettings(configFolder); }

    // Opens the window as a player's run opens it, from the settings file, and starts `scene`;
    // false (the test skips) without a display.
    bool Start(const std::string& scene) {
        world = std::make_unique<test::TestWorld>(configFolder);
        options.scene = scene;
        std::string error;
        window =
            GameWindow::Open(DisplayKeeper::WindowFor(world->engine().GetPlayerSettings().display, options), error);
        if (!window) return false;
        game = std::make_unique<WindowedGame>(world->engine(), options, *window);
        EXPECT_TRUE(game->Start(error)) << error;
        return true;
    }
    // The game closes, as when the player quits.
    void Stop() {
        Close();
        world.reset();
    }

    // A left click on the centre of the widget at `path`, where it is drawn now.
    void Click(const std::string& path) {
        SceneObject* object = world->scene().Find(path);
        ASSERT_NE(object, nullptr) << path;
        const Widget* widget = object->Get<Widget>();
        ASSERT_NE(widget, nullptr) << path;
        WindowedGameDriver::Click(CentreOf(*widget));
    }
    bool Shown(const std::string& path) {
        SceneObject* object = world->scene().Find(path);
        return object && object->IsActiveInScene();
    }

    test::TempFolder home;
    std::filesystem::path configFolder;
    std::optional<std::string> oldConfigHome;
    std::unique_ptr<test::TestWorld> world;
    Options options;
};

TEST_F(SettingsDisplayTest, AttackReboundOnTheControlsPageIsTheKeyThatAttacks) {
    if (!Start("sandbox")) GTEST_SKIP() << "no display";
    Frames(3);
    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(Shown("GameMenu/PausePanel"));
    Click("GameMenu/PausePanel/Controls");
    ASSERT_TRUE(Shown("GameMenu/ControlsPage"));
    const InputBindings& bindings = world->engine().GetPlayerSettings().bindings;
    // Escape cancels a choice and stays on the page.
    Click("GameMenu/ControlsPage/Rows/Attack/Key");
    ASSERT_TRUE(bindings.NowChoosing().has_value());
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(bindings.NowChoosing().has_value());
    EXPECT_TRUE(Shown("GameMenu/ControlsPage"));
    EXPECT_EQ(bindings.KeyOf(InputAction::Attack), SDLK_SPACE);

    Click("GameMenu/ControlsPage/Rows/Attack/Key");
    Tap(SDLK_q);
    const std::string refusal = world->scene().Find("GameMenu/ControlsPage/Message")->Get<TextLabel>()->text;
    EXPECT_NE(refusal.find("Protection"), std::string::npos) << refusal;
    Tap(SDLK_k);
    EXPECT_EQ(bindings.KeyOf(InputAction::Attack), SDLK_k);
    EXPECT_EQ(bindings.KeyOf(InputAction::Protection), SDLK_q);
    EXPECT_EQ(Saved().bindings.KeyOf(InputAction::Attack), SDLK_k) << "written to the settings file";
    // With no choice under way, Escape leaves the page for the pause menu.
    Tap(SDLK_ESCAPE);
    EXPECT_FALSE(Shown("GameMenu/ControlsPage"));
    ASSERT_TRUE(Shown("GameMenu/PausePanel"));
    Click("GameMenu/PausePanel/Resume");
    ASSERT_EQ(GameTime::scale, 1.0f);
    ASSERT_FALSE(Shown("GameMenu/PausePanel"));

    PlayerController* hero = world->scene().FindObjectOfType<PlayerController>();
    ASSERT_NE(hero, nullptr);
    Tap(SDLK_SPACE);
    Frames(2);
    EXPECT_FALSE(hero->isAttacking) << "Space is bound to nothing now";
    Tap(SDLK_k);
    EXPECT_TRUE(hero->isAttacking) << "K attacks";
}

TEST_F(SettingsDisplayTest, FullScreenAndTheWindowSizeApplyAtOnceAndAreKept) {
    Write(R"({"display": {"vsync": false, "windowWidth": 1000, "windowHeight": 600}})");
    if (!Start("0")) GTEST_SKIP() << "no display";
    Frames(2);
    EXPECT_EQ(window->WindowSize(), glm::ivec2(1000, 600)) << "the window opens at the size it was left at";
    EXPECT_FALSE(window->IsFullscreen());

    Click("MainButtons/Settings");
    Click("SettingsPanel/FullscreenToggle");
    EXPECT_TRUE(FramesUntil([&] { return window->IsFullscreen(); }, 30)) << "the toggle switches at once";
    EXPECT_TRUE(Saved().display.fullscreen);
    Click("SettingsPanel/FullscreenToggle");
    EXPECT_TRUE(FramesUntil([&] { return !window->IsFullscreen(); }, 30));
    EXPECT_FALSE(Saved().display.fullscreen);

    // F11 is kept too, and the panel's toggle follows it.
    Tap(SDLK_F11);
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_TRUE(Saved().display.fullscreen);
    EXPECT_TRUE(world->scene().Find("SettingsPanel/FullscreenToggle")->Get<Toggle>()->IsOn());
    Tap(SDLK_F11);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_TRUE(FramesUntil([&] { return window->WindowSize() == glm::ivec2(1000, 600); }, 60));

    // The player drags the window to another size and quits: the next start opens it so.
    SDL_SetWindowSize(window->Handle(), 900, 560);
    EXPECT_TRUE(FramesUntil([&] { return world->engine().GetPlayerSettings().display.windowWidth == 900; }, 120))
        << "the new size is noticed";
    Stop();
    EXPECT_EQ(Saved().display.windowWidth, 900);
    EXPECT_EQ(Saved().display.windowHeight, 560);
    ASSERT_TRUE(Start("0"));
    Frames(1);
    EXPECT_EQ(window->WindowSize(), glm::ivec2(900, 560));
}

}  // namespace
}  // namespace velmora
