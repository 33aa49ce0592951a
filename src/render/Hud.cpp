/*
 * Draws the HUD with a Dear ImGui context of its own, kept apart from whichever one the caller has
 * current. Init sets up the context, the GL back end and a first font atlas; Render refits the
 * fonts to the screen, gathers the scene's widgets and paints them into one draw list. Shutdown
 * undoes whatever part of Init was reached, and Render then does nothing until Init succeeds
 * again. A GL context must be current for all three.
 */
#include "render/Hud.h"

#include <backends/imgui_impl_opengl3.h>
#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Widget.h"
#include "render/HitFeedbackPainter.h"
#include "render/HudDraw.h"
#include "render/NoticePainter.h"

namespace velmora {
namespace {

// Makes the HUD's ImGui context current for a scope and puts back whatever was current.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : previous(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous;
};

// One line across the top of the screen while progress cannot be saved, so that a player does
// not play on believing that a win is kept.
void PaintSaveNotice(const PaintFrame& frame, const std::string& saveError) {
    const float height = 30.0f * frame.scale;
    frame.draw->AddRectFilled(ImVec2(0.0f, 0.0f), ImVec2(frame.screenSize.x, height),
                              Packed({0.45f, 0.05f, 0.05f, 0.85f}));
    TextStyle style;
    style.pixelSize = 18.0f * frame.scale;
    style.color = {1.0f, 0.92f, 0.85f, 1.0f};
    style.align = TextAlign::Center;
    style.middle = true;
    style.shadow = std::max(1.0f, std::round(1.5f * frame.scale));
    const std::string text = "Progress cannot be saved: " + Log::Excerpt(saveError, 160);
    const float margin = 12.0f * frame.scale;
    DrawTextIn(*frame.draw, *frame.fonts, text, Rect{margin, 0.0f, frame.screenSize.x - 2.0f * margin, height}, style);
}

}  // namespace

Hud::Hud(HudSettings hudSettings) : settings(std::move(hudSettings)), fonts(settings.fontFolder) {}

Hud::~Hud() { Shutdown(); }

bool Hud::Init(std::string& error) {
    if (context) return true;
    IMGUI_CHECKVERSION();
    // CreateContext leaves the new context current when there was none before, so the old value is
    // taken first and put back by hand below.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    bool ok = true;
    {
        ContextScope scope(context);
        ImGuiIO& io = ImGui::GetIO();
        // Nothing to remember between runs, no cursor of ImGui's own.
        io.IniFilename = nullptr;
        io.LogFilename = nullptr;
        io.MouseDrawCursor = false;
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
        // Rounder than needed costs triangles, which llvmpipe pays for one by one.
        ImGui::GetStyle().CircleTessellationMaxError = 0.5f;
        if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
            error =
                "HUD: the OpenGL 3 back end of Dear ImGui could not start (no GL 3.3 context "
                "current?)";
            ok = false;
        } else {
            backendReady = true;
            // deviceReady is still false, so this only builds the atlas; CreateDeviceObjects below
            // uploads it. Render rebuilds it when the real scale calls for that.
            ok = BuildFonts(1.0f, error);
            if (ok && !ImGui_ImplOpenGL3_CreateDeviceObjects()) {
                error = "HUD: the OpenGL 3 back end could not make its shader and font texture";
                ok = false;
            }
        }
    }
    ImGui::SetCurrentContext(previous);
    if (!ok) {
        // Works for a half-finished start as well: backendReady tells Shutdown whether there is a
        // back end to close.
        Shutdown();
        return false;
    }
    deviceReady = true;
    return true;
}

bool Hud::BuildFonts(float scale, std::string& error) {
    ImGuiIO& io = ImGui::GetIO();
    std::string warning;
    if (!fonts.Build(*io.Fonts, scale, warning)) {
        error = "HUD: no font could be built, not even the built-in one";
        return false;
    }
    // Rebuilding at another scale may give the same warning again, so it is logged only when its
    // text changes.
    if (warning != fontWarning) {
        fontWarning = warning;
        if (!warning.empty()) Log::Warning(warning);
    }
    // After Init the GPU still holds the old atlas, so its texture has to be replaced with each
    // rebuild.
    if (deviceReady) {
        ImGui_ImplOpenGL3_DestroyFontsTexture();
        if (!ImGui_ImplOpenGL3_CreateFontsTexture()) {
            error = "HUD: the font texture could not be made";
            return false;
        }
    }
    return true;
}

void Hud::Render(Scene& scene, glm::ivec2 drawableSize) {
    if (!context || drawableSize.x <= 0 || drawableSize.y <= 0) return;
    ContextScope scope(context);
    ImGuiIO& io = ImGui::GetIO();
    const Vec2 screen(static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    // Height alone sets the scale: a screen twice the reference height gives 2, whatever its
    // width.
    const float scale = screen.y / Widget::kReferenceSize.y;

    // Has to come before NewFrame, because ImGui locks the atlas from there until the frame is
    // rendered.
    if (fonts.NeedsRebuild(scale)) {
        std::string error;
        if (!BuildFonts(scale, error)) {
            // Said once: without fonts the HUD stays off rather than failing every frame.
            Log::Error(error + "; the HUD is off");
            // Shutdown leaves no context current here, because the HUD's own was; the scope then
            // puts the caller's back.
            Shutdown();
            return;
        }
    }

    io.DisplaySize = ImVec2(screen.x, screen.y);
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    const float frameSeconds = GameTime::unscaledFrameDuration;
    // ImGui needs a time step above zero, so a frame of no length counts as a sixtieth of a
    // second.
    io.DeltaTime = frameSeconds > 0.0f ? frameSeconds : 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();

    const bool hasEngine = Engine::HasCurrent();
    // The load count tells a new scene from the old one, so the painter forgets once per load and
    // not on each frame.
    if (hasEngine && Engine::Current().SceneLoadCount() != sceneLoad) {
        sceneLoad = Engine::Current().SceneLoadCount();
        painter.Forget();
    }
    const PaintFrame frame{ImGui::GetBackgroundDrawList(), &fonts, screen, scale, GameTime::unscaledTime};
    list.Gather(scene, hints);
    HitFeedbackPainter hits;
    // Call order is depth, as later shapes cover earlier ones: bars over heads, widgets, flashes,
    // the two notices, then the overlays on top.
    hits.PaintOverheadBars(frame, scene);
    for (const ShownWidget& shown : list.Widgets()) painter.Paint(frame, shown);
    hits.PaintBarFlashes(frame, list.Widgets());
    PaintScreenNotice(frame);
    if (hasEngine) {
        if (const std::string& saveError = Engine::Current().Store().SaveError(); !saveError.empty())
            PaintSaveNotice(frame, saveError);
        overlays.Paint(frame, Engine::Current().Ads(), Engine::Current().Services());
    }

    ImGui::Render();
    // Earlier drawing may have left an offscreen framebuffer bound; the HUD belongs in the
    // window's.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Hud::Shutdown() {
    if (!context) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context);
    // The back end keeps its data in the current ImGui context, so it must close while that
    // context still exists.
    if (backendReady) ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context);
    // If the HUD's context was the current one it is now destroyed, and putting it back would
    // leave ImGui a dangling pointer.
    ImGui::SetCurrentContext(previous == context ? nullptr : previous);
    context = nullptr;
    backendReady = false;
    deviceReady = false;
}

}  // namespace velmora
