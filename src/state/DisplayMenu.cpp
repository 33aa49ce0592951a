/*
 * Shows the display settings and changes them, with PlayerSettings as the only place they are
 * kept. Each change is written there and saved, and Mirror copies the settings back to the widgets
 * on every frame, so a change made elsewhere shows up too.
 */
#include "state/DisplayMenu.h"

#include <algorithm>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/settings/PlayerSettings.h"

namespace velmora {
namespace {

PlayerSettings& Settings() { return Engine::Current().GetPlayerSettings(); }

}  // namespace

void DisplayMenu::OnCreate() { Mirror(); }

void DisplayMenu::OnFrame() { Mirror(); }

void DisplayMenu::Mirror() {
    const DisplaySettings& d = Settings().display;
    // Mirrored without telling the toggles' listeners, which would save an unchanged setting.
    if (fullscreen) fullscreen->SetIsOnWithoutNotify(d.fullscreen);
    if (vsync) vsync->SetIsOnWithoutNotify(d.vsync);
    // The initial -1 differs from every scale in range, so the first pass fills the label; after
    // that the string is built only on a change.
    if (renderScale && shownPercent != d.renderScalePercent) {
        shownPercent = d.renderScalePercent;
        renderScale->text = std::to_string(shownPercent) + "%";
    }
}

void DisplayMenu::SetFullscreen(bool on) {
    Settings().display.fullscreen = on;
    Settings().Save();
}

void DisplayMenu::SetVsync(bool on) {
    Settings().display.vsync = on;
    Settings().Save();
}

void DisplayMenu::RenderScaleDown() { StepRenderScale(-DisplaySettings::kRenderScaleStep); }

void DisplayMenu::RenderScaleUp() { StepRenderScale(DisplaySettings::kRenderScaleStep); }

void DisplayMenu::StepRenderScale(int points) {
    int& percent = Settings().display.renderScalePercent;
    const int stepped =
        std::clamp(percent + points, DisplaySettings::kLowestRenderScale, DisplaySettings::kHighestRenderScale);
    // At 100, a step up clamps back to 100 and ends here, without a needless save.
    if (stepped == percent) return;
    percent = stepped;
    Settings().Save();
    Mirror();
}

}  // namespace velmora
