#pragma once
// The game in a real window for display tests, in a world of its own, played through
// WindowedGameDriver's events.

#include <gtest/gtest.h>

#include <string>

#include "app/CommandLine.h"
#include "app/GameWindow.h"
#include "app/WindowedGame.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"
#include "support/WindowedGameDriver.h"

namespace velmora::test {

// Mixed into a test fixture beside ::testing::Test or TestWithParam.
class GameInWindow : protected WindowedGameDriver {
protected:
    // The game goes before the world it runs in.
    ~GameInWindow() { Close(); }

    // Opens the window and starts `scene` in it (empty: the main menu); false (the caller skips)
    // without a display.
    bool Start(const std::string& scene, bool resizable = false) {
        WindowSettings settings;
        settings.vsync = false;
        settings.resizable = resizable;
        std::string error;
        window = GameWindow::Open(settings, error);
        if (!window) return false;
        options.scene = scene;
        game = std::make_unique<WindowedGame>(world.engine(), options, *window);
        EXPECT_TRUE(game->Start(error)) << error;
        return true;
    }
    Button& ButtonAt(const char* path) {
        SceneObject* object = world.scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->Get<Button>();
    }
    // The pause menu is open and game time stands.
    bool Paused() {
        SceneObject* panel = world.scene().Find("GameMenu/PausePanel");
        return panel && panel->IsActiveInScene() && GameTime::scale == 0.0f;
    }

    TestWorld world;
    Options options;
};

}  // namespace velmora::test
