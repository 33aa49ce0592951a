#pragma once
// A navigation area: ground that walkers avoid where they can. Every navigation agent's path
// counts each distance unit walked across its box `cost` times, so paths go round it where a
// way round costs less and still cross it where it is the only way. Hazards carry one (a
// floor trap's spikes, burning ground, a poison pool) to keep the companion and the enemies
// out of them.
//
// It costs only while active and enabled: switching it off or on changes what paths cost at
// once, without rebuilding the navigation mesh. The mesh is cut along the box when its tiles
// are built (every area on an active object, enabled or not, is cut); an area that turns up
// where its tiles were built without it (a pooled hazard placed anew) has those tiles rebuilt
// once, before agents next walk. The box counts upright and turned about the world's up only.

#include "platform/navigation/NavigationFootprint.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class Navigation;

class NavigationArea : public Behaviour {
public:
    // Centre of the box, from the object in its own axes (scaled with it).
    Vec3 center{0.0f};
    // Full size of the box along the object's axes, before its scale; the hazard's own reach.
    // Walkers keep their radius and a little more clear of it.
    Vec3 size{1.0f};
    // What a distance unit across it counts for, against 1 for plain ground; 1 or more.
    float cost = 10.0f;

    NavigationArea();

    // The box's footprint where the object stands now.
    NavigationFootprint Footprint() const;
    // Tells this area apart from every other made in the process.
    int Serial() const { return serial; }

    static void Describe(Fields<NavigationArea>& f);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class Navigation;

    Navigation* navigation = nullptr;
    int serial = 0;
    // What navigation last gave the mesh for it.
    bool applied = false;
    NavigationFootprint appliedFootprint;
    float appliedCost = 1.0f;
    bool badCostReported = false;
};

}  // namespace velmora
