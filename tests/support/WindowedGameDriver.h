#pragma once
// A player at a windowed game in display tests: SDL events pushed into the queue as a player's
// keyboard, mouse, fingers and window manager put them there, taken on the next frame, and the
// pixels the game draws read back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/GameWindow.h"
#include "app/WindowedGame.h"
#include "platform/ui/Widget.h"
#include "render/Screenshot.h"

namespace velmora::test {

// Mixed into a test fixture that opens `window` and starts `game` in it.
class WindowedGameDriver {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The game closes, then its window.
    void Close() {
        game.reset();
        window.reset();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            ASSERT_TRUE(game->HandleEvents());
            game->Frame(kFrame);
            window->Swap();
        }
    }
    // Frames until `done`, at most `most` of them; false when they ran out.
    template <class Done>
    bool FramesUntil(Done done, int most) {
        for (int i = 0; i < most; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        Push(e);
    }
    // A key pressed and let go, a frame apart, as fingers do.
    void Tap(SDL_Keycode code) {
        Key(code, true);
        Frames(1);
        Key(code, false);
        Frames(1);
    }
    // `p` in window points (the test windows have no high-density scaling).
    void Mouse(glm::vec2 p, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<int>(p.x);
        e.button.y = static_cast<int>(p.y);
        Push(e);
    }
    void MouseMove(glm::vec2 p) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(p.x);
        e.motion.y = static_cast<int>(p.y);
        Push(e);
    }
    // A left click: moved there, down and up in one frame, then the frame after it.
    void Click(glm::vec2 p, int framesHeld = 0) {
        MouseMove(p);
        Mouse(p, true);
        Frames(framesHeld);
        Mouse(p, false);
        Frames(2);
    }
    // A touch point: SDL gives it as 0..1 of the window.
    void Finger(Uint32 type, SDL_FingerID id, glm::vec2 p) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = p.x / static_cast<float>(window->WindowSize().x);
        e.tfinger.y = p.y / static_cast<float>(window->WindowSize().y);
        Push(e);
    }
    glm::vec2 Screen() const { return glm::vec2(window->DrawableSize()); }
    // Window points of a pixel of the drawing surface.
    glm::vec2 ToWindow(glm::vec2 pixel) const { return pixel * glm::vec2(window->WindowSize()) / Screen(); }
    // Where the widget's centre is drawn now, in window points.
    glm::vec2 CentreOf(const Widget& widget) const { return ToWindow(widget.ScreenRect(Screen()).Center()); }
    // Red + green + blue of the pixel at `pixel` (origin top left) of the current state drawn
    // again, 0..765.
    int BrightnessAt(glm::vec2 pixel) const {
        game->Draw();
        const glm::ivec2 size = window->DrawableSize();
        const RgbImage image = ReadFrameBuffer(size.x, size.y);
        std::uint8_t rgb[3];
        image.At(static_cast<int>(pixel.x), static_cast<int>(pixel.y), rgb);
        return rgb[0] + rgb[1] + rgb[2];
    }

    std::unique_ptr<GameWindow> window;
    std::unique_ptr<WindowedGame> game;
};

}  // namespace velmora::test
