// The timed switches: DestroyOverTime, SetInactiveOverTime and SetActiveOffStart, with the
// object switched off and on again by someone else while their timers run.

#include <gtest/gtest.h>

#include "combat_objects/HazardScenes.h"
#include "combat_objects/SetInactiveOverTime.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// Loads a single object with one timer component, then steps game time around the moment the timer
// should act and looks at whether the object is active or still exists. Each load replaces the
// scene and looks the object up anew, so a pointer kept from before a load must not be used after
// it. The tests differ in what an outside deactivation does to a running timer: the destroy timer
// runs on, the repeating one starts over and the one-time one is lost.
class TimedSwitchesTest : public ::testing::Test {
protected:
    void SetUp() override { test::RegisterHazardTestTypes(); }

    // One object "Thing" carrying `component`.
    void Load(const std::string& component) {
        world.Load(R"({"objects": [{"name": "Thing", "components": [)" + component + "]}]}");
        thing = world.scene().Find("Thing");
    }

    test::TestWorld world;
    SceneObject* thing = nullptr;
};

TEST_F(TimedSwitchesTest, DestroyOverTimeDestroysItsObjectItsTimeAfterStartUp) {
    // Zero is a valid time: the object is then gone by the end of the very frame that starts it.
    for (double time : {0.5, 2.0, 0.0}) {
        SCOPED_TRACE(time);
        Load(R"({"type": "DestroyOverTime", "time": )" + std::to_string(time) + "}");
        world.Frame();  // starts
        if (time > 0.0) {
            // The starting frame is time zero, so the object must survive up to one frame short of
            // its time and go in the next.
            world.Step(time - test::TestWorld::kFrame);
            EXPECT_NE(world.scene().Find("Thing"), nullptr) << "one frame early";
            world.Frame();
        }
        EXPECT_EQ(world.scene().Find("Thing"), nullptr);
    }
}

TEST_F(TimedSwitchesTest, DestroyOverTimeIsNotCalledOffByADeactivation) {
    Load(R"({"type": "DestroyOverTime", "time": 1})");
    world.Step(0.5);
    thing->SetActive(false);
    world.Step(1.0);
    // The object is looked up by name because a destruction would leave `thing` dangling.
    EXPECT_NE(world.scene().Find("Thing"), nullptr) << "an inactive object waits";
    thing->SetActive(true);
    world.Frame();
    EXPECT_EQ(world.scene().Find("Thing"), nullptr) << "its time has passed: it goes";
}

TEST_F(TimedSwitchesTest, SetInactiveOverTimeDeactivatesItsObjectItsTimeAfterEachActivation) {
    Load(R"({"type": "SetInactiveOverTime", "time": 1.5})");
    struct Row {
        double activeFor;  // seconds after an activation
        bool active;
        const char* what;
    } rows[] = {
        {1.4, true, "before its time"},
        {0.15, false, "gone at 1.5 s"},
    };
    for (int activation = 1; activation <= 3; ++activation) {
        SCOPED_TRACE(activation);
        // On the first pass the object is already on and has not run a frame yet; later passes
        // switch it back on after the timer took it off.
        thing->SetActive(true);  // a pooled copy handed out again
        for (const Row& row : rows) {
            // The rows run one after the other, so the second check falls at 1.4 + 0.15 = 1.55 s.
            world.Step(row.activeFor);
            EXPECT_EQ(thing->IsActiveSelf(), row.active) << row.what;
        }
        world.Step(1.0);
        EXPECT_FALSE(thing->IsActiveSelf()) << "stays off until it is handed out again";
        EXPECT_FALSE(thing->Get<SetInactiveOverTime>()->IsCoro());
    }
}

TEST_F(TimedSwitchesTest, SetInactiveOverTimeStartsAfreshWhenSwitchedOffEarlyAndOnAgain) {
    Load(R"({"type": "SetInactiveOverTime", "time": 1.5})");
    world.Step(1.0);
    thing->SetActive(false);  // a director clears the area before the pool's timer ends
    world.Step(2.0);
    thing->SetActive(true);
    world.Step(1.4);
    // A timer that kept its remaining 0.5 s would have ended by now.
    EXPECT_TRUE(thing->IsActiveSelf()) << "a full time from the new activation";
    world.Step(0.15);
    EXPECT_FALSE(thing->IsActiveSelf()) << "and it still disappears";
}

TEST_F(TimedSwitchesTest, SetActiveOffStartDeactivatesOnceAndADeactivationEndsItsTimerForGood) {
    Load(R"({"type": "SetActiveOffStart", "duration": 2})");
    world.Step(1.9);
    EXPECT_TRUE(thing->IsActiveSelf());
    world.Step(0.15);
    EXPECT_FALSE(thing->IsActiveSelf()) << "2 s after it started";
    thing->SetActive(true);
    world.Step(5.0);
    EXPECT_TRUE(thing->IsActiveSelf()) << "it starts only once in its life";

    // A new scene is needed here, since the component above has already used its only start.
    Load(R"({"type": "SetActiveOffStart", "duration": 2})");
    world.Step(1.0);
    thing->SetActive(false);
    world.Step(0.5);
    thing->SetActive(true);
    world.Step(5.0);
    // A timer that merely paused would have had 1 s left and switched the object off within these
    // 5 s.
    EXPECT_TRUE(thing->IsActiveSelf()) << "the deactivation ended its timer; the object stays";
}

TEST_F(TimedSwitchesTest, NegativeTimesFailTheLoadNamingTheField) {
    for (const char* component :
         {R"({"type": "DestroyOverTime", "time": -1})", R"({"type": "SetInactiveOverTime", "time": -0.5})",
          R"({"type": "SetActiveOffStart", "duration": -2})"}) {
        SCOPED_TRACE(component);
        auto error = world.engine().LoadSceneText(
            std::string(R"({"objects": [{"name": "Thing", "components": [)") + component + "]}]}", "bad timer");
        // The error must exist before the lines below read from it.
        ASSERT_TRUE(error);
        EXPECT_EQ(error->objectPath, "Thing");
        EXPECT_NE(error->Text().find("0 or more"), std::string::npos) << error->Text();
    }
}

}  // namespace
}  // namespace velmora
