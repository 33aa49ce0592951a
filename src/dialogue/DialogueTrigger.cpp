#include "dialogue/DialogueTrigger.h"

#include "dialogue/DialogueManager.h"
#include "platform/scene/Scene.h"

namespace velmora {

void DialogueTrigger::TriggerDialogue() {
    // A scene without a dialogue box cannot play dialogues; that is a fault of the scene.
    if (DialogueManager* manager = GetScene().FindObjectOfType<DialogueManager>()) manager->StartDialogue(dialogue);
}

}  // namespace velmora
