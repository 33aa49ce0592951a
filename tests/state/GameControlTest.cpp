/*
 * Runs small scenes through a test world to check the game-wide state: the interaction lock, the
 * time scale, the app-open ad, the flush on quitting and the progress read from a save. For saved
 * progress the data goes from text in save.txt, through the LoadGame component as the scene is
 * created, into static members of GameControl. The save therefore has to be written before the
 * scene is loaded. Because those members are static they outlast a scene, so a test sets the
 * values it relies on.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/services/Advertising.h"
#include "platform/services/AppOpenAdManager.h"
#include "platform/store/KeyValueStore.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

constexpr const char* kControlScene =
    R"({"objects": [{"name": "GameControl", "components": [{"type": "GameControl"}]}]})";

// The stream is a temporary, closed at the end of the statement, so the whole text is on disk
// before the caller loads a scene. An empty text still creates an empty file.
void WriteSave(const test::TestWorld& world, const std::string& text) {
    std::ofstream(world.saveDir() / "save.txt", std::ios::binary) << text;
}

TEST(GameControl, InteractingTwiceKeepsTheLockUntilPointThreeAfterTheSecondPress) {
    test::TestWorld world;
    world.Load(kControlScene);
    world.Frame();
    GameControl* control = world.scene().FindObjectOfType<GameControl>();
    control->Interact();
    EXPECT_TRUE(GameControl::isInteracting);
    world.Step(0.2);
    // The second press comes at 0.2 s and moves the end of the lock from 0.3 s to 0.5 s. The check
    // at 0.45 s would fail if the time still ran from the first press.
    control->Interact();
    world.Step(0.25);
    EXPECT_TRUE(GameControl::isInteracting) << "0.45 s after the first press, 0.25 after the second";
    world.Step(0.05);
    EXPECT_FALSE(GameControl::isInteracting);
}

TEST(GameControl, CreationSetsTheTimeScaleBackToOne) {
    test::TestWorld world;
    world.Load(kControlScene);
    // Set after the first load, so it is the second load that has to bring the scale back to one.
    GameTime::scale = 0.0f;
    world.Load(kControlScene);
    EXPECT_EQ(GameTime::scale, 1.0f);
}

TEST(GameControl, AdvertisingStartsAndAnAppOpenAdShowsOnResume) {
    test::TestWorld world;
    world.Load(kControlScene);
    world.Step(2.0);  // initialisation completes, then the app-open ad loads in 1 s
    EXPECT_TRUE(AppOpenAdManager::Shared().IsAdAvailable());
    // Pausing and resuming is all the test does to show the ad, and the ad has to be loaded by
    // then.
    world.engine().SetApplicationPaused(true);
    world.engine().SetApplicationPaused(false);
    EXPECT_TRUE(AppOpenAdManager::Shared().IsShowingAd());
}

TEST(GameControl, QuittingFlushesTheStore) {
    test::TestWorld world;
    world.Load(kControlScene);
    world.Frame();
    world.engine().Store().SetInt("qualitylevel", 0);
    world.engine().Shutdown();
    // Read while the world still exists, so the line must have been written by Shutdown and not by
    // later clean-up.
    std::ifstream in(world.saveDir() / "save.txt");
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "qualitylevel : 0 : int");
}

TEST(LoadGame, ReadsTheSavedProgressOnCreation) {
    struct Row {
        const char* save;
        int level;
        std::vector<int> cleared;
    } rows[] = {
        {"level : 3 : int\n", 3, {}},
        {"level1clear : True : bool ; level2clear : False : bool", 1, {1}},
        {"level : 5 : int ; level4clear : True : bool ; level15clear : True : bool", 5, {4, 15}},
        {"", 1, {}},
    };
    // The first row leaves level at 3, and the second, whose save names no level, still expects 1.
    // Its level2clear is stored as False, which counts as not cleared, the same as a flag that is
    // absent.
    for (const Row& row : rows) {
        test::TestWorld world;
        WriteSave(world, row.save);
        world.Load(R"({"objects": [{"name": "Loader", "components": [{"type": "LoadGame"}]}]})");
        EXPECT_EQ(GameControl::level, row.level) << row.save;
        for (int n = 1; n <= 15; ++n) {  // the fifteen cleared flags
            const bool expected = std::find(row.cleared.begin(), row.cleared.end(), n) != row.cleared.end();
            EXPECT_EQ(GameControl::IsLevelClear(n), expected) << row.save << " level " << n;
        }
    }
}

TEST(LoadGame, MissingSaveKeepsTheStartValuesAndWritesNothing) {
    test::TestWorld world;
    GameControl::level = 1;
    world.Load(R"({"objects": [{"name": "Loader", "components": [{"type": "LoadGame"}, {"type": "GameControl"}]}]})");
    world.Step(0.5);
    // Shutdown flushes the store, but with nothing set in it no file may appear.
    world.engine().Shutdown();
    EXPECT_EQ(GameControl::level, 1);
    EXPECT_FALSE(std::filesystem::exists(world.saveDir() / "save.txt"));
}

TEST(GameState, GlobalsSurviveASceneLoad) {
    test::TestWorld world;
    world.Load(kControlScene);
    GameControl::levelKillCount = 4;
    GameControl::playerAttackDamage = 2.0f;
    world.engine().LoadScene("demo");
    world.Frame();
    EXPECT_EQ(world.scene().Name(), "demo");
    EXPECT_EQ(GameControl::levelKillCount, 4);
    EXPECT_EQ(GameControl::playerAttackDamage, 2.0f);
}

}  // namespace
}  // namespace velmora
