// The menus played by the keyboard in a real window: key events go into SDL's queue as a
// keyboard puts them there, and the focus ring is looked for where it is drawn.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "render/Screenshot.h"
#include "support/GameInWindow.h"

namespace velmora {
namespace {

class MenuKeysDisplayTest : public ::testing::Test, protected test::GameInWindow {
protected:
    // Frames until the scene of `index` runs, at most a few seconds of them.
    bool FramesUntilScene(int index) {
        return FramesUntil([&] { return world.engine().GetScene().index == index; }, 180);
    }
    std::string Focused() {
        for (const Behaviour* b : world.scene().AllBehaviours())
            if (const auto* w = dynamic_cast<const Widget*>(b); w && w->hasFocus) return w->Object().Path();
        return "";
    }
    // The blue of the frame just left of a widget, where its focus ring is drawn.
    int BlueLeftOf(const std::string& path) {
        const Widget& widget = *world.scene().Find(path)->Get<Widget>();
        const Rect r = widget.ScreenRect(glm::vec2(window->DrawableSize()));
        const RgbImage image = ReadFrameBuffer(window->DrawableSize().x, window->DrawableSize().y);
        std::uint8_t pixel[3];
        image.At(static_cast<int>(r.x) - 5, static_cast<int>(r.y + r.height / 2), pixel);
        return pixel[2];
    }
};

TEST_F(MenuKeysDisplayTest, TheMainMenuLeadsIntoALevelAndThePauseMenuBackByKeys) {
    if (!Start("")) GTEST_SKIP() << "no display";
    Frames(3);
    EXPECT_EQ(Focused(), "MainButtons/Play");
    EXPECT_GT(BlueLeftOf("MainButtons/Play"), 140) << "the ring around Play";

    Tap(SDLK_RIGHT);
    EXPECT_EQ(Focused(), "Levels/Level1");
    EXPECT_GT(BlueLeftOf("Levels/Level1"), 140) << "the ring moved to level 1";
    EXPECT_LT(BlueLeftOf("MainButtons/Play"), 100) << "and left Play";

    Tap(SDLK_RETURN);
    ASSERT_TRUE(FramesUntilScene(1)) << "Enter on level 1 plays it";
    EXPECT_EQ(Focused(), "") << "no ring during play";

    Tap(SDLK_ESCAPE);
    ASSERT_TRUE(world.scene().Find("GameMenu/PausePanel")->IsActiveInScene());
    EXPECT_EQ(Focused(), "GameMenu/PausePanel/Resume");
    Tap(SDLK_DOWN);
    Tap(SDLK_DOWN);
    EXPECT_EQ(Focused(), "GameMenu/PausePanel/MainMenu");
    Tap(SDLK_RETURN);
    ASSERT_TRUE(FramesUntilScene(0)) << "Enter on Main menu goes back";
    Frames(1);
    EXPECT_EQ(Focused(), "MainButtons/Play");
}

}  // namespace
}  // namespace velmora
