#pragma once
// A floor trap that strikes periodically while the hero is near: it arms when the hero comes
// within 10 units, disarms only once he is 15 units or more away, and while armed fires the
// trigger "FloorTrapUp" on its own animation controller every `cooldown` seconds, the first
// strike `cooldown` seconds after arming. The animation swings the trap's spikes, a volume
// tagged "FloorTrap", through its area; the trap deals no damage itself. While it can strike
// (armed, a strike pending, or the spikes up) the navigation area on its object is on, so
// that walkers go round it where they can; otherwise the area is off and costs nothing.

#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationArea.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class FloorTrap : public Behaviour {
public:
    // The hero.
    SceneObject* player = nullptr;
    // Seconds of scaled time from arming, or from the last strike, to the next strike.
    float cooldown = 2.0f;

    // Distance units: the trap arms within this distance of the hero (inclusive)...
    static constexpr float kArmDistance = 10.0f;
    // ...and disarms at this distance or more; between the two it keeps its state.
    static constexpr float kDisarmDistance = 15.0f;

    void OnStart() override;
    void OnFrame() override;

    // A strike is pending: its wait runs.
    bool IsFloorTrapUp() const { return isFloorTrapUp; }
    // The trap is armed.
    bool IsPlayerOnSight() const { return isPlayerOnSight; }

    static void Describe(Fields<FloorTrap>& f) {
        f("player", &FloorTrap::player);
        f("cooldown", &FloorTrap::cooldown).Require(ZeroOrMore, "seconds of 0 or more");
    }

protected:
    // Deactivating the trap ends a pending strike's routine: the flag goes with it, so that
    // the trap strikes again once it is active again.
    void OnDeactivated() override;

private:
    Routine FloorTrapUp();

    bool isFloorTrapUp = false;
    bool isPlayerOnSight = false;
    AnimationController* anim = nullptr;  // its own, looked up when it starts
    NavigationArea* area = nullptr;       // its own, looked up when it starts; may be missing
};

}  // namespace velmora
