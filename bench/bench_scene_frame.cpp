// One frame of a scene with 10,000 behaviours that each have a per-frame callback and a timed
// routine waiting; reports the cost per behaviour and the heap allocations per steady frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

class Pulse : public Behaviour {
public:
    float phase = 0.0f;
    int wakes = 0;
    void OnStart() override { StartRoutine(Beat(Random::Range(0.5f, 2.0f))); }
    void OnFrame() override { phase += GameTime::frameDuration; }
    Routine Beat(float period) {
        for (;;) {
            co_await Wait(period);
            ++wakes;
        }
    }
};

struct Fixture {
    explicit Fixture(int count) {
        Log::SetLevel(LogLevel::Error);
        TypeRegistry::Register<Pulse>("Pulse");
        EngineSettings settings;
        settings.dataDir = VELMORA_SOURCE_DATA_DIR;
        settings.saveDir = "/tmp/velmora-bench-save";
        engine = std::make_unique<Engine>(settings);
        engine->LoadSceneText(R"({"objects": []})", "bench");
        Scene& scene = engine->GetScene();
        for (int i = 0; i < count; ++i) scene.CreateObject("P").Add<Pulse>();
        for (int i = 0; i < 240; ++i) engine->RunFrame(1.0f / 60.0f);  // every routine has woken
    }
    std::unique_ptr<Engine> engine;
};

void SceneFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Fixture fixture(count);
    bench::WatchAllocations(true);
    long allocationsBefore = bench::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        fixture.engine->RunFrame(1.0f / 60.0f);
        ++frames;
    }
    const long allocated = bench::allocations.load() - allocationsBefore;
    bench::WatchAllocations(false);
    // Seconds per behaviour and frame (printed with an SI prefix: "21n" is 21 ns).
    state.counters["per_behaviour"] = benchmark::Counter(
        static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocated) / frames : 0.0;
    state.counters["routines"] = static_cast<double>(fixture.engine->GetScene().Routines().RunningCount());
}
BENCHMARK(SceneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
