#include "app/WindowedRun.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/DisplayKeeper.h"
#include "app/GameWindow.h"
#include "app/WindowedGame.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/settings/PlayerSettings.h"
#include "render/Screenshot.h"

namespace velmora {
namespace {

constexpr float kFixedFrame = 1.0f / 60.0f;
// A longer real frame (a stall, a debugger) is played as this much, so physics never has to
// catch up seconds at once.
constexpr float kLongestFrame = 0.1f;
// The first frames of a benchmark build meshes, shaders and the navigation mesh: not counted.
constexpr int kWarmUpFrames = 30;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

int Play(WindowedGame& game, GameWindow& window) {
    auto last = Clock::now();
    while (game.HandleEvents() && !Engine::Current().IsQuitRequested()) {
        if (game.IsMinimized()) {
            // Nothing runs while the window is down; the wait keeps the processor free.
            SDL_WaitEventTimeout(nullptr, 100);
            last = Clock::now();
            continue;
        }
        const auto now = Clock::now();
        game.Frame(std::min(std::chrono::duration<float>(now - last).count(), kLongestFrame));
        last = now;
        window.Swap();
    }
    return 0;
}

// The frames between two of the screenshot's --keys, and after the last.
constexpr long kKeyFrames = 10;

// Puts a key going down or up into SDL's queue, as the keyboard does.
void PushKey(const std::string& name, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
    e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
    SDL_PushEvent(&e);
}

int Screenshot(WindowedGame& game, GameWindow& window, const Options& o) {
    // Fixed frames: the frame at --at seconds is frame at × 60, on any machine.
    const long frames = std::lround(o.screenshotAt / kFixedFrame);
    // The keys come one every kKeyFrames frames, the last kKeyFrames before the shot.
    const long firstKey = frames - kKeyFrames * static_cast<long>(o.keys.size());
    for (long f = 0; f < frames; ++f) {
        const long k = f - firstKey;
        if (k >= 0 && k % kKeyFrames == 0 && k / kKeyFrames < static_cast<long>(o.keys.size())) {
            const std::string& key = o.keys[static_cast<std::size_t>(k / kKeyFrames)];
            PushKey(key, true);
            PushKey(key, false);
        }
        game.HandleEvents();
        game.Frame(kFixedFrame);
        window.Swap();
    }
    game.Draw();
    const glm::ivec2 size = window.DrawableSize();
    std::string error;
    if (!WritePng(ReadFrameBuffer(size.x, size.y), o.screenshot, error)) {
        Log::Error(error);
        return 1;
    }
    Log::Info("screenshot of frame " + std::to_string(frames) + " written to " + o.screenshot);
    return 0;
}

int Benchmark(WindowedGame& game, GameWindow& window, const Options& o) {
    std::vector<double> frameMs, drawMs;
    frameMs.reserve(o.benchmarkFrames);
    drawMs.reserve(o.benchmarkFrames);
    for (int f = 0; f < o.benchmarkFrames + kWarmUpFrames; ++f) {
        const auto start = Clock::now();
        game.HandleEvents();
        game.Frame(kFixedFrame);
        glFinish();  // the GL work counts in its own frame
        const auto drawn = Clock::now();
        window.Swap();
        const auto end = Clock::now();
        if (f < kWarmUpFrames) continue;
        frameMs.push_back(Milliseconds(start, end));
        drawMs.push_back(Milliseconds(start, drawn));
    }
    const glm::ivec2 size = window.DrawableSize();
    const nlohmann::json report = {{"scene", Engine::Current().GetScene().Name()},
                                   {"quality", Graphics::QualityLevel()},
                                   {"width", size.x},
                                   {"height", size.y},
                                   {"renderScale", game.Renderer().LastStats().renderScale},
                                   {"frames", frameMs.size()},
                                   {"frameMedianMs", Percentile(frameMs, 0.5)},
                                   {"frameP99Ms", Percentile(frameMs, 0.99)},
                                   {"untilDrawnMedianMs", Percentile(drawMs, 0.5)},
                                   {"untilDrawnP99Ms", Percentile(drawMs, 0.99)},
                                   {"renderer", reinterpret_cast<const char*>(glGetString(GL_RENDERER))}};
    std::cout << report.dump(2) << std::endl;
    return 0;
}

}  // namespace

int RunWindowed(Engine& engine, const Options& options) {
    const WindowSettings settings = DisplayKeeper::WindowFor(engine.GetPlayerSettings().display, options);
    std::string error;
    auto window = GameWindow::Open(settings, error);
    if (!window) {
        Log::Error(error + " (run with --headless to play without a window)");
        return 1;
    }
    int status = 1;
    {
        WindowedGame game(engine, options, *window);
        if (!game.Start(error)) {
            Log::Error(error);
            return 1;
        }
        if (!options.screenshot.empty())
            status = Screenshot(game, *window, options);
        else if (options.benchmarkFrames > 0)
            status = Benchmark(game, *window, options);
        else
            status = Play(game, *window);
        engine.Shutdown();
    }
    return status;
}

}  // namespace velmora
