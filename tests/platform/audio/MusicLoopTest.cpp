// The music or ambience loop under each scene: how scene loads hand it over, the sound switch
// mutes it, and the game's scenes each name one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "state/GameMenu.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

// A scene whose objects each carry one loop, the ones named in `inactive` switched off.
std::string LoopScene(const std::vector<std::pair<std::string, std::string>>& loops, const std::string& inactive = "") {
    Json objects = Json::array();
    // An object named in `inactive` is still written, with "active" false, so a test can find it
    // by name and switch it on later.
    for (const auto& [object, clip] : loops)
        objects.push_back({{"name", object},
                           {"active", object != inactive},
                           {"components", {{{"type", "MusicLoop"}, {"clip", clip}, {"volume", 0.3}}}}});
    return Json{{"objects", objects}}.dump();
}

// The tests read the loop back from the silent back end: which clip is set, at what volume,
// whether it is heard, and how many calls it took to get there.
class MusicLoopTest : public ::testing::Test {
protected:
    // Audio is reached through static calls, so what one test sets would otherwise outlive its
    // fixture and reach the next test.
    void TearDown() override { Audio::Reset(); }

    // The cast is unchecked and the fixture does not choose the back end itself, so these tests
    // hold only while the silent one is in use.
    SilentAudioBackend& Sounds() { return static_cast<SilentAudioBackend&>(Audio::Backend()); }
    // Counts every SetMusic record since the start of the test, so a needless restart shows up
    // even when the clip and volume end up the same.
    int MusicCalls() {
        int n = 0;
        for (const SoundRecord& r : Sounds().Records()) n += r.call == SoundCall::SetMusic ? 1 : 0;
        return n;
    }

    test::TestWorld world;
};

TEST_F(MusicLoopTest, ASceneStartsItsLoopOnLoadAndTheNextSceneHandsOverToItsOwn) {
    world.LoadScene("menu");
    EXPECT_EQ(Sounds().Music(), "musicmenu") << "playing as the load ends, before the first frame";
    EXPECT_FLOAT_EQ(Sounds().MusicVolume(), 0.25f);
    EXPECT_TRUE(Sounds().MusicHeard());

    world.LoadScene("sandbox");
    EXPECT_EQ(Sounds().Music(), "musiccalm");
    // One call for each scene: the hand-over is a single SetMusic. A separate call to clear the
    // menu's loop first would make this 3.
    ASSERT_EQ(MusicCalls(), 2);

    world.LoadScene("sandbox");
    world.Frame();
    EXPECT_EQ(MusicCalls(), 2) << "the scene again: its loop plays on";
    world.Load(LoopScene({{"Music", "musiccalm"}}));  // at 0.3
    EXPECT_EQ(MusicCalls(), 3);
    EXPECT_EQ(Sounds().Music(), "musiccalm");
    EXPECT_FLOAT_EQ(Sounds().MusicVolume(), 0.3f) << "the same loop at another volume";

    // Ending the music is itself a SetMusic call, with an empty clip name, which is why the count
    // goes from 3 to 4.
    world.LoadEmpty();
    EXPECT_EQ(Sounds().Music(), "") << "a scene with no loop fades the last one out";
    EXPECT_EQ(MusicCalls(), 4);
}

TEST_F(MusicLoopTest, TheSoundSwitchMutesTheLoopAndBringsItBack) {
    world.LoadScene("menu");
    world.Frame();
    GameMenu* menu = world.scene().FindObjectOfType<GameMenu>();
    ASSERT_TRUE(menu);
    menu->Sound(false);
    EXPECT_FALSE(Sounds().MusicHeard());
    EXPECT_EQ(Sounds().Music(), "musicmenu") << "muted, not forgotten";

    // The next scene's loop starts unheard: the switch is still off.
    world.LoadScene("sandbox");
    world.Frame();
    EXPECT_EQ(Sounds().Music(), "musiccalm");
    EXPECT_FALSE(Sounds().MusicHeard());
    const SoundRecord* start = nullptr;
    // There is no break, so `start` ends on the latest matching record. It is read before the
    // switch is turned on again, while no further call has added records.
    for (const SoundRecord& r : Sounds().Records())
        if (r.call == SoundCall::SetMusic && r.clip == "musiccalm") start = &r;
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->paused);

    world.scene().FindObjectOfType<GameMenu>()->Sound(true);
    EXPECT_TRUE(Sounds().MusicHeard());
    EXPECT_EQ(Sounds().Music(), "musiccalm");
}

TEST_F(MusicLoopTest, OnlyTheLoopAskedForLastIsTakenBackWhenItsObjectGoes) {
    // Only "Calm" is active at load, so "Drums" asks later and takes over. Switching "Calm" off
    // then changes nothing, while switching "Drums" off leaves silence, since it was the last to
    // ask.
    world.Load(LoopScene({{"Calm", "musiccalm"}, {"Drums", "musicboss"}}, "Drums"));
    EXPECT_EQ(Sounds().Music(), "musiccalm");
    world.scene().Find("Drums")->SetActive(true);
    world.Frame();
    EXPECT_EQ(Sounds().Music(), "musicboss");
    world.scene().Find("Calm")->SetActive(false);
    world.Frame();
    EXPECT_EQ(Sounds().Music(), "musicboss") << "the calm loop was no longer the one playing";
    world.scene().Find("Drums")->SetActive(false);
    world.Frame();
    EXPECT_EQ(Sounds().Music(), "");
}

// Every scene of the game names one loop, and it is a seamless loop of the sounds file.
TEST(MusicData, EverySceneNamesOneLoopOfTheSoundsFile) {
    SoundBank bank;
    std::vector<std::string> problems;
    ASSERT_TRUE(bank.LoadFile(test::DataDir() + "/sounds.json", problems));
    int scenes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::DataDir() + "/scenes")) {
        // list.json lies in the same folder but is not held to the one-loop rule.
        if (entry.path().extension() != ".json" || entry.path().filename() == "list.json") continue;
        ++scenes;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const Json scene = Json::parse(in);
        std::vector<std::string> clips;
        // A std::function rather than a plain lambda, because the walk calls itself for child
        // objects. It sees only components written in the scene file; prefabs are not opened here.
        const std::function<void(const Json&)> walk = [&](const Json& object) {
            for (const Json& component : object.value("components", Json::array()))
                if (component.value("type", "") == "MusicLoop") clips.push_back(component.value("clip", ""));
            for (const Json& child : object.value("children", Json::array())) walk(child);
        };
        for (const Json& object : scene["objects"]) walk(object);
        // An assertion, not an expectation, since clips[0] below needs an element. The first scene
        // with no loop or with two therefore ends the test.
        ASSERT_EQ(clips.size(), 1u);
        const SoundRecipe* recipe = bank.Find(clips[0]);
        ASSERT_TRUE(recipe) << clips[0];
        EXPECT_TRUE(recipe->loop) << clips[0] << " would be heard starting over";
    }
    // Without this, an empty folder would pass with nothing checked.
    EXPECT_GT(scenes, 0);
}

}  // namespace
}  // namespace velmora
