// Drawing one frame of the sandbox (data/scenes/sandbox.json) at each graphics quality level,
// 1280 × 720, in a real window: the 3D view alone (SceneRenderer::Render) and the 3D view with
// the HUD over it. The autoplay driver walks the hero around and presses the buttons so that
// characters move, swing and cast; the game's frame itself (Engine::RunFrame) is not timed.
//
// Each timed part ends with glFinish, so that the GL work is counted in its frame and not in a
// later one. Reported per level: the median and 99th percentile of the renderer's time and of
// renderer + HUD, the heap allocations made inside Render per frame (every allocation of the
// process while Render runs, the GL driver's own included, by the counting allocator), the CPU
// time of all threads the renderer's part took (the software rasteriser's work, whatever else the
// machine runs), draw calls and parts.
//
// Without a display the benchmark is skipped with the reason. Build and run:
//   cmake -S . -B /tmp/render-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
//   cmake --build /tmp/render-rel --target bench_render_frame
//   LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1600x900x24" /tmp/render-rel/bench_render_frame

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "app/AutoplayDriver.h"
#include "app/GameTypes.h"
#include "app/GameWindow.h"
#include "companion/VezevadStatus.h"
#include "hero/PlayerStatus.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "render/Hud.h"
#include "render/SceneRenderer.h"

namespace velmora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60;

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
    return values[k];
}

double Milliseconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// CPU time of every thread of the process (the software renderer draws on several), in ms: the
// work a frame takes, whatever else the machine is busy with.
double ProcessCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// One window for the whole program: opened at the first benchmark, or found missing.
GameWindow* Window(std::string& error) {
    static std::unique_ptr<GameWindow> window;
    static std::string openError;
    static bool tried = false;
    if (!tried) {
        tried = true;
        WindowSettings settings;
        settings.vsync = false;
        settings.resizable = false;
        window = GameWindow::Open(settings, openError);
    }
    error = openError;
    return window.get();
}

void RenderFrame(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    std::string error;
    GameWindow* window = Window(error);
    if (!window) {
        state.SkipWithError(("no display (" + error + "): run under xvfb-run").c_str());
        return;
    }
    Log::SetLevel(LogLevel::Error);
    ResetGameGlobals();
    RegisterGameTypes();
    EngineSettings settings;
    settings.dataDir = VELMORA_SOURCE_DATA_DIR;
    settings.saveDir = "/tmp/velmora-bench-save";
    Engine engine(settings);
    if (auto* silent = dynamic_cast<SilentAudioBackend*>(&Audio::Backend())) silent->SetRecording(false);
    if (auto failed = engine.LoadSceneNow("sandbox")) {
        state.SkipWithError(failed->Text().c_str());
        return;
    }
    SceneRenderer renderer;
    Hud hud;
    if (!renderer.Init(error) || !hud.Init(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Graphics::SetQualityLevel(quality);
    AutoplayDriver driver(engine);
    const glm::ivec2 size = window->DrawableSize();
    auto step = [&] {
        PlayerStatus::health = 100.0f;
        VezevadStatus::health = 100.0f;
        driver.BeforeFrame();
        engine.RunFrame(kFrame);
    };
    for (int i = 0; i < kWarmUpFrames; ++i) {
        step();
        renderer.Render(engine.GetScene(), size, kFrame);
        hud.Render(engine.GetScene(), size);
        window->Swap();
    }

    std::vector<double> renderMs, totalMs, renderCpuMs;
    long allocations = 0, drawCalls = 0, parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        step();
        state.ResumeTiming();
        bench::WatchAllocations(true);
        const long before = bench::allocations.load(std::memory_order_relaxed);
        const double cpuStart = ProcessCpuMs();
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(engine.GetScene(), size, kFrame);
        allocations += bench::allocations.load(std::memory_order_relaxed) - before;
        bench::WatchAllocations(false);
        glFinish();
        const auto rendered = std::chrono::steady_clock::now();
        const double cpuRendered = ProcessCpuMs();
        hud.Render(engine.GetScene(), size);
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        state.PauseTiming();
        renderMs.push_back(Milliseconds(start, rendered));
        renderCpuMs.push_back(cpuRendered - cpuStart);
        totalMs.push_back(Milliseconds(start, end));
        drawCalls += renderer.LastStats().drawCalls;
        parts += static_cast<long>(renderer.LastStats().partsDrawn);
        window->Swap();
        state.ResumeTiming();
    }
    const double n = renderMs.empty() ? 1.0 : static_cast<double>(renderMs.size());
    auto& c = state.counters;
    c["render_median_ms"] = Percentile(renderMs, 0.5);
    c["render_p99_ms"] = Percentile(renderMs, 0.99);
    c["render_cpu_median_ms"] = Percentile(renderCpuMs, 0.5);
    c["with_hud_median_ms"] = Percentile(totalMs, 0.5);
    c["with_hud_p99_ms"] = Percentile(totalMs, 0.99);
    c["allocations_per_frame"] = static_cast<double>(allocations) / n;
    c["draw_calls"] = static_cast<double>(drawCalls) / n;
    c["parts_drawn"] = static_cast<double>(parts) / n;
    c["render_scale"] = renderer.LastStats().renderScale;
    hud.Shutdown();
    Graphics::Reset();
}
BENCHMARK(RenderFrame)->Arg(0)->Arg(1)->Arg(2)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
