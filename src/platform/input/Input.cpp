/*
 * Keeps two flags per key, held and newly down, and a short list of named axes, all static and
 * unlocked. Writers set them before the game reads them in a frame, and EndFrame then clears only
 * the newly-down flags. Reset drops everything, axes included.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>

namespace velmora {
namespace {

constexpr const char* kKeyNames[] = {
    "A",         "B",      "C",      "D",      "E",      "F",      "G",      "H",      "I",      "J",
    "K",         "L",      "M",      "N",      "O",      "P",      "Q",      "R",      "S",      "T",
    "U",         "V",      "W",      "X",      "Y",      "Z",      "Digit0", "Digit1", "Digit2", "Digit3",
    "Digit4",    "Digit5", "Digit6", "Digit7", "Digit8", "Digit9", "Space",  "Return", "Escape", "Tab",
    "Backspace", "Up",     "Down",   "Left",   "Right",  "F1",     "F2",     "F3",     "F4",     "F5",
    "F6",        "F7",     "F8",     "F9",     "F10",    "F11",    "F12",
};
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count),
              "every key needs a name, in the order of the enumeration");

// Key::Count must not come in: it would index one past the arrays, and the assertion exists only
// in debug builds.
std::size_t IndexOf(Key key) {
    const auto i = static_cast<std::size_t>(key);
    assert(i < static_cast<std::size_t>(Key::Count) && "Key::Count is not a key");
    return i;
}

}  // namespace

void Input::PressKey(Key key) {
    const std::size_t i = IndexOf(key);
    // Only the change from up to down counts as new, so key repeat can't fire GetKeyDown again in
    // later frames.
    if (!held[i]) wentDown[i] = true;
    held[i] = true;
}

// Leaves wentDown set, so a press and release between two frames is still seen once.
void Input::ReleaseKey(Key key) { held[IndexOf(key)] = false; }

bool Input::GetKeyDown(Key key) { return wentDown[IndexOf(key)]; }

bool Input::GetKey(Key key) { return held[IndexOf(key)]; }

void Input::SetAxis(std::string_view name, float value) {
    for (Axis& a : axes)
        if (a.name == name) {
            a.value = value;
            return;
        }
    // The first use of a name adds an entry; later calls overwrite it in place, so names stay
    // unique.
    axes.push_back({std::string(name), value});
}

float Input::GetAxis(std::string_view name) {
    for (const Axis& a : axes)
        if (a.name == name) return a.value;
    return 0.0f;
}

void Input::EndFrame() { std::fill(std::begin(wentDown), std::end(wentDown), false); }

void Input::Reset() {
    std::fill(std::begin(held), std::end(held), false);
    std::fill(std::begin(wentDown), std::end(wentDown), false);
    axes.clear();
}

// Checks the range itself instead of using IndexOf, because Key::Count is a permitted argument
// here.
const char* Input::KeyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : nullptr;
}

// The match is exact, including case: "space" finds nothing.
std::optional<Key> Input::KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kKeyNames); ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace velmora
