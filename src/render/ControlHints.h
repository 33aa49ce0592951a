#pragma once
// The on-screen controls as keyboard and pad players see them. While the device used last is
// the keyboard or a pad, the action buttons shrink to small chips in one column along the
// bottom-right edge (the key or pad button on a cap, the action's name beside it, a cooldown
// draining across it) and the stick fades out, so that nothing big covers the fight. The first
// touch or click brings the full layout back.
//
// Touches and clicks reach the controls at any time: on a chip where it is drawn, and where the
// full-size button or stick would be. The HUD paints the chips that Mark puts on the shown
// widgets, and the pointer router hit-tests the same rectangles.

#include <array>
#include <string>
#include <vector>

#include "platform/input/BindingNames.h"
#include "platform/input/InputAction.h"
#include "platform/input/PlayerControls.h"
#include "platform/scene/Placement.h"
#include "platform/ui/Rect.h"

namespace velmora {

class Button;
class InputBindings;
struct ShownWidget;

// One action's hint: where it is drawn and what its cap says.
struct HintChip {
    ControlAction action = ControlAction::Count;
    // Reference units, kept at its distance from the screen's bottom-right corner.
    Rect rect;
    // Reference units of the cap at the chip's left, sized to its text.
    float capWidth = 0.0f;
    // The key ("Space") or pad button ("A", "Cross") the action is bound to; "" when unbound.
    std::string key;
    bool onPad = false;  // the cap is a pad button's (round), else a key's

    // The chip on a screen of `screenSize` pixels.
    Rect ScreenRect(Vec2 screenSize) const;
};

class ControlHints {
public:
    enum class Look { Full, Keys, Pad };

    // Reference units of the chips' column.
    static constexpr float kChipWidth = 188.0f;
    static constexpr float kChipHeight = 34.0f;
    static constexpr float kChipGap = 8.0f;
    static constexpr float kEdgeMargin = 16.0f;

    // A touch or a click: the full layout.
    void UsePointer() { look = Look::Full; }
    // A key or a pad button went down (or a pad's stick moved): that device's hints.
    void UseDevice(InputDevice device) { look = device == InputDevice::Pad ? Look::Pad : Look::Keys; }
    void SetLook(Look value) { look = value; }
    Look CurrentLook() const { return look; }
    bool Shrunk() const { return look != Look::Full; }

    // Where the caps' texts come from; the default bindings while none (or nullptr) is given.
    // The bindings must outlive the hints.
    void UseBindings(const InputBindings* bindings) { source = bindings; }

    // While shrunk: each action button among `shown` (and its label and cooldown) gets its chip,
    // and the stick is hidden; in the full layout nothing changes. Chips are placed for the
    // buttons shown, in the order Attack, Roll, Block, Interact, Protection, Magic from the
    // bottom up.
    void Mark(std::vector<ShownWidget>& shown);

    // The chip of an action, as last placed (its rect is empty while the action has none).
    const HintChip& ChipOf(ControlAction action) const { return chips[static_cast<std::size_t>(action)]; }

    // The action an on-screen button stands for, by the operation it calls (onClick or
    // onPress); ControlAction::Count for any other button. Pause is not hinted: its button is
    // small already and stays where it is.
    static ControlAction ActionOf(const Button& button);

private:
    // Makes the caps' texts again when a binding or the pad's style changed.
    void RefreshLabels();

    Look look = Look::Full;
    const InputBindings* source = nullptr;
    std::array<HintChip, static_cast<std::size_t>(ControlAction::Count)> chips{};
    // What the caps' texts were made from.
    struct Made {
        int key = -1;
        int button = -2;
        Look look = Look::Full;
        PadStyle style = PadStyle::Generic;
    };
    std::array<Made, static_cast<std::size_t>(ControlAction::Count)> made{};
};

}  // namespace velmora
