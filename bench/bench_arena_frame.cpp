// One whole frame of a fight scene, the hero played by the autoplay driver and the companion at
// his side. A frame is Engine::RunFrame: behaviours, timed routines, physics steps with their
// reports, navigation.
//
// ArenaFrame/arena: data/scenes/arena.json, 30 enemies of the fifteen kinds with every pool of
// the game. ArenaFrame/boss1..boss3: the three boss arenas (data/scenes/bossN.json), each boss with
// its own attacks, pooled explosions, summons and hazards.
//
// The party is kept alive so that the fight goes on: before each frame (outside the timed part)
// the hero's and the companion's health are topped up, and a boss's health is kept from falling
// below a fifth of its start, so that its later phases (the longer volleys and series that come
// as it weakens) are played too but it never dies. Each run of the scene is warmed up for
// kWarmUpSeconds (the first waves come in, pools and buffers grow), then measured for
// kMeasuredSeconds; after that the scene is loaded afresh, untimed, so that the measured frames
// always have the fight going on rather than a field of the dead.
//
// The headless sound backend stops recording its calls (it would keep two texts for every sound
// of the fight, which tests read and nobody reads here).
//
// Reported: the median and the 99th percentile of the frame's wall time (steady clock around
// RunFrame, percentiles over every measured frame), the heap allocations per measured frame
// (every allocation of the process inside RunFrame, by the counting allocator), the frames that
// allocated at all, the enemies alive and engaged on average, and the kills. Every measured frame
// is a steady frame of the fight: the aim is 0 allocations in all of them. To see where
// allocations come from, run with VELMORA_ALLOCATION_STACKS=10 (see AllocationStacks.h).
//
// Build and run:
//   cmake -S . -B /tmp/arena-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
//   cmake --build /tmp/arena-rel
//   /tmp/arena-rel/bench_arena_frame

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "EnemyCensus.h"
#include "app/AutoplayDriver.h"
#include "app/GameTypes.h"
#include "bosses/BossLevel1.h"
#include "bosses/BossLevel2.h"
#include "bosses/BossLevel3.h"
#include "companion/VezevadStatus.h"
#include "hero/PlayerStatus.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/DataNode.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kWarmUpSeconds = 15.0;
constexpr double kMeasuredSeconds = 30.0;
constexpr int kMeasuredFramesPerRun = static_cast<int>(kMeasuredSeconds * 60.0);
constexpr int kRuns = 4;

struct Arena {
    explicit Arena(std::string scene) : scene(std::move(scene)) {
        Log::SetLevel(LogLevel::Error);
        ResetGameGlobals();
        RegisterGameTypes();
        EngineSettings settings;
        settings.dataDir = VELMORA_SOURCE_DATA_DIR;
        settings.saveDir = "/tmp/velmora-bench-save";
        engine = std::make_unique<Engine>(settings);
        // The headless backend would keep a record of every sound of the fight.
        if (auto* silent = dynamic_cast<SilentAudioBackend*>(&Audio::Backend())) silent->SetRecording(false);
    }

    // Loads the scene afresh and plays it for the warm-up.
    bool Restart() {
        driver.reset();
        if (auto error = engine->LoadSceneNow(scene)) {
            std::fprintf(stderr, "%s: %s\n", scene.c_str(), error->Text().c_str());
            return false;
        }
        driver = std::make_unique<AutoplayDriver>(*engine);
        census = std::make_unique<EnemyCensus>(engine->GetScene());
        bossHealth = nullptr;
        FindBoss<BossLevel1>() || FindBoss<BossLevel2>() || FindBoss<BossLevel3>();
        for (int n = static_cast<int>(kWarmUpSeconds * 60.0); n > 0; --n) {
            BeforeFrame();
            engine->RunFrame(kFrame);
        }
        return true;
    }

    // The driver's input, the party's health and the boss's floor, untimed.
    void BeforeFrame() {
        PlayerStatus::health = 100.0f;
        VezevadStatus::health = 100.0f;
        if (bossHealth) *bossHealth = std::max(*bossHealth, bossFloor);
        driver->BeforeFrame();
    }

    template <class Boss>
    bool FindBoss() {
        for (SceneObject* o : engine->GetScene().Roots())
            if (Boss* boss = o->Get<Boss>()) {
                bossHealth = &boss->health;
                bossFloor = 0.2f * Boss::kStartHealth;
                return true;
            }
        return false;
    }

    std::string scene;
    float* bossHealth = nullptr;
    float bossFloor = 0.0f;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<AutoplayDriver> driver;
    std::unique_ptr<EnemyCensus> census;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

void ArenaFrame(benchmark::State& state, const char* scene) {
    Arena arena(scene);
    std::vector<double> frameSeconds;
    frameSeconds.reserve(static_cast<std::size_t>(kRuns * kMeasuredFramesPerRun));
    long allocations = 0, framesThatAllocated = 0, kills = 0, frames = 0;
    double aliveSum = 0.0, engagedSum = 0.0;
    int enemies = 0, inRun = kMeasuredFramesPerRun;
    for (auto _ : state) {
        state.PauseTiming();
        if (inRun == kMeasuredFramesPerRun) {
            if (frames > 0) kills += GameControl::levelKillCount;
            if (!arena.Restart()) {
                state.SkipWithError("the arena does not load");
                break;
            }
            enemies = arena.census->Count();
            inRun = 0;
        }
        arena.BeforeFrame();
        state.ResumeTiming();

        bench::WatchAllocations(true);
        const long allocationsBefore = bench::allocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        arena.engine->RunFrame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        const long allocated = bench::allocations.load(std::memory_order_relaxed) - allocationsBefore;
        bench::WatchAllocations(false);

        state.PauseTiming();
        frameSeconds.push_back(std::chrono::duration<double>(end - start).count());
        allocations += allocated;
        framesThatAllocated += allocated > 0 ? 1 : 0;
        int alive = 0, engaged = 0;
        arena.census->Read(alive, engaged);
        aliveSum += alive;
        engagedSum += engaged;
        ++frames;
        ++inRun;
        state.ResumeTiming();
    }
    kills += GameControl::levelKillCount;

    const double n = frames ? static_cast<double>(frames) : 1.0;
    auto& c = state.counters;
    c["median_ms"] = Percentile(frameSeconds, 0.5) * 1e3;
    c["p99_ms"] = Percentile(frameSeconds, 0.99) * 1e3;
    c["max_ms"] = frameSeconds.empty() ? 0.0 : *std::max_element(frameSeconds.begin(), frameSeconds.end()) * 1e3;
    c["allocations_per_frame"] = static_cast<double>(allocations) / n;
    c["frames_allocating"] = static_cast<double>(framesThatAllocated);
    c["enemies"] = enemies;
    c["alive_avg"] = aliveSum / n;
    c["engaged_avg"] = engagedSum / n;
    c["kills"] = static_cast<double>(kills);
}
BENCHMARK_CAPTURE(ArenaFrame, arena, "arena")->Iterations(kRuns* kMeasuredFramesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ArenaFrame, boss1, "boss1")->Iterations(kRuns* kMeasuredFramesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ArenaFrame, boss2, "boss2")->Iterations(kRuns* kMeasuredFramesPerRun)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ArenaFrame, boss3, "boss3")->Iterations(kRuns* kMeasuredFramesPerRun)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
