#pragma once
// The HUD and menus: every shown widget of the scene drawn over the 3D view, then the
// achievements screen and the house ad card when the SDK stand-ins show them. Dear ImGui serves
// only as a 2D draw-list renderer here, in a context of the HUD's own: no ImGui windows or
// widgets, and no ImGui input (pointers reach the widgets through PointerRouter).

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "render/HudFonts.h"
#include "render/HudOverlays.h"
#include "render/WidgetList.h"
#include "render/WidgetPainter.h"

struct ImGuiContext;

namespace velmora {

class ControlHints;
class Scene;

struct HudSettings {
    // Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are read from.
    std::string fontFolder = HudFonts::kDefaultFolder;
};

class Hud {
public:
    explicit Hud(HudSettings settings = {});
    // Shuts down; call Shutdown first if the GL context may be gone by then.
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Needs the GL context current. False with `error` when the HUD cannot draw at all; a font
    // that cannot be read is only warned about (FontWarning) and the built-in font stands in.
    bool Init(std::string& error);
    // Draws into the default framebuffer over what is there, for a drawing surface of
    // `drawableSize` pixels. Nothing before Init or on an empty surface.
    void Render(Scene& scene, glm::ivec2 drawableSize);
    // Frees the ImGui context and its GL objects; needs the GL context current. Safe twice.
    void Shutdown();

    // The on-screen controls' hints to draw them by (nullptr: always the full layout). They must
    // outlive the HUD.
    void UseHints(ControlHints* controlHints) { hints = controlHints; }

    bool IsReady() const { return context != nullptr; }
    // What was wrong with the fonts ("" when both faces loaded).
    const std::string& FontWarning() const { return fontWarning; }

private:
    // Rebuilds the font atlas and its texture for `scale` pixels per reference unit.
    bool BuildFonts(float scale, std::string& error);

    HudSettings settings;
    ImGuiContext* context = nullptr;
    HudFonts fonts;
    WidgetList list;
    ControlHints* hints = nullptr;
    WidgetPainter painter;
    HudOverlays overlays;
    std::string fontWarning;
    std::uint64_t sceneLoad = ~std::uint64_t{0};
    bool backendReady = false;  // the OpenGL 3 back end started
    bool deviceReady = false;   // its shader and font texture exist
};

}  // namespace velmora
