/*
 * Loads one-object scenes whose Visual or Camera component holds a single bad value, and checks
 * that each load fails with an error that names the object, the component's field and what would
 * have been accepted.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

TEST(VisualData, BadLooksAndCamerasFailTheLoadNamingTheField) {
    test::TestWorld world;
    // One bad component and the error it must give. The component is raw JSON pasted into the
    // scene, so it has to be a complete object by itself.
    struct Row {
        const char* component;
        const char* field;
        const char* message;
    } rows[] = {
        {R"({"type": "Visual", "parts": [{"shape": "blob"}]})", "Visual.parts", "\"box\", \"sphere\""},
        {R"({"type": "Visual", "parts": [{"size": [1, -1, 1]}]})", "Visual.parts", "extents, each 0 or more"},
        {R"({"type": "Visual", "parts": [{"glow": -0.5}]})", "Visual.parts", "a share, 0..1"},
        {R"({"type": "Visual", "parts": [{"color": [2, 0, 0]}]})", "Visual.parts", "each channel 0..1"},
        {R"({"type": "Visual", "rig": "octopus"})", "Visual.rig", "\"humanoid\""},
        {R"({"type": "Visual", "joints": [{"name": "armL", "pivot": [0, 1]}]})", "Visual.joints", "element 0"},
        {R"({"type": "Camera", "fieldOfView": 0})", "Camera.fieldOfView", "an angle above 0 degrees"},
        {R"({"type": "Camera", "fogStart": -1})", "Camera.fogStart", "a distance, 0 or more"},
    };
    for (const Row& row : rows) {
        auto error = world.engine().LoadSceneText(
            std::string(R"({"objects": [{"name": "Look", "components": [)") + row.component + "]}]}", "looks");
        // A fatal check, because the lines below dereference the error. A row that loads without
        // one ends the test, and the rows after it are not tried.
        ASSERT_TRUE(error) << row.component;
        EXPECT_EQ(error->objectPath, "Look");
        EXPECT_EQ(error->field, row.field) << error->Text();
        // The message is matched by a piece of it, so its other wording may change freely, while
        // the path and field must match exactly.
        EXPECT_NE(error->message.find(row.message), std::string::npos) << error->Text();
    }
}

}  // namespace
}  // namespace velmora
