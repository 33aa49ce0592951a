#include "platform/navigation/NavigationSettings.h"

namespace velmora {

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

void NavigationSettings::Describe(Fields<NavigationSettings>& f) {
    f("agentRadius", &NavigationSettings::agentRadius);
    f("agentHeight", &NavigationSettings::agentHeight);
    f("agentClimb", &NavigationSettings::agentClimb);
    f("maxSlope", &NavigationSettings::maxSlope);
    f("cellSize", &NavigationSettings::cellSize);
    f("cellHeight", &NavigationSettings::cellHeight);
    f("tileSize", &NavigationSettings::tileSize);
}

}  // namespace velmora
