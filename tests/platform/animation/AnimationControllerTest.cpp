/*
 * Drives the two animation components through a running world: parameters or clips are set, the
 * world is stepped, and the resulting state, time or log is read back. The dialogue box tests
 * share a fixture that loads one controller from the game's data, while the file tests write their
 * own animators to a temporary folder and load them through a separate engine. A parameter takes
 * effect when the world next advances, so a frame lies between setting one and checking the state.
 * Animation types have to be registered before a scene that names them is loaded.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimationTypes.h"
#include "platform/animation/ClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The dialogue box of the game's data, loaded as a scene would.
class AnimationControllerTest : public ::testing::Test {
protected:
    // Registration comes first because the scene text names a component type. A missing controller
    // stops here, since a fatal failure in SetUp keeps the test body from running with a null
    // `anim`.
    void SetUp() override {
        RegisterAnimationTypes();
        world.Load(R"({"objects": [{"name": "DialogueBox", "components": [
            {"type": "AnimationController", "controller": "dialogue_box"}]}]})");
        box = world.scene().Find("DialogueBox");
        anim = box->Get<AnimationController>();
        ASSERT_NE(anim, nullptr);
        world.Frame();
    }

    test::TestWorld world;
    SceneObject* box = nullptr;
    AnimationController* anim = nullptr;
};

// SetBool does not switch the state by itself; the transition is taken in the frame that follows,
// in both directions.
TEST_F(AnimationControllerTest, TheDialogueBoxOpensAndClosesOnIsOpen) {
    EXPECT_TRUE(anim->HasParameter("IsOpen"));
    EXPECT_EQ(anim->CurrentState().name, "Closed");
    anim->SetBool("IsOpen", true);
    world.Frame();
    EXPECT_EQ(anim->CurrentState().name, "Open");
    anim->SetBool("IsOpen", false);
    world.Frame();
    EXPECT_EQ(anim->CurrentState().name, "Closed");
    EXPECT_EQ(anim->Clips().size(), 2u);
}

TEST_F(AnimationControllerTest, TimeScaleZeroFreezesItAndAnInactiveObjectHoldsItsState) {
    world.Step(0.1);
    const float before = anim->CurrentState().normalizedTime;
    EXPECT_GT(before, 0.0f);
    // The scale is global to the program, so it is put back to 1 below before anything else is
    // stepped. With it at 0, a whole second must change neither the state nor its time, and the
    // bool set meanwhile waits for the first frame that has time.
    GameTime::scale = 0.0f;
    anim->SetBool("IsOpen", true);
    world.Step(1.0);
    EXPECT_EQ(anim->CurrentState().name, "Closed");
    EXPECT_EQ(anim->CurrentState().normalizedTime, before);
    GameTime::scale = 1.0f;
    world.Frame();
    EXPECT_EQ(anim->CurrentState().name, "Open");

    // An inactive object is not advanced, so a second passes without closing the box. The bool is
    // still stored, and one frame after reactivation is enough to act on it.
    box->SetActive(false);
    anim->SetBool("IsOpen", false);
    world.Step(1.0);
    EXPECT_EQ(anim->CurrentState().name, "Open");
    box->SetActive(true);
    world.Frame();
    EXPECT_EQ(anim->CurrentState().name, "Closed") << "parameters set while inactive are kept";
}

TEST_F(AnimationControllerTest, ACopyHasItsOwnStateOverTheSameAsset) {
    SceneObject& copy = world.scene().Copy(*box);
    AnimationController* other = copy.Get<AnimationController>();
    ASSERT_NE(other, nullptr);
    other->SetBool("IsOpen", true);
    world.Frame();
    EXPECT_EQ(other->CurrentState().name, "Open");
    EXPECT_EQ(anim->CurrentState().name, "Closed");
    // Both controllers point to the same asset object; what differs between them is the state and
    // the parameters.
    EXPECT_EQ(other->controller.asset, anim->controller.asset);
}

TEST_F(AnimationControllerTest, UnknownNamesAreWarnedAboutOncePerName) {
    // The capture has to exist before the calls whose warnings it counts. Four calls give three
    // warnings: one for both uses of 'MoveSpeed', one for the trigger that is a bool, and one for
    // the unknown state.
    LogCapture log;
    anim->SetFloat("MoveSpeed", 1.0f);
    anim->SetFloat("MoveSpeed", 2.0f);
    anim->SetTrigger("IsOpen");  // a bool, not a trigger
    anim->Play("Ajar");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'DialogueBox' (dialogue_box): no float parameter 'MoveSpeed'"));
    EXPECT_FALSE(anim->GetBool("IsOpen")) << "the misdirected trigger changed nothing";
    EXPECT_EQ(anim->CurrentState().name, "Closed");
}

// A scene whose data folder holds animator files written by the test.
class AnimatorFiles : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterAnimationTypes();
        Log::SetLevel(LogLevel::Error);
        // The random suffix keeps runs that share the system's temporary folder from using each
        // other's files.
        folder =
            std::filesystem::temp_directory_path() / ("velmora-animators-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder / "animators");
    }
    // The engine goes before the folder it was given for data and saves, so nothing still uses the
    // files when they are deleted.
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete on disk when Write returns.
        std::ofstream(folder / "animators" / (name + ".json")) << text;
    }
    // `controller` is pasted in as raw JSON, so a name has to bring its own quotes; that is how a
    // row can pass the number 3. The engine is made on the first call and reused by later loads of
    // the same test.
    std::optional<LoadError> LoadScene(const std::string& controller) {
        if (!engine) {
            EngineSettings settings;
            settings.dataDir = folder.string();
            settings.saveDir = (folder / "save").string();
            engine = std::make_unique<Engine>(settings);
        }
        return engine->LoadSceneText(R"({"objects": [{"name": "Hero", "children": [{"name": "Body", "components": [
            {"type": "AnimationController", "controller": )" +
                                         controller + "}]}]}]}",
                                     "level.json");
    }

    std::filesystem::path folder;
    std::unique_ptr<Engine> engine;
};

TEST_F(AnimatorFiles, ABadControllerFileFailsTheLoadNamingTheFileAndTheField) {
    // The layer has no name, so the expected message calls it 'Layer 0' after its index.
    Write("hero", R"({"layers": [{"states": [{"name": "Idle", "length": -1}]}]})");
    struct Row {
        const char* controller;
        std::string message;
    } rows[] = {
        {"\"hero\"", (folder / "animators/hero.json").string() +
                         ": layers[0] ('Layer 0'), states[0] ('Idle'): \"length\" must be a number above 0"},
        {"\"ghost\"", "cannot read " + (folder / "animators/ghost.json").string()},
        {"\"../hero\"", "is not a name of a file in animators/"},
        {"3", "expected the name of a file in animators/"},
    };
    for (const Row& row : rows) {
        auto error = LoadScene(row.controller);
        ASSERT_TRUE(error) << row.controller;
        // The error belongs to the scene that asked for the controller, even when the fault is
        // inside the animator file; that file's path appears in the message instead.
        EXPECT_EQ(error->file, "level.json");
        EXPECT_EQ(error->objectPath, "Hero/Body");
        EXPECT_EQ(error->field, "AnimationController.controller");
        EXPECT_NE(error->message.find(row.message), std::string::npos) << error->Text();
    }
    // Same engine and same name as the failed load, so a failure must not be remembered for that
    // name.
    Write("hero", R"({"layers": [{"states": [{"name": "Idle", "length": 1}]}]})");
    EXPECT_FALSE(LoadScene("\"hero\"")) << "the same scene loads once the file is right";
}

TEST(ClipPlayer, PlaysANamedClipToItsEndAndLoopsALoopingOne) {
    RegisterAnimationTypes();
    test::TestWorld world;
    world.Load(R"({"objects": [
        {"name": "Door", "components": [{"type": "ClipPlayer",
            "clips": [{"name": "DoorOpen", "length": 1.5}, {"name": "DoorRattle", "length": 0.5, "loop": true}]}]},
        {"name": "Ground", "components": [{"type": "ClipPlayer", "playAutomatically": true,
            "clips": [{"name": "Collapse", "length": 2}]}]}]})");
    ClipPlayer* door = world.scene().Find("Door")->Get<ClipPlayer>();
    ClipPlayer* ground = world.scene().Find("Ground")->Get<ClipPlayer>();
    // One frame is enough to show the difference: the ground starts its clip by itself, while the
    // door waits for Play.
    world.Frame();
    EXPECT_FALSE(door->IsPlaying());
    EXPECT_TRUE(ground->IsPlaying("Collapse"));

    door->Play("DoorOpen");
    world.Step(1.0);
    EXPECT_TRUE(door->IsPlaying("DoorOpen"));
    EXPECT_NEAR(door->Time(), 1.0f, 1e-4f);
    GameTime::scale = 0.0f;
    world.Step(1.0);
    EXPECT_NEAR(door->Time(), 1.0f, 1e-4f) << "time scale 0 holds the clip";
    GameTime::scale = 1.0f;
    // 1.0 s plus 0.5 s reaches the clip's 1.5 s exactly. The player stops there but keeps the
    // clip's name and its end time.
    world.Step(0.5);
    EXPECT_FALSE(door->IsPlaying());
    EXPECT_EQ(door->CurrentClip(), "DoorOpen");
    EXPECT_FLOAT_EQ(door->Time(), 1.5f) << "it holds its last pose";

    door->Play("DoorRattle");
    // The clip lasts 0.5 s, so 1.2 s is two full loops and 0.2 s into the third; Time gives the
    // place within the loop, not the total.
    world.Step(1.2);
    EXPECT_TRUE(door->IsPlaying("DoorRattle"));
    EXPECT_NEAR(door->Time(), 0.2f, 1e-3f);

    LogCapture log;
    door->Play("DoorSlam");
    EXPECT_TRUE(door->IsPlaying("DoorRattle")) << "an unknown clip changes nothing";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip 'DoorSlam'"));

    // A clip without a length is refused at load, with the error on the `clips` field, rather than
    // when it is played.
    auto error = world.engine().LoadSceneText(
        R"({"objects": [{"name": "Door", "components": [{"type": "ClipPlayer", "clips": [{"name": "DoorOpen"}]}]}]})",
        "bad door");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, "ClipPlayer.clips");
    EXPECT_NE(error->message.find("\"length\" must be seconds above 0"), std::string::npos) << error->Text();
}

}  // namespace
}  // namespace velmora
