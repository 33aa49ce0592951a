#pragma once
// A navigation agent: walks its scene object across the navigation mesh toward a destination,
// around walls and other agents, and turns it toward where it walks. Moving the object
// directly (a push, a lunge, a teleport) moves the agent too: it goes on from the new place.
// Disabled, it leaves the object alone and keeps its destination for when it is enabled again.

#include <cstdint>

#include "platform/navigation/DetourCrowdBinding.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class Navigation;

class NavigationAgent : public Behaviour {
public:
    // Off: the agent stops where it is at once and keeps its destination; on again: it walks on.
    bool canMove = true;
    // Top speed, distance units per second of scaled time.
    float maxSpeed = 3.5f;
    // How fast it gains and sheds speed, distance units per second per second.
    float acceleration = 8.0f;
    // How fast it turns toward its walking direction, degrees per second; 0 turns at once.
    float angularSpeed = 360.0f;
    // Height of the object's position above the mesh surface, distance units.
    float baseOffset = 0.0f;
    // It stands still once this near its destination (distance units, across the ground) and
    // walks on when the destination is a little further away again: a companion that follows
    // the hero stops beside him instead of walking into him. 0: it walks right up.
    float stoppingDistance = 0.0f;

    // Walks toward `point`; a point off the mesh stands for the mesh's nearest point to it, a
    // point on costly ground (a live navigation area) for the nearest plain ground beside it,
    // and a point it cannot reach for the nearest place it can.
    void SetDestination(const Vec3& point);
    // Forgets the destination; the agent slows to a stop.
    void ClearDestination();
    bool HasDestination() const { return hasDestination; }
    // Where it walks to: the mesh's point for the destination once known, else the destination.
    Vec3 Destination() const;
    // Distance units along its path to the path's end (the straight line to the destination
    // while it walks no path); 0 without a destination.
    float RemainingDistance() const;
    // Distance units per second of scaled time; zero while it does not walk.
    Vec3 Velocity() const;
    // Stands on the navigation mesh (an object placed far off it does not, and stays put).
    bool IsOnNavMesh() const;
    // Has a path to walk, complete or partial.
    bool HasPath() const;
    // Its path leads only as near to the destination as the mesh allows.
    bool IsPathPartial() const;
    // Not walking: it cannot move, has nowhere to go, stands off the mesh or has arrived.
    bool IsStopped() const;

    static void Describe(Fields<NavigationAgent>& f);

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    friend class Navigation;

    // The navigation's frame: before the crowd moves (take over moves of the object, hold or
    // release, hand over the destination), then after it (write position and facing).
    void BeforeCrowd();
    void AfterCrowd(float seconds);
    // The crowd was set up afresh: the agent is placed again in the next BeforeCrowd.
    void ForgetSlot();
    void Leave();
    bool MovedSinceWritten(const Vec3& here) const;
    void HandOverDestination();
    void TurnToward(const Vec3& velocity, float seconds);
    DetourCrowdBinding::AgentSettings CheckedSettings();

    Navigation* navigation = nullptr;
    int slot = -1;       // in the crowd; -1 while not placed
    Vec3 written{0.0f};  // the object's position when the agent last set or took it
    bool hasDestination = false;
    Vec3 destination{0.0f};  // as given
    Vec3 destinationOnMesh{0.0f};
    bool destinationMapped = false;   // destinationOnMesh is known
    bool destinationChanged = false;  // not yet handed to the crowd
    bool replan = false;              // the next hand-over plans a path afresh
    Vec3 planned{0.0f};               // the destination of the last fresh plan
    bool held = false;                // the crowd holds it still
    bool standingNear = false;        // held within stoppingDistance of the destination
    bool restingShort = false;        // reached the end of a partial path and stands there
    std::uint64_t meshVersion = 0;
    std::uint64_t areaVersion = 0;
    DetourCrowdBinding::AgentSettings applied;
    bool badSpeedReported = false;
    bool badAccelerationReported = false;
};

}  // namespace velmora
