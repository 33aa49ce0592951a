#pragma once
// A run's input as readable text: the scene, the seed and the length of the run, then one
// event a line with the frame it enters the game in (0 is the first frame). A person can write
// one by hand to script a scenario; --record writes one and --replay plays one back.
//
//   # a comment; blank lines are skipped
//   scene arena                          the scene (name, index or path), required
//   seed 7                               seed of the random numbers (default 0)
//   seconds 20                           length of the run (default 60)
//   frame 120 stick 0.71 -0.71           the virtual stick pushed (x right, y up; 0 0 lets go)
//   frame 130 button Controls/AttackButton click    press, release or click (a whole tap)
//   frame 131 key A down                 a key down or up (names as Input::KeyName gives them)
//   frame 140 pointer 0 down 960 540     a finger down, moved or up at a reference-screen point

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/input/Input.h"

namespace velmora {

struct InputEvent {
    enum class Device { Stick, Button, Key, Pointer };
    enum class Action { Press, Release, Click, Down, Up, Move };
    long frame = 0;
    Device device = Device::Stick;
    glm::vec2 value{0.0f};  // the stick's direction, or the pointer's point
    std::string control;    // the button's object path
    Key key = Key::A;
    int pointer = 0;
    Action action = Action::Click;
};

struct InputScript {
    std::string scene;
    std::uint64_t seed = 0;
    double seconds = 60.0;
    std::vector<InputEvent> events;  // in frame order

    // The whole script as text; floats are written so that they read back exactly.
    std::string Text() const;
    // The lines before the events, and one event's line (without its line end).
    std::string HeaderText() const;
    static std::string EventLine(const InputEvent& e);
};

// Reads a script; on a bad line returns nothing and says which line and why in `error`.
// Events must come in frame order.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error);
// The same, from a file.
std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error);

}  // namespace velmora
