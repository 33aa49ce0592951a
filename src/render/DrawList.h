#pragma once
// The parts one frame draws, as instance rows grouped for instanced drawing: the opaque parts
// by surface pattern and shape, the shadow casters by shape, and the see-through parts back to
// front; without a shadow map, also the round shadows under walking characters. Built from the
// scene without GL (the renderer uploads the rows and draws the batches).
//
// A part's matrix: object (position, rotation, world scale) × pose root × joint × the part's
// placement (position, rotation x then y then z) × its size. Parts outside the view are left out
// (bounding spheres); so are parts with non-finite numbers or no size at all.
//
// Scenery that stands in the camera's way (SeeThroughScenery) is drawn with its fade's opacity,
// among the see-through parts in its own surface pattern, and casts its shadow as it does when
// solid. A struck object's parts are tinted bright for kHitFlashSeconds after the hit.

#include <array>
#include <cstddef>
#include <vector>

#include "render/Frustum.h"
#include "render/MeshBuilder.h"
#include "render/PartInstance.h"
#include "render/Pose.h"

namespace velmora {

struct CameraView;
struct SceneContents;
struct ShadowFit;
class Collider;
class SeeThroughScenery;
class Visual;

struct DrawBatch {
    int mesh = 0;
    SurfacePattern pattern = SurfacePattern::Plain;
    std::size_t first = 0;  // row in Rows()
    std::size_t count = 0;
};

class DrawList {
public:
    DrawList();

    // `shadow` null: no shadow casters are gathered. `seconds` of scaled game time pose the
    // characters and time the hit flashes. `sceneryFades` null: no scenery fades.
    void Build(const SceneContents& contents, const CameraView& view, const ShadowFit* shadow, float seconds,
               const SeeThroughScenery* sceneryFades = nullptr);

    // Every row: the opaque batches, then the shadow batches, then the see-through ones.
    const std::vector<PartInstance>& Rows() const { return rows; }
    // By surface pattern, then shape.
    const std::vector<DrawBatch>& Opaque() const { return opaqueBatches; }
    const std::vector<DrawBatch>& Shadow() const { return shadowBatches; }
    // In drawing order: consecutive parts of the same shape and pattern share a batch.
    const std::vector<DrawBatch>& SeeThrough() const { return seeThroughBatches; }

    // Without a shadow map: round shadows under the walking characters in view (xyz on the
    // ground at their feet, w the radius).
    const std::vector<glm::vec4>& GroundShadows() const { return groundShadows; }

    // Parts in the view (opaque and see-through).
    std::size_t PartsDrawn() const { return partsDrawn; }
    std::size_t ShadowCasters() const { return shadowCasters; }

    // The colours of level geometry that has no look of its own.
    static constexpr glm::vec4 kGroundColor{0.34f, 0.37f, 0.23f, 1.0f};
    static constexpr glm::vec4 kStoneColor{0.56f, 0.55f, 0.52f, 1.0f};

    // Seconds of scaled game time a hit's tint lasts, fading from its strongest at the hit.
    static constexpr float kHitFlashSeconds = 0.15f;
    // What a struck part's colour turns toward, and how far at the hit (0..1); it shines by
    // itself that much more too, so the flash reads in shade as well as in the sun.
    static constexpr glm::vec3 kHitFlashColor{1.0f, 0.97f, 0.88f};
    static constexpr float kHitFlashMix = 0.65f;

private:
    struct SeeThroughPart {
        float depth;
        std::size_t order;
        int mesh;
        SurfacePattern pattern;
        PartInstance row;
    };

    void AddVisual(const Visual& visual, float seconds);
    void AddLevelGeometry(const Collider& collider);
    void AddGroundShadow(const Visual& visual);
    // `shapeScale` is the part's size as the unit mesh needs it; `extent` its full size for the
    // bounding sphere. `opacity` (a fade) scales the colour's alpha in the view only: the
    // shadow is cast as by the part's own colour.
    void Add(int mesh, const glm::mat4& placed, const glm::vec3& shapeScale, const glm::vec3& extent,
             const glm::vec4& params, const glm::vec4& color, bool castsShadow,
             SurfacePattern pattern = SurfacePattern::Plain, float opacity = 1.0f);
    void Finish();

    const CameraView* view = nullptr;
    const ShadowFit* shadow = nullptr;
    const SeeThroughScenery* fades = nullptr;
    Frustum cameraFrustum;
    std::array<std::array<std::vector<PartInstance>, kMeshShapeCount>, kSurfacePatternCount> opaque;
    std::array<std::vector<PartInstance>, kMeshShapeCount> casters;
    std::vector<SeeThroughPart> seeThrough;
    std::vector<PartInstance> rows;
    std::vector<glm::vec4> groundShadows;
    std::vector<DrawBatch> opaqueBatches, shadowBatches, seeThroughBatches;
    Pose pose;
    std::size_t partsDrawn = 0;
    std::size_t shadowCasters = 0;
};

}  // namespace velmora
