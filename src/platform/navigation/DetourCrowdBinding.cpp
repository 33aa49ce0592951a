#include "platform/navigation/DetourCrowdBinding.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>
#include <DetourPathCorridor.h>

#include <algorithm>
#include <cstring>

#include "platform/navigation/DetourMeshBinding.h"

namespace velmora {
namespace {

// A held walker looks for neighbours this near only: none, so none shoves it.
constexpr float kHeldQueryRange = 1e-3f;
// How near a slide or a moved target must come to where it was asked to go.
constexpr float kReach = 1e-3f;
// Polygons a shortcut's straight line may cross, and a moved path end may pass over (the
// library's own numbers for the same steps).
constexpr int kShortcutPolygons = 32;
constexpr int kMovedEndPolygons = 16;
// The library's corridors hold this many polygons.
constexpr int kCorridorPolygons = 256;

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "the shortcut's buffer holds 32-bit polygon references");

dtCrowdAgentParams ParamsOf(const DetourCrowdBinding::AgentSettings& s) {
    dtCrowdAgentParams p;
    std::memset(&p, 0, sizeof p);
    p.radius = s.radius;
    p.height = s.height;
    p.maxAcceleration = s.acceleration;
    p.maxSpeed = s.maxSpeed;
    p.collisionQueryRange = s.radius * 12.0f;
    p.pathOptimizationRange = s.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

Vec3 ToVec(const float* v) { return Vec3(v[0], v[1], v[2]); }

}  // namespace

DetourCrowdBinding::~DetourCrowdBinding() { dtFreeCrowd(crowd); }

bool DetourCrowdBinding::Init(int newCapacity, float maxRadius, DetourMeshBinding& navMesh) {
    dtFreeCrowd(crowd);
    crowd = dtAllocCrowd();
    mesh = &navMesh;
    capacity = 0;
    if (!crowd || !crowd->init(newCapacity, maxRadius, navMesh.Mesh())) {
        dtFreeCrowd(crowd);
        crowd = nullptr;
        return false;
    }
    capacity = newCapacity;
    // Avoidance of middling quality: few samples, enough for a handful of walkers in a fight.
    dtObstacleAvoidanceParams avoid;
    std::memcpy(&avoid, crowd->getObstacleAvoidanceParams(0), sizeof avoid);
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 1;
    crowd->setObstacleAvoidanceParams(0, &avoid);
    *crowd->getEditableFilter(0) = navMesh.Filter();
    shortcutPath.reserve(kCorridorPolygons + kShortcutPolygons);
    return true;
}

void DetourCrowdBinding::SetAreaCost(unsigned char area, float cost) {
    if (crowd) crowd->getEditableFilter(0)->setAreaCost(area, cost);
}

int DetourCrowdBinding::Add(const Vec3& position, const AgentSettings& settings) {
    if (!crowd) return -1;
    const float p[3] = {position.x, position.y, position.z};
    const dtCrowdAgentParams params = ParamsOf(settings);
    return crowd->addAgent(p, &params);
}

void DetourCrowdBinding::Remove(int slot) {
    if (crowd && slot >= 0) crowd->removeAgent(slot);
}

void DetourCrowdBinding::SetSettings(int slot, const AgentSettings& settings) {
    const dtCrowdAgentParams params = ParamsOf(settings);
    crowd->updateAgentParameters(slot, &params);
}

void DetourCrowdBinding::RequestTarget(int slot, const Vec3& point, std::uint64_t polygon) {
    const float p[3] = {point.x, point.y, point.z};
    crowd->requestMoveTarget(slot, static_cast<dtPolyRef>(polygon), p);
}

void DetourCrowdBinding::ResetTarget(int slot) { crowd->resetMoveTarget(slot); }

bool DetourCrowdBinding::MoveTarget(int slot, const Vec3& point) {
    dtCrowdAgent* ag = crowd->getEditableAgent(slot);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const float p[3] = {point.x, point.y, point.z};
    if (costlyGround) {
        // The end slides straight over whatever lies between; onto costly ground it does not,
        // and a fresh plan finds the way round.
        dtPolyRef visited[kMovedEndPolygons];
        int count = 0;
        float reached[3];
        const dtQueryFilter* filter = crowd->getFilter(0);
        const dtPolyRef last = ag->corridor.getLastPoly();
        if (dtStatusFailed(mesh->Query()->moveAlongSurface(last, ag->corridor.getTarget(), p, filter, reached, visited,
                                                           &count, kMovedEndPolygons)))
            return false;
        for (int i = 0; i < count; ++i)
            if (visited[i] != last && mesh->IsCostly(visited[i])) return false;
    }
    ag->corridor.moveTargetPosition(p, mesh->Query(), &mesh->Filter());
    const float* reached = ag->corridor.getTarget();
    if (dtVdist2DSqr(reached, p) > kReach * kReach) return false;
    dtVcopy(ag->targetPos, reached);
    ag->targetRef = ag->corridor.getLastPoly();
    return true;
}

bool DetourCrowdBinding::Slide(int slot, const Vec3& point) {
    dtCrowdAgent* ag = crowd->getEditableAgent(slot);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    const float p[3] = {point.x, point.y, point.z};
    if (!ag->corridor.movePosition(p, mesh->Query(), &mesh->Filter())) return false;
    if (dtVdist2DSqr(ag->corridor.getPos(), p) > kReach * kReach) return false;
    dtVcopy(ag->npos, ag->corridor.getPos());
    return true;
}

void DetourCrowdBinding::Hold(int slot) {
    crowd->resetMoveTarget(slot);
    dtCrowdAgent* ag = crowd->getEditableAgent(slot);
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
    ag->desiredSpeed = 0.0f;
    dtCrowdAgentParams params = ag->params;
    params.collisionQueryRange = kHeldQueryRange;
    crowd->updateAgentParameters(slot, &params);
}

void DetourCrowdBinding::Release(int slot, const AgentSettings& settings) { SetSettings(slot, settings); }

void DetourCrowdBinding::Update(float seconds) {
    if (!crowd || seconds <= 0.0f) return;
    // The mesh already keeps walkers their radius from walls. Avoidance steers a radius clear
    // of the mesh's edges on top of that, which stops a walker short of a point by a wall, so
    // it is on only while other walkers are near (as the last update found them).
    for (int i = 0; i < capacity; ++i) {
        dtCrowdAgent* ag = crowd->getEditableAgent(i);
        if (!ag->active) continue;
        if (ag->nneis > 0)
            ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        else
            ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        // The library's shortcut sees only walls: over costly ground ours cuts instead, from the
        // corners of the last update (a frame later than the library would).
        if (costlyGround) {
            ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
            ShortcutOverPlainGround(i);
        } else {
            ag->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        }
    }
    crowd->update(seconds, nullptr);
}

bool DetourCrowdBinding::Crosses(int slot, std::uint64_t polygon) const {
    const dtPathCorridor& corridor = crowd->getAgent(slot)->corridor;
    const dtPolyRef* path = corridor.getPath();
    return std::find(path, path + corridor.getPathCount(), static_cast<dtPolyRef>(polygon)) !=
           path + corridor.getPathCount();
}

void DetourCrowdBinding::ShortcutOverPlainGround(int slot) {
    dtCrowdAgent* ag = crowd->getEditableAgent(slot);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return;
    dtPathCorridor& corridor = ag->corridor;
    const int count = corridor.getPathCount();
    if (count < 2) return;
    // Toward the corner after the next one, and on as far as the walker looks ahead.
    const float* pos = corridor.getPos();
    const float* next = &ag->cornerVerts[std::min(1, ag->ncorners - 1) * 3];
    float distance = dtVdist2D(pos, next);
    if (distance < 0.01f) return;
    const float range = ag->params.pathOptimizationRange;
    distance = std::min(distance + 0.01f, range);
    float delta[3], goal[3];
    dtVsub(delta, next, pos);
    dtVmad(goal, pos, delta, range / distance);

    dtPolyRef crossed[kShortcutPolygons];
    int crossedCount = 0;
    float t = 0.0f, normal[3];
    const dtQueryFilter* filter = crowd->getFilter(0);
    if (dtStatusFailed(mesh->Query()->raycast(corridor.getFirstPoly(), pos, goal, filter, &t, normal, crossed,
                                              &crossedCount, kShortcutPolygons)))
        return;
    if (crossedCount <= 1 || t <= 0.99f) return;
    for (int i = 0; i < crossedCount; ++i)
        if (mesh->IsCostly(crossed[i]) && !Crosses(slot, crossed[i])) return;

    shortcutPath.assign(corridor.getPath(), corridor.getPath() + count);
    shortcutPath.resize(static_cast<std::size_t>(count + crossedCount));
    auto* path = reinterpret_cast<dtPolyRef*>(shortcutPath.data());
    const int merged = dtMergeCorridorStartShortcut(path, count, count + crossedCount, crossed, crossedCount);
    if (merged >= kCorridorPolygons) return;  // more than the corridor holds
    corridor.setCorridor(corridor.getTarget(), path, merged);
}

Vec3 DetourCrowdBinding::Position(int slot) const { return ToVec(crowd->getAgent(slot)->npos); }

Vec3 DetourCrowdBinding::Velocity(int slot) const { return ToVec(crowd->getAgent(slot)->vel); }

bool DetourCrowdBinding::IsOnMesh(int slot) const {
    const dtCrowdAgent* ag = crowd->getAgent(slot);
    return ag && ag->active && ag->state == DT_CROWDAGENT_STATE_WALKING;
}

DetourCrowdBinding::PathState DetourCrowdBinding::Path(int slot) const {
    switch (crowd->getAgent(slot)->targetState) {
        case DT_CROWDAGENT_TARGET_VALID: return PathState::Valid;
        case DT_CROWDAGENT_TARGET_REQUESTING:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
        case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return PathState::Pending;
        case DT_CROWDAGENT_TARGET_FAILED: return PathState::Failed;
        default: return PathState::None;
    }
}

bool DetourCrowdBinding::IsPartial(int slot) const { return crowd->getAgent(slot)->partial; }

float DetourCrowdBinding::RemainingDistance(int slot) const {
    const dtCrowdAgent* ag = crowd->getAgent(slot);
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE || ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return 0.0f;
    const float* end = ag->targetState == DT_CROWDAGENT_TARGET_VALID ? ag->corridor.getTarget() : ag->targetPos;
    float total = 0.0f;
    const float* from = ag->npos;
    for (int i = 0; i < ag->ncorners; ++i) {
        const float* corner = &ag->cornerVerts[i * 3];
        total += dtVdist(from, corner);
        from = corner;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) return total;
    }
    return total + dtVdist(from, end);
}

}  // namespace velmora
