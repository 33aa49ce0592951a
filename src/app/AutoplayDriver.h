#pragma once
// Plays a scene through the inputs a player has: it drags the virtual stick toward a round of
// waypoints around the hero's start, and presses the on-screen buttons (attack, roll, block,
// spells) on a fixed rhythm. It looks at the scene the way a player looks at the screen: where
// the hero stands, which buttons there are.

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/scene/Placement.h"

namespace velmora {

class Button;
class Scene;
class SceneObject;
class VirtualStick;

class AutoplayDriver {
public:
    // Finds the hero, the stick and the buttons of the loaded scene.
    explicit AutoplayDriver(Scene& scene);

    // Gives this frame's input; call before the engine runs the frame.
    void BeforeFrame(double gameSeconds);

    // What the driver did and where the party ended, for the run's report.
    nlohmann::json Report() const;

private:
    Button* FindButton(const char* call) const;
    void Steer();
    void Tap(Button* button, int& counter);

    Scene& scene;
    SceneObject* hero = nullptr;
    SceneObject* companion = nullptr;
    VirtualStick* stick = nullptr;
    Button* attack = nullptr;
    Button* roll = nullptr;
    Button* block = nullptr;
    Button* protection = nullptr;
    Button* magic = nullptr;
    std::vector<Vec3> waypoints;
    std::size_t next = 0;
    double lastAttack = 0.0, lastRoll = 0.0, lastSpell = 0.0, blockUntil = -1.0;
    int attacks = 0, rolls = 0, blocks = 0, spells = 0, waypointsReached = 0;
    float walked = 0.0f;
    Vec3 lastHeroPosition{0.0f};
};

}  // namespace velmora
