#pragma once
// The display rows of the settings panel (the main menu's and the pause menu's): full screen,
// vsync and the render scale. A change is saved to the settings file at once, and the window
// applies it on the next frame; headless runs keep it and have nothing to apply.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

namespace velmora {

class DisplayMenu : public Behaviour {
public:
    // Their states mirror the settings (F11 switches full screen too).
    Toggle* fullscreen = nullptr;
    Toggle* vsync = nullptr;
    // Shows the render scale ("80%").
    TextLabel* renderScale = nullptr;

    void OnCreate() override;
    void OnFrame() override;

    // Bound to the toggles.
    void SetFullscreen(bool on);
    void SetVsync(bool on);
    // One step (10 points) down or up, within 50% to 100%.
    void RenderScaleDown();
    void RenderScaleUp();

    static void Describe(Fields<DisplayMenu>& f) {
        f("fullscreen", &DisplayMenu::fullscreen);
        f("vsync", &DisplayMenu::vsync);
        f("renderScale", &DisplayMenu::renderScale);
        f.Operation("SetFullscreen", &DisplayMenu::SetFullscreen);
        f.Operation("SetVsync", &DisplayMenu::SetVsync);
        f.Operation("RenderScaleDown", &DisplayMenu::RenderScaleDown);
        f.Operation("RenderScaleUp", &DisplayMenu::RenderScaleUp);
    }

private:
    void Mirror();
    void StepRenderScale(int points);

    int shownPercent = -1;  // the render scale the label shows
};

}  // namespace velmora
