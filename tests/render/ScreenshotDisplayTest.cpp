/*
 * Paints a two-colour frame with GL clears, reads it back to check the row order, then writes it
 * as a PNG and checks the files left on disk.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "render/Screenshot.h"
#include "support/DisplayWindow.h"

namespace velmora {
namespace {

TEST(Screenshot, ReadsTheClearedFrameTopRowFirstAndWritesAPng) {
    VELMORA_OPEN_WINDOW_OR_SKIP(window, 64, 48);
    // The drawable can differ from the requested 64 by 48 on a scaled display, so positions derive
    // from it.
    const glm::ivec2 size = window->DrawableSize();
    glViewport(0, 0, size.x, size.y);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    // The top half red: GL counts rows from the bottom, the image from the top.
    glEnable(GL_SCISSOR_TEST);
    // glClear respects the scissor box. Subtracting the half keeps the top row covered when the
    // height is odd.
    glScissor(0, size.y / 2, size.x, size.y - size.y / 2);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const RgbImage image = ReadFrameBuffer(size.x, size.y);
    std::uint8_t top[3], bottom[3];
    image.At(size.x / 2, 2, top);
    image.At(size.x / 2, size.y - 3, bottom);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(top[2], 0);
    EXPECT_EQ(bottom[0], 0);
    EXPECT_EQ(bottom[2], 255);

    // The process id keeps test runs going on at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("velmora-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    // Asserted because file_size throws when the file is missing.
    ASSERT_TRUE(WritePng(image, (dir / "frame.png").string(), error)) << error;
    EXPECT_GT(std::filesystem::file_size(dir / "frame.png"), 60u);
    EXPECT_FALSE(std::filesystem::exists(dir / "frame.png.partial"));
    // A folder that does not exist: a clear error, no file.
    EXPECT_FALSE(WritePng(image, (dir / "missing" / "frame.png").string(), error));
    EXPECT_NE(error.find("missing/frame.png"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velmora
