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
#include "support/SettingsFromMainMenu.h"

namespace velmora {
namespace {

class DisplayMenuTest : public test::SettingsFromMainMenu {
protected:
    void Flip(const std::string& path) {
        Toggle* t = Object(path).Get<Toggle>();
        ASSERT_NE(t, nullptr) << path;
        t->Click();
        world.Frame();
    }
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
