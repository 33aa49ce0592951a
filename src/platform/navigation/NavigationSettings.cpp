/*
 * Carries the mesh settings as fields of a scene behaviour and hands them on as a plain
 * NavigationMeshSettings.
 */
#include "platform/navigation/NavigationSettings.h"

namespace velmora {
namespace {

// Level ground to just short of a wall.
bool WalkableSlope(const DataNode& in) { return !in.IsNumber() || (in.AsNumber() >= 0.0 && in.AsNumber() < 90.0); }

}  // namespace

// Copies without checking. A setting added to the class must be copied here too, or the build gets
// its default.
NavigationMeshSettings NavigationSettings::Values() const {
    NavigationMeshSettings v;
    v.agentRadius = agentRadius;
    v.agentHeight = agentHeight;
    v.agentClimb = agentClimb;
    v.maxSlope = maxSlope;
    v.cellSize = cellSize;
    v.cellHeight = cellHeight;
    v.tileSize = tileSize;
    return v;
}

// These rules look at one field at a time and are looser than NavigationMeshSettings::Check: a
// cellSize of 0.005 passes here but fails there, where 0.01 is the least.
void NavigationSettings::Describe(Fields<NavigationSettings>& f) {
    f("agentRadius", &NavigationSettings::agentRadius).Require(ZeroOrMore, "a distance, 0 or more");
    f("agentHeight", &NavigationSettings::agentHeight).Require(AboveZero, "a height above 0");
    f("agentClimb", &NavigationSettings::agentClimb).Require(ZeroOrMore, "a height, 0 or more");
    f("maxSlope", &NavigationSettings::maxSlope).Require(WalkableSlope, "degrees, at least 0 and less than 90");
    f("cellSize", &NavigationSettings::cellSize).Require(AboveZero, "a distance above 0");
    f("cellHeight", &NavigationSettings::cellHeight).Require(AboveZero, "a height above 0");
    f("tileSize", &NavigationSettings::tileSize).Require(AboveZero, "a distance above 0");
}

}  // namespace velmora
