#include "platform/navigation/NavigationAgent.h"

#include <cmath>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {
namespace {

// The object counts as moved by someone else when it stands this far across from where the
// agent left it. Up and down, small changes (a body settling on the ground) do not count;
// more than a step does.
constexpr float kMovedAcross = 1e-4f;
// A destination that stays this near the last planned one slides the end of the path along
// instead of planning afresh, distance units.
constexpr float kReplanDistance = 2.0f;
// Below this speed (distance units per second) the agent is standing, and does not turn.
constexpr float kWalkingSpeed = 0.05f;
// This near the end of a partial path, distance units, the agent has got as near as it can.
constexpr float kPartialEndReached = 0.1f;
// Distance units past stoppingDistance that the destination must go before the agent walks on,
// so that it does not start and stop every frame at the edge.
constexpr float kStoppingMargin = 0.3f;

float Yaw(const Vec3& v) { return glm::degrees(std::atan2(v.x, v.z)); }

}  // namespace

void NavigationAgent::SetDestination(const Vec3& point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        std::ostringstream text;
        text << "navigation agent on '" << Object().Path() << "': destination (" << point.x << ", " << point.y << ", "
             << point.z << ") is not a point; it keeps the one it had";
        Log::Error(text.str());
        return;
    }
    if (hasDestination && glm::all(glm::equal(point, destination))) return;
    hasDestination = true;
    destination = point;
    destinationChanged = true;
}

void NavigationAgent::ClearDestination() {
    hasDestination = false;
    destinationMapped = false;
    destinationChanged = false;
    restingShort = false;
    if (navigation && slot >= 0 && !held) navigation->Crowd().ResetTarget(slot);
}

Vec3 NavigationAgent::Destination() const { return destinationMapped ? destinationOnMesh : destination; }

float NavigationAgent::RemainingDistance() const {
    if (!hasDestination) return 0.0f;
    if (HasPath() && !restingShort) return navigation->Crowd().RemainingDistance(slot);
    return glm::distance(Object().Position(), Destination());
}

Vec3 NavigationAgent::Velocity() const {
    if (!navigation || slot < 0 || held || !navigation->Crowd().IsOnMesh(slot)) return Vec3(0.0f);
    return navigation->Crowd().Velocity(slot);
}

bool NavigationAgent::IsOnNavMesh() const { return navigation && slot >= 0 && navigation->Crowd().IsOnMesh(slot); }

bool NavigationAgent::HasPath() const {
    if (!IsOnNavMesh() || held) return false;
    return restingShort || navigation->Crowd().Path(slot) == DetourCrowdBinding::PathState::Valid;
}

bool NavigationAgent::IsPathPartial() const {
    return HasPath() && (restingShort || navigation->Crowd().IsPartial(slot));
}

bool NavigationAgent::IsStopped() const { return glm::length(Velocity()) < kWalkingSpeed; }

void NavigationAgent::Describe(Fields<NavigationAgent>& f) {
    f("canMove", &NavigationAgent::canMove);
    f("maxSpeed", &NavigationAgent::maxSpeed).Require(ZeroOrMore, "a speed, 0 or more");
    f("acceleration", &NavigationAgent::acceleration).Require(AboveZero, "an acceleration above 0");
    f("angularSpeed", &NavigationAgent::angularSpeed).Require(ZeroOrMore, "degrees a second, 0 or more");
    f("baseOffset", &NavigationAgent::baseOffset).AnyNumber();
    f("stoppingDistance", &NavigationAgent::stoppingDistance).Require(ZeroOrMore, "a distance of 0 or more");
}

void NavigationAgent::OnActivated() {
    navigation = &GetScene().System<Navigation>();
    navigation->Join(*this);
}

void NavigationAgent::OnDeactivated() {
    if (navigation) navigation->Leave(*this);
}

void NavigationAgent::Leave() {
    if (navigation && slot >= 0) navigation->Crowd().Remove(slot);
    navigation = nullptr;
    ForgetSlot();
}

void NavigationAgent::ForgetSlot() {
    slot = -1;
    held = false;
    restingShort = false;
}

bool NavigationAgent::MovedSinceWritten(const Vec3& here) const {
    const float across = std::hypot(here.x - written.x, here.z - written.z);
    return across > kMovedAcross || std::abs(here.y - written.y) > navigation->Settings().agentClimb;
}

DetourCrowdBinding::AgentSettings NavigationAgent::CheckedSettings() {
    const auto report = [this](const char* field, float value, const char* expected, float uses) {
        std::ostringstream text;
        text << "navigation agent on '" << Object().Path() << "': " << field << " must be " << expected << ", got "
             << value << "; the agent uses " << uses;
        Log::Error(text.str());
    };
    DetourCrowdBinding::AgentSettings s;
    s.radius = navigation->Settings().agentRadius;
    s.height = navigation->Settings().agentHeight;
    s.maxSpeed = maxSpeed;
    if (!std::isfinite(maxSpeed) || maxSpeed < 0.0f) {
        if (!badSpeedReported) report("maxSpeed", maxSpeed, "0 or more", 0.0f);
        badSpeedReported = true;
        s.maxSpeed = 0.0f;
    } else {
        badSpeedReported = false;
    }
    s.acceleration = acceleration;
    if (!std::isfinite(acceleration) || acceleration <= 0.0f) {
        const float fallback = DetourCrowdBinding::AgentSettings{}.acceleration;
        if (!badAccelerationReported) report("acceleration", acceleration, "more than 0", fallback);
        badAccelerationReported = true;
        s.acceleration = fallback;
    } else {
        badAccelerationReported = false;
    }
    return s;
}

void NavigationAgent::BeforeCrowd() {
    DetourCrowdBinding& crowd = navigation->Crowd();
    const DetourCrowdBinding::AgentSettings wanted = CheckedSettings();
    const Vec3 here = Object().Position();

    // Someone else moved the object: a short push slides the agent along the surface with its
    // path and speed; anything else places it afresh where the object now is.
    if (slot >= 0 && MovedSinceWritten(here)) {
        written = here;
        if (restingShort) {
            restingShort = false;
            replan = true;
            destinationChanged = hasDestination;
        }
        if (!crowd.Slide(slot, here)) {
            crowd.Remove(slot);
            ForgetSlot();
        }
    }
    // Tiles were rebuilt, or the ground's costs changed: plan again through them.
    if (meshVersion != navigation->MeshVersion() || areaVersion != navigation->AreaVersion()) {
        meshVersion = navigation->MeshVersion();
        areaVersion = navigation->AreaVersion();
        replan = true;
        destinationChanged = hasDestination;
    }
    // The crowd lost the ground under it (a rebuilt tile): find the mesh again from the object.
    if (slot >= 0 && !crowd.IsOnMesh(slot)) {
        crowd.Remove(slot);
        ForgetSlot();
    }
    if (slot < 0) {
        Vec3 onMesh;
        if (!navigation->PlacementPoint(here, onMesh)) return;  // off the mesh: stays put
        slot = crowd.Add(onMesh, wanted);
        if (slot < 0) return;
        applied = wanted;
        written = here;
        replan = true;
        destinationChanged = hasDestination;
    }

    if (stoppingDistance > 0.0f && hasDestination) {
        const float away = std::hypot(destination.x - here.x, destination.z - here.z);
        standingNear = away <= stoppingDistance + (standingNear ? kStoppingMargin : 0.0f);
    } else {
        standingNear = false;
    }
    if (!canMove || standingNear) {
        if (!held) crowd.Hold(slot);
        held = true;
        applied = wanted;  // given to the crowd when the hold ends
        return;
    }
    if (held) {
        crowd.Release(slot, wanted);
        applied = wanted;
        held = false;
        restingShort = false;
        replan = true;
        destinationChanged = hasDestination;
    } else if (!(wanted == applied)) {
        crowd.SetSettings(slot, wanted);
        applied = wanted;
    }
    if (destinationChanged) HandOverDestination();
}

void NavigationAgent::HandOverDestination() {
    DetourCrowdBinding& crowd = navigation->Crowd();
    Vec3 onMesh;
    std::uint64_t polygon = 0;
    if (!navigation->DestinationPoint(destination, onMesh, polygon)) {
        destinationMapped = false;
        destinationChanged = false;
        crowd.ResetTarget(slot);
        return;
    }
    destinationMapped = true;
    destinationOnMesh = onMesh;
    // A destination that moves (a walking target) moves the end of the path along the
    // surface: planning afresh every frame would never let a long path finish. Once it has
    // gone some way, a fresh plan finds any shorter way round; a few agents a frame take one,
    // so a crowd chasing one target does not plan all at once.
    if (!replan) {
        const bool near = glm::distance(onMesh, planned) <= kReplanDistance;
        const DetourCrowdBinding::PathState path = crowd.Path(slot);
        const bool complete = path == DetourCrowdBinding::PathState::Valid && !crowd.IsPartial(slot);
        if (path == DetourCrowdBinding::PathState::Valid && crowd.MoveTarget(slot, onMesh)) {
            if (near || !navigation->TakeFreshPlan()) {
                destinationChanged = false;
                return;
            }
        } else if (complete && !navigation->TakeFreshPlan()) {
            // The end would not slide there (round a corner): the old path still leads most
            // of the way, so it waits for its turn.
            return;
        } else if (near) {
            // A path being planned, or one that already leads only as near as it can: wait
            // until the destination has gone further.
            if (path == DetourCrowdBinding::PathState::Pending) return;
            if (path == DetourCrowdBinding::PathState::Valid && crowd.IsPartial(slot)) return;
            if (restingShort) {
                destinationChanged = false;
                return;
            }
        }
    }
    crowd.RequestTarget(slot, onMesh, polygon);
    planned = onMesh;
    replan = false;
    restingShort = false;
    destinationChanged = false;
}

void NavigationAgent::AfterCrowd(float seconds) {
    if (slot < 0 || held || seconds <= 0.0f) return;
    DetourCrowdBinding& crowd = navigation->Crowd();
    if (!crowd.IsOnMesh(slot)) return;
    Vec3 position = crowd.Position(slot);
    position.y += baseOffset;
    if (glm::any(glm::notEqual(position, written))) {
        Object().SetPosition(position);
        written = Object().Position();
    }
    TurnToward(crowd.Velocity(slot), seconds);

    // At the end of a path that leads only as near as the mesh allows, it stays until the
    // destination moves on or the mesh changes: left to itself the crowd would plan again
    // every second, searching all the mesh it can reach each time.
    if (crowd.Path(slot) == DetourCrowdBinding::PathState::Valid && crowd.IsPartial(slot) &&
        crowd.RemainingDistance(slot) < kPartialEndReached) {
        crowd.ResetTarget(slot);
        restingShort = true;
    }
}

void NavigationAgent::TurnToward(const Vec3& velocity, float seconds) {
    const float speed = std::hypot(velocity.x, velocity.z);
    if (speed < std::max(kWalkingSpeed, 0.1f * applied.maxSpeed)) return;
    const Vec3 forward = Object().Forward();
    if (std::hypot(forward.x, forward.z) < 1e-4f) return;
    float turn = std::remainder(Yaw(velocity) - Yaw(forward), 360.0f);
    if (angularSpeed > 0.0f) {
        const float most = angularSpeed * seconds;
        turn = std::clamp(turn, -most, most);
    }
    if (std::abs(turn) < 1e-4f) return;
    // About the world's up, so any tilt of the object stays.
    Object().SetRotation(YawRotation(turn) * Object().Rotation());
}

}  // namespace velmora
