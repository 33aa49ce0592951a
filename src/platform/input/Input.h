#pragma once
// Keyboard state and named axes for one frame: process-wide, main thread only. SDL, the
// autoplay driver and tests write it; behaviours read it during the frame; the engine ends the
// frame with EndFrame.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Space,
    Return,
    Escape,
    Tab,
    Backspace,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Count  // not a key: the number of keys
};

class Input {
public:
    // The key went down (a repeat while it is held changes nothing).
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    // True only in the frame in which the key went down, even if it was released again before
    // the frame ran.
    static bool GetKeyDown(Key key);
    // True while the key is held.
    static bool GetKey(Key key);

    // Named axes such as "Horizontal" and "Vertical", usually in -1..1. Setting an axis that
    // exists allocates nothing.
    static void SetAxis(std::string_view name, float value);
    // 0 for an axis that was never set.
    static float GetAxis(std::string_view name);

    // End of the frame: the keys that went down are no longer new. Held keys and axes stay.
    static void EndFrame();
    // No key held or new, no axis.
    static void Reset();

    // "A", "Digit1", "Space", "F11", ...; nullptr for Key::Count.
    static const char* KeyName(Key key);
    // The key of that name, or none.
    static std::optional<Key> KeyFromName(std::string_view name);

private:
    static constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);
    struct Axis {
        std::string name;
        float value = 0.0f;
    };

    static inline bool held[kKeyCount] = {};
    static inline bool wentDown[kKeyCount] = {};
    static inline std::vector<Axis> axes;
};

}  // namespace velmora
