#pragma once
// A dialogue holder: plays its dialogue on the scene's dialogue box when asked.

#include "dialogue/Dialogue.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

class DialogueTrigger : public Behaviour {
public:
    Dialogue dialogue;

    // Starts this holder's dialogue on the first active dialogue manager of the scene.
    void TriggerDialogue();

    static void Describe(Fields<DialogueTrigger>& f) {
        f("dialogue", &DialogueTrigger::dialogue);
        f.Operation("TriggerDialogue", &DialogueTrigger::TriggerDialogue);
    }
};

}  // namespace velmora
