/*
 * Turns the tile size into whole cells and checks that a set of values can be built with. Check
 * stops at the first bad field and describes it in the error text. Its order matters, since the
 * later limits divide by cell sizes that the earlier tests have already accepted.
 */
#include "platform/navigation/NavigationMeshSettings.h"

#include <cmath>
#include <sstream>

namespace velmora {
namespace {

// Writes what was wrong into `error`; always false, for `return Reject(...)`.
bool Reject(const char* field, float value, const char* expected, std::string& error) {
    std::ostringstream text;
    text << field << " must be " << expected << ", got " << value;
    error = text.str();
    return false;
}

}  // namespace

// A tileSize of 7.25 with cells of 0.2 is 36.25 cells, rounded to 36, so TileWidth gives 7.2 and
// not 7.25.
int NavigationMeshSettings::TileCells() const { return static_cast<int>(std::lround(tileSize / cellSize)); }

float NavigationMeshSettings::TileWidth() const { return static_cast<float>(TileCells()) * cellSize; }

bool NavigationMeshSettings::Check(std::string& error) const {
    // NaN compares false with everything, so the range tests alone would let it through.
    const auto bad = [](float v) { return !std::isfinite(v); };
    if (bad(agentRadius) || agentRadius < 0.0f) return Reject("agentRadius", agentRadius, "0 or more", error);
    if (bad(agentHeight) || agentHeight <= 0.0f) return Reject("agentHeight", agentHeight, "more than 0", error);
    if (bad(agentClimb) || agentClimb < 0.0f) return Reject("agentClimb", agentClimb, "0 or more", error);
    if (bad(maxSlope) || maxSlope < 0.0f || maxSlope >= 90.0f)
        return Reject("maxSlope", maxSlope, "at least 0 and less than 90 degrees", error);
    // This must pass before TileCells is called below, which divides by cellSize.
    if (bad(cellSize) || cellSize < 0.01f) return Reject("cellSize", cellSize, "0.01 or more", error);
    if (bad(cellHeight) || cellHeight < 0.01f) return Reject("cellHeight", cellHeight, "0.01 or more", error);
    // 8 to 256 cells a side keeps tiles useful and their polygons within what a tile holds.
    if (bad(tileSize) || TileCells() < 8 || TileCells() > 256)
        return Reject("tileSize", tileSize, "between 8 and 256 cells (cellSize) wide", error);
    // Heights are counted in 8-bit cell runs.
    if (agentHeight / cellHeight > 250.0f)
        return Reject("agentHeight", agentHeight, "at most 250 cells (cellHeight)", error);
    if (agentClimb / cellHeight > 250.0f)
        return Reject("agentClimb", agentClimb, "at most 250 cells (cellHeight)", error);
    // The radius in cells also widens the border that each tile build samples on every side, so
    // its cost grows with it. At cells of 0.2 the limit is a radius of 12.8.
    if (agentRadius / cellSize > 64.0f) return Reject("agentRadius", agentRadius, "at most 64 cells (cellSize)", error);
    return true;
}

}  // namespace velmora
