/*
 * Swaps the big action buttons for compact chips while the full layout is off. Mark drives it: it
 * refreshes the cap texts, finds which actions have a button in the list, stacks the chips of
 * those actions, then points each such button, and each widget lying on one, at its action's chip.
 * Buttons are matched to actions by the operations they call. The steps share the chips array,
 * indexed by action, and the widgets keep pointers into it.
 */
#include "render/ControlHints.h"

#include <algorithm>

#include "platform/input/InputBindings.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Anchor.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/Widget.h"
#include "render/WidgetList.h"

namespace velmora {
namespace {

// The hinted actions, from the bottom of the column up: the one pressed most sits lowest.
constexpr ControlAction kColumn[] = {ControlAction::Attack,   ControlAction::Roll,       ControlAction::Block,
                                     ControlAction::Interact, ControlAction::Protection, ControlAction::Magic};

// Reference units of a cap: room around its text and the width of one of its characters.
constexpr float kCapPadding = 14.0f;
// One character asks for 14 + 8.5 = 22.5 and is raised to the chip's height, 34; "Space" gets
// 56.5; from ten characters on the cap stays at its maximum.
constexpr float kCapPerCharacter = 8.5f;
constexpr float kCapMaxWidth = 96.0f;

bool Calls(const std::vector<OperationBinding>& bindings, std::string_view call) {
    return std::any_of(bindings.begin(), bindings.end(), [&](const OperationBinding& b) { return b.call == call; });
}

// The bindings' action that presses the on-screen button of `control`.
InputAction BoundActionOf(ControlAction control) {
    for (int a = 0; a < kInputActionCount; ++a)
        if (ActionInfo(static_cast<InputAction>(a)).control == control) return static_cast<InputAction>(a);
    return InputAction::Count;
}

const Button* ButtonUnder(const ShownWidget& shown) {
    if (!shown.onButton) return nullptr;
    // Only the direct parent is looked at, so a widget nested deeper gets no button from here.
    const SceneObject* parent = shown.widget->Object().Parent();
    return parent ? parent->Get<Button>() : nullptr;
}

const InputBindings& DefaultBindings() {
    static const InputBindings defaults;
    return defaults;
}

}  // namespace

// Scales by the screen's height alone and measures from the corner: at twice the reference height,
// a chip ending 16 units from the right edge ends 32 pixels from it, however wide the screen is.
Rect HintChip::ScreenRect(Vec2 screenSize) const {
    const float scale = screenSize.y / Widget::kReferenceSize.y;
    const Vec2 corner = AnchorPoint(Anchor::BottomRight, screenSize);
    const Vec2 fromCorner = rect.Position() - AnchorPoint(Anchor::BottomRight, Widget::kReferenceSize);
    const Vec2 position = corner + fromCorner * scale;
    return {position.x, position.y, rect.width * scale, rect.height * scale};
}

// Tries the actions in column order, so a button that calls two of these operations stands for the
// one lower in the column.
ControlAction ControlHints::ActionOf(const Button& button) {
    for (ControlAction action : kColumn) {
        const std::string_view call = OnScreenControls::CallOf(action);
        if (Calls(button.onClick, call) || Calls(button.onPress, call)) return action;
    }
    return ControlAction::Count;
}

void ControlHints::RefreshLabels() {
    const InputBindings& bindings = source ? *source : DefaultBindings();
    const PadStyle style = CurrentPadStyle();
    for (ControlAction action : kColumn) {
        const auto i = static_cast<std::size_t>(action);
        const InputAction bound = BoundActionOf(action);
        if (bound == InputAction::Count) continue;
        // The style matters only to pad caps; for keys it is stored as Generic, so a change of pad
        // leaves their texts alone. The first pass makes every bound action's text, since `made`
        // starts at Look::Full and Mark comes here only while shrunk.
        const Made now{bindings.KeyOf(bound), bindings.PadButtonOf(bound), look,
                       look == Look::Pad ? style : PadStyle::Generic};
        Made& before = made[i];
        if (now.key == before.key && now.button == before.button && now.look == before.look &&
            now.style == before.style)
            continue;
        before = now;
        HintChip& chip = chips[i];
        chip.action = action;
        chip.onPad = look == Look::Pad;
        chip.key = chip.onPad ? ActionPadLabel(bindings, bound, style) : ActionKeyLabel(bindings, bound);
        const float characters = static_cast<float>(chip.key.size());
        chip.capWidth = std::clamp(kCapPadding + kCapPerCharacter * characters, kChipHeight, kCapMaxWidth);
    }
}

void ControlHints::Mark(std::vector<ShownWidget>& shown) {
    if (!Shrunk()) return;
    RefreshLabels();
    // Which actions have a button on screen, so that the column has no gaps.
    std::array<bool, static_cast<std::size_t>(ControlAction::Count)> present{};
    for (const ShownWidget& s : shown)
        if (s.kind == WidgetKind::Button) {
            const ControlAction action = ActionOf(static_cast<const Button&>(*s.widget));
            if (action != ControlAction::Count) present[static_cast<std::size_t>(action)] = true;
        }
    const Vec2 reference = Widget::kReferenceSize;
    int slot = 0;
    for (ControlAction action : kColumn) {
        HintChip& chip = chips[static_cast<std::size_t>(action)];
        if (!present[static_cast<std::size_t>(action)]) {
            chip.rect = {};
            continue;
        }
        // Slots count only the actions present: the first chip's bottom is 16 units above the
        // screen's, the second's 16 + 34 + 8 = 58.
        const float bottom = reference.y - kEdgeMargin - static_cast<float>(slot) * (kChipHeight + kChipGap);
        chip.rect = {reference.x - kEdgeMargin - kChipWidth, bottom - kChipHeight, kChipWidth, kChipHeight};
        ++slot;
    }
    for (ShownWidget& s : shown) {
        if (s.kind == WidgetKind::VirtualStick) {
            s.hidden = true;
            continue;
        }
        const Button* button = s.kind == WidgetKind::Button ? static_cast<const Button*>(s.widget) : ButtonUnder(s);
        if (!button) continue;
        const ControlAction action = ActionOf(*button);
        if (action == ControlAction::Count) continue;
        // Points into this object's own array, which the next Mark rewrites in place, so the hints
        // must outlive the widgets marked here.
        s.hint = &chips[static_cast<std::size_t>(action)];
    }
}

}  // namespace velmora
