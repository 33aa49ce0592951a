#pragma once
// A door zone: the first time its trigger volume meets the hero (tag "Player") it plays the
// door's "DoorOpen" clip and `sound`, switches the door's collider off, has the navigation
// mesh rescanned over that collider's box so that agents path through the doorway from now on,
// and deactivates its own scene object: each door opens once. Anything else that enters the
// zone does nothing.

#include "platform/audio/SoundSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class DoorOpen : public Behaviour {
public:
    // The door: a solid collider that blocks navigation and a clip player with "DoorOpen".
    SceneObject* door = nullptr;
    // Played when the door opens. Keep it on an object that stays active (the door): the zone
    // goes inactive at once, and an inactive source stops.
    SoundSource* sound = nullptr;

    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<DoorOpen>& f) {
        f("door", &DoorOpen::door);
        f("sound", &DoorOpen::sound);
    }
};

}  // namespace velmora
