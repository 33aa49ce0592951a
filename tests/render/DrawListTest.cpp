/*
 * Checks how scene objects become the rows and batches to draw: where parts are placed, which are
 * left out, how they are ordered and what casts a shadow. A test writes its objects as JSON; Build
 * loads them beside a camera, runs one frame and calls Rebuild, which gathers the contents, makes
 * the view and fills the list. The list reflects what was last gathered and viewed, so tests that
 * move something after the load repeat the steps they need. Batches are ranges in one shared array
 * of rows, and the checks reach a part through its batch's first row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Camera.h"
#include "platform/visual/Visual.h"
#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/SceneContents.h"
#include "render/ShadowFit.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A camera at the origin looking along +z, and whatever objects the test adds.
std::string SceneWith(const std::string& objects) {
    // The separating comma is added just when there are objects, since a trailing comma is not
    // valid JSON.
    return R"({"objects": [
        {"name": "Camera", "position": [0, 0, 0], "components": [{"type": "Camera"}]})" +
           (objects.empty() ? std::string() : ",\n" + objects) + "]}";
}

class DrawListTest : public ::testing::Test {
protected:
    // Without a shadow fit the list is built as if there were no shadow map, which is what brings
    // out the round ground shadows.
    void Build(const std::string& objects, const ShadowFit* shadow = nullptr) {
        world.Load(SceneWith(objects));
        world.Frame();
        Rebuild(shadow);
    }
    // Neither loads the scene nor runs a frame, so changes a test has made directly to objects are
    // still in place when the contents are gathered.
    void Rebuild(const ShadowFit* shadow = nullptr) {
        contents.Gather(world.scene());
        const Camera* camera = FindDrawingCamera(world.scene());
        // A fatal failure leaves this helper alone; the test that called it carries on with the
        // old list.
        ASSERT_NE(camera, nullptr);
        view = *MakeCameraView(*camera, {1280, 720});
        list.Build(contents, view, shadow, 0.0f);
    }
    // Adds up the rows in the batches, which differs from the number of batches as soon as one
    // batch holds several parts.
    std::size_t Count(const std::vector<DrawBatch>& batches) const {
        std::size_t n = 0;
        for (const DrawBatch& b : batches) n += b.count;
        return n;
    }
    // Uses at() so that an empty list throws and fails the test instead of reading past the end.
    const PartInstance& FirstOpaque() const { return list.Rows()[list.Opaque().at(0).first]; }

    test::TestWorld world;
    SceneContents contents;
    CameraView view;
    DrawList list;
};

TEST_F(DrawListTest, APartIsPlacedByItsObjectAndItsOwnPlacement) {
    // Object at (1, 2, 10), turned 90 degrees (+z toward +x), scaled 2; the part 1 ahead of it
    // in its own space, turned 90 degrees about x, 0.5 × 1 × 0.25 big.
    Build(R"({"name": "Crate", "position": [1, 2, 10], "rotation": [0, 90, 0], "scale": [2, 2, 2],
              "components": [{"type": "Visual", "parts": [
                  {"shape": "box", "color": [1, 0, 0], "position": [0, 0, 1], "rotation": [90, 0, 0],
                   "size": [0.5, 1, 0.25]}]}]})");
    ASSERT_EQ(list.Opaque().size(), 1u);
    const PartInstance& row = FirstOpaque();
    EXPECT_EQ(list.Opaque()[0].mesh, MeshIndex(PartShape::Box));
    // The fourth column is the translation. The part's offset of 1 along z is doubled by the scale
    // and turned to +x by the yaw, so the centre is (1 + 2, 2, 10).
    const glm::vec3 center(row.model[3]);
    EXPECT_NEAR(center.x, 3.0f, 1e-4f);
    EXPECT_NEAR(center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(center.z, 10.0f, 1e-4f);
    // Each axis of the unit box carries the size times the object's scale.
    EXPECT_NEAR(glm::length(glm::vec3(row.model[0])), 1.0f, 1e-4f);
    // Size times scale for each axis: 0.5 × 2 = 1, 1 × 2 = 2 and 0.25 × 2 = 0.5. Rotation leaves
    // these lengths unchanged.
    EXPECT_NEAR(glm::length(glm::vec3(row.model[1])), 2.0f, 1e-4f);
    EXPECT_NEAR(glm::length(glm::vec3(row.model[2])), 0.5f, 1e-4f);
    // Pitching 90 degrees about x lays the part's y axis along the object's z, which the yaw
    // turns to the world's x.
    const glm::vec3 partUp = glm::normalize(glm::vec3(row.model[1]));
    // The absolute value accepts either direction along x; the test is about the axis, not the
    // sign.
    EXPECT_NEAR(std::abs(partUp.x), 1.0f, 1e-4f);
    // The scene gives three channels, so the alpha of 1 is filled in.
    EXPECT_EQ(row.color, glm::vec4(1, 0, 0, 1));
}

TEST_F(DrawListTest, ACapsuleKeepsRoundCapsWhateverItsHeight) {
    Build(R"({"name": "Post", "position": [0, 0, 8], "components": [{"type": "Visual", "parts": [
              {"shape": "capsule", "size": [0.5, 2, 0.5]}, {"shape": "capsule", "size": [1, 0.5, 1]}]}]})");
    ASSERT_EQ(list.Opaque().size(), 1u);
    // Two capsules of different proportions share one mesh and one batch, because the stretch
    // travels in each row's params. The rows keep the order of the parts: tall first, flat second.
    ASSERT_EQ(list.Opaque()[0].count, 2u);
    const PartInstance& tall = list.Rows()[list.Opaque()[0].first];
    // Unit sphere scaled to the width, caps pushed apart by (2 - 0.5) / 2 along y = 1.5 widths.
    EXPECT_NEAR(glm::length(glm::vec3(tall.model[1])), 0.5f, 1e-5f);
    EXPECT_NEAR(tall.params.y, 1.5f, 1e-5f);
    // Lower than wide: a squashed ball, no stretch.
    const PartInstance& flat = list.Rows()[list.Opaque()[0].first + 1];
    // Here the height of 0.5 is less than the width of 1, so the y axis takes the height and there
    // is nothing left to push the caps apart.
    EXPECT_NEAR(glm::length(glm::vec3(flat.model[1])), 0.5f, 1e-5f);
    EXPECT_EQ(flat.params.y, 0.0f);
}

TEST_F(DrawListTest, StaticSolidCollidersWithoutALookStandInForLevelGeometry) {
    Build(R"({"name": "Ground", "position": [0, -0.5, 10], "components": [
                 {"type": "Collider", "size": [40, 1, 40]}]},
             {"name": "Wall", "position": [0, 1.5, 12], "components": [{"type": "Collider", "size": [6, 3, 1]}]},
             {"name": "Pillar", "position": [3, 1.5, 8], "components": [
                 {"type": "Collider", "shape": "capsule", "radius": 0.5, "height": 3}]},
             {"name": "Zone", "position": [0, 1, 6], "components": [
                 {"type": "Collider", "isTrigger": true, "size": [2, 2, 2]}]},
             {"name": "Off", "position": [0, 1, 6], "components": [
                 {"type": "Collider", "enabled": false, "size": [2, 2, 2]}]},
             {"name": "Crate", "position": [-2, 0.5, 6], "components": [
                 {"type": "PhysicsBody"}, {"type": "Collider", "size": [1, 1, 1]}]},
             {"name": "Statue", "position": [2, 0, 6], "components": [
                 {"type": "Visual", "enabled": false, "parts": [{"shape": "box"}]}],
              "children": [{"name": "Base", "components": [{"type": "Collider", "size": [1, 1, 1]}]}]})");
    // Pattern and mesh are counted separately: the pillar adds to both stone and capsules, so the
    // rows number 1 + 2 = 3, not 4.
    std::size_t ground = 0, stone = 0, capsules = 0;
    for (const DrawBatch& b : list.Opaque())
        for (std::size_t i = b.first; i < b.first + b.count; ++i) {
            const PartInstance& row = list.Rows()[i];
            if (b.pattern == SurfacePattern::Ground) ++ground;
            if (b.pattern == SurfacePattern::Stone) ++stone;
            if (b.mesh == MeshIndex(PartShape::Capsule)) {
                ++capsules;
                // Radius 0.5, height 3: a unit width and caps pushed 1 width apart.
                EXPECT_NEAR(glm::length(glm::vec3(row.model[0])), 1.0f, 1e-5f);
                // The caps are (3 - 2 × 0.5) / 2 = 1 from the middle, which over a width of 1
                // gives 1.
                EXPECT_NEAR(row.params.y, 1.0f, 1e-5f);
            }
        }
    EXPECT_EQ(ground, 1u) << "the ground, whose top is at y = 0";
    EXPECT_EQ(stone, 2u) << "the wall and the pillar; not the trigger, the disabled one, the body's "
                            "collider or the collider under an object with a look";
    EXPECT_EQ(capsules, 1u);
    // The statue's look is disabled, so its box is not drawn, yet it still keeps the collider
    // below it from standing in.
    EXPECT_EQ(list.PartsDrawn(), 3u);
}

TEST_F(DrawListTest, WhatTheCameraCannotSeeIsLeftOut) {
    Build(R"({"name": "Ahead", "position": [0, 0, 10], "components": [
                 {"type": "Visual", "parts": [{"shape": "sphere"}]}]},
             {"name": "Behind", "position": [0, 0, -10], "components": [
                 {"type": "Visual", "parts": [{"shape": "sphere"}]}]},
             {"name": "FarLeft", "position": [-60, 0, 10], "components": [
                 {"type": "Visual", "parts": [{"shape": "sphere"}]}]},
             {"name": "BigAtTheEdge", "position": [-12, 0, 10], "components": [
                 {"type": "Visual", "parts": [{"shape": "sphere", "size": [8, 8, 8]}]}]},
             {"name": "Hidden", "active": false, "position": [0, 0, 10], "components": [
                 {"type": "Visual", "parts": [{"shape": "sphere"}]}]})");
    // The big sphere's centre is at x = -12, but its radius of 4 brings it to -8, so culling has
    // to count a part's size. Behind, far left and inactive objects drop out.
    EXPECT_EQ(list.PartsDrawn(), 2u) << "ahead, and the big one that reaches into the view";
}

TEST_F(DrawListTest, SeeThroughPartsComeAfterInBackToFrontOrder) {
    Build(R"({"name": "Near", "position": [0, 0, 4], "components": [
                 {"type": "Visual", "parts": [{"shape": "sphere", "color": [0, 0, 1, 0.5]}]}]},
             {"name": "Far", "position": [0, 0, 12], "components": [
                 {"type": "Visual", "parts": [{"shape": "sphere", "color": [1, 0, 0, 0.5]}]}]},
             {"name": "Middle", "position": [0, 0, 8], "components": [
                 {"type": "Visual", "parts": [{"shape": "box", "color": [0, 1, 0, 0.5]},
                                              {"shape": "box", "color": [1, 1, 1]},
                                              {"shape": "box", "color": [1, 1, 1, 0]}]}]})");
    // Of five parts, three are half clear, one is solid and one has an alpha of 0. The middle
    // object's boxes are split between the two lists by their own colours.
    ASSERT_EQ(Count(list.SeeThrough()), 3u);
    EXPECT_EQ(Count(list.Opaque()), 1u);
    EXPECT_EQ(list.PartsDrawn(), 4u) << "a fully clear part is not drawn";
    // Far (sphere), middle (box), near (sphere): three batches, since the shape changes each time.
    ASSERT_EQ(list.SeeThrough().size(), 3u);
    // The camera stands at the origin and looks along +z, so a row's z serves as its distance.
    const float first = list.Rows()[list.SeeThrough()[0].first].model[3].z;
    const float second = list.Rows()[list.SeeThrough()[1].first].model[3].z;
    const float third = list.Rows()[list.SeeThrough()[2].first].model[3].z;
    EXPECT_GT(first, second);
    EXPECT_GT(second, third);
    // See-through rows start where the opaque ones end; with one opaque part, that is row 1.
    EXPECT_EQ(list.SeeThrough()[0].first, Count(list.Opaque())) << "rows follow the opaque ones";
}

TEST_F(DrawListTest, OddNumbersAreSkippedNotDrawnOrCrashed) {
    Build(R"({"name": "Flat", "position": [0, 0, 6], "components": [{"type": "Visual", "parts": [
                 {"shape": "box", "size": [0, 0, 0]}, {"shape": "box", "size": [1, 0, 1]},
                 {"shape": "plane", "size": [2, 0, 2]}, {"shape": "box", "position": [1, 0, 0]}]}]},
             {"name": "Lost", "position": [0, 0, 6], "components": [{"type": "Visual", "parts": [
                 {"shape": "sphere"}]}]},
             {"name": "Empty", "position": [0, 0, 6], "components": [{"type": "Visual"}]})");
    // JSON has no way to write NaN or infinity, so both are set on the live objects after the
    // load.
    world.scene().Find("Lost")->SetPosition(glm::vec3(NAN, 0.0f, 6.0f));
    // Index 3 is the fourth part, the box at (1, 0, 0). The other three parts keep their finite
    // positions.
    world.scene().Find("Flat")->Get<Visual>()->parts[3].position = glm::vec3(INFINITY, 0.0f, 0.0f);
    // Not Build, which would load the scene again and wipe out the two values just set.
    Rebuild();
    // The flat box and the plane; not the part of no size, the one at infinity or the lost object.
    EXPECT_EQ(list.PartsDrawn(), 2u);
    // One non-finite element is enough to spoil a part, so the whole matrix is checked for each
    // row that was kept.
    for (const PartInstance& row : list.Rows())
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(row.model[c][r]));
}

TEST_F(DrawListTest, ShadowCastersAreTheOpaqueCastingPartsInTheSunsView) {
    Build(R"({"name": "Ground", "position": [0, -0.5, 10], "components": [
                 {"type": "Collider", "size": [40, 1, 40]}]},
             {"name": "Hero", "position": [0, 0, 8], "components": [{"type": "Visual", "parts": [
                 {"shape": "capsule", "size": [0.6, 1.8, 0.6]},
                 {"shape": "sphere", "color": [1, 1, 1, 0.5]},
                 {"shape": "sphere", "glow": 1}]}]},
             {"name": "Ghost", "position": [1, 0, 8], "components": [{"type": "Visual", "castShadows": false,
                 "parts": [{"shape": "box"}]}]},
             {"name": "FarBehind", "position": [0, 0, -90], "components": [{"type": "Visual",
                 "parts": [{"shape": "box"}]}]})");
    // The camera sits at y = 0; lift it so that it looks down at the ground.
    SceneObject& camera = *world.scene().Find("Camera");
    // Position before aim, as the direction to look in depends on where the camera stands.
    camera.SetPosition({0.0f, 4.0f, 2.0f});
    camera.LookAt({0.0f, 0.0f, 8.0f});
    contents.Gather(world.scene());
    // From here the order is fixed: the view follows the moved camera, the fit is made from the
    // view, and the list needs both.
    view = *MakeCameraView(*FindDrawingCamera(world.scene()), {1280, 720});
    // The direction is the way the light travels, so its y is negative, and it is normalized
    // before use.
    const ShadowFit fit = FitShadow(view, glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)), 2048);
    list.Build(contents, view, &fit, 0.0f);
    // The hero's body only: not the see-through or glowing parts, not the ghost that casts
    // nothing, not the ground, not what lies far behind the seen area.
    EXPECT_EQ(list.ShadowCasters(), 1u);
    ASSERT_EQ(list.Shadow().size(), 1u);
    EXPECT_EQ(list.Shadow()[0].mesh, MeshIndex(PartShape::Capsule));
    // Fitted around the seen ground near the hero, in whole texels.
    EXPECT_LT(glm::length(glm::vec2(fit.center.x, fit.center.z) - glm::vec2(0.0f, 8.0f)), fit.radius);
    // The fit may not grow beyond the shadow distance, however far the camera sees.
    EXPECT_LE(fit.radius, kShadowDistance);
    // The map spans the fitted circle's diameter, so a radius of 20 would give 40 / 2048, about
    // 0.02 units per texel.
    EXPECT_NEAR(fit.texelSize, 2.0f * fit.radius / 2048.0f, 1e-6f);
}

TEST_F(DrawListTest, WithoutAShadowMapWalkersGetARoundShadowAtTheirFeet) {
    Build(R"({"name": "Knight", "position": [1, 0.5, 8], "components": [{"type": "Visual", "rig": "humanoid",
                 "parts": [{"shape": "capsule", "position": [0, 0.9, 0], "size": [0.6, 1.8, 0.6]}]}]},
             {"name": "Bat", "position": [0, 3, 8], "components": [{"type": "Visual", "rig": "flyer",
                 "parts": [{"shape": "sphere"}]}]},
             {"name": "Crate", "position": [-1, 0, 8], "components": [{"type": "Visual",
                 "parts": [{"shape": "box"}]}]},
             {"name": "Ghost", "position": [2, 0, 8], "components": [{"type": "Visual", "rig": "humanoid",
                 "castShadows": false, "parts": [{"shape": "capsule"}]}]},
             {"name": "Behind", "position": [0, 0, -8], "components": [{"type": "Visual", "rig": "quadruped",
                 "parts": [{"shape": "box"}]}]})");
    // A fatal check, as the next line reads the first entry.
    ASSERT_EQ(list.GroundShadows().size(), 1u) << "the knight only: not a flyer, a prop, one that casts "
                                                  "nothing or one out of view";
    const glm::vec4 shadow = list.GroundShadows()[0];
    EXPECT_NEAR(shadow.x, 1.0f, 1e-5f);
    // The knight's capsule is centred 0.9 up and is 1.8 high, so its feet are at the object's own
    // height of 0.5. A shadow laid at y = 0 would fail here.
    EXPECT_NEAR(shadow.y, 0.5f, 0.05f) << "at the feet, just above the ground they stand on";
    EXPECT_GT(shadow.w, 0.3f);
    EXPECT_LT(shadow.w, 1.0f);

    // With the sun's shadow map the real shadows take over.
    SceneObject& camera = *world.scene().Find("Camera");
    camera.SetPosition({0.0f, 4.0f, 2.0f});
    camera.LookAt({0.0f, 0.0f, 8.0f});
    // The contents are not gathered again: just the camera has moved, and the list learns of that
    // through the view.
    view = *MakeCameraView(*FindDrawingCamera(world.scene()), {1280, 720});
    // The sun stands straight overhead, so its direction runs along the y axis.
    const ShadowFit fit = FitShadow(view, glm::vec3(0.0f, -1.0f, 0.0f), 1024);
    list.Build(contents, view, &fit, 0.0f);
    // The knight is still in the scene and would have its round shadow; passing the fit is what
    // turns these shadows off, so none is drawn twice.
    EXPECT_TRUE(list.GroundShadows().empty());
}

TEST_F(DrawListTest, HundredsOfObjectsAllFindTheirWay) {
    std::string objects;
    // A grid of 20 columns and 20 rows: x runs from -10 to 9 and z from 5 to 24. Object 399, the
    // last, is at (9, 0, 24).
    for (int i = 0; i < 400; ++i) {
        if (i) objects += ",";
        objects += R"({"name": "O)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 20 - 10) +
                   ", 0, " + std::to_string(5 + i / 20) +
                   R"(], "components": [{"type": "Visual", "parts": [{"shape": "cone"}, {"shape": "cylinder"}]}]})";
    }
    Build(objects);
    // There are 400 × 2 = 800 parts, and some near the sides may be culled, so the check asks for
    // more than half and not for an exact number.
    EXPECT_GT(list.PartsDrawn(), 400u);
    // The objects alternate cone and cylinder, so batches cut in scene order would run into the
    // hundreds; two means the parts are grouped by shape first.
    EXPECT_EQ(list.Opaque().size(), 2u) << "one batch per shape, however many parts";
}

}  // namespace
}  // namespace velmora
