#pragma once
// Draws an on-screen control shrunk to its hint (ControlHints): the button as a small chip with
// the key or pad button on a cap at its left, its label as the action's name beside the cap,
// its cooldown as a shade drawn back across the chip and a light line under it.

#include "render/WidgetList.h"

namespace velmora {

struct PaintFrame;

// `shown` has a hint. Widgets on the button other than its label and cooldown are not drawn.
void PaintHintChip(const PaintFrame& frame, const ShownWidget& shown);

}  // namespace velmora
