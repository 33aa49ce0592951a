#pragma once
// Plays a script's input back: before each frame, the events of that frame enter the game the
// way the driver's hands put them in (the stick dragged, buttons pressed, keys, pointers).

#include <cstdint>
#include <set>
#include <string>

#include "app/InputScript.h"
#include "platform/ui/OnScreenControls.h"
#include "render/PointerRouter.h"

namespace velmora {

class Engine;

class InputReplay {
public:
    InputReplay(Engine& engine, const InputScript& script) : engine(engine), script(script) {}

    // Gives the events of `frame`; call before the engine runs it, frames in order.
    void BeforeFrame(long frame);
    // Events played so far, and events skipped because their button was not in the scene.
    int Played() const { return played; }
    int Missed() const { return missed; }

private:
    void Play(const InputEvent& e);

    Engine& engine;
    const InputScript& script;
    std::size_t next = 0;
    OnScreenControls controls;
    PointerRouter router;
    std::uint64_t boundLoad = ~0ull;
    std::set<std::string> warned;
    int played = 0, missed = 0;
};

}  // namespace velmora
