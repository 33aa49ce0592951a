// The window changes size, by SDL_SetWindowSize as a window manager would, or by F11 to full
// screen and back: the 3D view, the HUD and the pointers follow on the next frame, so a click
// lands on a button where it is drawn now.
#include <algorithm>
#include <string>

#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "support/GameInWindow.h"

namespace velmora {
namespace {

std::string SizeText(glm::ivec2 size) { return std::to_string(size.x) + " x " + std::to_string(size.y); }

class WindowResize : public ::testing::Test, protected test::GameInWindow {
protected:
    // The pause button is drawn where it is laid out for the surface's size now (its dark body
    // beside the label, not the scene), and a click there pauses; one on Resume goes on.
    void PauseAndResumeWhereDrawn(const char* when) {
        SCOPED_TRACE(when);
        Button& pause = ButtonAt("Controls/PauseButton");
        const Rect r = pause.ScreenRect(Screen());
        EXPECT_LT(BrightnessAt({r.x + 0.5f * r.width, r.y + 0.2f * r.height}), 200)
            << "no pause button drawn at " << r.x << ", " << r.y;
        Click(CentreOf(pause));
        EXPECT_TRUE(Paused()) << "the click missed the pause button";
        Click(CentreOf(ButtonAt("GameMenu/PausePanel/Resume")));
        EXPECT_FALSE(Paused()) << "the click missed Resume";
    }
    glm::ivec2 DisplaySize() const {
        SDL_Rect bounds{};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window->Handle()), 0), &bounds);
        return {bounds.w, bounds.h};
    }
};

TEST_F(WindowResize, AWindowManagersResizeReLaysOutTheHudAndItsClicks) {
    if (!Start("sandbox", true)) GTEST_SKIP() << "no display";
    Frames(3);
    SDL_SetWindowSize(window->Handle(), 1000, 620);
    Frames(3);
    ASSERT_EQ(SizeText(window->DrawableSize()), "1000 x 620");
    PauseAndResumeWhereDrawn("at 1000 x 620");
}

TEST_F(WindowResize, F11GoesFullScreenAndBackWithTheHudLaidOutForEach) {
    if (!Start("sandbox", true)) GTEST_SKIP() << "no display";
    Frames(3);
    const glm::ivec2 windowed = window->DrawableSize();
    ASSERT_NE(SizeText(DisplaySize()), SizeText(windowed)) << "the test needs a display larger than the window";
    Tap(SDLK_F11);
    Frames(3);
    EXPECT_TRUE(window->IsFullscreen());
    EXPECT_EQ(SizeText(window->DrawableSize()), SizeText(DisplaySize())) << "full screen covers the display";
    PauseAndResumeWhereDrawn("full screen");
    Tap(SDLK_F11);
    Frames(3);
    EXPECT_FALSE(window->IsFullscreen());
    EXPECT_EQ(SizeText(window->DrawableSize()), SizeText(windowed)) << "the window is back at its size";
    PauseAndResumeWhereDrawn("back in the window");
}

}  // namespace
}  // namespace velmora
