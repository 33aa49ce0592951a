#pragma once
// The scene's navigation mesh settings, on any scene object. A scene without one builds its
// mesh with the defaults of NavigationMeshSettings; values the build cannot use are reported
// and the defaults are used instead.

#include "platform/navigation/NavigationMeshSettings.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class NavigationSettings : public Behaviour {
public:
    // Meaning and unit of each: NavigationMeshSettings.
    float agentRadius = NavigationMeshSettings{}.agentRadius;
    float agentHeight = NavigationMeshSettings{}.agentHeight;
    float agentClimb = NavigationMeshSettings{}.agentClimb;
    float maxSlope = NavigationMeshSettings{}.maxSlope;
    float cellSize = NavigationMeshSettings{}.cellSize;
    float cellHeight = NavigationMeshSettings{}.cellHeight;
    float tileSize = NavigationMeshSettings{}.tileSize;

    NavigationMeshSettings Values() const;

    static void Describe(Fields<NavigationSettings>& f);
};

}  // namespace velmora
