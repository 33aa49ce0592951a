#pragma once
// The walkers on DetourCrowd: path following, steering around each other and along walls,
// and the few direct edits the engine's agents need (holding still, sliding, moving targets).

#include <cstdint>
#include <vector>

#include "platform/scene/Placement.h"

class dtCrowd;

namespace velmora {

class DetourMeshBinding;

class DetourCrowdBinding {
public:
    struct AgentSettings {
        float radius = 0.4f;        // distance units
        float height = 2.0f;        // distance units
        float maxSpeed = 3.5f;      // distance units per second
        float acceleration = 8.0f;  // distance units per second per second
        bool operator==(const AgentSettings&) const = default;
    };
    enum class PathState { None, Pending, Valid, Failed };

    DetourCrowdBinding() = default;
    ~DetourCrowdBinding();
    DetourCrowdBinding(const DetourCrowdBinding&) = delete;
    DetourCrowdBinding& operator=(const DetourCrowdBinding&) = delete;

    // Room for `capacity` walkers no wider than `maxRadius` on `mesh`, planning with the mesh's
    // area costs; walkers already added are dropped.
    bool Init(int capacity, float maxRadius, DetourMeshBinding& mesh);
    int Capacity() const { return capacity; }

    // What a distance unit across polygons of `area` counts for when walkers plan.
    void SetAreaCost(unsigned char area, float cost);
    // Some polygons cost more than plain ground: shortcuts and moved path ends then keep off
    // them (the library's own take only walls into account).
    void SetCostlyGround(bool costly) { costlyGround = costly; }

    // A walker at `position` (a point on the mesh); its slot, or -1 when the crowd is full.
    int Add(const Vec3& position, const AgentSettings& settings);
    void Remove(int slot);
    void SetSettings(int slot, const AgentSettings& settings);

    // Plans a path to `point` on `polygon`.
    void RequestTarget(int slot, const Vec3& point, std::uint64_t polygon);
    // Drops the target; the walker slows to a stop.
    void ResetTarget(int slot);
    // Moves the end of the walker's current path to `point` across the surface, keeping the
    // path; false when the walker has no path, the surface does not lead there, or the way
    // there enters costly ground.
    bool MoveTarget(int slot, const Vec3& point);
    // Slides the walker across the surface to `point`, keeping its path and speed; false when
    // the surface does not lead there.
    bool Slide(int slot, const Vec3& point);
    // Stops the walker where it is, at once: no speed, no target, and others do not shove it.
    void Hold(int slot);
    // Ends a Hold; the walker has no target until one is requested.
    void Release(int slot, const AgentSettings& settings);

    // Advances every walker by `seconds`.
    void Update(float seconds);

    Vec3 Position(int slot) const;
    Vec3 Velocity(int slot) const;
    // On a polygon of the mesh (a walker placed off it, or left without ground, is not).
    bool IsOnMesh(int slot) const;
    PathState Path(int slot) const;
    // The path leads only as near to the target as the mesh allows.
    bool IsPartial(int slot) const;
    // Distance along the path to its end; the first few corners are known exactly, beyond
    // them it is the straight line to the end.
    float RemainingDistance(int slot) const;

private:
    // Each frame the corridor is cut short toward the walker's next corner but one where the
    // straight line there is clear, as the library does, but only over ground that costs no
    // more than plain ground or that the corridor crosses anyway.
    void ShortcutOverPlainGround(int slot);
    bool Crosses(int slot, std::uint64_t polygon) const;

    dtCrowd* crowd = nullptr;
    DetourMeshBinding* mesh = nullptr;
    int capacity = 0;
    bool costlyGround = false;
    std::vector<std::uint32_t> shortcutPath;  // reused: a corridor being cut short (polygon references)
};

}  // namespace velmora
