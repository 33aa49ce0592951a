#pragma once
// A real window with a GL 3.3 core context for display tests (run under a virtual X server).
// The test is skipped, with the reason, where no display can be opened.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameWindow.h"

namespace velmora::test {

inline std::unique_ptr<GameWindow> OpenTestWindow(int width = 1280, int height = 720) {
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.resizable = false;
    std::string error;
    return GameWindow::Open(settings, error);
}

}  // namespace velmora::test

// Opens `window` or skips the test.
#define VELMORA_OPEN_WINDOW_OR_SKIP(window, ...)                \
    auto window = ::velmora::test::OpenTestWindow(__VA_ARGS__); \
    if (!window) GTEST_SKIP() << "no display: set DISPLAY or run under xvfb-run"
