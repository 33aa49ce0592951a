#pragma once
// Puts one input event into the game the way the driver's hands do: the stick dragged, a button
// pressed, released or tapped, a key down or up, a finger on the screen. A replay plays a
// script's events through it; the soak plays random ones.

#include <cstdint>
#include <set>
#include <string>

#include "app/InputScript.h"
#include "platform/ui/OnScreenControls.h"
#include "render/PointerRouter.h"

namespace velmora {

class Engine;

class InputPlayer {
public:
    explicit InputPlayer(Engine& engine) : engine(engine) {}

    // Plays `e` into the current scene now (before the frame that should see it). False when
    // its button is not in the scene: the event is skipped, with one warning per button.
    bool Play(const InputEvent& e);

private:
    // A new scene: nothing of the old one is held any more, as the driver's hands forget.
    void NoticeNewScene();

    Engine& engine;
    OnScreenControls controls;
    PointerRouter router;
    std::uint64_t boundLoad = ~0ull;
    std::set<std::string> warned;
};

}  // namespace velmora
