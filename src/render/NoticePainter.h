#pragma once
// Draws the screen notice (ScreenNotice): a band in the upper part of the screen with what the game
// could not do, fading out at its end. Over the widgets, under the SDK stand-ins' screens.

#include "render/WidgetPainter.h"

namespace velmora {

// Nothing when no notice shows.
void PaintScreenNotice(const PaintFrame& frame);

}  // namespace velmora
