/*
 * Checks how SceneLights::Choose turns the lights of a loaded scene into one sun and a short list
 * of point lights ordered by distance. Both tests take the same path: load JSON into a TestWorld,
 * run a frame, gather the scene into SceneContents, then pass its lights to Choose with the origin
 * as viewpoint and a wanted count. Changes to a light have to come before Gather.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "platform/effects/Light.h"
#include "platform/scene/Scene.h"
#include "render/SceneContents.h"
#include "render/SceneLights.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// Point lights along +x at 1, 2, ... 9 units from the origin, dimmest nearest, after two suns
// of which the first is switched off.
constexpr const char* kScene = R"({"objects": [
    {"name": "Off", "rotation": [90, 0, 0], "components": [
        {"type": "Light", "kind": "directional", "enabled": false}]},
    {"name": "Sun", "rotation": [50, 30, 0], "components": [
        {"type": "Light", "kind": "directional", "intensity": 0.8, "color": [1, 0.5, 0.25]}]},
    {"name": "Moon", "rotation": [60, 0, 0], "components": [{"type": "Light", "kind": "directional"}]},
    {"name": "P9", "position": [9, 0, 0], "components": [{"type": "Light", "kind": "point"}]},
    {"name": "P3", "position": [3, 0, 0], "components": [{"type": "Light", "kind": "point", "range": 4}]},
    {"name": "Dark", "position": [0.5, 0, 0], "components": [{"type": "Light", "kind": "point", "intensity": 0}]},
    {"name": "P1", "position": [1, 0, 0], "components": [{"type": "Light", "kind": "point", "intensity": 2}]},
    {"name": "P2", "position": [2, 0, 0], "components": [{"type": "Light", "kind": "point"}]},
    {"name": "Hidden", "active": false, "position": [0.2, 0, 0], "components": [{"type": "Light", "kind": "point"}]}
]})";

TEST(SceneLights, TheSunIsTheFirstActiveDirectionalLightAndPointLightsTheNearest) {
    test::TestWorld world;
    world.Load(kScene);
    world.Frame();
    SceneContents contents;
    contents.Gather(world.scene());
    struct Case {
        int wanted;
        int chosen;
    };
    // Only P1, P2, P3 and P9 can be chosen, so wanting 8 or 20 still gives 4. Wanting 0 must still
    // find the sun.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{8, 4}, Case{20, 4}}) {
        SCOPED_TRACE(c.wanted);
        SceneLights lights;
        lights.Choose(contents.lights, glm::vec3(0.0f), c.wanted);
        ASSERT_TRUE(lights.hasSun);
        EXPECT_NEAR(glm::length(lights.sunDirection - world.scene().Find("Sun")->Forward()), 0.0f, 1e-5f);
        // The colour comes already multiplied by intensity 0.8: red 0.8 * 1 = 0.8, blue 0.8 * 0.25
        // = 0.2.
        EXPECT_NEAR(lights.sunColor.x, 0.8f, 1e-5f);
        EXPECT_NEAR(lights.sunColor.z, 0.2f, 1e-5f);
        ASSERT_EQ(lights.pointCount, c.chosen);
        // Nearest first: 1, 2, 3, 9 units away; not the dark one or the inactive one.
        const float expected[] = {1.0f, 2.0f, 3.0f, 9.0f};
        for (int i = 0; i < c.chosen; ++i) EXPECT_FLOAT_EQ(lights.pointPositions[i].x, expected[i]);
        if (c.chosen >= 1) {
            EXPECT_FLOAT_EQ(lights.pointColors[0].x, 2.0f * 1.0f);
        }
        if (c.chosen >= 3) {
            // P3, at distance 3, is third in the order, and its range of 4 travels in w.
            EXPECT_FLOAT_EQ(lights.pointPositions[2].w, 4.0f) << "the range rides along";
        }
        // Runs to the capacity rather than to pointCount, so a slot left unset would be noticed.
        for (int i = c.chosen; i < SceneLights::kMaxPointLights; ++i)
            EXPECT_EQ(lights.pointColors[i], glm::vec4(0.0f)) << "unused slots are black";
    }
}

TEST(SceneLights, NoSunLeavesOnlyTheSkyAndBadValuesAreSkipped) {
    test::TestWorld world;
    world.Load(R"({"objects": [
        {"name": "Lamp", "position": [1, 0, 0], "components": [{"type": "Light", "kind": "point", "range": 0}]},
        {"name": "Torch", "position": [2, 0, 0], "components": [{"type": "Light", "kind": "point"}]}
    ]})");
    world.Frame();
    // JSON has no literal for NaN, so it is set on the loaded component, before Gather reads the
    // scene.
    world.scene().Find("Torch")->Get<Light>()->intensity = NAN;
    SceneContents contents;
    contents.Gather(world.scene());
    SceneLights lights;
    lights.Choose(contents.lights, glm::vec3(0.0f), 8);
    EXPECT_FALSE(lights.hasSun);
    EXPECT_EQ(lights.sunColor, glm::vec3(0.0f));
    EXPECT_EQ(lights.pointCount, 0) << "no range, and no usable brightness";
}

}  // namespace
}  // namespace velmora
