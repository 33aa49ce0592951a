#pragma once
// Plays a script's input back: before each frame, the events of that frame enter the game the
// way the driver's hands put them in (the stick dragged, buttons pressed, keys, pointers).

#include "app/InputPlayer.h"
#include "app/InputScript.h"

namespace velmora {

class Engine;

class InputReplay {
public:
    InputReplay(Engine& engine, const InputScript& script) : player(engine), script(script) {}

    // Gives the events of `frame`; call before the engine runs it, frames in order.
    void BeforeFrame(long frame);
    // Events played so far, and events skipped because their button was not in the scene.
    int Played() const { return played; }
    int Missed() const { return missed; }

private:
    InputPlayer player;
    const InputScript& script;
    std::size_t next = 0;
    int played = 0, missed = 0;
};

}  // namespace velmora
