/*
 * Copies the screen into an RGB image and encodes RGB or RGBA images as 8-bit PNG files. Both
 * WritePng overloads check the buffer against its dimensions and then share WritePixels, which
 * handles the file and the row pointers while WriteRows does the libpng work. Failures travel back
 * as false, and the public functions turn them into a message that starts with the path.
 */
#include "render/Screenshot.h"

#include <epoxy/gl.h>
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace velmora {

void RgbImage::At(int x, int y, std::uint8_t rgb[3]) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        rgb[0] = rgb[1] = rgb[2] = 0;
        return;
    }
    // Widened before multiplying, so a large image cannot overflow int. In an image 4 wide, pixel
    // (1, 2) starts at byte (2 * 4 + 1) * 3 = 27.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3;
    rgb[0] = pixels[i];
    rgb[1] = pixels[i + 1];
    rgb[2] = pixels[i + 2];
}

RgbImage ReadFrameBuffer(int width, int height) {
    RgbImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 3);
    std::vector<std::uint8_t> upsideDown(image.pixels.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL pads rows to 4 bytes by default. A row 5 pixels wide takes 15 bytes and would be stored
    // as 16, running past the tightly sized buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, upsideDown.data());
    // GL's rows run bottom to top.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    // With height 3, row 0 is copied from GL's row 2 and row 2 from GL's row 0.
    for (int y = 0; y < height; ++y) std::memcpy(&image.pixels[y * row], &upsideDown[(height - 1 - y) * row], row);
    return image;
}

namespace {

// libpng reports errors by longjmp; nothing with a destructor lives across it.
bool WriteRows(std::FILE* file, int width, int height, int colorType, std::vector<png_bytep>& rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 at first; an error in a later libpng call lands here again with a nonzero
    // value, so this one branch cleans up after both kinds of failure.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The file appears complete or not at all: written beside, then renamed over.
bool WritePixels(const std::uint8_t* pixels, int width, int height, int channels, const std::string& path,
                 std::string& error) {
    // Appending to the full path keeps the temporary in the same directory, so the rename needs no
    // copy between file systems.
    const std::string partial = path + ".partial";
    std::FILE* file = std::fopen(partial.c_str(), "wb");
    if (!file) {
        error = path + ": cannot write: " + std::strerror(errno);
        return false;
    }
    // The rows point into `pixels` and copy nothing; the cast only satisfies libpng's non-const
    // row type. The vector belongs to this function, so a longjmp inside WriteRows does not skip
    // its destructor.
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y)
        rows[y] = const_cast<png_bytep>(&pixels[static_cast<std::size_t>(y) * width * channels]);
    const bool written =
        WriteRows(file, width, height, channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, rows);
    // Closing flushes buffered bytes, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    std::error_code ec;
    if (!written || !closed) {
        std::filesystem::remove(partial, ec);
        error = path + ": writing the PNG failed";
        return false;
    }
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        error = path + ": cannot rename the finished file into place: " + ec.message();
        return false;
    }
    return true;
}

// Requires an exact match: a 2 × 2 RGB image must hold 12 bytes. The sign tests come first because
// a negative size would turn huge as size_t.
bool Sized(int width, int height, std::size_t bytes, int channels) {
    return width > 0 && height > 0 && bytes == static_cast<std::size_t>(width) * height * channels;
}

}  // namespace

bool WritePng(const RgbImage& image, const std::string& path, std::string& error) {
    if (!Sized(image.width, image.height, image.pixels.size(), 3)) {
        error = path + ": no image to write";
        return false;
    }
    return WritePixels(image.pixels.data(), image.width, image.height, 3, path, error);
}

// PNG stores alpha unpremultiplied, as RgbaImage does, so the pixels go out unchanged.
bool WritePng(const RgbaImage& image, const std::string& path, std::string& error) {
    if (!Sized(image.width, image.height, image.pixels.size(), 4)) {
        error = path + ": no image to write";
        return false;
    }
    return WritePixels(image.pixels.data(), image.width, image.height, 4, path, error);
}

}  // namespace velmora
