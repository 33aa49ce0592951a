#pragma once
// velmora --render-icon SIZE FILE: the game's icon drawn by its own renderer, written as a PNG.

namespace velmora {

struct Options;

// Draws the icon into options.iconFile; 0 when written, 1 (with an error line) when not.
int RunRenderIcon(const Options& options);

}  // namespace velmora
