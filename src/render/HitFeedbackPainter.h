#pragma once
// What the HUD shows of hits, from the records the game writes (Visual::healthShown,
// Slider::hitFlash): the small health bar over a struck enemy's head for a few seconds after
// each hit, placed where the drawing camera sees the head and drawn under the widgets; and the
// flash of a HUD health bar whose owner was just hit, drawn over it (not while a menu covers the
// screen). Bosses carry no record of health shown, so they get no bar over their heads. Times
// are scaled game time: the pause menu holds them. It reads the scene and changes nothing.

#include <optional>
#include <vector>

#include "platform/scene/Placement.h"
#include "render/WidgetList.h"
#include "render/WidgetPainter.h"

namespace velmora {

class Scene;
class Visual;

class HitFeedbackPainter {
public:
    // Seconds of scaled game time a bar over a head stays after the hit, the last of which it
    // fades out over; an emptied bar (a kill) goes sooner.
    static constexpr float kBarSeconds = 3.0f;
    static constexpr float kBarFadeSeconds = 0.5f;
    static constexpr float kEmptyBarSeconds = 0.8f;
    // The health just lost stays lit this long, then drains away over kTrailDrainSeconds.
    static constexpr float kTrailHold = 0.3f;
    static constexpr float kTrailDrainSeconds = 0.4f;
    // The bar's size in reference units, and how far over the top of the look it floats
    // (distance units).
    static constexpr float kBarWidth = 64.0f;
    static constexpr float kBarHeight = 8.0f;
    static constexpr float kAboveHead = 0.2f;
    // Seconds of scaled game time a HUD health bar flashes after a hit.
    static constexpr float kBarFlashSeconds = 0.25f;

    // The bars over the heads of the enemies struck lately.
    void PaintOverheadBars(const PaintFrame& frame, const Scene& scene) const;
    // The flashes of the shown health bars whose owners were just hit.
    void PaintBarFlashes(const PaintFrame& frame, const std::vector<ShownWidget>& widgets) const;

    // Where the bar over a look is anchored: over the top of its head at rest (of the whole look
    // when its rig has no head); nothing for a look on a placement that is not finite.
    static std::optional<Vec3> BarPoint(const Visual& visual);

private:
    void PaintBar(const PaintFrame& frame, const Visual& visual, Vec2 at, double now) const;
};

}  // namespace velmora
