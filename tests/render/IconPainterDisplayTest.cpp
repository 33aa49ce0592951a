// The game's icon as its renderer draws it: the sword from the lower left to the upper right
// over the blue shield, on a clear background, with soft edges at every size.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "render/IconPainter.h"
#include "render/Screenshot.h"
#include "support/DisplayWindow.h"

namespace velmora {
namespace {

struct Pixel {
    int r, g, b, a;
};

// At fractions of the icon's width and height, from its top left corner.
Pixel At(const RgbaImage& icon, float fx, float fy) {
    const int x = std::clamp(static_cast<int>(fx * icon.width), 0, icon.width - 1);
    const int y = std::clamp(static_cast<int>(fy * icon.height), 0, icon.height - 1);
    const std::uint8_t* p = &icon.pixels[(static_cast<std::size_t>(y) * icon.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class IconPainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = test::OpenTestWindow(64, 64);
        if (!window) GTEST_SKIP() << "no display: set DISPLAY or run under xvfb-run";
        std::string error;
        ASSERT_TRUE(painter.Init(error)) << error;
    }
    RgbaImage Paint(int size) {
        RgbaImage icon;
        std::string error;
        EXPECT_TRUE(painter.Paint(size, icon, error)) << error;
        return icon;
    }
    std::unique_ptr<GameWindow> window;
    IconPainter painter;
};

TEST_F(IconPainterTest, DrawsTheSwordOverTheShieldOnAClearBackground) {
    const RgbaImage icon = Paint(64);
    ASSERT_EQ(icon.width, 64);
    ASSERT_EQ(icon.height, 64);
    ASSERT_EQ(icon.pixels.size(), 64u * 64u * 4u);

    // The shield's face, off the sword's diagonal: blue.
    const Pixel face = At(icon, 0.3f, 0.3f);
    EXPECT_EQ(face.a, 255);
    EXPECT_GT(face.b, face.r + 40);
    EXPECT_GT(face.b, face.g);
    // The blade over the shield, up and right of the centre: steel grey, not the blue behind.
    const Pixel blade = At(icon, 0.68f, 0.32f);
    EXPECT_EQ(blade.a, 255);
    EXPECT_LT(std::max({blade.r, blade.g, blade.b}) - std::min({blade.r, blade.g, blade.b}), 50);
    EXPECT_GT(std::min({blade.r, blade.g, blade.b}), 90);
    // The point reaches past the shield's rim at the upper right; the pommel, gold, at the
    // lower left.
    const Pixel point = At(icon, 0.857f, 0.143f);
    EXPECT_GT(point.a, 200);
    const Pixel pommel = At(icon, 0.09f, 0.91f);
    EXPECT_GT(pommel.a, 200);
    EXPECT_GT(pommel.r, pommel.b + 60);
    // The other two corners of the square lie outside the round shield: clear.
    EXPECT_EQ(At(icon, 0.857f, 0.857f).a, 0);
    EXPECT_EQ(At(icon, 0.143f, 0.143f).a, 0);
    EXPECT_EQ(At(icon, 0.0f, 0.0f).a, 0);
    EXPECT_EQ(At(icon, 0.99f, 0.99f).a, 0);

    // The rim's circle is smoothed: a ring of pixels partly covered.
    int soft = 0;
    for (std::size_t i = 3; i < icon.pixels.size(); i += 4) soft += icon.pixels[i] > 0 && icon.pixels[i] < 255;
    EXPECT_GT(soft, 64);
}

TEST_F(IconPainterTest, EverySizeOfTheIconThemeIsDrawn) {
    for (int size : {16, 32, 48, 64, 128, 256, 512}) {
        SCOPED_TRACE(size);
        const RgbaImage icon = Paint(size);
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        EXPECT_EQ(At(icon, 0.5f, 0.5f).a, 255);
        EXPECT_EQ(At(icon, 0.99f, 0.99f).a, 0);
    }
}

TEST_F(IconPainterTest, ASizeOutOfReachIsAClearError) {
    for (int size : {0, -5, 4096}) {
        RgbaImage icon;
        std::string error;
        EXPECT_FALSE(painter.Paint(size, icon, error)) << size;
        EXPECT_NE(error.find(std::to_string(size)), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace velmora
