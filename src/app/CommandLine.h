#pragma once
// The command line of the velmora program.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/ControlHints.h"

namespace velmora {

struct Options {
    bool headless = false;
    bool autoplay = false;  // the driver plays through the on-screen controls
    bool help = false;
    bool version = false;
    std::string scene;      // name, index or path; empty: the main menu
    double seconds = 60.0;  // headless run length, game seconds at 1/60 s frames
    bool secondsGiven = false;
    // The campaign from the main menu through levels campaignFrom..campaignTo (headless, autoplay).
    bool campaign = false;
    int campaignFrom = 1;
    int campaignTo = 14;
    // Random scenes and input for this many minutes of wall time (headless).
    double soakMinutes = 0.0;
    bool soak = false;
    double frameLimitMs = 100.0;  // the soak's slowest allowed frame
    bool frameLimitGiven = false;
    double memoryLimitMiB = 1.0;  // the soak's allowed growth of resident memory
    bool memoryLimitGiven = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    // Headless runs: write the input with its frames to `record`, or play `replay`'s back.
    std::string record;
    std::string replay;
    std::string saveDir;
    std::string dataDir;
    std::vector<std::string> inspect;
    // Windowed runs.
    bool fullscreen = false;
    // How the on-screen controls look until the player uses a device: full size, or the
    // keyboard's or a pad's small hints (--input-hint touch|keyboard|pad).
    ControlHints::Look inputHint = ControlHints::Look::Full;
    std::optional<int> quality;     // 0..2; unset: the game's own setting
    std::string screenshot;         // write a PNG of the frame at `screenshotAt` and exit
    double screenshotAt = 0.0;      // game seconds
    std::vector<std::string> keys;  // SDL key names pressed just before the screenshot, in order
    int benchmarkFrames = 0;        // > 0: draw this many frames, print their times, exit
    // Draw the game's icon, iconSize × iconSize pixels, into the PNG iconFile and exit.
    int iconSize = 0;  // 0: no icon to draw
    std::string iconFile;
};

struct ParseResult {
    Options options;
    std::optional<std::string> error;  // a usage error: print it with the usage, exit 2
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

}  // namespace velmora
