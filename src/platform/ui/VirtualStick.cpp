#include "platform/ui/VirtualStick.h"

#include <cmath>

#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

const char* StickAxesName(StickAxes axes) {
    switch (axes) {
        case StickAxes::Both: return "Both";
        case StickAxes::Horizontal: return "Horizontal";
        case StickAxes::Vertical: return "Vertical";
    }
    return "Both";
}

bool FieldCodec<StickAxes>::Load(const DataNode& in, StickAxes& value, LoadContext&, std::string& error) {
    if (in.IsString()) {
        for (StickAxes a : {StickAxes::Both, StickAxes::Horizontal, StickAxes::Vertical})
            if (in.AsString() == StickAxesName(a)) {
                value = a;
                return true;
            }
    }
    error = "expected " + Kind() + ", got " + in.Text();
    return false;
}

void VirtualStick::OnCreate() {
    if (movementRange <= 0)
        Log::Warning("virtual stick on '" + Object().Path() + "': movementRange " + std::to_string(movementRange) +
                     " must be above 0; the knob stays at rest");
}

void VirtualStick::OnStart() { RestPosition(); }

Vec2 VirtualStick::RestPosition() {
    // Taken once: a drag may come in before the stick's first frame has started it, and the
    // knob may be off rest by then.
    if (!restKnown) {
        rest = rect.Center();
        restKnown = true;
    }
    return rest;
}

void VirtualStick::OnPointerDown(Vec2) {}

void VirtualStick::OnDrag(Vec2 touchPosition) {
    if (!IsActiveAndEnabled()) return;
    const Vec2 from = RestPosition();
    isWalking = true;
    dragging = true;

    // 1. Per axis, truncated toward zero to whole units; y turned to point up.
    Vec2 moved{std::trunc(touchPosition.x - from.x), std::trunc(from.y - touchPosition.y)};
    if (axes == StickAxes::Vertical) moved.x = 0.0f;
    if (axes == StickAxes::Horizontal) moved.y = 0.0f;

    // 2. No farther than the range, in the same direction.
    const float range = static_cast<float>(movementRange);
    if (!(range > 0.0f)) moved = Vec2(0.0f);
    const float length = std::sqrt(moved.x * moved.x + moved.y * moved.y);
    if (length > range) moved *= range / length;
    offset = moved;

    // 3. The knob follows, in the screen's y-down terms.
    rect.SetCenter({from.x + offset.x, from.y - offset.y});

    // 4. The axes.
    Input::SetAxis(kHorizontalAxis, range > 0.0f ? offset.x / range : 0.0f);
    Input::SetAxis(kVerticalAxis, range > 0.0f ? offset.y / range : 0.0f);
}

void VirtualStick::OnRelease() {
    rect.SetCenter(RestPosition());
    offset = Vec2(0.0f);
    dragging = false;
    Input::SetAxis(kHorizontalAxis, 0.0f);
    Input::SetAxis(kVerticalAxis, 0.0f);
    isWalking = false;
}

void VirtualStick::OnDeactivated() {
    if (dragging) OnRelease();
}

}  // namespace velmora
