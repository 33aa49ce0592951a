#pragma once
// Colours of a read frame, averaged over a small square so that one odd pixel does not decide.

#include <algorithm>
#include <cstdint>

#include <glm/vec2.hpp>

#include "render/Screenshot.h"

namespace velmora::test {

struct Rgb {
    float r = 0, g = 0, b = 0;
    float Sum() const { return r + g + b; }
    float Spread() const { return std::max({r, g, b}) - std::min({r, g, b}); }
};

// Mean colour of the pixels within `half` of `at` (those off the image left out).
inline Rgb Mean(const RgbImage& image, glm::vec2 at, int half = 4) {
    Rgb sum;
    int n = 0;
    for (int y = static_cast<int>(at.y) - half; y <= static_cast<int>(at.y) + half; ++y)
        for (int x = static_cast<int>(at.x) - half; x <= static_cast<int>(at.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            std::uint8_t p[3];
            image.At(x, y, p);
            sum.r += p[0];
            sum.g += p[1];
            sum.b += p[2];
            ++n;
        }
    if (n) sum = {sum.r / n, sum.g / n, sum.b / n};
    return sum;
}

}  // namespace velmora::test
