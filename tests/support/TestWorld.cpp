#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "state/GameTypes.h"

namespace velmora::test {

std::string DataDir() {
    if (const char* dir = std::getenv("VELMORA_DATA_DIR"); dir && *dir) return dir;
    return VELMORA_SOURCE_DATA_DIR;
}

TestWorld::TestWorld() {
    Log::SetLevel(LogLevel::Error);
    static std::mt19937_64 names{std::random_device{}()};
    saveFolder = std::filesystem::temp_directory_path() / ("velmora-test-" + std::to_string(names()));
    std::filesystem::create_directories(saveFolder);
    ResetGameGlobals();
    RegisterGameTypes();
    EngineSettings settings;
    settings.dataDir = DataDir();
    settings.saveDir = saveFolder.string();
    engineInstance = std::make_unique<Engine>(settings);
}

TestWorld::~TestWorld() {
    engineInstance.reset();
    std::error_code ignored;
    std::filesystem::remove_all(saveFolder, ignored);
}

Scene& TestWorld::scene() { return engineInstance->GetScene(); }

void TestWorld::Load(const std::string& json) {
    auto error = engineInstance->LoadSceneText(json, "test scene");
    ASSERT_FALSE(error) << error->Text();
}

void TestWorld::LoadScene(const std::string& what) {
    auto error = engineInstance->LoadSceneNow(what);
    ASSERT_FALSE(error) << error->Text();
}

void TestWorld::LoadEmpty() { Load(R"({"objects": []})"); }

void TestWorld::Frame() { engineInstance->RunFrame(kFrame); }

int TestWorld::Frames(double seconds) const { return static_cast<int>(std::lround(seconds / kFrame)); }

void TestWorld::Step(double seconds) {
    for (int i = Frames(seconds); i > 0; --i) Frame();
}

}  // namespace velmora::test
