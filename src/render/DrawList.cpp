/*
 * Flattens a scene into one array of instance rows plus batches that index it. Build stores its
 * arguments and the camera frustum first, because the steps after it read them from the members.
 * Visuals and level colliders both end in Add, which culls each part and sorts it into opaque,
 * see-through and shadow-casting lists; Finish then copies those lists into the rows. A part both
 * seen and casting therefore has two rows. The lists are cleared, not freed, between frames, so
 * their capacity is reused.
 */
#include "render/DrawList.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimationController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WorldShape.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Visual.h"
#include "render/CameraView.h"
#include "render/PartPlacement.h"
#include "render/SceneContents.h"
#include "render/SeeThroughScenery.h"
#include "render/ShadowFit.h"

namespace velmora {

namespace {

using parts::Finite;
using parts::kGroundTop;
using parts::LargestAxis;
using parts::PartRotation;
using parts::Placed;

// Extents below this are drawn this thin, so that a flat part keeps a usable normal.
constexpr float kThinnest = 1e-4f;

// A little difference between stones, the same every run for the same place.
float StoneShade(const glm::vec3& p) {
    // The place is rounded down to cells of 2 units and hashed, giving a factor from 0.94 to 1.06.
    // A centre between 0 and 2 on all axes falls in cell (0, 0, 0), where the sine is 0 and the
    // factor 0.94.
    const float h = std::sin(glm::dot(glm::floor(p * 0.5f), glm::vec3(12.9898f, 78.233f, 37.719f))) * 43758.5453f;
    return 0.94f + 0.12f * (h - std::floor(h));
}

}  // namespace

DrawList::DrawList() {
    // Room for a busy level from the start, so that frames do not grow the lists one by one.
    for (auto& byMesh : opaque)
        for (auto& v : byMesh) v.reserve(128);
    for (auto& v : casters) v.reserve(128);
    seeThrough.reserve(64);
    rows.reserve(2048);
    groundShadows.reserve(64);
    // Finish makes at most one opaque batch per pattern and shape and one shadow batch per shape,
    // so these two never grow; the see-through batches can.
    opaqueBatches.reserve(kSurfacePatternCount * kMeshShapeCount);
    shadowBatches.reserve(kMeshShapeCount);
    seeThroughBatches.reserve(64);
}

void DrawList::Build(const SceneContents& contents, const CameraView& cameraView, const ShadowFit* shadowFit,
                     float seconds, const SeeThroughScenery* sceneryFades) {
    // These pointers are borrowed: they are read while the list is being built, and the next Build
    // replaces them.
    view = &cameraView;
    shadow = shadowFit;
    fades = sceneryFades;
    cameraFrustum = Frustum::FromViewProjection(cameraView.viewProjection);
    for (auto& byMesh : opaque)
        for (auto& v : byMesh) v.clear();
    for (auto& v : casters) v.clear();
    seeThrough.clear();
    groundShadows.clear();
    partsDrawn = 0;
    shadowCasters = 0;
    for (const Visual* visual : contents.visuals) {
        AddVisual(*visual, seconds);
        if (!shadow) AddGroundShadow(*visual);
    }
    for (const Collider* collider : contents.levelGeometry) AddLevelGeometry(*collider);
    Finish();
}

void DrawList::AddVisual(const Visual& visual, float seconds) {
    if (visual.parts.empty()) return;
    const SceneObject& object = visual.Object();
    const glm::mat4 world = Placed(object.Position(), object.Rotation(), object.WorldScale());
    if (!Finite(world)) return;
    // The pose is a member reused for each visual, so it holds good only until the next one is
    // posed.
    PoseFor(visual, PoseInputFrom(visual.rig, object.Get<AnimationController>(), seconds), pose);
    const glm::mat4 posed = world * pose.root;
    // Characters never fade: only scenery has a fade.
    const float opacity = fades && visual.rig == RigKind::None ? fades->OpacityOf(object) : 1.0f;
    const float flash = kHitFlashMix * visual.hitFlash.Strength(seconds, kHitFlashSeconds);
    for (const VisualPart& part : visual.parts) {
        if (!visual.IsShown(part)) continue;
        glm::mat4 carrier = posed;
        // A joint's index in the visual is also its index in the pose, hence the limit by both
        // sizes. A part naming an unknown joint stays on the pose root.
        if (!part.joint.empty()) {
            for (std::size_t j = 0; j < visual.joints.size() && j < pose.joints.size(); ++j)
                if (visual.joints[j].name == part.joint) {
                    carrier = posed * pose.joints[j];
                    break;
                }
        }
        // Scale is left at 1 here because Add applies the size itself and needs this matrix
        // without it for the bounding sphere.
        const glm::mat4 placed = carrier * Placed(part.position, PartRotation(part.rotation), glm::vec3(1.0f));
        glm::vec3 size = glm::max(part.size, glm::vec3(0.0f));
        if (part.shape == PartShape::Plane) size.y = 0.0f;
        // Negative sizes have become 0 by now. The comparison is negated so that a NaN maximum is
        // skipped too.
        if (!(std::max({size.x, size.y, size.z}) > 0.0f)) continue;
        glm::vec3 shapeScale = glm::max(size, glm::vec3(kThinnest));
        glm::vec4 params(std::isfinite(part.glow) ? std::clamp(part.glow, 0.0f, 1.0f) : 0.0f, 0.0f, 0.0f, 0.0f);
        if (part.shape == PartShape::Plane) shapeScale.y = 1.0f;
        // A capsule 1 wide and 3 high gets a y scale of 1 and a straight part of (3 - 1) / 2 = 1,
        // in units of its width per half. One no taller than it is wide is simply scaled.
        if (part.shape == PartShape::Capsule && size.y > size.x && size.x > 0.0f) {
            // Round caps of the width's radius; the straight side takes the rest of the height.
            shapeScale.y = size.x;
            params.y = (size.y - size.x) / (2.0f * size.x);
        }
        const Color& c = part.color;
        glm::vec4 color(c.r, c.g, c.b, c.a);
        // Glow moves toward 1 by the same share as the colour: at a flash of 0.65, a glow of 0.2
        // becomes 0.2 + 0.8 × 0.65 = 0.72. Alpha is kept, so a hit never makes a part see-through.
        if (flash > 0.0f) {
            color = glm::vec4(glm::mix(glm::vec3(color), kHitFlashColor, flash), color.w);
            params.x += (1.0f - params.x) * flash;
        }
        // The part's own glow decides about the shadow, not the flashed one, so a hit does not
        // change who casts.
        Add(MeshIndex(part.shape), placed, shapeScale, size, params, color, visual.castShadows && part.glow < 1.0f,
            SurfacePattern::Plain, opacity);
    }
}

void DrawList::AddGroundShadow(const Visual& visual) {
    // Walkers only: a flyer's feet are not on the ground, and props sit on their own.
    if (!visual.castShadows || visual.parts.empty() ||
        (visual.rig != RigKind::Humanoid && visual.rig != RigKind::Quadruped && visual.rig != RigKind::Spider))
        return;
    const SceneObject& object = visual.Object();
    const glm::vec3 feet = object.Position();
    const glm::vec3 scale = glm::abs(object.WorldScale());
    // Reach is measured from the parts' stored placement, without joints or pose, so the disc
    // keeps its size while the character moves. A reach of 1 at scale 1 gives a radius of 0.65 +
    // 0.25 = 0.9.
    float reach = 0.0f;
    for (const VisualPart& part : visual.parts)
        reach = std::max(reach, glm::length(glm::vec2(part.position.x, part.position.z)) +
                                    0.5f * std::max(part.size.x, part.size.z));
    // A soft disc looks smaller than its full size: it reaches past a wide robe's hem but not to
    // the tip of an outstretched arm.
    const float radius = std::clamp((0.65f * reach + 0.25f) * std::max(scale.x, scale.z), 0.2f, 3.0f);
    if (!Finite(feet) || !std::isfinite(radius) || !cameraFrustum.IntersectsSphere(feet, radius)) return;
    groundShadows.emplace_back(feet + glm::vec3(0.0f, 0.02f, 0.0f), radius);
}

void DrawList::AddLevelGeometry(const Collider& collider) {
    const WorldShape shape = WorldShape::Of(collider);
    if (!Finite(shape.center)) return;
    const Bounds bounds = shape.GetBounds();
    // Ground is whatever has its top within kGroundTop of y = 0, above or below; it gets its own
    // colour and pattern, and no fade or shadow.
    const bool ground = std::abs(bounds.Max().y) <= kGroundTop;
    glm::vec4 color = ground ? kGroundColor : kStoneColor;
    if (!ground) color = glm::vec4(glm::vec3(color) * StoneShade(shape.center), 1.0f);
    const SurfacePattern pattern = ground ? SurfacePattern::Ground : SurfacePattern::Stone;
    const float opacity = fades && !ground ? fades->OpacityOf(collider.Object()) : 1.0f;
    const glm::vec4 params(0.0f);
    const glm::mat4 placed = Placed(shape.center, shape.rotation, glm::vec3(1.0f));
    // Ground has nothing under it to shade, so it casts nothing (and cannot shadow itself).
    switch (shape.shape) {
        case ColliderShape::Box: {
            const glm::vec3 size = 2.0f * shape.halfExtents;
            Add(MeshIndex(PartShape::Box), placed, glm::max(size, glm::vec3(kThinnest)), size, params, color, !ground,
                pattern, opacity);
            break;
        }
        case ColliderShape::Sphere: {
            const glm::vec3 size(2.0f * shape.radius);
            Add(MeshIndex(PartShape::Sphere), placed, glm::max(size, glm::vec3(kThinnest)), size, params, color,
                !ground, pattern, opacity);
            break;
        }
        case ColliderShape::Capsule: {
            const float width = 2.0f * shape.radius;
            const glm::vec3 size(width, width + 2.0f * shape.halfSegment, width);
            glm::vec4 capsule = params;
            // Same measure as for a visual's capsule: radius 0.5 and half segment 1 give 1 / 1 =
            // 1. A zero width keeps 0 instead of dividing by it.
            if (width > 0.0f) capsule.y = shape.halfSegment / width;
            Add(MeshIndex(PartShape::Capsule), placed, glm::vec3(std::max(width, kThinnest)), size, capsule, color,
                !ground, pattern, opacity);
            break;
        }
    }
}

// Every part passes through here, so this is where unusable numbers are dropped and where view and
// shadow are decided separately.
void DrawList::Add(int mesh, const glm::mat4& placed, const glm::vec3& shapeScale, const glm::vec3& extent,
                   const glm::vec4& params, const glm::vec4& color, bool castsShadow, SurfacePattern pattern,
                   float opacity) {
    const glm::vec3 center(placed[3]);
    // Half the diagonal of the full size: an extent of (2, 2, 1) has length 3 and so radius 1.5,
    // before the matrix's own scale is applied.
    const float radius = 0.5f * glm::length(extent) * LargestAxis(placed);
    if (!Finite(center) || !std::isfinite(radius)) return;
    PartInstance row;
    row.model = placed;
    // Scaling the first three columns equals multiplying by a scale matrix on the right, so the
    // size acts before rotation and the position stays put.
    row.model[0] *= shapeScale.x;
    row.model[1] *= shapeScale.y;
    row.model[2] *= shapeScale.z;
    if (!Finite(glm::vec3(color)) || !std::isfinite(color.w) || !(color.w > 0.0f) || !Finite(row.model)) return;
    row.color = glm::clamp(color, glm::vec4(0.0f), glm::vec4(1.0f));
    row.params = params;
    // A faded part casts the shadow of its solid self.
    const bool solid = row.color.w >= 1.0f;
    // `solid` was taken before this line: a wall of alpha 1 faded to 0.4 moves to the see-through
    // list yet still casts, while a part whose own alpha is 0.5 never does. At opacity 0 only the
    // shadow remains.
    if (std::isfinite(opacity) && opacity < 1.0f) row.color.w *= std::max(opacity, 0.0f);
    const bool opaqueRow = row.color.w >= 1.0f;
    if (cameraFrustum.IntersectsSphere(center, radius) && row.color.w > 0.0f) {
        ++partsDrawn;
        if (opaqueRow)
            opaque[static_cast<int>(pattern)][mesh].push_back(row);
        else
            seeThrough.push_back(
                {glm::dot(center - view->position, view->forward), seeThrough.size(), mesh, pattern, row});
    }
    // Tested against the shadow's frustum regardless of the camera's, since something out of view
    // can still throw its shadow into it.
    if (shadow && castsShadow && solid && shadow->frustum.IntersectsSphere(center, radius)) {
        ++shadowCasters;
        casters[mesh].push_back(row);
    }
}

void DrawList::Finish() {
    rows.clear();
    opaqueBatches.clear();
    shadowBatches.clear();
    seeThroughBatches.clear();
    // The batch is recorded before its rows are inserted, so that rows.size() is still the index
    // of its first row.
    auto append = [&](const std::vector<PartInstance>& from, int mesh, SurfacePattern pattern,
                      std::vector<DrawBatch>& batches) {
        if (from.empty()) return;
        batches.push_back({mesh, pattern, rows.size(), from.size()});
        rows.insert(rows.end(), from.begin(), from.end());
    };
    for (int p = 0; p < kSurfacePatternCount; ++p)
        for (int m = 0; m < kMeshShapeCount; ++m)
            append(opaque[p][m], m, static_cast<SurfacePattern>(p), opaqueBatches);
    // Shadow casters are not split by pattern; Plain only fills the field.
    for (int m = 0; m < kMeshShapeCount; ++m) append(casters[m], m, SurfacePattern::Plain, shadowBatches);
    // Farthest first; equal depths keep the order they were found in (a plain sort with that as
    // the tie-break, since a stable sort would take a buffer from the heap every frame).
    std::sort(seeThrough.begin(), seeThrough.end(), [](const SeeThroughPart& a, const SeeThroughPart& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    // Only neighbours in depth order may share a batch, or the back-to-front order would break:
    // box, box, sphere, box makes three batches.
    for (const SeeThroughPart& part : seeThrough) {
        if (seeThroughBatches.empty() || seeThroughBatches.back().mesh != part.mesh ||
            seeThroughBatches.back().pattern != part.pattern)
            seeThroughBatches.push_back({part.mesh, part.pattern, rows.size(), 0});
        rows.push_back(part.row);
        ++seeThroughBatches.back().count;
    }
}

}  // namespace velmora
