// Overlap and contact reports: who gets them, when, and what happens when callbacks change the
// world while the reports of a step are being delivered.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// One report as it was delivered. The names are held as string copies, not as object pointers, so
// an event can still be compared after a callback or the test has destroyed the object it speaks
// of.
struct Event {
    std::string receiver;
    std::string kind;
    std::string other;
    int step;
};

// Shared by all recorders, in the order of delivery. It outlives a test and a loaded scene, so
// whoever starts a new count must clear it together with `steps`.
std::vector<Event> events;
int steps = 0;  // physics steps taken; during a step's reports, the number of that step

// Counts physics steps; its per-step callback runs before the physics world's step.
class StepClock : public Behaviour {
public:
    // Scene() puts exactly one clock into each scene. A second one would count each step twice and
    // shift the step numbers that the tests compare.
    void OnPhysicsStep() override { ++steps; }
};

// Writes down every report it gets. On its first begin it may also change the world: deactivate
// an object, destroy its own object, or copy an object.
class Recorder : public Behaviour {
public:
    // Null means that this change is not wanted. Scene data fills the two pointers by object name,
    // such as "deactivateOnBegin": "Mover".
    SceneObject* deactivateOnBegin = nullptr;
    bool destroySelfOnBegin = false;
    SceneObject* copyOnBegin = nullptr;

    void OnOverlapBegin(SceneObject& other) override {
        // The report is written down before anything is changed, so a recorder that destroys
        // itself or switches off its partner has still left its own begin in the list.
        Note("begin", other);
        if (acted) return;
        // Set before the changes below and not reset, so they happen once in the component's life.
        // In the callback test First hears a second begin when the mover comes back; without this
        // flag it would deactivate the mover again, and the mover's keeps would not follow.
        acted = true;
        if (deactivateOnBegin) deactivateOnBegin->SetActive(false);
        // The object stays until the end of the frame, so the next line can still read this
        // component's field and use its scene.
        if (destroySelfOnBegin) GetScene().Destroy(Object());
        // The new name lets a test find the copy apart from its source: a copy of "Template" is
        // found as "TemplateCopy".
        if (copyOnBegin) GetScene().Copy(*copyOnBegin).name = copyOnBegin->name + "Copy";
    }
    void OnOverlapKeep(SceneObject& other) override { Note("keep", other); }
    void OnOverlapEnd(SceneObject& other) override { Note("end", other); }
    void OnContact(SceneObject& other) override { Note("contact", other); }

    // These names are the keys that scene data may use. `acted` is left out, since it is state of
    // the run and not a setting.
    static void Describe(Fields<Recorder>& f) {
        f("deactivateOnBegin", &Recorder::deactivateOnBegin);
        f("destroySelfOnBegin", &Recorder::destroySelfOnBegin);
        f("copyOnBegin", &Recorder::copyOnBegin);
    }

private:
    // The receiver is the object that holds the recorder, which need not hold the collider: a
    // parent with the body writes its own name for a report caused by its child's collider.
    void Note(const char* kind, SceneObject& other) { events.push_back({Object().name, kind, other.name, steps}); }
    bool acted = false;
};

// Counts over the whole run so far, whatever the step. All three parts must match, so the two
// directions of one pair are counted apart: Mover hearing of Volume is not Volume hearing of
// Mover.
int Count(const std::string& receiver, const std::string& kind, const std::string& other) {
    int n = 0;
    for (const Event& e : events)
        if (e.receiver == receiver && e.kind == kind && e.other == other) ++n;
    return n;
}

// Events stand in order of delivery, so the first match is also the earliest. The value -1 cannot
// be mistaken for a step, because the clock has already counted to 1 when the first reports come.
int FirstStep(const std::string& receiver, const std::string& kind, const std::string& other) {
    for (const Event& e : events)
        if (e.receiver == receiver && e.kind == kind && e.other == other) return e.step;
    return -1;
}

// Wraps one or more JSON objects, parted by commas, into a whole scene led by the clock. The text
// must not be empty, as a comma already stands before it. Inside this namespace the function hides
// the class of the same name, which is why the class is written velmora::Scene below.
std::string Scene(const std::string& objects) {
    return R"({"objects": [{"name": "Clock", "components": [{"type": "StepClock"}]}, )" + objects + "]}";
}

class ReportTest : public ::testing::Test {
protected:
    // The scenes name both behaviours by these strings, so they are registered before a test loads
    // anything. The two globals are reset here because, unlike the fixture, they are not made anew
    // for each test.
    void SetUp() override {
        RegisterPhysicsTypes();
        TypeRegistry::Register<StepClock>("StepClock");
        TypeRegistry::Register<Recorder>("Recorder");
        events.clear();
        steps = 0;
    }
    // Runs frames until physics step `n` has been taken.
    void RunToStep(int n) {
        // A step of 1/50 s comes at least every other frame of 1/60 s.
        for (int budget = 2 * (n - steps) + 2; steps < n; --budget) {
            // Going from step 0 to step 10 allows 22 frames, while ten steps need about 12. The
            // spare frames cover the time left over from earlier frames, and the limit turns a
            // stopped simulation into a failure instead of an endless loop.
            if (budget == 0) {
                ADD_FAILURE() << "physics stood still at step " << steps << " on the way to " << n;
                return;
            }
            // A step lasts longer than a frame, so one frame cannot take two steps, and the loop
            // ends exactly at step `n` without running past it.
            world.Frame();
        }
    }
    SceneObject& Find(const char* path) {
        SceneObject* o = world.scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    test::TestWorld world;
};

// A mover with a solid box on a body without gravity, and a trigger volume of size 2 at the
// origin; each row changes one thing and acts on the world between steps.
constexpr const char* kMover =
    R"({"name": "Mover", "position": [%MOVER%], "active": %ACTIVE%, "components": [
          {"type": "PhysicsBody", "useGravity": false, "isKinematic": %KINEMATIC%},
          {"type": "Collider", "isTrigger": %MOVERTRIGGER%}, {"type": "Recorder"}]})";
// The mover without a body. It has no places for the active and kinematic settings, so rows that
// use it leave those two at true and false.
constexpr const char* kStaticMover =
    R"({"name": "Mover", "position": [%MOVER%], "components": [
          {"type": "Collider", "isTrigger": %MOVERTRIGGER%}, {"type": "Recorder"}]})";
// The volume spans -1 to 1 on each axis and the mover's box is 1 wide. With the mover at x = -2
// its near face is at -1.5, half a unit away; at x = -1.5 the faces meet at -1.
constexpr const char* kVolume =
    R"({"name": "Volume", "components": [{"type": "Collider", "size": [2, 2, 2], "isTrigger": %TRIGGER%},
                                         {"type": "Recorder"}]})";

struct Action {
    // The action runs after step beforeStep - 1 and ahead of step beforeStep, whose reports are
    // the first to show its effect. A row lists its actions in rising order, since steps cannot be
    // taken back.
    int beforeStep;
    std::function<void(velmora::Scene&)> act;
};

// One row: how the scene is set up, what is done to it, and what must have been reported after ten
// steps.
struct OverlapCase {
    const char* name;
    bool moverHasBody;
    const char* moverPosition;
    bool moverActive;
    bool moverKinematic;
    bool moverTrigger;
    bool volumeTrigger;
    std::vector<Action> actions;
    // Each number holds for both directions, for what the mover hears of the volume and for what
    // the volume hears of the mover.
    int begins, keeps, ends, contacts;
    int firstBegin;  // step of the first begin, or -1
};

// Replaces each occurrence of the key, looking from the start again after each one, so the value
// must not contain the key. The closing percent sign is part of the key: "%MOVER%" does not match
// the beginning of "%MOVERTRIGGER%". A key that does not occur leaves the text as it was.
std::string Fill(std::string text, const std::string& key, const std::string& value) {
    for (auto at = text.find(key); at != std::string::npos; at = text.find(key)) text.replace(at, key.size(), value);
    return text;
}

// Sets y and z to 0, so a row moves the mover along x alone, and places it directly instead of
// giving it a velocity.
void SetPosition(velmora::Scene& s, float x) { s.Find("Mover")->SetPosition({x, 0.0f, 0.0f}); }

// A pair begins once, keeps once in each later step it still overlaps, and ends only when it comes
// apart with both colliders still taking part. Switching off an object or a collider drops the
// pair without an end, and coming back is a new begin. Without a body on either side nothing is
// reported, even if the object is moved into the volume.
TEST_F(ReportTest, OverlapsBeginKeepOnceAStepAndEndAsTheRulesSay) {
    // Counts follow from the ten steps. In the first row the mover enters before step 3 and leaves
    // before step 7: begin at 3, keeps at 4, 5 and 6, end at 7. In the deactivation row the keeps
    // are steps 2 to 4 and, after the second begin at 8, steps 9 and 10, five in all. In the row
    // that turns a trigger solid, the keeps are steps 2 to 4, and step 5 brings both the end and
    // the contact.
    const std::vector<OverlapCase> cases = {
        {.name = "moving in and out by setting the position",
         .moverHasBody = true,
         .moverPosition = "-5, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{3, [](velmora::Scene& s) { SetPosition(s, 0.0f); }},
                     {7, [](velmora::Scene& s) { SetPosition(s, 5.0f); }}},
         .begins = 1,
         .keeps = 3,
         .ends = 1,
         .contacts = 0,
         .firstBegin = 3},
        {.name = "moving in by steps and resting on the boundary",
         .moverHasBody = true,
         .moverPosition = "-3, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{2, [](velmora::Scene& s) { SetPosition(s, -2.0f); }},  // faces 0.5 apart
                     {4, [](velmora::Scene& s) { SetPosition(s, -1.5f); }}},
         .begins =  // faces touch: inclusive
         1,
         .keeps = 6,
         .ends = 0,
         .contacts = 0,
         .firstBegin = 4},
        {.name = "activated inside begins at the next step",
         .moverHasBody = true,
         .moverPosition = "0, 0, 0",
         .moverActive = false,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{4, [](velmora::Scene& s) { s.Find("Mover")->SetActive(true); }}},
         .begins = 1,
         .keeps = 6,
         .ends = 0,
         .contacts = 0,
         .firstBegin = 4},
        {.name = "deactivated inside reports no end, and begins again when back",
         .moverHasBody = true,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{5, [](velmora::Scene& s) { s.Find("Mover")->SetActive(false); }},
                     {8, [](velmora::Scene& s) { s.Find("Mover")->SetActive(true); }}},
         .begins = 2,
         .keeps = 5,
         .ends = 0,
         .contacts = 0,
         .firstBegin = 1},
        {.name = "the volume's collider disabled inside reports no end",
         .moverHasBody = true,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{5, [](velmora::Scene& s) { s.Find("Volume")->Get<Collider>()->SetEnabled(false); }},
                     {8, [](velmora::Scene& s) { s.Find("Volume")->Get<Collider>()->SetEnabled(true); }}},
         .begins = 2,
         .keeps = 5,
         .ends = 0,
         .contacts = 0,
         .firstBegin = 1},
        {.name = "the mover's body disabled keeps its collider in the volume",
         .moverHasBody = true,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{5, [](velmora::Scene& s) { s.Find("Mover")->Get<PhysicsBody>()->SetEnabled(false); }}},
         .begins = 1,
         .keeps = 9,
         .ends = 0,
         .contacts = 0,
         .firstBegin = 1},
        {.name = "a trigger switched to solid ends the overlap and begins a contact",
         .moverHasBody = true,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{5, [](velmora::Scene& s) { s.Find("Volume")->Get<Collider>()->SetTrigger(false); }}},
         .begins = 1,
         .keeps = 3,
         .ends = 1,
         .contacts = 1,
         .firstBegin = 1},
        {.name = "a solid switched to a trigger begins an overlap",
         .moverHasBody = true,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = true,
         .moverTrigger = false,
         .volumeTrigger = false,
         .actions = {{5, [](velmora::Scene& s) { s.Find("Volume")->Get<Collider>()->SetTrigger(true); }}},
         .begins = 1,
         .keeps = 5,
         .ends = 0,
         .contacts = 1,
         .firstBegin = 5},
        {.name = "a trigger on a body overlaps static solid geometry",
         .moverHasBody = true,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = true,
         .volumeTrigger = false,
         .actions = {},
         .begins = 1,
         .keeps = 9,
         .ends = 0,
         .contacts = 0,
         .firstBegin = 1},
        {.name = "two triggers overlap when one has a body",
         .moverHasBody = true,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = true,
         .volumeTrigger = true,
         .actions = {},
         .begins = 1,
         .keeps = 9,
         .ends = 0,
         .contacts = 0,
         .firstBegin = 1},
        {.name = "a static solid never reports with a static trigger",
         .moverHasBody = false,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {},
         .begins = 0,
         .keeps = 0,
         .ends = 0,
         .contacts = 0,
         .firstBegin = -1},
        {.name = "two static triggers never report",
         .moverHasBody = false,
         .moverPosition = "0, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = true,
         .volumeTrigger = true,
         .actions = {},
         .begins = 0,
         .keeps = 0,
         .ends = 0,
         .contacts = 0,
         .firstBegin = -1},
        {.name = "a static object moved into a volume still never reports",
         .moverHasBody = false,
         .moverPosition = "-5, 0, 0",
         .moverActive = true,
         .moverKinematic = false,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{3, [](velmora::Scene& s) { SetPosition(s, 0.0f); }}},
         .begins = 0,
         .keeps = 0,
         .ends = 0,
         .contacts = 0,
         .firstBegin = -1},
        {.name = "a kinematic body overlaps like any body",
         .moverHasBody = true,
         .moverPosition = "-5, 0, 0",
         .moverActive = true,
         .moverKinematic = true,
         .moverTrigger = false,
         .volumeTrigger = true,
         .actions = {{3, [](velmora::Scene& s) { SetPosition(s, 0.0f); }}},
         .begins = 1,
         .keeps = 7,
         .ends = 0,
         .contacts = 0,
         .firstBegin = 3},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows run inside one test, so SetUp does not come between them. With `steps` still at
        // 10 from the row before, RunToStep would return at once and the row would take no step.
        events.clear();
        steps = 0;
        std::string mover = c.moverHasBody ? kMover : kStaticMover;
        mover = Fill(mover, "%MOVER%", c.moverPosition);
        // The mover without a body has neither this key nor the kinematic one, so for it these two
        // calls change nothing.
        mover = Fill(mover, "%ACTIVE%", c.moverActive ? "true" : "false");
        mover = Fill(mover, "%KINEMATIC%", c.moverKinematic ? "true" : "false");
        mover = Fill(mover, "%MOVERTRIGGER%", c.moverTrigger ? "true" : "false");
        const std::string volume = Fill(kVolume, "%TRIGGER%", c.volumeTrigger ? "true" : "false");
        world.Load(Scene(mover + ", " + volume));
        for (const Action& a : c.actions) {
            // For an action before step 3 this stops once step 2 has been taken, so the next step
            // to run is step 3.
            RunToStep(a.beforeStep - 1);
            a.act(world.scene());
        }
        // The expected keeps depend on this number: an overlap that begins at step 1 and lasts has
        // its keeps in steps 2 to 10, nine of them.
        RunToStep(10);
        // Reports are checked from both sides, because a pair told to only one of its objects
        // would pass a check made from the other.
        for (const auto& [self, other] : {std::pair{"Mover", "Volume"}, std::pair{"Volume", "Mover"}}) {
            SCOPED_TRACE(std::string("reports to ") + self);
            EXPECT_EQ(Count(self, "begin", other), c.begins);
            EXPECT_EQ(Count(self, "keep", other), c.keeps);
            EXPECT_EQ(Count(self, "end", other), c.ends);
            EXPECT_EQ(Count(self, "contact", other), c.contacts);
            EXPECT_EQ(FirstStep(self, "begin", other), c.firstBegin);
        }
    }
}

// A report goes to the object with the collider and, if that object has no body, also to the
// nearest parent that has one. Here Body has a collider but no body, Bat has the body but no
// collider, and Wing has both, so a report for Wing stops at Wing.
TEST_F(ReportTest, ReportsGoToTheCollidersObjectAndToTheNearestParentWithABody) {
    // The volume reaches from -5 to 5, so the colliders at x = -2 and x = 2 lie well inside it
    // from the first step and no movement is needed.
    world.Load(Scene(R"(
        {"name": "Volume", "components": [
            {"type": "Collider", "size": [10, 10, 10], "isTrigger": true}, {"type": "Recorder"}]},
        {"name": "Bat", "components": [{"type": "PhysicsBody", "useGravity": false}, {"type": "Recorder"}],
         "children": [
            {"name": "Body", "position": [-2, 0, 0], "components": [{"type": "Collider"}, {"type": "Recorder"}]},
            {"name": "Wing", "position": [2, 0, 0], "components": [
                {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider"}, {"type": "Recorder"}]}]}
    )"));
    RunToStep(3);
    EXPECT_EQ(Count("Body", "begin", "Volume"), 1);
    EXPECT_EQ(Count("Bat", "begin", "Volume"), 1) << "the child's collider reports to the parent's body too";
    EXPECT_EQ(Count("Wing", "begin", "Volume"), 1);
    EXPECT_EQ(Count("Volume", "begin", "Body"), 1) << "the argument is the collider's own object";
    EXPECT_EQ(Count("Volume", "begin", "Wing"), 1);
    // Bat has no collider, so it receives reports but is not named as the other object in one.
    EXPECT_EQ(Count("Volume", "begin", "Bat"), 0);
    // Two keeps are steps 2 and 3 of Body's collider alone. If Wing's reports climbed to Bat as
    // well, there would be four.
    EXPECT_EQ(Count("Bat", "keep", "Volume"), 2) << "the wing has a body of its own: its reports stay with it";
    // Body, Bat and Wing each hear of Volume, and Volume hears of Body and of Wing. The total also
    // rules out a report that no line above asks for, such as one between Bat and Wing.
    EXPECT_EQ(events.size(), 5u * 3u) << "five receivers a step: a begin, then two keeps";
}

// The box, the sphere and the sword's box all overlap, and each of the three pairs has a trigger
// in it, so each pair would report if its colliders stood on different bodies. Sword has no body
// of its own and so counts as part of Hero's.
TEST_F(ReportTest, CollidersOfOneBodyNeverReportWithEachOther) {
    world.Load(Scene(R"(
        {"name": "Hero", "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider"},
            {"type": "Collider", "shape": "sphere", "radius": 1.5, "isTrigger": true}, {"type": "Recorder"}],
         "children": [{"name": "Sword", "position": [0.5, 0, 0], "components": [
            {"type": "Collider", "isTrigger": true}, {"type": "Recorder"}]}]}
    )"));
    RunToStep(5);
    // The whole list is checked, so a contact or a report under an unexpected name fails as well.
    EXPECT_TRUE(events.empty());
}

TEST_F(ReportTest, CallbacksMayChangeTheWorldWhileTheStepsReportsAreDelivered) {
    // Pairs report in the order the colliders entered: Mover with First, then Mover with Second.
    // First deactivates the mover on its begin: the mover still heard First's begin, does not
    // hear Second's, and no end follows for either pair. Second destroys itself and copies a
    // template volume that sits on the mover's former place.
    world.Load(Scene(R"(
        {"name": "Mover", "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider"}, {"type": "Recorder"}]},
        {"name": "First", "components": [
            {"type": "Collider", "isTrigger": true}, {"type": "Recorder", "deactivateOnBegin": "Mover"}]},
        {"name": "Second", "components": [
            {"type": "Collider", "isTrigger": true},
            {"type": "Recorder", "destroySelfOnBegin": true, "copyOnBegin": "Template"}]},
        {"name": "Template", "active": false, "components": [
            {"type": "Collider", "isTrigger": true}, {"type": "Recorder"}]}
    )"));
    // Both begins fall into this one step, so the changes made in First's callback take effect
    // while the pair with Second is still waiting for delivery.
    RunToStep(1);
    EXPECT_EQ(Count("Mover", "begin", "First"), 1);
    EXPECT_EQ(Count("First", "begin", "Mover"), 1);
    EXPECT_EQ(Count("Mover", "begin", "Second"), 0) << "the mover went inactive before its turn";
    // Being inactive stops the mover from receiving, but it can still be the argument: Second
    // hears its begin with a mover that is already switched off.
    EXPECT_EQ(Count("Second", "begin", "Mover"), 1);
    RunToStep(2);
    EXPECT_EQ(world.scene().Find("Second"), nullptr) << "destroyed at the end of the frame";
    // The lines below use the object through a pointer, so the test has to stop here if the copy
    // is not there.
    ASSERT_NE(world.scene().Find("TemplateCopy"), nullptr);
    // Template is inactive and so is its copy, which therefore takes no part until it is switched
    // on here. The mover comes back in the same pause, so both pairs begin at step 3.
    world.scene().Find("TemplateCopy")->SetActive(true);
    world.scene().Find("Mover")->SetActive(true);
    RunToStep(5);
    // Counted over the whole run, so neither the deactivation in step 1 nor the return in step 3
    // may have produced an end.
    EXPECT_EQ(Count("Mover", "end", "First"), 0);
    EXPECT_EQ(Count("First", "end", "Mover"), 0);
    EXPECT_EQ(Count("Mover", "begin", "First"), 2) << "back in the volume: a new begin";
    EXPECT_EQ(Count("Mover", "begin", "TemplateCopy"), 1);
    EXPECT_EQ(Count("TemplateCopy", "begin", "Mover"), 1);
    // The begin comes at step 3, the keeps at steps 4 and 5.
    EXPECT_EQ(Count("Mover", "keep", "TemplateCopy"), 2);
}

// A contact between solids is reported once, when the touch starts, and not again while they stay
// together. The pair has to come apart before it can report a second one.
TEST_F(ReportTest, TwoSolidBodiesReportOneContactWhenTheyStartTouching) {
    world.Load(Scene(R"(
        {"name": "Fireball", "position": [-3, 0, 0], "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider", "shape": "sphere"},
            {"type": "Recorder"}]},
        {"name": "Hero", "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider", "shape": "capsule"},
            {"type": "Recorder"}]}
    )"));
    SceneObject& fireball = Find("Fireball");
    // A velocity of 10 is 0.2 units in a step of 1/50 s. The centres are 3 apart and the touch
    // comes at a distance of 1, which leaves 2 units, or ten steps.
    fireball.Get<PhysicsBody>()->SetVelocity({10.0f, 0.0f, 0.0f});
    // Thirty steps more than the approach needs, so a contact repeated while the two rest against
    // each other would show in the counts.
    RunToStep(40);
    EXPECT_EQ(Count("Fireball", "contact", "Hero"), 1);
    EXPECT_EQ(Count("Hero", "contact", "Fireball"), 1);
    EXPECT_EQ(FirstStep("Hero", "contact", "Fireball"), 10) << "2 units to close at 0.2 a step";
    EXPECT_EQ(Count("Hero", "begin", "Fireball"), 0) << "solids touch; they do not overlap";
    EXPECT_NEAR(fireball.Position().x, -1.0f, 0.01f) << "stopped at the hero's side";
    EXPECT_EQ(Find("Hero").Position(), Vec3(0.0f)) << "the hero is not shoved";
    // The speed towards the hero is gone after the touch, so the second approach below needs a new
    // velocity.
    EXPECT_NEAR(fireball.Get<PhysicsBody>()->Velocity().x, 0.0f, 1e-5f);

    // Apart and together again: a second contact.
    fireball.SetPosition({-3.0f, 0.0f, 0.0f});
    // Five steps with the two apart let the physics see the separation. The next approach takes
    // ten steps again, to about step 55, and running to 60 leaves a few to spare.
    RunToStep(45);
    fireball.Get<PhysicsBody>()->SetVelocity({10.0f, 0.0f, 0.0f});
    RunToStep(60);
    EXPECT_EQ(Count("Hero", "contact", "Fireball"), 2);
}

// The wall has a collider but no body, and it still receives the contact, because the arrow brings
// the body that the pair needs.
TEST_F(ReportTest, AContactWithStaticGeometryReportsToTheBody) {
    world.Load(Scene(R"(
        {"name": "Arrow", "position": [0, 0, -2], "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "Collider", "size": [0.2, 0.2, 0.6]},
            {"type": "Recorder"}]},
        {"name": "Wall", "tag": "Obstacles", "position": [0, 0, 2], "components": [
            {"type": "Collider", "size": [4, 4, 1]}, {"type": "Recorder"}]}
    )"));
    // A velocity of 30 is 0.6 units a step, the arrow's whole length. Its tip starts at -1.7 and
    // the wall's face is at 1.5, so the gap of 3.2 closes during the sixth step, and a full move
    // there would put the tip 0.4 inside the wall.
    Find("Arrow").Get<PhysicsBody>()->SetVelocity({0.0f, 0.0f, 30.0f});
    RunToStep(20);
    EXPECT_EQ(Count("Arrow", "contact", "Wall"), 1);
    EXPECT_EQ(Count("Wall", "contact", "Arrow"), 1);
    // The face is at 2 - 0.5 = 1.5, and half the arrow's length is 0.3, so its centre rests at
    // 1.2.
    EXPECT_NEAR(Find("Arrow").Position().z, 1.5f - 0.3f, 0.01f) << "fast, yet stopped at the wall's face";
}

}  // namespace
}  // namespace velmora
