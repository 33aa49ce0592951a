#pragma once
// Plays a dialogue holder's dialogue a set time after the scene starts: for scenes that show
// a conversation without a level director (the demo scene, test scenes).

#include "dialogue/DialogueTrigger.h"
#include "platform/scene/Behaviour.h"

namespace velmora {

class DialogueStarter : public Behaviour {
public:
    DialogueTrigger* holder = nullptr;
    // Seconds of scaled time after start-up; the dialogue box starts in the first frame.
    float delay = 0.5f;

    void OnStart() override;

    static void Describe(Fields<DialogueStarter>& f) {
        f("holder", &DialogueStarter::holder);
        f("delay", &DialogueStarter::delay).Require(ZeroOrMore, "seconds, 0 or more");
    }

private:
    Routine StartAfterDelay();
};

}  // namespace velmora
