/*
 * Loads small JSON scenes into a TestWorld and checks in which order behaviours hear their
 * callbacks, and when activation, copying, destruction and scene changes take effect. Probe
 * behaviours append to the shared `events` list, which the fixture empties before each test and
 * which tests clear again midway to look at one phase alone. Creation happens inside the call that
 * loads or activates an object, while start, removal and scene replacement wait for the next
 * Frame().
 */
#include <gtest/gtest.h>

#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

std::vector<std::string> events;

// Writes each callback it gets into `events` as "name:callback".
class Probe : public Behaviour {
public:
    std::string label = "probe";
    SceneObject* partner = nullptr;
    Probe* partnerProbe = nullptr;
    int steps = 0;

    void Say(const char* what) { events.push_back(label + ":" + what); }
    void OnCreate() override { Say("create"); }
    void OnStart() override { Say("start"); }
    void OnFrame() override { Say("frame"); }
    // Counted apart from `events`, because the exact lists compared below would otherwise depend
    // on how many physics steps happen to fall inside a frame.
    void OnPhysicsStep() override { ++steps; }
    void OnLateFrame() override { Say("late"); }
    void OnApplicationQuit() override { Say("quit"); }

    static void Describe(Fields<Probe>& f) {
        // These names are the keys the scene text uses. `steps` is not described, so a scene
        // cannot set it.
        f("label", &Probe::label);
        f("partner", &Probe::partner);
        f("partnerProbe", &Probe::partnerProbe);
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before any Load, since the scene text finds the class by this name. It runs
        // again for each test, so registering the same name repeatedly has to be harmless.
        TypeRegistry::Register<Probe>("Probe");
        events.clear();
    }
    test::TestWorld world;
};

TEST_F(LifecycleTest, CreationAtLoadThenStartBeforeTheFirstFrameInSceneOrder) {
    world.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b", "enabled": false}]},
        {"name": "C", "active": false, "components": [{"type": "Probe", "label": "c"}]}
    ]})");
    EXPECT_EQ(events, (std::vector<std::string>{"a:create", "b:create"}))
        << "creation runs for enabled and disabled behaviours, not for inactive objects";
    events.clear();
    world.Frame();
    // B was created but is disabled, so it neither starts nor gets a frame. C is inactive and
    // hears nothing at all.
    EXPECT_EQ(events, (std::vector<std::string>{"a:start", "a:frame", "a:late"}));
}

TEST_F(LifecycleTest, ABehaviourEnabledLaterStartsInTheNextFrameBeforeItsFirstFrame) {
    world.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b", "enabled": false}]}
    ]})");
    world.Frame();
    events.clear();
    world.scene().Find("B")->Get<Probe>()->SetEnabled(true);
    world.Frame();
    // Callbacks run in phases over the whole scene: B's start comes before even A's frame, and
    // both frames come before either late call.
    EXPECT_EQ(events, (std::vector<std::string>{"b:start", "a:frame", "b:frame", "a:late", "b:late"}));
    events.clear();
    world.scene().Find("B")->Get<Probe>()->SetEnabled(false);
    world.scene().Find("B")->Get<Probe>()->SetEnabled(true);
    world.Frame();
    EXPECT_EQ(std::count(events.begin(), events.end(), "b:start"), 0) << "start-up runs once in a life";
}

TEST_F(LifecycleTest, AnObjectActivatedLaterIsCreatedThenStarted) {
    world.Load(R"({"objects": [
        {"name": "Parent", "active": false, "children": [
            {"name": "Child", "components": [{"type": "Probe", "label": "child"}]}]}
    ]})");
    world.Frame();
    EXPECT_TRUE(events.empty()) << "an inactive parent keeps its children out of the scene";
    SceneObject* child = world.scene().Find("Parent/Child");
    ASSERT_NE(child, nullptr);
    // The two flags differ here: the child's own switch is on, but its parent's is off, and both
    // must be on for it to take part in the scene.
    EXPECT_TRUE(child->IsActiveSelf());
    EXPECT_FALSE(child->IsActiveInScene());
    world.scene().Find("Parent")->SetActive(true);
    // Creation has already run inside SetActive, before any frame; start still waits for the next
    // one.
    EXPECT_EQ(events, (std::vector<std::string>{"child:create"}));
    world.Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"child:create", "child:start", "child:frame", "child:late"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAtFiftyPerSecond) {
    world.Load(R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})");
    Probe* probe = world.scene().Find("A")->Get<Probe>();
    world.Step(1.0);
    EXPECT_EQ(probe->steps, 50);
    GameTime::scale = 0.0f;
    world.Step(1.0);
    EXPECT_EQ(probe->steps, 50) << "time scale 0 stops physics";
    GameTime::scale = 2.0f;
    world.Step(1.0);
    // One second at double speed adds 100 steps to the 50 already counted.
    EXPECT_EQ(probe->steps, 150);
}

TEST_F(LifecycleTest, CopyRemapsReferencesInsideTheCopyAndKeepsOthers) {
    world.Load(R"({"objects": [
        {"name": "Outside"},
        {"name": "Template", "active": false, "position": [1, 2, 3], "children": [
            {"name": "Arm", "components": [{"type": "Probe", "label": "arm", "partner": "Template",
                                             "partnerProbe": "Template/Hand"}]},
            {"name": "Hand", "components": [{"type": "Probe", "label": "hand", "partner": "Outside"}]}]}
    ]})");
    SceneObject& original = *world.scene().Find("Template");
    SceneObject& copy = world.scene().Copy(original);
    EXPECT_FALSE(copy.IsActiveSelf()) << "a copy of an inactive template is inactive";
    EXPECT_EQ(copy.Position(), Vec3(1, 2, 3));
    Probe* arm = copy.FindChild("Arm")->Get<Probe>();
    Probe* hand = copy.FindChild("Hand")->Get<Probe>();
    EXPECT_EQ(arm->label, "arm");
    // "Template" is the root being copied, so the reference moves to the copy's root, and
    // "Template/Hand" likewise becomes the copy's own hand. "Outside" is not part of the copied
    // tree, so that reference still points at the original object.
    EXPECT_EQ(arm->partner, &copy);
    EXPECT_EQ(arm->partnerProbe, hand);
    EXPECT_EQ(hand->partner, world.scene().Find("Outside"));
    // Neither the template nor its copy is active, so no creation has run yet; activating the copy
    // creates its behaviours in child order.
    EXPECT_TRUE(events.empty());
    copy.SetActive(true);
    EXPECT_EQ(events, (std::vector<std::string>{"arm:create", "hand:create"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndClearsReferences) {
    world.Load(R"({"objects": [
        {"name": "Keeper", "components": [{"type": "Probe", "label": "keeper", "partner": "Doomed",
                                           "partnerProbe": "Doomed"}]},
        {"name": "Doomed", "components": [{"type": "Probe", "label": "doomed"}]}
    ]})");
    world.Frame();
    events.clear();
    world.scene().Destroy(*world.scene().Find("Doomed"));
    EXPECT_NE(world.scene().Find("Doomed"), nullptr) << "still there until the frame ends";
    world.Frame();
    // An object marked for destruction still gets its callbacks in the frame that removes it.
    EXPECT_EQ(std::count(events.begin(), events.end(), "doomed:frame"), 1);
    EXPECT_EQ(world.scene().Find("Doomed"), nullptr);
    Probe* keeper = world.scene().Find("Keeper")->Get<Probe>();
    // The scene clears described references to a destroyed object, both to the object and to a
    // behaviour on it, so the keeper is not left with dangling pointers.
    EXPECT_EQ(keeper->partner, nullptr);
    EXPECT_EQ(keeper->partnerProbe, nullptr);
}

TEST_F(LifecycleTest, ASceneLoadAfterTheFrameReplacesEveryObject) {
    world.Load(R"({"objects": [{"name": "Old", "components": [{"type": "Probe", "label": "old"}]}]})");
    world.Frame();
    world.engine().LoadScene("demo");
    EXPECT_NE(world.scene().Find("Old"), nullptr) << "the load waits for the end of the frame";
    world.Frame();
    EXPECT_EQ(world.scene().Find("Old"), nullptr);
    EXPECT_EQ(world.scene().Name(), "demo");
    events.clear();
    // The failure shows only after the next frame, when the waiting load is carried out. The old
    // scene stays and the reason is kept in LastLoadError().
    world.engine().LoadScene("no-such-scene");
    world.Frame();
    EXPECT_EQ(world.scene().Name(), "demo") << "a failed load keeps the scene";
    ASSERT_TRUE(world.engine().LastLoadError());
}

TEST_F(LifecycleTest, TheApplicationQuitIsHeardOnceByActiveBehaviours) {
    world.Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "active": false, "components": [{"type": "Probe", "label": "b"}]}
    ]})");
    world.Frame();
    events.clear();
    world.engine().Shutdown();
    // The second call must add nothing to `events`.
    world.engine().Shutdown();
    EXPECT_EQ(events, (std::vector<std::string>{"a:quit"}));
}

}  // namespace
}  // namespace velmora
