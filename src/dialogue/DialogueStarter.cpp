/*
 * Start-up only launches a routine, which checks the holder after the wait, not before.
 */
#include "dialogue/DialogueStarter.h"

namespace velmora {

void DialogueStarter::OnStart() { StartRoutine(StartAfterDelay()); }

Routine DialogueStarter::StartAfterDelay() {
    co_await Wait(delay);
    if (holder) holder->TriggerDialogue();
}

}  // namespace velmora
