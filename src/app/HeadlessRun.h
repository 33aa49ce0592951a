#pragma once
// A run without window or sound: fixed 1/60 s frames as fast as the machine allows, then one
// JSON report on standard output.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora {

class Engine;

struct HeadlessRunResult {
    nlohmann::json report;
    int exitStatus = 0;
};

// Loads `scene` in `engine`, runs `seconds` of frames (with the autoplay driver giving the
// input, if asked) and reports the game state.
HeadlessRunResult RunHeadless(Engine& engine, const std::string& scene, double seconds,
                              const std::vector<std::string>& inspect, bool autoplay = false);

// The game state every report carries.
nlohmann::json GameStateReport();

}  // namespace velmora
