#include "app/WindowedGame.h"

#include <SDL.h>

#include "app/AutoplayDriver.h"
#include "app/GameWindow.h"
#include "platform/audio/Audio.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/settings/PlayerSettings.h"

namespace velmora {
namespace {

bool LoadStartScene(Engine& engine, const Options& o, std::string& error) {
    const std::string wanted = o.scene.empty() ? "0" : o.scene;
    auto failed = engine.LoadSceneNow(wanted);
    if (failed && o.scene.empty()) {
        // No menu scene to start in: the sandbox is the place to walk around.
        Log::Info("no main menu scene (" + failed->Text() + "); starting in the sandbox");
        failed = engine.LoadSceneNow("sandbox");
    }
    if (failed) error = failed->Text();
    return !failed;
}

// Window points to drawable pixels (they differ on high-density screens).
glm::vec2 ToDrawable(const GameWindow& window, float x, float y) {
    const glm::vec2 scale =
        glm::vec2(window.DrawableSize()) / glm::max(glm::vec2(window.WindowSize()), glm::vec2(1.0f));
    return {x * scale.x, y * scale.y};
}

}  // namespace

WindowedGame::WindowedGame(Engine& e, const Options& o, GameWindow& w)
    : engine(e), options(o), window(w), input(e.GetPlayerSettings().bindings, e.GetPlayerSettings().PadMappingsPath()),
      display(e.GetPlayerSettings(), DisplayKeeper::Follows(o)) {
    hints.UseBindings(&e.GetPlayerSettings().bindings);
    hints.SetLook(o.inputHint);
    hud.UseHints(&hints);
    pointers.UseHints(&hints);
}

WindowedGame::~WindowedGame() {
    display.KeepWindowSize();
    // The mixer closes before SDL does; the silent back end takes over.
    Audio::UseSilentBackend();
}

bool WindowedGame::Start(std::string& error) {
    if (!renderer.Init(error) || !hud.Init(error)) return false;
    if (options.quality) Graphics::ForceQualityLevel(*options.quality);
    std::string soundError;
    if (auto mixer = MixerAudioBackend::Open(engine.DataDir(), soundError))
        Audio::SetBackend(std::move(mixer));
    else
        Log::Warning(soundError + "; the game plays without sound");
    if (!LoadStartScene(engine, options, error)) return false;
    NoticeSceneChange();
    return true;
}

void WindowedGame::NoticeSceneChange() {
    if (engine.SceneLoadCount() == sceneLoads) return;
    sceneLoads = engine.SceneLoadCount();
    controls.Forget();
    pointers.CancelAll();
    if (options.autoplay) driver = std::make_unique<AutoplayDriver>(engine);
}

void WindowedGame::HandlePointer(const SDL_Event& e) {
    const glm::vec2 screen = glm::vec2(window.DrawableSize());
    Scene& scene = engine.GetScene();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as mouse events; they are taken as touches below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            const glm::vec2 p = ToDrawable(window, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                // Routed as drawn (a click on a hint presses it), then the full layout is back.
                pointers.PointerDown(PointerRouter::kMousePointer, p, screen, scene);
                hints.UsePointer();
            } else {
                pointers.PointerUp(PointerRouter::kMousePointer, p, screen, scene);
            }
            return;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            pointers.PointerMove(PointerRouter::kMousePointer,
                                 ToDrawable(window, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                                 screen, scene);
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Touch points come as 0..1 of the window.
            const glm::vec2 p{e.tfinger.x * screen.x, e.tfinger.y * screen.y};
            const int id = static_cast<int>(e.tfinger.fingerId & 0x3fffffff);
            if (e.type == SDL_FINGERDOWN) {
                pointers.PointerDown(id, p, screen, scene);
                hints.UsePointer();
            } else if (e.type == SDL_FINGERMOTION)
                pointers.PointerMove(id, p, screen, scene);
            else
                pointers.PointerUp(id, p, screen, scene);
            return;
        }
        default: return;
    }
}

bool WindowedGame::HandleEvents() {
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            open = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimized) engine.SetApplicationPaused(true);
                    minimized = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    if (minimized) engine.SetApplicationPaused(false);
                    minimized = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    window.NoticeResize();
                    display.NoticeResize(window);
                    // What a held pointer pressed lies elsewhere now: it lets go unclicked.
                    pointers.CancelAll();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Keys and pointers let go: nothing stays held while the player is away.
                    input.ReleaseAll();
                    pointers.CancelAll();
                    break;
                default: break;
            }
        } else if (input.Handle(e)) {
            // Each key at once, in order: a focus move and the Enter after it.
            RouteControls();
            if (const auto used = input.TakeDeviceUsed()) hints.UseDevice(*used);
        } else {
            HandlePointer(e);
        }
    }
    // What came without a key event of its own (the releases of a lost focus).
    RouteControls();
    if (input.TakeFullscreenToggle()) display.ToggleFullscreen(window);
    display.Apply(window);
    Scene& scene = engine.GetScene();
    // On a menu the arrows and the pad move the focus, and the hero stands.
    controls.Steer(scene, controls.Focus().TakesKeys() ? glm::vec2(0.0f) : input.StickDirection());
    return open;
}

void WindowedGame::RouteControls() {
    Scene& scene = engine.GetScene();
    for (const ControlEvent& c : input.Events()) controls.Apply(scene, c);
    for (const MenuCommand move : input.MenuMoves()) controls.Move(scene, move);
    input.ClearEvents();
}

void WindowedGame::Frame(float seconds) {
    if (driver) driver->BeforeFrame();
    engine.RunFrame(seconds);
    NoticeSceneChange();
    // The ring goes to what the frame showed: a menu opened or a scene loaded in it.
    controls.Focus().Update(engine.GetScene());
    Render(seconds);
}

void WindowedGame::Draw() { Render(0.0f); }

void WindowedGame::Render(float seconds) {
    renderer.Render(engine.GetScene(), window.DrawableSize(), seconds);
    hud.Render(engine.GetScene(), window.DrawableSize());
}

}  // namespace velmora
