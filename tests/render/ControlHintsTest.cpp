// The on-screen controls of a keyboard or pad player: the sandbox's buttons shrunk to small
// hints along the bottom-right edge, and still reached by touches and clicks.
#include <gtest/gtest.h>

#include <SDL_keycode.h>

#include <string>

#include "hero/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/VirtualStick.h"
#include "render/ControlHints.h"
#include "render/PointerRouter.h"
#include "render/WidgetList.h"
#include "support/PointersOnControls.h"

namespace velmora {
namespace {

// The size used unless a test gives another. At 720 high one reference unit is one pixel, so chip
// sizes need no scaling.
constexpr glm::vec2 kScreen{1280.0f, 720.0f};

// The hinted actions from the bottom of the column up, with the paths of their buttons.
struct Control {
    ControlAction action;
    const char* path;
};
// The order matters: the column test compares each chip with the one before it, and attack must
// come first because it is the row that has none below.
constexpr Control kControls[] = {
    {ControlAction::Attack, "Controls/AttackButton"},
    {ControlAction::Roll, "Controls/RollButton"},
    {ControlAction::Block, "Controls/BlockButton"},
    {ControlAction::Interact, "Controls/InteractButton"},
    {ControlAction::Protection, "SpellButtons/ProtectionButton"},
    {ControlAction::Magic, "SpellButtons/MagicButton"},
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Adds the sandbox scene and the hints to the pointer fixture. The bindings are declared before
// the hints that are pointed at them, so they are destroyed after them.
class ControlHintsTest : public test::PointersOnControls {
protected:
    void SetUp() override {
        // The base sets itself up first; the scene is loaded on top of that.
        PointersOnControls::SetUp();
        world.LoadScene("sandbox");
        world.Frame();
        hints.UseBindings(&bindings);
    }
    // Gathers the list anew on each call, so it shows the hints' present state; some tests call it
    // for that alone. The reference belongs to the list, so read it before the next call.
    const ShownWidget& Shown(const char* path) {
        list.Gather(world.scene(), &hints);
        const Widget* widget = &At(path);
        for (const ShownWidget& s : list.Widgets())
            if (s.widget == widget) return s;
        ADD_FAILURE() << path << " is not shown";
        // After the failure is recorded there must still be something to refer to, so an empty
        // entry that outlives the call is returned. It has no widget, so callers should not follow
        // that pointer.
        static const ShownWidget none;
        return none;
    }
    // Where the control is drawn now, pixels.
    Rect Drawn(const char* path, glm::vec2 screen = kScreen) {
        const ShownWidget& s = Shown(path);
        // A shrunk control is where its hint is; one without a hint is at the widget's own rect.
        return s.hint ? s.hint->ScreenRect(screen) : WidgetList::ScreenRectOf(*s.widget, screen);
    }

    InputBindings bindings;
    ControlHints hints;
    WidgetList list;
};

struct ScreenRow {
    const char* name;
    glm::vec2 size;
};

// The fixture already brings the test base class, so the parameter comes from the bare interface
// instead of TestWithParam.
class ControlHintsOnScreens : public ControlHintsTest, public ::testing::WithParamInterface<ScreenRow> {};

TEST_P(ControlHintsOnScreens, KeysShrinkTheButtonsToOneColumnAlongTheBottomRightEdge) {
    const glm::vec2 screen = GetParam().size;
    // The layout is given in units of a 720-high screen. At 1920 × 1080 the scale is 1.5, so a
    // chip is 282 × 51 pixels and sits 24 from the right edge.
    const float scale = screen.y / 720.0f;
    hints.UseDevice(InputDevice::Keyboard);
    // Holds the previous chip. It is not read on the first pass, where the attack branch is taken.
    Rect below;
    for (const Control& c : kControls) {
        SCOPED_TRACE(c.path);
        const Rect chip = Drawn(c.path, screen);
        // A chip of 188 × 34 reference units, 16 from the right edge.
        EXPECT_NEAR(chip.width, 188.0f * scale, 0.5f);
        EXPECT_NEAR(chip.height, 34.0f * scale, 0.5f);
        EXPECT_NEAR(chip.x + chip.width, screen.x - 16.0f * scale, 0.5f);
        EXPECT_GT(chip.x, 0.5f * screen.x) << "clear of the middle of the screen";
        // The whole column has to fit between this line and the bottom margin: at 720 high that is
        // from 216 to 704, and six chips of 34 take 204 of it before gaps.
        EXPECT_GE(chip.y, 0.3f * screen.y) << "in the lower part of the screen";
        EXPECT_LE(chip.y + chip.height, screen.y - 16.0f * scale + 0.5f);
        if (c.action == ControlAction::Attack) {
            EXPECT_NEAR(chip.y + chip.height, screen.y - 16.0f * scale, 0.5f) << "attack sits lowest";
        } else {
            EXPECT_LT(chip.y + chip.height, below.y) << "each chip stands above the one before";
            EXPECT_FALSE(Overlap(chip, below));
        }
        below = chip;
    }
    EXPECT_TRUE(Shown("Controls/Stick/Knob").hidden) << "the stick fades out while keys steer";
    EXPECT_EQ(Shown("Controls/PauseButton").hint, nullptr) << "the pause button keeps its place";
}

INSTANTIATE_TEST_SUITE_P(Screens, ControlHintsOnScreens,
                         ::testing::Values(ScreenRow{"wide16by9", {1280.0f, 720.0f}},
                                           ScreenRow{"full_hd", {1920.0f, 1080.0f}},
                                           ScreenRow{"sixteen_by_ten", {1152.0f, 720.0f}},
                                           ScreenRow{"phone21by9", {1680.0f, 720.0f}},
                                           ScreenRow{"four_by_three", {960.0f, 720.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks through the switches in order: no device yet gives the full layout, a pad shrinks it, a
// pointer restores it.
TEST_F(ControlHintsTest, TheFullLayoutIsTheButtonsOwnAndComesBackOnATouch) {
    for (const Control& c : kControls) {
        EXPECT_EQ(Shown(c.path).hint, nullptr) << c.path << ": full size before any device is used";
    }
    hints.UseDevice(InputDevice::Pad);
    EXPECT_NE(Shown("Controls/AttackButton").hint, nullptr);
    hints.UsePointer();
    for (const Control& c : kControls) {
        // Exact equality is fine: without a hint, Drawn returns the result of the very same rect
        // calculation.
        EXPECT_EQ(Drawn(c.path), WidgetList::ScreenRectOf(At(c.path), kScreen)) << c.path;
    }
    EXPECT_FALSE(Shown("Controls/Stick/Knob").hidden);
}

TEST_F(ControlHintsTest, ACapNamesTheKeyOrPadButtonTheActionIsBoundTo) {
    struct Row {
        ControlAction action;
        const char* key;
        const char* pad;
    };
    // The default bindings, a pad of no known maker.
    const Row rows[] = {
        {ControlAction::Attack, "Space", "A"},     {ControlAction::Roll, "S", "B"},
        {ControlAction::Block, "Left Shift", "X"}, {ControlAction::Interact, "E", "Y"},
        {ControlAction::Protection, "Q", "LB"},    {ControlAction::Magic, "W", "RB"},
    };
    // The style is set through a free function, not held by this fixture, so it is fixed here: the
    // pad names expected below depend on it.
    SetCurrentPadStyle(PadStyle::Generic);
    hints.UseDevice(InputDevice::Keyboard);
    // Called for its gathering, which brings the chips up to date with the device just chosen; the
    // result is not needed.
    Shown("Controls/AttackButton");
    for (const Row& row : rows) EXPECT_EQ(hints.ChipOf(row.action).key, row.key);
    hints.UseDevice(InputDevice::Pad);
    Shown("Controls/AttackButton");
    for (const Row& row : rows) {
        EXPECT_EQ(hints.ChipOf(row.action).key, row.pad);
        EXPECT_TRUE(hints.ChipOf(row.action).onPad);
    }
    // A rebinding shows on the next frame's chips.
    ASSERT_EQ(bindings.BindKey(InputAction::Attack, SDLK_j).outcome, InputBindings::BindOutcome::Bound);
    // The pad was the last device, so the keyboard has to be chosen again before its key can be
    // read from the chip.
    hints.UseDevice(InputDevice::Keyboard);
    Shown("Controls/AttackButton");
    EXPECT_EQ(hints.ChipOf(ControlAction::Attack).key, "J");
}

TEST_F(ControlHintsTest, AChipTakesItsOwnTouchAndClicksWhenTheLayoutGrowsBackUnderThePointer) {
    hints.UseDevice(InputDevice::Keyboard);
    // Gives the router the hints, so that presses are matched with the chips as drawn and not just
    // with the full-size rects.
    router.UseHints(&hints);
    auto* player = world.scene().Find("Hero")->Get<PlayerController>();
    ASSERT_FALSE(player->isAttacking);
    // The roll chip lies over the place of the full-size attack button: what is drawn wins.
    const glm::vec2 rollChip = Drawn("Controls/RollButton").Center();
    // Checks the setup: unless the point lies in both the roll chip and the full-size attack
    // button, the press below could not tell which of them wins.
    ASSERT_TRUE(WidgetList::ScreenRectOf(At("Controls/AttackButton"), kScreen).Contains(rollChip));
    router.PointerDown(1, rollChip, kScreen, world.scene());
    EXPECT_TRUE(At<Button>("Controls/RollButton").IsHeld());
    EXPECT_FALSE(At<Button>("Controls/AttackButton").IsHeld());
    router.PointerCancel(1);  // no roll: a rolling hero does not attack

    // Down on the attack chip; the touch brings the full layout back before it lets go.
    const glm::vec2 attackChip = Drawn("Controls/AttackButton").Center();
    // The opposite setup: this point is outside the full-size attack button. Once the layout has
    // grown back, a release tested against the drawn button would miss, so the click has to rest
    // on where the press began.
    ASSERT_FALSE(WidgetList::ScreenRectOf(At("Controls/AttackButton"), kScreen).Contains(attackChip));
    router.PointerDown(2, attackChip, kScreen, world.scene());
    // Must come between the press and the release, as this switch of layout in mid-touch is what
    // the test is about.
    hints.UsePointer();
    router.PointerUp(2, attackChip, kScreen, world.scene());
    EXPECT_TRUE(player->isAttacking) << "the click counts where the chip was pressed";
}

TEST_F(ControlHintsTest, TheFullSizePlacesStillTakeTouchesWhileShrunk) {
    hints.UseDevice(InputDevice::Pad);
    router.UseHints(&hints);
    // Where the block button is drawn at full size, nothing is drawn now.
    const glm::vec2 block = WidgetList::ScreenRectOf(At("Controls/BlockButton"), kScreen).Center();
    router.PointerDown(1, block, kScreen, world.scene());
    EXPECT_TRUE(At<Button>("Controls/BlockButton").IsHeld());
    router.PointerUp(1, block, kScreen, world.scene());
    EXPECT_FALSE(At<Button>("Controls/BlockButton").IsHeld());

    // The hidden stick takes a thumb at its rest and walks.
    const glm::vec2 knob = WidgetList::ScreenRectOf(At("Controls/Stick/Knob"), kScreen).Center();
    router.PointerDown(2, knob, kScreen, world.scene());
    // 60 pixels to the right at a scale of 1, enough to push the horizontal axis to more than 0.9
    // of its range.
    router.PointerMove(2, knob + glm::vec2(60.0f, 0.0f), kScreen, world.scene());
    EXPECT_TRUE(VirtualStick::isWalking);
    EXPECT_GT(Input::GetAxis(VirtualStick::kHorizontalAxis), 0.9f);
    // Lets go of the stick, which also ends the walk. The flag is static, so a touch left down
    // here could carry over into later tests.
    router.PointerUp(2, knob, kScreen, world.scene());
    EXPECT_FALSE(VirtualStick::isWalking);
}

}  // namespace
}  // namespace velmora
