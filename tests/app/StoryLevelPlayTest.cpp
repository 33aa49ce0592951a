#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "app/GameTypes.h"
#include "app/HeadlessRun.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// One level played headless by the driver from a fresh save, and what the save then holds.
struct LevelPlay {
    bool played = false;
    nlohmann::json report;
    SaveTable save;
    // In the main menu loaded from that save, the next level's button can be pressed.
    bool nextButtonPressable = false;
};

bool LevelExists(int level) {
    return fs::exists(fs::path(test::DataDir()) / "scenes" / ("level" + std::to_string(level) + ".json"));
}

// The button of the menu's level grid that loads scene `index`.
Button* LevelButton(Scene& scene, int index) {
    for (Behaviour* b : scene.AllBehaviours()) {
        auto* button = dynamic_cast<Button*>(b);
        if (!button) continue;
        for (const OperationBinding& binding : button->onClick)
            if (binding.call == "MoveScene" && binding.arg == OperationArg(index)) return button;
    }
    return nullptr;
}

LevelPlay Play(int level, const DriverSkills& skills, double seconds) {
    LevelPlay play;
    Log::SetLevel(LogLevel::Error);
    static std::mt19937_64 names{std::random_device{}()};
    const fs::path folder = fs::temp_directory_path() / ("velmora-level-test-" + std::to_string(names()));
    fs::create_directories(folder);
    EngineSettings settings;
    settings.dataDir = test::DataDir();
    settings.saveDir = folder.string();
    RegisterGameTypes();

    ResetGameGlobals();
    {
        Engine engine(settings);
        HeadlessRunOptions options;
        options.scene = std::to_string(level);
        options.seconds = seconds;
        options.autoplay = true;
        options.skills = skills;
        play.report = RunHeadless(engine, options).report;
    }
    play.save = KeyValueStore(folder).Entries();

    // A new start of the game on that save: the main menu reads it.
    ResetGameGlobals();
    {
        Engine engine(settings);
        if (!engine.LoadSceneNow("0")) {
            engine.RunFrame(test::TestWorld::kFrame);
            if (Button* next = LevelButton(engine.GetScene(), level + 1))
                play.nextButtonPressable = next->CanBePressed();
        }
    }
    ResetGameGlobals();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    play.played = true;
    return play;
}

// Each level is played once per run of the suite; its tests share the play.
const LevelPlay& Won(int level) {
    static std::map<int, LevelPlay> plays;
    LevelPlay& play = plays[level];
    if (!play.played) play = Play(level, {}, 600.0);
    return play;
}

class StoryLevelPlay : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!LevelExists(GetParam())) GTEST_SKIP() << "level " << GetParam() << " is not in data/scenes yet";
    }
};

TEST_P(StoryLevelPlay, TheDriverWinsItFromAFreshSaveAndTheSaveHoldsTheWin) {
    const int n = GetParam();
    const LevelPlay& play = Won(n);
    ASSERT_EQ(play.report["outcome"], "won") << play.report.dump(1);
    EXPECT_EQ(play.report["sceneIndex"], n);
    // The run stops soon after the win instead of running all its seconds.
    EXPECT_LT(play.report["simulatedSeconds"].get<double>(), play.report["outcomeSeconds"].get<double>() + 3.0);

    const std::string key = "level" + std::to_string(n) + "clear";
    ASSERT_TRUE(play.save.count(key)) << key;
    EXPECT_EQ(play.save.at(key), StoredValue(true));
    ASSERT_TRUE(play.save.count("level"));
    EXPECT_EQ(play.save.at("level"), StoredValue(std::int32_t{n + 1}));

    // An even level's win brings the ad card up; the driver closes it with its close button.
    if (n % 2 == 0) EXPECT_GE(play.report["autoplay"]["adsClosed"].get<int>(), 1);
    EXPECT_EQ(play.report["adShowing"], false);
}

TEST_P(StoryLevelPlay, TheMainMenuOnThatSaveOpensTheNextLevel) {
    const LevelPlay& play = Won(GetParam());
    ASSERT_EQ(play.report["outcome"], "won");
    EXPECT_TRUE(play.nextButtonPressable) << "level " << GetParam() + 1 << "'s button";
}

// The fights are real: a driver that walks and uses the zones but never fights back does not
// win (within 240 s of game time).
TEST_P(StoryLevelPlay, ADriverThatOnlyWalksDoesNotWinIt) {
    const LevelPlay play = Play(GetParam(), DriverSkills::WalkOnly(), 240.0);
    EXPECT_NE(play.report["outcome"], "won") << play.report.dump(1);
    EXPECT_EQ(play.report["autoplay"]["attacks"], 0);
    EXPECT_FALSE(play.save.count("level" + std::to_string(GetParam()) + "clear"));
}

INSTANTIATE_TEST_SUITE_P(Levels, StoryLevelPlay, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace velmora
