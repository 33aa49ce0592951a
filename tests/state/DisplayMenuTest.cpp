// The display rows of the settings panel, pressed as a player presses them: what they change
// reaches the settings file at once.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/store/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

class DisplayMenuTest : public ::testing::Test {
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
    void Tap(const std::string& path) {
        Button* b = Object(path).Get<Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->CanBePressed()) << path << " is not shown";
        b->Press();
        b->Click();
        b->Release();
        world.Frame();
    }
    void Flip(const std::string& path) {
        Toggle* t = Object(path).Get<Toggle>();
        ASSERT_NE(t, nullptr) << path;
        t->Click();
        world.Frame();
    }
    std::string Text(const std::string& path) { return Object(path).Get<TextLabel>()->text; }
    PlayerSettings Saved() { return PlayerSettings(folder.Path()); }

    test::TempFolder folder;
    test::TestWorld world{folder.Path()};
};

TEST_F(DisplayMenuTest, TheDisplayRowsChangeTheSettingsAndSaveThem) {
    Flip("SettingsPanel/FullscreenToggle");
    Flip("SettingsPanel/VsyncToggle");
    EXPECT_TRUE(Saved().display.fullscreen);
    EXPECT_FALSE(Saved().display.vsync);

    EXPECT_EQ(Text("SettingsPanel/RenderScaleValue"), "100%");
    Tap("SettingsPanel/RenderScaleUp");
    EXPECT_EQ(Saved().display.renderScalePercent, 100) << "100% is the most";
    for (int i = 0; i < 7; ++i) Tap("SettingsPanel/RenderScaleDown");
    EXPECT_EQ(Text("SettingsPanel/RenderScaleValue"), "50%") << "50% is the least";
    EXPECT_EQ(Saved().display.renderScalePercent, 50);
    Tap("SettingsPanel/RenderScaleUp");
    EXPECT_EQ(Saved().display.renderScalePercent, 60);

    // F11 changes the setting from outside the panel: the toggle follows.
    world.engine().GetPlayerSettings().display.fullscreen = false;
    world.Frame();
    EXPECT_FALSE(Object("SettingsPanel/FullscreenToggle").Get<Toggle>()->IsOn());
}

}  // namespace
}  // namespace velmora
