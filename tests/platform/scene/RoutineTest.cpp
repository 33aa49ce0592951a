/*
 * Runs coroutines on a Ticker behaviour and checks in which frame each step happens and what ends
 * a routine early. StartRoutine runs the body up to its first co_await, and later steps run as the
 * world advances frames of 1/60 s. The bodies write "what@frame" entries into the ticker's log, so
 * a wait of 1 s begun in frame 1 must log its end as "end@61". RunningCount() shows whether ended
 * routines have also left the scene's list.
 */
#include <gtest/gtest.h>

#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// Records when each step of its routines ran, in frames.
class Ticker : public Behaviour {
public:
    std::vector<std::string> log;
    RoutineHandle handle;

    std::string At(const char* what) { return std::string(what) + "@" + std::to_string(GameTime::frameCount); }

    Routine WaitThenMark(float seconds) {
        log.push_back(At("begin"));
        co_await Wait(seconds);
        log.push_back(At("end"));
    }
    // Has no end of its own, so it leaves the running list only when something stops it.
    Routine Forever() {
        for (;;) {
            log.push_back(At("tick"));
            co_await Wait(1.0f);
        }
    }
    Routine StopsItself() {
        log.push_back(At("before"));
        // This stops the routine that is making the call. The current step still runs on to the
        // co_await below, and the routine is never resumed after it.
        StopAllRoutines();
        log.push_back(At("after-stop"));
        co_await Wait(0.1f);
        log.push_back(At("never"));
    }
    Routine DeactivatesOwnObject() {
        co_await Wait(0.1f);
        Object().SetActive(false);
        log.push_back(At("after-deactivate"));
        co_await Wait(0.1f);
        log.push_back(At("never"));
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        TypeRegistry::Register<Ticker>("Ticker");
        world.LoadEmpty();
        object = &world.scene().CreateObject("Ticker");
        ticker = &object->Add<Ticker>();
        world.Frame();  // the scene's first frame: frame 1
    }
    test::TestWorld world;
    SceneObject* object = nullptr;
    Ticker* ticker = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsInsideTheStartingCall) {
    ticker->StartRoutine(ticker->WaitThenMark(1.0f));
    ASSERT_EQ(ticker->log.size(), 1u);
    EXPECT_EQ(ticker->log[0], "begin@1");
}

// Each row gets a fresh world instead of the fixture's, so the frame count starts over and each
// wait begins in frame 1.
TEST(Routine, WaitsEndOnTheExactFrameWithoutDrift) {
    TypeRegistry::Register<Ticker>("Ticker");
    struct Row {
        float seconds;
        // The end is 1 + seconds * 60: 4 s gives 241 and 0.5 s gives 31. Waits of one frame or
        // less, even 0 s, end in frame 2, so a wait gives up at least one frame.
        std::uint64_t endFrame;  // started in frame 1
    } rows[] = {{4.0f, 241}, {1.0f, 61}, {0.5f, 31}, {1.0f / 60.0f, 2}, {0.005f, 2}, {0.0f, 2}, {10.0f, 601}};
    for (const Row& row : rows) {
        test::TestWorld w;
        w.LoadEmpty();
        Ticker& t = w.scene().CreateObject("T").Add<Ticker>();
        w.Frame();
        t.StartRoutine(t.WaitThenMark(row.seconds));
        // The cap lies above the longest row, 601 frames, so a wait that never ends fails the size
        // check below instead of hanging the test.
        for (int i = 0; i < 700 && t.log.size() < 2; ++i) w.Frame();
        ASSERT_EQ(t.log.size(), 2u) << row.seconds;
        EXPECT_EQ(t.log[1], "end@" + std::to_string(row.endFrame)) << "a wait of " << row.seconds << " s";
    }
}

TEST_F(RoutineTest, TimeScaleZeroFreezesWaitsAndHalfSpeedDoublesThem) {
    ticker->StartRoutine(ticker->WaitThenMark(1.0f));
    world.Step(0.5);
    GameTime::scale = 0.0f;
    world.Step(5.0);
    EXPECT_EQ(ticker->log.size(), 1u) << "frozen time must not end a wait";
    GameTime::scale = 0.5f;
    // Half of the wait is done. At half speed 0.9 s adds 0.45 s, making 0.95 s; the next 0.2 s
    // adds 0.1 s and passes the full second.
    world.Step(0.9);
    EXPECT_EQ(ticker->log.size(), 1u);
    world.Step(0.2);
    EXPECT_EQ(ticker->log.size(), 2u);
}

TEST_F(RoutineTest, StoppingOneLeavesTheOthersRunning) {
    RoutineHandle a = ticker->StartRoutine(ticker->Forever());
    ticker->StartRoutine(ticker->WaitThenMark(2.0f));
    world.Step(1.0);
    ticker->StopRoutine(a);
    ticker->StopRoutine(a);  // stopping twice does nothing
    world.Step(1.5);
    EXPECT_EQ(std::count(ticker->log.begin(), ticker->log.end(), "tick@1"), 1);
    // 2 s from frame 1 is frame 121. The stopped routine last ticked in frame 61, so the other
    // one's end is the last entry.
    EXPECT_EQ(ticker->log.back(), "end@121");
    EXPECT_EQ(world.scene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopAllFromInsideAStepFinishesThatStepOnly) {
    ticker->StartRoutine(ticker->Forever());
    ticker->StartRoutine(ticker->StopsItself());
    world.Step(2.0);
    // The earlier routine is stopped too, so after two seconds its only entry is the tick made
    // when it started.
    EXPECT_EQ(ticker->log, (std::vector<std::string>{"tick@1", "before@1", "after-stop@1"}));
    EXPECT_EQ(world.scene().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndReactivationDoesNotResumeThem) {
    ticker->StartRoutine(ticker->Forever());
    world.Step(0.5);
    object->SetActive(false);
    world.Step(2.0);
    object->SetActive(true);
    world.Step(2.0);
    EXPECT_EQ(ticker->log, (std::vector<std::string>{"tick@1"}));
    // A handle that differs from the default one shows that the object accepts new routines again.
    EXPECT_FALSE(ticker->StartRoutine(ticker->WaitThenMark(1.0f)) == RoutineHandle{}) << "active again";
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectRunsToTheEndOfThatStep) {
    ticker->StartRoutine(ticker->DeactivatesOwnObject());
    world.Step(1.0);
    ASSERT_EQ(ticker->log.size(), 1u);
    // 0.1 s is 6 frames, so the wait begun in frame 1 ends in frame 7. The rest of that step still
    // logs, and the second wait never returns.
    EXPECT_EQ(ticker->log[0], "after-deactivate@7");
}

TEST_F(RoutineTest, DisablingTheBehaviourKeepsItsRoutines) {
    ticker->StartRoutine(ticker->WaitThenMark(1.0f));
    ticker->SetEnabled(false);
    // Long enough to pass frame 61, where the wait ends although the behaviour is disabled.
    world.Step(1.5);
    EXPECT_EQ(ticker->log.size(), 2u);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutinesAtTheEndOfTheFrame) {
    ticker->StartRoutine(ticker->Forever());
    world.scene().Destroy(*object);
    world.Frame();
    EXPECT_EQ(world.scene().Find("Ticker"), nullptr);
    EXPECT_EQ(world.scene().Routines().RunningCount(), 0u);
}

}  // namespace
}  // namespace velmora
