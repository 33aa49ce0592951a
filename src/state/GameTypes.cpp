/*
 * Registers behaviour types under fixed names and puts shared static state back to its starting
 * values.
 */
#include "state/GameTypes.h"

#include "dialogue/DialogueManager.h"
#include "dialogue/DialogueStarter.h"
#include "dialogue/DialogueTrigger.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/VirtualStick.h"
#include "state/GameControl.h"
#include "state/LoadGame.h"

namespace velmora {

void RegisterGameTypes() {
    TypeRegistry::Register<GameControl>("GameControl");
    TypeRegistry::Register<LoadGame>("LoadGame");
    TypeRegistry::Register<DialogueManager>("DialogueManager");
    TypeRegistry::Register<DialogueTrigger>("DialogueTrigger");
    TypeRegistry::Register<DialogueStarter>("DialogueStarter");
}

// Static members outlive the scenes that change them, so a new one needs its own reset, here or in
// its class's ResetGlobals.
void ResetGameGlobals() {
    GameControl::ResetGlobals();
    DialogueManager::totalFinishedDialogue = 0;
    VirtualStick::isWalking = false;
}

}  // namespace velmora
