// A boss's name and health bar sit on their own plate at the top of the screen, clear of every
// other widget (the characters' bars, the pause button, the stick and the buttons, or their
// hints), on screens from 4:3 to 21:9.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/VirtualStick.h"
#include "render/ControlHints.h"
#include "render/WidgetList.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// One boss scene and the paths of the three objects that make up its status display. The scene's
// name also becomes the test's name, so it must be unique and hold just letters, digits and
// underscores.
struct BossRow {
    const char* scene;
    const char* plate;
    const char* bar;
    const char* name;
};

// GoogleTest finds this by argument-dependent lookup and prints the scene's name for a failed row,
// in place of the struct's raw bytes.
void PrintTo(const BossRow& row, std::ostream* out) { *out << row.scene; }

struct Screen {
    const char* name;
    glm::vec2 size;
};
// The height stays 720 and the width alone follows the ratio: 720 × 4 / 3 = 960, 720 × 21 / 9 =
// 1680. The narrowest screen leaves widgets the least room beside the plate.
constexpr Screen kScreens[] = {
    {"4:3", {960.0f, 720.0f}},
    {"16:10", {1152.0f, 720.0f}},
    {"16:9", {1280.0f, 720.0f}},
    {"21:9", {1680.0f, 720.0f}},
};

// Strict comparisons: two rects that share just an edge do not overlap, so a widget may touch the
// plate.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
// Edges may coincide here: a bar exactly as wide as its plate still counts as inside.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// What the widget covers on screen: its hint, the stick's ring, or its rect.
Rect Covered(const ShownWidget& s, glm::vec2 screen) {
    if (s.hint) return s.hint->ScreenRect(screen);
    if (s.kind == WidgetKind::VirtualStick) {
        const auto& stick = static_cast<const VirtualStick&>(*s.widget);
        const float scale = screen.y / Widget::kReferenceSize.y;
        // The reach is in reference units, so it is scaled by the screen's height before it is
        // combined with the pixel centre. The result is the square around the ring, a little
        // stricter than the ring itself at the corners.
        const float reach = WidgetList::StickReach(stick) * scale;
        const glm::vec2 rest = WidgetList::ScreenRectOf(stick, screen).Center();
        return {rest.x - reach, rest.y - reach, 2.0f * reach, 2.0f * reach};
    }
    return WidgetList::ScreenRectOf(*s.widget, screen);
}

// Widgets that draw nothing: a clear grouping image or panel.
bool DrawsNothing(const ShownWidget& s) {
    if (s.hidden) return true;
    if (s.kind == WidgetKind::Image) return static_cast<const Image&>(*s.widget).color.a <= 0.01f;
    if (s.kind == WidgetKind::Panel) return static_cast<const Panel&>(*s.widget).color.a <= 0.01f;
    return false;
}

class BossBarLayout : public ::testing::TestWithParam<BossRow> {};

TEST_P(BossBarLayout, TheNameAndBarSitOnTheirPlateClearOfEveryOtherWidget) {
    const BossRow& row = GetParam();
    test::TestWorld world;
    world.LoadScene(row.scene);
    world.Frame();
    const Scene& scene = world.scene();
    // A missing path ends the test here, since the code below dereferences what Find returns.
    for (const char* path : {row.plate, row.bar, row.name}) ASSERT_NE(scene.Find(path), nullptr) << path;
    const Widget* plate = scene.Find(row.plate)->Get<Panel>();
    // The boss's own widgets, gathered from these three objects so that the plate is not tested
    // against itself or what sits on it. An object may carry several widgets, hence the walk over
    // its behaviours.
    std::vector<const Widget*> group;
    for (const char* path : {row.plate, row.bar, row.name})
        for (const auto& b : scene.Find(path)->Behaviours())
            if (auto* w = dynamic_cast<const Widget*>(b.get())) group.push_back(w);

    // Both looks are tried because the controls take different places: full-size buttons for
    // touch, small hints for keys.
    for (ControlHints::Look look : {ControlHints::Look::Full, ControlHints::Look::Keys}) {
        ControlHints hints;
        hints.SetLook(look);
        WidgetList list;
        // Gathered once for each look, as the list does not depend on the screen's size; the pixel
        // rects are worked out per screen below.
        list.Gather(scene, &hints);
        for (const Screen& screen : kScreens) {
            SCOPED_TRACE(std::string(screen.name) + (look == ControlHints::Look::Full ? ", touch" : ", keys"));
            const Rect plateRect = WidgetList::ScreenRectOf(*plate, screen.size);
            EXPECT_TRUE(Inside(WidgetList::ScreenRectOf(*scene.Find(row.bar)->Get<Widget>(), screen.size), plateRect));
            EXPECT_TRUE(Inside(WidgetList::ScreenRectOf(*scene.Find(row.name)->Get<Widget>(), screen.size), plateRect));
            EXPECT_GE(plateRect.y, 0.0f);
            int others = 0;
            for (const ShownWidget& s : list.Widgets()) {
                // Clear grouping widgets may lie across the plate without hiding it, so they are
                // neither tested nor counted.
                if (DrawsNothing(s) || std::find(group.begin(), group.end(), s.widget) != group.end()) continue;
                ++others;
                EXPECT_FALSE(Overlap(Covered(s, screen.size), plateRect))
                    << "the boss's plate overlaps '" << s.widget->Object().Path() << "'";
            }
            // Guards against an empty pass: if the list held nothing, the overlap check above
            // would not run once and the test would still succeed.
            EXPECT_GE(others, 10) << "the characters' bars and the controls are shown";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bosses, BossBarLayout,
    ::testing::Values(BossRow{"boss1", "Boss/StatusBar/Plate", "Boss/StatusBar/HealthBar", "Boss/StatusBar/Label"},
                      BossRow{"boss2", "BossLevel2/StatusPlate", "BossLevel2/HealthBar", "BossLevel2/HealthBar/Label"},
                      BossRow{"boss3", "SpiderBoss/StatusBar/Plate", "SpiderBoss/StatusBar/HealthBar",
                              "SpiderBoss/StatusBar/Label"}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
}  // namespace velmora
