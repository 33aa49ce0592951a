#pragma once
// The dialogue box: shows the speaker and types the current sentence, moves to the next one
// every 4 s of game time, and counts the dialogues that ran to their end.

#include <deque>
#include <string>

#include "dialogue/Dialogue.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/TextLabel.h"

namespace velmora {

class DialogueManager : public Behaviour {
public:
    // Dialogues ended since the level's manager started; the directors wait on it.
    static inline int totalFinishedDialogue = 0;

    TextLabel* nameText = nullptr;
    TextLabel* dialogueText = nullptr;
    // The box's controller; its bool "IsOpen" opens and closes the box. Its own when not set.
    AnimationController* anim = nullptr;

    void OnStart() override;

    // Opens the box and plays `dialogue` from its first sentence; drops an open one.
    void StartDialogue(const Dialogue& dialogue);
    // Shows the next sentence, or ends the dialogue when none is left.
    void DisplayNextSentence();

    // Seconds of game time each sentence stays.
    static constexpr float kSentenceSeconds = 4.0f;
    // Seconds of game time between typed characters (in practice one per frame).
    static constexpr float kTypingSeconds = 0.005f;

    static void Describe(Fields<DialogueManager>& f) {
        f("nameText", &DialogueManager::nameText);
        f("dialogueText", &DialogueManager::dialogueText);
        f("anim", &DialogueManager::anim);
        f.Operation("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
    }

private:
    void EndDialogue();
    Routine NextOverTime();
    Routine TypeSentence(std::string sentence);
    void SetOpen(bool open);

    std::deque<std::string> names;
    std::deque<std::string> sentences;
};

}  // namespace velmora
