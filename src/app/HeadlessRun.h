#pragma once
// A run without window or sound: fixed 1/60 s frames as fast as the machine allows, then one
// JSON report on standard output.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/DriverSkills.h"

namespace velmora {

class Engine;
class InputRecorder;
class KeyValueStore;
struct InputScript;

struct HeadlessRunResult {
    nlohmann::json report;
    int exitStatus = 0;
};

struct HeadlessRunOptions {
    std::string scene;      // name, index or path
    double seconds = 60.0;  // game seconds at most
    std::vector<std::string> inspect;
    // The driver plays through the on-screen controls; the report then says how the scene
    // ended ("outcome": won, heroDied, companionDied, timedOut), and the run stops
    // `afterOutcome` seconds of frames after a win or a death.
    bool autoplay = false;
    DriverSkills skills;
    double afterOutcome = 2.0;
    // The driver's touches are written down here, each with its frame.
    InputRecorder* record = nullptr;
    // Plays this input back at its frames (instead of a driver).
    const InputScript* replay = nullptr;
    // The report's "stateHashes": the game state's hash after every game second of frames.
    bool hashEverySecond = false;
};

// Loads the scene in `engine`, runs its frames and reports the game state.
HeadlessRunResult RunHeadless(Engine& engine, const HeadlessRunOptions& options);
HeadlessRunResult RunHeadless(Engine& engine, const std::string& scene, double seconds,
                              const std::vector<std::string>& inspect, bool autoplay = false);

// The game state every report carries.
nlohmann::json GameStateReport();

// Puts the store's SaveError into the report as "saveError", and makes a zero exit status 1
// when the last flush failed: progress that was not saved is not a clean run.
void AddSaveStatus(const KeyValueStore& store, nlohmann::json& report, int& exitStatus);

// Seconds of one headless frame.
inline constexpr float kHeadlessFrame = 1.0f / 60.0f;

}  // namespace velmora
