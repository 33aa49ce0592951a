#pragma once
// A headless engine for one test: a fresh save folder, the game's data folder, and frames of
// 1/60 s stepped by hand.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/LoadContext.h"

namespace velmora::test {

std::string DataDir();

class TestWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `configDir`: the player's settings folder; empty keeps the settings in memory.
    explicit TestWorld(const std::filesystem::path& configDir = {});
    ~TestWorld();

    Engine& engine() { return *engineInstance; }
    Scene& scene();
    const std::filesystem::path& saveDir() const { return saveFolder; }

    // Loads scene JSON text; the test fails when the load does.
    void Load(const std::string& json);
    // Loads a scene by name, index or path; the test fails when the load does.
    void LoadScene(const std::string& what);
    // Loads an empty scene (objects are then made in code).
    void LoadEmpty();

    void Frame();
    // Runs frames until `seconds` of real time have passed (rounded to whole frames).
    void Step(double seconds);
    int Frames(double seconds) const;
    // Runs frames until `done` holds after one, for at most `seconds` worth of frames whatever
    // the time scale; false when they ran out, so the caller can say what never came. `each`
    // runs after every frame, before `done` is asked.
    bool RunUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& each = {});
    // Runs frames until game time reaches `time`. When game time stands still (a time scale
    // of 0) the wait gives up after the frames it should have taken and fails the test.
    void RunToTime(double time);

private:
    std::filesystem::path saveFolder;
    std::unique_ptr<Engine> engineInstance;
};

}  // namespace velmora::test
