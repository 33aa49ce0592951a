#include "render/RenderQuality.h"

#include <algorithm>

#include "platform/scene/Graphics.h"

namespace velmora {

namespace {

// Low keeps a slow software renderer or an old laptop smooth; high is the full picture.
constexpr RenderQuality kPresets[] = {
    {0.6f, 0, 0.25f, 2},
    {1.0f, 0, 0.5f, 4},
    {1.0f, 2048, 1.0f, 8},
};

}  // namespace

const RenderQuality& RenderQualityFor(int level) {
    return kPresets[std::clamp(level, Graphics::kLowest, Graphics::kHighest)];
}

}  // namespace velmora
