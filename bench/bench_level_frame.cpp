// The story levels as the autoplay driver plays them, headless, from a fresh save.
//
// LevelLoad/N: loading data/scenes/levelN.json (scene, prefabs, animators, the navigation mesh)
// with Engine::LoadSceneNow, as Play does.
//
// LevelBusiestSecond/N: the driver plays level N from its first frame to its win (or the hero's
// or the companion's death, or kMaxSeconds). Every frame's Engine::RunFrame is timed (steady
// clock) and its heap allocations counted (every allocation of the process, by the counting
// allocator), the driver's own work outside both. After the run, the second (60 frames) with the most enemies alive is picked, and the
// median and 99th percentile of its frames are reported with its allocations. Same seed, same
// inputs: every run plays the same game, so the busiest second is the same moment each time.
// Also reported: how many times faster than real time the whole level ran (game seconds over
// wall seconds, the driver's work included), the outcome (1 won) and the game seconds it took.
//
// Frames that allocate are the frames in which the story changes the scene: a wave switched on
// (its objects join physics, navigation and animation; each controller builds its state on
// its first step), and a dialogue started (the box copies its names and sentences). Frames of
// fighting in between allocate nothing.
//
// Build and run:
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON
//   cmake --build build/release && build/release/bench_level_frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "EnemyCensus.h"
#include "app/AutoplayDriver.h"
#include "app/GameTypes.h"
#include "companion/VezevadStatus.h"
#include "hero/PlayerStatus.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerSecond = 60;
// A level the driver has not won by then counts as lost for the report.
constexpr double kMaxSeconds = 900.0;

using Clock = std::chrono::steady_clock;

// A fresh engine on an empty save folder of its own, sound records off.
struct Game {
    Game() {
        Log::SetLevel(LogLevel::Error);
        ResetGameGlobals();
        RegisterGameTypes();
        saveDir = std::filesystem::temp_directory_path() / "velmora-bench-levels";
        std::filesystem::remove_all(saveDir);
        EngineSettings settings;
        settings.dataDir = VELMORA_SOURCE_DATA_DIR;
        settings.saveDir = saveDir.string();
        engine = std::make_unique<Engine>(settings);
        if (auto* silent = dynamic_cast<SilentAudioBackend*>(&Audio::Backend())) silent->SetRecording(false);
    }
    ~Game() {
        engine.reset();
        std::filesystem::remove_all(saveDir);
    }
    std::filesystem::path saveDir;
    std::unique_ptr<Engine> engine;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

void LevelLoad(benchmark::State& state) {
    const std::string scene = "level" + std::to_string(state.range(0));
    Game game;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto error = game.engine->LoadSceneNow(scene);
        const auto end = Clock::now();
        if (error) {
            state.SkipWithError(error->Text().c_str());
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}
BENCHMARK(LevelLoad)->DenseRange(1, 3)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

struct FrameRecord {
    double seconds;
    long allocations;
    int alive;
};

void LevelBusiestSecond(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Game game;
        const auto runStart = Clock::now();
        if (auto error = game.engine->LoadSceneNow("level" + std::to_string(level))) {
            state.SkipWithError(error->Text().c_str());
            break;
        }
        AutoplayDriver driver(*game.engine);
        EnemyCensus census(game.engine->GetScene());
        std::vector<FrameRecord> frames;
        frames.reserve(static_cast<std::size_t>(kMaxSeconds * kFramesPerSecond));
        const auto maxFrames = static_cast<std::size_t>(kMaxSeconds * kFramesPerSecond);
        bool decided = false;
        while (!decided && frames.size() < maxFrames) {
            driver.BeforeFrame();
            bench::WatchAllocations(true);
            const long allocationsBefore = bench::allocations.load(std::memory_order_relaxed);
            const auto start = Clock::now();
            game.engine->RunFrame(kFrame);
            const auto end = Clock::now();
            const long allocated = bench::allocations.load(std::memory_order_relaxed) - allocationsBefore;
            bench::WatchAllocations(false);
            int alive = 0, engaged = 0;
            census.Read(alive, engaged);
            frames.push_back({std::chrono::duration<double>(end - start).count(), allocated, alive});
            decided = GameControl::IsLevelClear(level) || PlayerStatus::isDead || VezevadStatus::isDead;
        }
        const double wall = std::chrono::duration<double>(Clock::now() - runStart).count();

        // The second with the most enemies alive (summed over its frames); the earliest wins ties.
        std::size_t best = 0;
        long bestSum = -1, sum = 0;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            sum += frames[i].alive;
            if (i >= kFramesPerSecond) sum -= frames[i - kFramesPerSecond].alive;
            if (i + 1 >= kFramesPerSecond && sum > bestSum) {
                bestSum = sum;
                best = i + 1 - kFramesPerSecond;
            }
        }
        std::vector<double> window;
        long allocations = 0, allocating = 0;
        for (std::size_t i = best; i < std::min(frames.size(), best + kFramesPerSecond); ++i) {
            window.push_back(frames[i].seconds);
            allocations += frames[i].allocations;
            allocating += frames[i].allocations > 0 ? 1 : 0;
        }
        double windowTotal = 0.0;
        for (double s : window) windowTotal += s;
        state.SetIterationTime(windowTotal);

        const double gameSeconds = static_cast<double>(frames.size()) * kFrame;
        auto& c = state.counters;
        c["median_ms"] = Percentile(window, 0.5) * 1e3;
        c["p99_ms"] = Percentile(window, 0.99) * 1e3;
        c["allocations_per_frame"] =
            window.empty() ? 0.0 : static_cast<double>(allocations) / static_cast<double>(window.size());
        c["frames_allocating"] = static_cast<double>(allocating);
        c["alive_avg"] = window.empty() ? 0.0 : static_cast<double>(bestSum) / static_cast<double>(window.size());
        c["busiest_at_s"] = static_cast<double>(best) * kFrame;
        c["game_s"] = gameSeconds;
        c["realtime_x"] = wall > 0.0 ? gameSeconds / wall : 0.0;
        c["won"] = GameControl::IsLevelClear(level) ? 1.0 : 0.0;
        c["kills"] = GameControl::levelKillCount;
    }
}
BENCHMARK(LevelBusiestSecond)->DenseRange(1, 3)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
