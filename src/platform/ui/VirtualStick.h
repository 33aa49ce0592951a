#pragma once
// The on-screen stick, a behaviour on its knob. Dragging moves the knob within
// `movementRange` of its rest position and writes the input axes "Horizontal" and
// "Vertical" (each -1..1); releasing puts the knob back and the axes to 0.
//
// Touch positions are reference-screen points, like the rect: y grows downward. The stick
// itself works y-up: pushing the knob up the screen gives a positive "Vertical". The rest
// position is the centre of the knob's rect when the stick starts.

#include <string>

#include "platform/scene/Fields.h"
#include "platform/ui/Widget.h"

namespace velmora {

enum class StickAxes { Both, Horizontal, Vertical };

const char* StickAxesName(StickAxes axes);

template <>
struct FieldCodec<StickAxes> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() { return "stick axes (\"Both\", \"Horizontal\" or \"Vertical\")"; }
    static bool Load(const DataNode& in, StickAxes& value, LoadContext& ctx, std::string& error);
    static void Save(const StickAxes& value, DataOut out) { out.SetString(StickAxesName(value)); }
    static void Copy(const StickAxes& source, StickAxes& target, const CopyContext&) { target = source; }
};

class VirtualStick : public Widget {
public:
    // The stick is being dragged: true from the first drag of a touch until its release.
    static inline bool isWalking = false;

    static constexpr const char* kHorizontalAxis = "Horizontal";
    static constexpr const char* kVerticalAxis = "Vertical";

    // Reference units the knob may move from rest; above 0.
    int movementRange = 50;
    // The axes the knob moves along; the other stays at 0.
    StickAxes axes = StickAxes::Both;

    static void Describe(Fields<VirtualStick>& f) {
        DescribeWidget(f);
        f("movementRange", &VirtualStick::movementRange).Require(AboveZero, "a range above 0 (reference-screen units)");
        f("axes", &VirtualStick::axes);
    }

    // Warns about a movement range of 0 or less (the knob then stays at rest).
    void OnCreate() override;
    void OnStart() override;

    // A touch went down on the stick: nothing changes until it drags.
    void OnPointerDown(Vec2 touchPosition);
    // The touch moved to `touchPosition`: isWalking, knob and axes follow. Nothing while the
    // stick is not active and enabled.
    void OnDrag(Vec2 touchPosition);
    // The touch went up: knob at rest, both axes 0, isWalking false.
    void OnRelease();

    // Centre of the knob at rest, in reference units.
    Vec2 RestPosition();
    // The knob's offset from rest after the last drag, y up, in reference units.
    Vec2 Offset() const { return offset; }

protected:
    // A stick hidden in mid-drag lets go, so the hero does not walk on.
    void OnDeactivated() override;

private:
    Vec2 rest{0.0f};
    Vec2 offset{0.0f};
    bool restKnown = false;
    bool dragging = false;
};

}  // namespace velmora
