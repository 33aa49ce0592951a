#pragma once
// Ground that a tile build marks with its own area number, so that the tile's polygons are cut
// along the footprint's edges and can be told apart from plain ground afterwards.

#include "platform/navigation/NavigationFootprint.h"

namespace velmora {

struct NavigationMark {
    NavigationFootprint footprint;
    unsigned char area = 1;  // RecastBuild::kFirstMarkArea .. kLastMarkArea
};

}  // namespace velmora
