/*
 * Checks the numbers behind widgets: where an anchored rect lands on screens of other sizes, and
 * how sliders and image fills hold their values within limits. The layout test works on a bare
 * label, while the range test loads its widgets from scene data to catch the warning given during
 * the load.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

TEST(WidgetLayout, AnAnchoredWidgetKeepsItsDistanceToItsAnchorOnOtherScreens) {
    TextLabel label;
    label.rect = {1160, 600, 100, 100};  // 20 units from the right and bottom edges
    // The scale is the smaller of width / 1280 and height / 720. For 2560 x 1080 that is 1.5, so
    // the label's left edge, 120 units from the right, lies 180 pixels from it and its size
    // becomes 150. At 1680 x 720 the scale is 1 and the label stays 520 right of the centre: 840 +
    // 520 = 1360.
    struct Row {
        Anchor anchor;
        Vec2 screen;
        Rect expected;
    } rows[] = {
        {Anchor::TopLeft, {1280, 720}, {1160, 600, 100, 100}},
        {Anchor::TopLeft, {2560, 1440}, {2320, 1200, 200, 200}},
        {Anchor::BottomRight, {2560, 1080}, {2560 - 180, 1080 - 180, 150, 150}},
        {Anchor::Center, {1680, 720}, {1360, 600, 100, 100}},
    };
    for (const Row& row : rows) {
        label.anchor = row.anchor;
        const Rect r = label.ScreenRect(row.screen);
        EXPECT_NEAR(r.x, row.expected.x, 1e-3f) << AnchorName(row.anchor);
        EXPECT_NEAR(r.y, row.expected.y, 1e-3f) << AnchorName(row.anchor);
        EXPECT_NEAR(r.width, row.expected.width, 1e-3f) << AnchorName(row.anchor);
        EXPECT_NEAR(r.height, row.expected.height, 1e-3f) << AnchorName(row.anchor);
        const Vec2 back = label.ToReference({r.x, r.y}, row.screen);
        EXPECT_NEAR(back.x, 1160, 1e-3f) << "touches map back onto the reference rect";
        EXPECT_NEAR(back.y, 600, 1e-3f);
    }
}

TEST(WidgetLayout, SlidersAndFillsStayInTheirRange) {
    RegisterUiTypes();
    test::TestWorld world;
    // Must exist before the load, which is when the warning is written.
    LogCapture log;
    world.Load(R"({"objects": [
        {"name": "HealthBar", "components": [{"type": "Slider", "minValue": 0, "maxValue": 100, "value": 150}]},
        {"name": "RollCooldown", "components": [{"type": "Image", "fillAmount": 0.25}]}]})");
    Slider* bar = world.scene().Find("HealthBar")->Get<Slider>();
    Image* cooldown = world.scene().Find("RollCooldown")->Get<Image>();
    EXPECT_EQ(bar->Value(), 100.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "slider on 'HealthBar': value 150")) << "not clamped silently";
    EXPECT_EQ(cooldown->FillAmount(), 0.25f);

    bar->SetValue(-7.5f);  // the hero's health may fall below 0
    EXPECT_EQ(bar->Value(), 0.0f);
    bar->SetValue(42.5f);
    EXPECT_FLOAT_EQ(bar->NormalizedValue(), 0.425f);
    // Lowering the maximum below the current 42.5 must show at once, without another SetValue.
    bar->maxValue = 40.0f;
    EXPECT_EQ(bar->Value(), 40.0f);

    cooldown->SetFillAmount(1.2f);
    EXPECT_EQ(cooldown->FillAmount(), 1.0f);
    cooldown->SetFillAmount(-0.01f);
    EXPECT_EQ(cooldown->FillAmount(), 0.0f);
}

}  // namespace
}  // namespace velmora
