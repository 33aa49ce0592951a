#pragma once
// A scene drawn by a real SceneRenderer into a real window for display tests, with the frames it
// draws read back.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameWindow.h"
#include "platform/scene/Graphics.h"
#include "render/CameraView.h"
#include "render/SceneRenderer.h"
#include "render/Screenshot.h"
#include "support/DisplayWindow.h"
#include "support/TestWorld.h"

namespace velmora::test {

class SceneInWindow : public ::testing::Test {
protected:
    void TearDown() override { Graphics::Reset(); }

    // Opens the window and the renderer; false (and the test skipped) without a display.
    bool Open() {
        window = OpenTestWindow(1280, 720);
        if (!window) return false;
        size = window->DrawableSize();
        std::string error;
        renderer = std::make_unique<SceneRenderer>();
        EXPECT_TRUE(renderer->Init(error)) << error;
        return true;
    }
    // The frame drawn last, read back; each GL error raised on the way fails the test.
    RgbImage ReadFrame() {
        for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) ADD_FAILURE() << "GL error " << e;
        RgbImage image = ReadFrameBuffer(size.x, size.y);
        SaveForTheEye(image);
        return image;
    }
    // Where a world point shows on screen.
    glm::vec2 Pixel(const glm::vec3& point) {
        const auto viewProjection = SceneRenderer::ViewProjection(world.scene(), size);
        EXPECT_TRUE(viewProjection.has_value());
        const auto pixel = ProjectToPixels(viewProjection.value_or(glm::mat4(1.0f)), point, size);
        EXPECT_TRUE(pixel.has_value());
        return pixel.value_or(glm::vec2(-1.0f));
    }
    // With VELMORA_RENDER_SHOTS set, every frame read is kept as /tmp/render_<test>_<n>.png.
    void SaveForTheEye(const RgbImage& image) {
        if (!std::getenv("VELMORA_RENDER_SHOTS")) return;
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string error;
        EXPECT_TRUE(WritePng(image, "/tmp/render_" + name + "_" + std::to_string(shots++) + ".png", error)) << error;
    }

    TestWorld world;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<SceneRenderer> renderer;
    glm::ivec2 size{0};
    int shots = 0;
};

}  // namespace velmora::test
