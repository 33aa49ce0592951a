#pragma once
// A headless scene with the game's hero and on-screen controls, wired as a level wires them,
// and helpers to drive the hero as a player does: stick drags, button presses, keys, and
// tagged volumes moved onto him.

#include <gtest/gtest.h>

#include <string>

#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/VirtualStick.h"
#include "support/TestWorld.h"

namespace velmora::test {

// Counts physics steps; its per-step callback runs before the physics world's step.
class StepCounter : public Behaviour {
public:
    static inline int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

class HeroScene : public ::testing::Test {
public:
    void SetUp() override;

    // Loads a fresh scene: game control, step counter, the hero at the origin facing +z, the
    // controls, then `extraObjects` (JSON objects, comma first). `heroSet` adds entries to the
    // hero instance's "set" (comma first). Globals start afresh.
    void LoadHero(const std::string& heroSet = "", const std::string& extraObjects = "");

    // Drags the stick's knob `dx`, `dy` reference units from rest (y up), as a touch does.
    void Drag(float dx, float dy);
    void ReleaseStick();
    Button& ControlButton(const char* name);
    // Presses a key for one frame.
    void PressKey(velmora::Key key);
    // Runs frames of `frame` seconds until `n` more physics steps have been taken.
    void RunSteps(int n, float frame = TestWorld::kFrame);
    // Runs frames of `frame` seconds for `seconds` (rounded to whole frames).
    void RunFor(double seconds, float frame);
    // A static trigger volume of 2 × 2 × 2 units with `tag`, parked far away.
    static std::string Volume(const std::string& name, const std::string& tag);
    // Puts an object's centre on the hero's, or parks it far away.
    void MoveOnto(const char* path);
    void MoveAway(const char* path);
    // Plays of `clip` heard from any source since the scene loaded.
    int Plays(const char* clip) const;
    // The hero's animation state now.
    std::string State() const;

    TestWorld world;
    SilentAudioBackend* audio = nullptr;
    SceneObject* hero = nullptr;
    PlayerController* controller = nullptr;
    PlayerStatus* status = nullptr;
    AnimationController* anim = nullptr;
    PhysicsBody* body = nullptr;
    VirtualStick* knob = nullptr;
};

}  // namespace velmora::test
