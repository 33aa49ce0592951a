// The HUD's hit feedback in a real window: the small bar over a struck enemy's head, its health
// in red with the part just lost lit, gone a few seconds after the hit; and a health bar's flash,
// which a menu over the screen hides.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Slider.h"
#include "platform/visual/Visual.h"
#include "render/CameraView.h"
#include "render/HitFeedbackPainter.h"
#include "render/Hud.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"
#include "support/DisplayWindow.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The cleared frame the HUD is drawn over.
constexpr float kBackground[3] = {0.30f, 0.42f, 0.30f};

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};

class HitFeedbackDisplayTest : public ::testing::Test {
protected:
    // A camera looking along +z at a goblin 6 ahead (head at 1.6), a health bar at the top left
    // and a menu covering the screen, hidden.
    bool Open() {
        window = test::OpenTestWindow(1280, 720);
        if (!window) return false;
        size = window->DrawableSize();
        hud = std::make_unique<Hud>();
        std::string error;
        EXPECT_TRUE(hud->Init(error)) << error;
        world.Load(R"({"objects": [
            {"name": "Camera", "position": [0, 1, -6], "components": [{"type": "Camera"}]},
            {"name": "Goblin", "components": [{"type": "Visual", "rig": "humanoid",
                "joints": [{"name": "head", "pivot": [0, 1.3, 0]}],
                "parts": [{"shape": "box", "color": [0.3, 0.5, 0.2], "position": [0, 0.65, 0], "size": [0.5, 1.3, 0.3]},
                          {"shape": "sphere", "color": [0.3, 0.5, 0.2], "position": [0, 1.45, 0], "size": [0.3, 0.3, 0.3],
                           "joint": "head"}]}]},
            {"name": "HealthBar", "components": [{"type": "Slider", "rect": [40, 40, 300, 24], "value": 0.5}]},
            {"name": "Menu", "active": false, "components": [
                {"type": "Panel", "rect": [0, 0, 1280, 720], "color": [0, 0, 0, 0.5]}]}]})");
        world.Frame();
        return true;
    }
    RgbImage Draw() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        hud->Render(world.scene(), size);
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) ADD_FAILURE() << "GL error " << e;
        return ReadFrameBuffer(size.x, size.y);
    }
    static Rgb At(const RgbImage& image, glm::vec2 p) {
        std::uint8_t c[3];
        image.At(static_cast<int>(p.x), static_cast<int>(p.y), c);
        return {c[0], c[1], c[2]};
    }
    // Where the bar over the goblin's head rests: its bottom edge's middle, in pixels.
    glm::vec2 BarBottom() {
        const Visual& look = *world.scene().Find("Goblin")->Get<Visual>();
        const auto viewProjection = SceneRenderer::ViewProjection(world.scene(), size);
        const auto point = HitFeedbackPainter::BarPoint(look);
        EXPECT_TRUE(viewProjection && point);
        return ProjectToPixels(*viewProjection, *point, size).value_or(glm::vec2(-1.0f));
    }
    bool IsBackground(Rgb c) const {
        auto near = [](int v, float want) { return std::abs(v - static_cast<int>(want * 255.0f + 0.5f)) <= 6; };
        return near(c.r, kBackground[0]) && near(c.g, kBackground[1]) && near(c.b, kBackground[2]);
    }

    test::TestWorld world;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Hud> hud;
    glm::ivec2 size{0};
};

#define OPEN_OR_SKIP() \
    if (!Open()) GTEST_SKIP() << "no display: set DISPLAY or run under xvfb-run"

TEST_F(HitFeedbackDisplayTest, AStruckEnemyShowsItsHealthOverItsHeadForAFewSeconds) {
    OPEN_OR_SKIP();
    Visual& look = *world.scene().Find("Goblin")->Get<Visual>();
    const glm::vec2 bottom = BarBottom();
    // At 720 pixels high the bar is 64 wide and 8 high: the health's end at 40 % lies 7 left
    // of the middle.
    const glm::vec2 health = bottom + glm::vec2(-20.0f, -4.0f), lost = bottom + glm::vec2(20.0f, -4.0f);
    EXPECT_TRUE(IsBackground(At(Draw(), health))) << "no bar before a hit";

    look.healthShown.Show(10.0f, 4.0f);
    const RgbImage struck = Draw();
    const Rgb red = At(struck, health), lit = At(struck, lost);
    EXPECT_GT(red.r, red.g + 80) << "the health left, in red";
    EXPECT_GT(lit.Sum(), 500) << "the part just lost, lit";

    world.Step(1.0);
    const Rgb drained = At(Draw(), lost);
    EXPECT_LT(drained.Sum(), 150) << "the lost part drained to the dark case";
    EXPECT_GT(At(Draw(), health).r, 150);

    world.Step(2.1);
    EXPECT_TRUE(IsBackground(At(Draw(), health))) << "3 s after the hit the bar is gone";
}

TEST_F(HitFeedbackDisplayTest, AHealthBarFlashesWhenItsOwnerIsHitButNotUnderAMenu) {
    OPEN_OR_SKIP();
    Slider& bar = *world.scene().Find("HealthBar")->Get<Slider>();
    // The empty half of the bar, where the flash shows plainest.
    const glm::vec2 empty(40.0f + 250.0f, 40.0f + 12.0f);
    const int calm = At(Draw(), empty).Sum();
    bar.hitFlash.Strike();
    EXPECT_GT(At(Draw(), empty).Sum(), calm + 200);
    world.Step(0.3);
    EXPECT_NEAR(At(Draw(), empty).Sum(), calm, 6) << "0.25 s on, the flash is over";

    world.scene().Find("Menu")->SetActive(true);
    world.Frame();
    const int underMenu = At(Draw(), empty).Sum();
    bar.hitFlash.Strike();
    EXPECT_NEAR(At(Draw(), empty).Sum(), underMenu, 6);
}

}  // namespace
}  // namespace velmora
