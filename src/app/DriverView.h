#pragma once
// What the autoplay driver sees of the running scene in one frame, read the way a player reads
// the screen: where the hero, the companion and the live enemies stand, which strikes are live
// and which shots fly at whom, which buttons are shown, whether the dialogue box is open, and
// which panel (win, death, pause, main menu) covers the game. It is read afresh every frame and
// keeps no pointer from one frame to the next, so a scene load or an object destroyed meanwhile
// leaves nothing stale behind; only the shots' last positions are kept, as plain points, to see
// which way they fly.

#include <string_view>
#include <vector>

#include "platform/scene/Placement.h"
#include "platform/physics/Bounds.h"

namespace velmora {

class AnimationController;
class Button;
class PlayerController;
class Scene;
class SceneObject;
class VirtualStick;

// An enemy still in the fight.
struct SeenEnemy {
    SceneObject* object = nullptr;
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    // Plays its attack animation now (the wind-up a player watches for).
    bool swinging = false;
    // Flinches from a hit now.
    bool flinching = false;
    // Stands idle (neither running, swinging, flinching nor dying).
    bool idle = false;
};

// A live hurting volume: a weapon, an explosion, a trap's spikes, or a flying shot.
struct SeenStrike {
    const SceneObject* object = nullptr;  // compared only: to know it again in the next frame
    Bounds bounds;
    Vec3 velocity{0.0f};  // distance units per second, from its last two positions
    bool projectile = false;
    // A roll does not save the hero from it (explosions, trap spikes).
    bool unrollable = false;
    // Hurts while the overlap lasts (fire ground, poison, souls): walk out of it.
    bool lingering = false;
    // The enemy it belongs to, if it is a weapon; nullptr for shots and hazards.
    SceneObject* owner = nullptr;
};

// An interact zone that is on, and the button it shows while the hero stands in it.
struct SeenZone {
    SceneObject* object = nullptr;
    Vec3 position{0.0f};
    Button* button = nullptr;  // shown only while the hero is inside; may be null
};

class DriverView {
public:
    // Reads the scene now. `seconds` is the game time, for the shots' speeds.
    void Read(Scene& scene, double seconds);
    // A new scene: the shots of the old one are forgotten.
    void Forget() {
        lastShots.clear();
        shots.clear();
    }

    // The first shown (active, enabled, pressable) button bound to `call`; nullptr if none.
    Button* Shown(std::string_view call) const;
    // The shown button that loads scene `index` (a level button of the main menu).
    Button* ShownSceneButton(int index) const;

    // The hero may walk, attack and roll: his controller is on, no cut-scene holds him, he lives.
    bool HeroCanAct() const;
    // The hero's facing on the ground plane, unit length.
    Vec3 HeroForward() const;

    SceneObject* hero = nullptr;
    PlayerController* controller = nullptr;
    SceneObject* companion = nullptr;
    VirtualStick* stick = nullptr;
    std::vector<SeenEnemy> enemies;
    std::vector<SeenStrike> strikes;
    std::vector<SeenZone> zones;
    // The dialogue box's "IsOpen".
    bool dialogueOpen = false;
    // The main menu is on screen (the scene has the menu screen and no hero).
    bool mainMenu = false;
    // Panels over a level: the win panel's next level, a death menu's try again, the pause
    // panel's resume.
    Button* winNext = nullptr;
    Button* deathRetry = nullptr;
    Button* pauseResume = nullptr;
    // The advertising's card covers the screen.
    bool adShowing = false;

private:
    struct Shot {
        const SceneObject* object;  // compared only, never followed
        Vec3 position;
    };
    void ReadCollider(class Collider& collider);

    std::vector<Button*> buttons;
    std::vector<Shot> shots, lastShots;
    double time = 0.0, lastTime = 0.0;
};

}  // namespace velmora
