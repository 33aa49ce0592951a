/*
 * Drives a virtual stick with touch points and checks three results together: where the knob is
 * drawn, the input axes it sets and the shared walking flag. A drag sets all three, while a
 * release or hiding the stick puts them back to rest. The axes and the flag are static and outlive
 * a test, so the fixture resets them before and after each one.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UiTypes.h"
#include "platform/ui/VirtualStick.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A 60-unit knob resting at (150, 550) on the reference screen, range 50.
class VirtualStickTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiTypes();
        Input::Reset();
        VirtualStick::isWalking = false;
        world.Load(R"({"objects": [{"name": "Stick", "children": [{"name": "Knob", "components": [
            {"type": "VirtualStick", "rect": [120, 520, 60, 60]}]}]}]})");
        knobObject = world.scene().Find("Stick/Knob");
        knob = knobObject->Get<VirtualStick>();
        world.Frame();
    }
    void TearDown() override {
        Input::Reset();
        VirtualStick::isWalking = false;
    }

    test::TestWorld world;
    SceneObject* knobObject = nullptr;
    VirtualStick* knob = nullptr;
};

// Offsets are measured from the rest point, cut to whole units and divided by the range of 50,
// with up as positive. A touch at (210, 470) is 60 right and 80 up, a length of 100; shortened to
// 50 it is 30 and 40, so the knob goes to (180, 510) and the axes read 0.6 and 0.8.
TEST_F(VirtualStickTest, DraggingMovesTheKnobWithinRangeAndSetsTheAxes) {
    struct Row {
        const char* what;
        StickAxes axes;
        Vec2 touch;       // screen point, y down
        Vec2 knobCenter;  // where the knob goes
        float horizontal, vertical;
    } rows[] = {
        {"inside the range, up and right", StickAxes::Both, {170, 520}, {170, 520}, 0.4f, 0.6f},
        {"beyond the range: shortened to 50 along the same line", StickAxes::Both, {210, 470}, {180, 510}, 0.6f, 0.8f},
        {"fractions are cut off", StickAxes::Both, {160.7f, 539.6f}, {160, 540}, 0.2f, 0.2f},
        {"negative offsets are cut toward zero", StickAxes::Both, {139.3f, 560.8f}, {140, 560}, -0.2f, -0.2f},
        {"under one unit is no move", StickAxes::Both, {150.9f, 549.2f}, {150, 550}, 0.0f, 0.0f},
        {"horizontal only", StickAxes::Horizontal, {170, 520}, {170, 550}, 0.4f, 0.0f},
        {"vertical only, beyond the range", StickAxes::Vertical, {155, 620}, {150, 600}, 0.0f, -1.0f},
    };
    for (const Row& row : rows) {
        // There is no release between rows, so each drag also shows that the knob's last place
        // does not count.
        knob->axes = row.axes;
        knob->OnDrag(row.touch);
        EXPECT_TRUE(VirtualStick::isWalking) << row.what;
        EXPECT_NEAR(knob->rect.Center().x, row.knobCenter.x, 1e-4f) << row.what;
        EXPECT_NEAR(knob->rect.Center().y, row.knobCenter.y, 1e-4f) << row.what;
        EXPECT_NEAR(Input::GetAxis("Horizontal"), row.horizontal, 1e-6f) << row.what;
        EXPECT_NEAR(Input::GetAxis("Vertical"), row.vertical, 1e-6f) << row.what;
        EXPECT_EQ(knob->rect.Size(), Vec2(60, 60)) << row.what;
    }
}

TEST_F(VirtualStickTest, ReleaseReturnsTheKnobAndATouchWithoutDragChangesNothing) {
    knob->OnPointerDown({170, 520});
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_EQ(knob->rect.Center(), Vec2(150, 550));

    knob->OnDrag({170, 520});
    world.Frame();
    // 25 units from rest gives 25 / 50 = 0.5. Measured from the knob's last place at x = 170 it
    // would be 0.1.
    knob->OnDrag({175, 525});
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-6f) << "the rest stays where the knob started";
    knob->OnRelease();
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_EQ(knob->rect.Center(), Vec2(150, 550));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(VirtualStickTest, AStickHiddenMidDragLetsGoAndIgnoresDragsWhileHidden) {
    knob->OnDrag({200, 550});
    // No release is sent: hiding the parent alone has to end the drag, or the hero would go on
    // walking.
    world.scene().Find("Stick")->SetActive(false);
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    knob->OnDrag({200, 550});
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_EQ(knob->rect.Center(), Vec2(150, 550));
}

}  // namespace
}  // namespace velmora
