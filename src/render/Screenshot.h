#pragma once
// Writing what is on screen, or an icon, to a PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

// An image read back from the screen: rows top to bottom, 8-bit RGB.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 3

    // Bounds-checked read of one channel triple; {0, 0, 0} outside.
    void At(int x, int y, std::uint8_t rgb[3]) const;
};

// A picture with coverage, as icons need: rows top to bottom, 8-bit RGBA, not premultiplied.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4
};

// Reads the current frame buffer (the back buffer after drawing, before the swap).
RgbImage ReadFrameBuffer(int width, int height);

// Writes `image` as PNG; false with `error` naming the file on failure. The file appears
// complete or not at all: it is written beside, then renamed over.
bool WritePng(const RgbImage& image, const std::string& path, std::string& error);
bool WritePng(const RgbaImage& image, const std::string& path, std::string& error);

}  // namespace velmora
