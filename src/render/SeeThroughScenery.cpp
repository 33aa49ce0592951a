#include "render/SeeThroughScenery.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/physics/Collider.h"
#include "platform/physics/WorldShape.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Camera.h"
#include "platform/visual/Visual.h"
#include "render/CameraView.h"
#include "render/PartPlacement.h"
#include "render/SceneContents.h"

namespace velmora {

namespace {

using parts::Finite;

// Where the rays end on the target, in shares of its height: near the feet, the middle, the
// head; the side rays leave from the middle, this far to either side (distance units, at most
// a third of the height).
constexpr float kLowPoint = 0.15f, kMiddlePoint = 0.5f, kHighPoint = 0.9f;
constexpr float kSideReach = 0.25f;
// The rays stop this short of their points, so that a wall the target stands against from
// behind is not taken for one in front of it.
constexpr float kShortOfTarget = 0.05f;
// A target taller than this is taken as this tall (distance units).
constexpr float kTallest = 6.0f;
// Bounds a vector's length by its largest coordinate.
constexpr float kRootOfThree = 1.7320508f;
// Fades found at once in a busy frame, before the list has to grow.
constexpr std::size_t kFadeRoom = 32;

// Squared distance from `point` to the segment from `from` to `from + along`.
float DistanceSquared(const glm::vec3& point, const glm::vec3& from, const glm::vec3& along, float lengthSquared) {
    const glm::vec3 offset = point - from;
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(offset, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    const glm::vec3 gap = offset - along * t;
    return glm::dot(gap, gap);
}

// Whether the segment from `a` to `b` meets the box [-half, half] (slabs, parameter 0..1).
bool SegmentMeetsBox(const glm::vec3& a, const glm::vec3& b, const glm::vec3& half) {
    float enter = 0.0f, leave = 1.0f;
    const glm::vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-9f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        float t0 = (-half[i] - a[i]) / d[i];
        float t1 = (half[i] - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// The world top of the box `placed` × [-half, half].
float TopOf(const glm::mat4& placed, const glm::vec3& half) {
    return placed[3].y + std::abs(placed[0].y) * half.x + std::abs(placed[1].y) * half.y +
           std::abs(placed[2].y) * half.z;
}

}  // namespace

SeeThroughScenery::SeeThroughScenery() { fades.reserve(kFadeRoom); }

void SeeThroughScenery::Update(const SceneContents& contents, const CameraView& view, float seconds) {
    for (Fade& f : fades) f.inTheWay = false;
    inTheWay = 0;
    Aim(view);
    if (rayCount > 0) {
        for (const Collider* collider : contents.levelGeometry) Search(*collider);
        for (const Visual* visual : contents.scenery) Search(*visual);
    }

    // Out and back at one rate, from wherever each fade stands.
    const float dt = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    const float change = (1.0f - kSeeThroughOpacity) / kFadeSeconds * dt;
    for (Fade& f : fades) {
        if (f.inTheWay)
            f.opacity = std::max(kSeeThroughOpacity, f.opacity - change);
        else
            f.opacity = std::min(1.0f, f.opacity + change);
    }
    std::erase_if(fades, [](const Fade& f) { return !f.inTheWay && f.opacity >= 1.0f; });
}

float SeeThroughScenery::OpacityOf(const SceneObject& object) const {
    for (const Fade& f : fades)
        if (f.object == &object) return f.opacity;
    return 1.0f;
}

void SeeThroughScenery::Aim(const CameraView& view) {
    rayCount = 0;
    const SceneObject* target = view.camera ? view.camera->lookTarget : nullptr;
    if (!target || target->IsDestroyed()) return;
    const glm::vec3 feet = target->Position();
    if (!Finite(feet) || !Finite(view.position)) return;
    const Visual* look = target->Get<Visual>();
    const float height = look ? parts::RestHeight(*look, kTallest) : 0.0f;
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::vec3 middle = feet + up * (kMiddlePoint * height);

    std::array<glm::vec3, kMaxRays> ends;
    int count = 0;
    if (height > 0.0f) {
        const glm::vec3 side = view.right * std::min(kSideReach, height / 3.0f);
        ends = {feet + up * (kLowPoint * height), middle, feet + up * (kHighPoint * height), middle - side,
                middle + side};
        count = kMaxRays;
    } else {
        // A bare point: the one ray to it.
        ends[0] = feet;
        count = 1;
    }
    reachRadius = 0.0f;
    for (int i = 0; i < count; ++i) {
        glm::vec3 along = ends[i] - view.position;
        const float length = glm::length(along);
        // An eye on the point itself has nothing in between.
        if (!(length > kShortOfTarget)) continue;
        along *= (length - kShortOfTarget) / length;
        rays[rayCount++] = {view.position, along, glm::dot(along, along)};
        reachRadius = std::max(reachRadius, glm::distance(ends[i], middle));
    }
    const glm::vec3 toMiddle = middle - view.position;
    reach = {view.position, toMiddle, glm::dot(toMiddle, toMiddle)};
}

bool SeeThroughScenery::Near(const glm::vec3& center, float radius) const {
    const float wide = radius + reachRadius;
    if (DistanceSquared(center, reach.from, reach.along, reach.lengthSquared) > wide * wide) return false;
    for (int i = 0; i < rayCount; ++i)
        if (DistanceSquared(center, rays[i].from, rays[i].along, rays[i].lengthSquared) <= radius * radius) return true;
    return false;
}

bool SeeThroughScenery::Blocks(const glm::mat4& placed, const glm::vec3& half) const {
    const glm::vec3 center(placed[3]);
    const float radius = glm::length(half) * parts::LargestAxis(placed);
    if (!Finite(center) || !std::isfinite(radius) || !Near(center, radius)) return false;
    // Ground and what lies as low as it never stands in the way.
    if (TopOf(placed, half) <= parts::kGroundTop) return false;
    const glm::mat4 toLocal = glm::inverse(placed);
    if (!Finite(toLocal)) return false;
    for (int i = 0; i < rayCount; ++i) {
        const glm::vec3 a(toLocal * glm::vec4(rays[i].from, 1.0f));
        const glm::vec3 b(toLocal * glm::vec4(rays[i].from + rays[i].along, 1.0f));
        if (SegmentMeetsBox(a, b, half)) return true;
    }
    return false;
}

void SeeThroughScenery::Search(const Collider& collider) {
    const WorldShape shape = WorldShape::Of(collider);
    glm::vec3 half(0.0f);
    switch (shape.shape) {
        case ColliderShape::Box: half = shape.halfExtents; break;
        case ColliderShape::Sphere: half = glm::vec3(shape.radius); break;
        // The capsule's axis is its own y.
        case ColliderShape::Capsule: half = {shape.radius, shape.radius + shape.halfSegment, shape.radius}; break;
    }
    if (Blocks(parts::Placed(shape.center, shape.rotation, glm::vec3(1.0f)), half)) MarkInTheWay(collider.Object());
}

void SeeThroughScenery::Search(const Visual& visual) {
    const SceneObject& object = visual.Object();
    // The whole look first, in a sphere around its object that holds every part whatever its
    // turn (bounded by the largest coordinate, which needs no root per part): most props stand
    // nowhere near the rays, and their turn is never worked out.
    const glm::vec3 position = object.Position(), scale = object.WorldScale();
    const glm::vec3 absScale = glm::abs(scale);
    const float worldAxis = std::max({absScale.x, absScale.y, absScale.z});
    float reachOfParts = 0.0f;
    for (const VisualPart& part : visual.parts) {
        const glm::vec3 p = glm::abs(part.position), h = 0.5f * glm::abs(part.size);
        reachOfParts = std::max(reachOfParts, std::max({p.x, p.y, p.z}) + std::max({h.x, h.y, h.z}));
    }
    if (!Near(position, kRootOfThree * reachOfParts * worldAxis)) return;
    const glm::mat4 world = parts::Placed(position, object.Rotation(), scale);
    if (!Finite(world)) return;
    for (const VisualPart& part : visual.parts) {
        if (!visual.IsShown(part)) continue;
        const glm::vec3 half = 0.5f * glm::max(part.size, glm::vec3(0.0f));
        // Then each part's own sphere.
        const glm::vec3 center(world * glm::vec4(part.position, 1.0f));
        if (!Near(center, glm::length(half) * worldAxis)) continue;
        const glm::mat4 placed =
            world * parts::Placed(part.position, parts::PartRotation(part.rotation), glm::vec3(1.0f));
        if (Blocks(placed, half)) {
            MarkInTheWay(object);
            return;
        }
    }
}

void SeeThroughScenery::MarkInTheWay(const SceneObject& object) {
    for (Fade& f : fades)
        if (f.object == &object) {
            // An object of several colliders is counted once.
            if (!f.inTheWay) ++inTheWay;
            f.inTheWay = true;
            return;
        }
    ++inTheWay;
    fades.push_back({&object, 1.0f, true});
}

}  // namespace velmora
