// Scenery in the camera's way: what stands between the eye and what the camera follows fades to
// see-through over 0.2 s and back once clear, only scenery ever does (never a character or a
// hazard), and the draw list draws a faded wall blended in its own pattern while it keeps
// casting its shadow. Headless scenes with
// the game's camera prefab and its follower, stepped frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "hero/HeroScene.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/visual/Camera.h"
#include "render/CameraView.h"
#include "render/DrawList.h"
#include "render/SceneContents.h"
#include "render/SeeThroughScenery.h"
#include "render/ShadowFit.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

constexpr float kFrame = test::TestWorld::kFrame;
// The designed fade: to 0.3 opacity in 0.2 s, back in as long.
constexpr float kSeeThrough = 0.3f;
constexpr float kFadeSeconds = 0.2f;
// The most a fade may change in one frame: 0.7 of opacity over 0.2 s.
constexpr float kMostPerFrame = (1.0f - kSeeThrough) / kFadeSeconds * kFrame + 1e-4f;

// The camera prefab following `target`: it stands 3.6 above and 5.4 behind (−z) what it follows.
std::string CameraFollowing(const std::string& target) {
    return R"({"prefab": "camera", "set": {"SmoothFollow.player": ")" + target + R"("}})";
}

// Runs the search the way the renderer does after each frame.
class Search {
public:
    explicit Search(test::TestWorld& w) : world(w) {}
    void Frame() {
        world.Frame();
        contents.Gather(world.scene());
        const Camera* camera = FindDrawingCamera(world.scene());
        ASSERT_NE(camera, nullptr);
        view = *MakeCameraView(*camera, {1280, 720});
        fades.Update(contents, view, kFrame);
    }
    float Opacity(const char* path) {
        const SceneObject* object = world.scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? fades.OpacityOf(*object) : -1.0f;
    }

    test::TestWorld& world;
    SceneContents contents;
    CameraView view;
    SeeThroughScenery fades;
};

// A stand-in for the hero at the origin (1.8 tall, a character's rig), the camera following it
// and one more object standing somewhere.
TEST(SeeThroughScenery, OnlySceneryBetweenTheEyeAndTheTargetFades) {
    struct Row {
        const char* what;
        const char* object;  // scene text of an object named "Thing"
        bool fades;
    } rows[] = {
        {.what = "a bare stone pillar between them",
         .object = R"({"name": "Thing", "position": [0, 1.5, -2.5], "components": [
             {"type": "Collider", "shape": "capsule", "radius": 0.6, "height": 3}]})",
         .fades = true},
        {.what = "a palisade section between them",
         .object = R"({"prefab": "palisade_section", "name": "Thing", "position": [0, 0, -2]})",
         .fades = true},
        // Its trunk and its collider stand half a unit aside; the lowest cone of its crown covers
        // the line from the eye.
        {.what = "a pine whose crown alone is in the way",
         .object = R"({"prefab": "pine_tree", "name": "Thing", "position": [0.5, 0, -3.5]})",
         .fades = true},
        // A gate's posts are walked past, not into: a look with no collider at all.
        {.what = "a gate post between them",
         .object = R"({"name": "Thing", "position": [0, 0, -2.5], "components": [
             {"type": "Visual", "parts": [
                 {"shape": "box", "color": [0.4, 0.3, 0.2], "position": [0, 1.75, 0], "size": [0.5, 3.5, 0.5]}]}]})",
         .fades = true},
        {.what = "a hazard's look between them, on its trigger volume",
         .object = R"({"name": "Thing", "position": [0, 0, -2.5], "components": [
             {"type": "Visual", "parts": [
                 {"shape": "box", "color": [0.9, 0.9, 0.9, 0.6], "position": [0, 1, 0], "size": [2, 2, 0.1]}]},
             {"type": "Collider", "center": [0, 1, 0], "size": [2, 2, 0.1], "isTrigger": true}]})",
         .fades = false},
        {.what = "a villager between them, solid collider and all",
         .object = R"({"name": "Thing", "position": [0, 0, -2.5], "components": [
             {"type": "Visual", "rig": "humanoid", "parts": [
                 {"shape": "box", "color": [0.6, 0.4, 0.3], "position": [0, 0.9, 0], "size": [0.6, 1.8, 0.6]}]},
             {"type": "Collider", "center": [0, 0.9, 0], "size": [0.6, 1.8, 0.6]}]})",
         .fades = false},
        {.what = "a wall behind the target",
         .object = R"({"name": "Thing", "position": [0, 1.5, 0.9], "components": [
             {"type": "Collider", "size": [6, 3, 0.6]}]})",
         .fades = false},
        {.what = "a wall beside the line of sight",
         .object = R"({"name": "Thing", "position": [2.5, 1.5, -2.5], "components": [
             {"type": "Collider", "size": [1, 3, 1]}]})",
         .fades = false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        test::TestWorld world;
        world.Load(std::string(R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "Collider", "size": [40, 1, 40]}]},
            {"name": "Rirer", "components": [{"type": "Visual", "rig": "humanoid", "parts": [
                {"shape": "box", "color": [0.2, 0.3, 0.8], "position": [0, 0.9, 0], "size": [0.5, 1.8, 0.4]}]}]},
            )") + CameraFollowing("Rirer") +
                   ",\n" + row.object + "]}");
        Search search(world);
        for (int i = 0; i < world.Frames(0.3); ++i) search.Frame();
        EXPECT_NEAR(search.Opacity("Thing"), row.fades ? kSeeThrough : 1.0f, 1e-5f);
        EXPECT_EQ(search.fades.InTheWay(), row.fades ? 1u : 0u);
        EXPECT_EQ(search.Opacity("Rirer"), 1.0f);
        EXPECT_EQ(search.Opacity("Ground"), 1.0f) << "the ground is never in the way";
    }
}

class HeroBehindAPillar : public test::HeroScene {
protected:
    // The real hero at the origin on walkable ground, the camera following him and a bare stone
    // pillar halfway between the two.
    void Load() {
        LoadHero("", R"(, {"name": "Ground", "position": [0, -0.5, 0], "components": [
                {"type": "Collider", "size": [40, 1, 40], "walkable": true}]},
            {"name": "Pillar", "position": [0, 1.5, -2.5], "components": [
                {"type": "Collider", "shape": "capsule", "radius": 0.6, "height": 3}]},
            )" + CameraFollowing("Hero"));
    }
};

TEST_F(HeroBehindAPillar, ThePillarFadesOutWhileInTheWayAndBackWhenTheHeroWalksClear) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    Search search(world);
    float last = 1.0f, steepest = 0.0f;
    auto frame = [&] {
        search.Frame();
        const float now = search.Opacity("Pillar");
        steepest = std::max(steepest, std::abs(now - last));
        last = now;
    };

    // Halfway through the fade it is halfway down: a fade, never a pop.
    for (int i = 0; i < world.Frames(0.1); ++i) frame();
    EXPECT_NEAR(last, 1.0f - 0.5f * (1.0f - kSeeThrough), 0.02f);
    for (int i = 0; i < world.Frames(0.15); ++i) frame();
    EXPECT_NEAR(last, kSeeThrough, 1e-5f);
    EXPECT_EQ(search.fades.InTheWay(), 1u);

    // The hero walks to his right; the camera keeps its offset and the pillar drops out of the
    // line. From the first frame it is clear, it is opaque again within the fade's time.
    Drag(50.0f, 0.0f);
    double clearAt = -1.0;
    for (int budget = world.Frames(3.0); budget > 0 && clearAt < 0.0; --budget) {
        frame();
        if (search.fades.InTheWay() == 0) clearAt = GameTime::time;
    }
    ASSERT_GE(clearAt, 0.0) << "the hero never walked clear of the pillar";
    EXPECT_GT(hero->Position().x, 0.5f) << "he walked to his right";
    for (int i = 0; i < world.Frames(kFadeSeconds); ++i) frame();
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(search.fades.Fading(), 0u);
    EXPECT_LE(steepest, kMostPerFrame);
}

TEST_F(HeroBehindAPillar, AFadedPillarIsBlendedInItsStonePatternAndStillCastsItsShadow) {
    Load();
    ASSERT_FALSE(HasFatalFailure());
    Search search(world);
    for (int i = 0; i < world.Frames(0.3); ++i) search.Frame();
    const ShadowFit fit = FitShadow(search.view, glm::normalize(glm::vec3(0.3f, -1.0f, 0.4f)), 2048);

    DrawList solid, faded;
    solid.Build(search.contents, search.view, &fit, 0.0f);
    faded.Build(search.contents, search.view, &fit, 0.0f, &search.fades);
    // The pillar is the only capsule of stone: the hero is drawn in the plain pattern.
    auto pillars = [](const std::vector<DrawBatch>& batches) {
        std::size_t n = 0;
        for (const DrawBatch& b : batches)
            if (b.mesh == MeshIndex(PartShape::Capsule) && b.pattern == SurfacePattern::Stone) n += b.count;
        return n;
    };
    EXPECT_EQ(pillars(solid.Opaque()), 1u);
    EXPECT_EQ(pillars(solid.SeeThrough()), 0u);
    EXPECT_EQ(pillars(faded.Opaque()), 0u);
    ASSERT_EQ(pillars(faded.SeeThrough()), 1u);
    for (const DrawBatch& b : faded.SeeThrough())
        if (b.pattern == SurfacePattern::Stone) EXPECT_NEAR(faded.Rows()[b.first].color.w, kSeeThrough, 1e-5f);
    // The faded pillar casts its shadow as the solid one does.
    auto castsPillar = [](const DrawList& list) {
        for (const DrawBatch& b : list.Shadow())
            for (std::size_t i = b.first; i < b.first + b.count; ++i)
                if (glm::distance(glm::vec3(list.Rows()[i].model[3]), glm::vec3(0.0f, 1.5f, -2.5f)) < 1e-3f)
                    return true;
        return false;
    };
    EXPECT_TRUE(castsPillar(solid));
    EXPECT_TRUE(castsPillar(faded));
    EXPECT_EQ(faded.ShadowCasters(), solid.ShadowCasters());
}

TEST(SeeThroughScenery, NothingFadesWithoutALookTargetAndAFadeInProgressReturns) {
    test::TestWorld world;
    world.Load(R"({"objects": [
        {"name": "Target", "components": []},
        {"name": "Eye", "position": [0, 3.6, -5.4], "components": [{"type": "Camera"}]},
        {"name": "Wall", "position": [0, 1.5, -2.5], "components": [{"type": "Collider", "size": [4, 3, 0.5]}]}]})");
    Search search(world);
    Camera& camera = *world.scene().Find("Eye")->Get<Camera>();
    // A bare point is looked at along one ray.
    camera.lookTarget = world.scene().Find("Target");
    for (int i = 0; i < world.Frames(0.1); ++i) search.Frame();
    const float halfway = search.Opacity("Wall");
    EXPECT_LT(halfway, 0.8f);
    EXPECT_GT(halfway, 0.5f);
    camera.lookTarget = nullptr;
    for (int i = 0; i < world.Frames(0.05); ++i) search.Frame();
    EXPECT_GT(search.Opacity("Wall"), halfway) << "it turns back from where it stood";
    for (int i = 0; i < world.Frames(kFadeSeconds); ++i) search.Frame();
    EXPECT_EQ(search.Opacity("Wall"), 1.0f);
    EXPECT_EQ(search.fades.Fading(), 0u);
}

}  // namespace
}  // namespace velmora
