/*
 * Runs the game's engine without a window for one test, against a save folder of its own under the
 * system's temporary directory. The constructor must finish first, since scene loading and
 * stepping go through the engine it builds. The timed waits all advance by whole calls to Frame.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "app/GameTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"

namespace velmora::test {

std::string DataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("VELMORA_DATA_DIR"); dir && *dir) return dir;
    return VELMORA_SOURCE_DATA_DIR;
}

TestWorld::TestWorld(const std::filesystem::path& configDir) {
    Log::SetLevel(LogLevel::Error);
    // Static, so worlds made in one process draw successive names from one generator.
    static std::mt19937_64 names{std::random_device{}()};
    saveFolder = std::filesystem::temp_directory_path() / ("velmora-test-" + std::to_string(names()));
    std::filesystem::create_directories(saveFolder);
    ResetGameGlobals();
    RegisterGameTypes();
    EngineSettings settings;
    settings.dataDir = DataDir();
    settings.saveDir = saveFolder.string();
    settings.configDir = configDir.string();
    engineInstance = std::make_unique<Engine>(settings);
}

TestWorld::~TestWorld() {
    // The engine goes before its save folder is deleted; left to member destruction, it would
    // outlive the folder.
    engineInstance.reset();
    std::error_code ignored;
    std::filesystem::remove_all(saveFolder, ignored);
}

Scene& TestWorld::scene() { return engineInstance->GetScene(); }

void TestWorld::Load(const std::string& json) {
    auto error = engineInstance->LoadSceneText(json, "test scene");
    // A failed assertion returns from this function only, so the caller's next statement still
    // runs.
    ASSERT_FALSE(error) << error->Text();
}

void TestWorld::LoadScene(const std::string& what) {
    auto error = engineInstance->LoadSceneNow(what);
    ASSERT_FALSE(error) << error->Text();
}

void TestWorld::LoadEmpty() { Load(R"({"objects": []})"); }

void TestWorld::Frame() { engineInstance->RunFrame(kFrame); }

// Rounds to nearest: 0.5 s gives 30 frames, 0.005 s gives none.
int TestWorld::Frames(double seconds) const { return static_cast<int>(std::lround(seconds / kFrame)); }

void TestWorld::Step(double seconds) {
    for (int i = Frames(seconds); i > 0; --i) Frame();
}

bool TestWorld::RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each) {
    for (int n = Frames(seconds); n > 0; --n) {
        Frame();
        if (each) each();
        if (done()) return true;
    }
    // Decides the result alone when `seconds` rounds to zero frames.
    return done();
}

void TestWorld::RunToTime(double time) {
    const double from = GameTime::time;
    // Twice the frames the wait takes at full speed, and two over for rounding.
    for (int budget = 2 * Frames(time - from) + 2; GameTime::time < time; --budget) {
        // A 1 s wait gets 122 frames, enough for a time scale of 0.5.
        if (budget == 0) {
            ADD_FAILURE() << "game time stood at " << GameTime::time << " s on the way from " << from << " to " << time
                          << " s (time scale " << GameTime::scale << ")";
            return;
        }
        Frame();
    }
}

}  // namespace velmora::test
