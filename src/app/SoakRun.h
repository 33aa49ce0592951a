#pragma once
// The soak: the game played for a long time by a random hand. Scene after scene (every scene
// file there is, in random order), the stick pushed anywhere, any shown button tapped or held,
// any key, fingers anywhere on the screen, pauses, the window minimised, scenes reloaded and
// the save flushed; now and then the autoplay driver plays a scene instead, so that wins, next
// levels and death menus come up too. It fails on any error line, any frame slower than the
// limit, and resident memory that grows from the second quarter of the run to the last.
//
// The random hand draws from the seed alone, so a failing soak repeats its scenes and input
// with the same seed; only where it stops depends on the machine's speed.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"

namespace velmora {

class Engine;

struct SoakOptions {
    double minutes = 1.0;  // of wall time
    std::uint64_t seed = 0;
    // Scene names or paths to play; empty: every scene file in the data folder's scenes/.
    std::vector<std::string> scenes;
    double frameLimitMs = 100.0;
    double memoryGrowthLimitBytes = 1024.0 * 1024.0;
};

// The peak resident memory of each quarter of a run.
class MemoryQuarters {
public:
    // A sample of `bytes` taken at `fraction` (0..1) of the run.
    void Sample(double fraction, std::uint64_t bytes);
    // The last quarter's peak above the second's (negative when it fell); 0 until both have a
    // sample.
    double Growth() const;
    std::uint64_t Peak(int quarter) const { return peaks[quarter]; }

private:
    std::array<std::uint64_t, 4> peaks{};
};

// The resident memory of this process in bytes (0 where the system does not say).
std::uint64_t ResidentBytes();

// Plays the soak in `engine` (its save folder is the soak's own). The report holds "soak":
// {"minutes", "seed", "frames", "gameSeconds", "scenesPlayed" {name: times}, "input" {kind:
// count}, "slowestFrameMs", "slowestFrameScene", "memory" {quarter peaks, "growthBytes"},
// "errors", "firstErrors", "warnings", "failures": [...], "passed"}. Exit status 0 when it
// passed, 1 otherwise.
HeadlessRunResult RunSoak(Engine& engine, const SoakOptions& options);

}  // namespace velmora
