#pragma once
// The main menu with its settings panel opened, in a world whose settings file lives in a
// temporary folder; buttons pressed as a player presses them.

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "support/TestWorld.h"

namespace velmora::test {

class SettingsFromMainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        world.LoadScene("0");
        world.Frame();
        Tap("MainButtons/Settings");
    }

    SceneObject& Object(const std::string& path) {
        SceneObject* o = world.scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // A tap on the button: down, up on it, and the frame after.
    void Tap(const std::string& path) {
        Button* b = Object(path).Get<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->CanBePressed()) << path << " is not shown";
        b->Press();
        b->Click();
        b->Release();
        world.Frame();
    }
    std::string Text(const std::string& path) { return Object(path).Get<TextLabel>()->text; }
    // What the settings file holds now, read as the next run reads it.
    PlayerSettings Saved() { return PlayerSettings(folder.Path()); }

    TempFolder folder;
    TestWorld world{folder.Path()};
};

}  // namespace velmora::test
