#pragma once
// A run in a window: the frame order with real time, the renderer and the HUD drawn after each
// frame, sound through the mixer, keyboard, mouse, touch and pads. With a screenshot asked for,
// or a benchmark, frames are a fixed 1/60 s so that a given game time is a given frame.

#include <string>

#include "app/CommandLine.h"

namespace velmora {

class Engine;

// Plays until the window closes or the game quits; returns the program's exit status (1 when
// the window or the scene cannot be opened, with the reason logged).
int RunWindowed(Engine& engine, const Options& options);

}  // namespace velmora
