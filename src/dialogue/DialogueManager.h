#pragma once
// The dialogue box: shows the speaker and types the current sentence, moves to the next one
// every 4 s of game time, and counts the dialogues that ran to their end. The player may read
// faster: a tap on the box, Enter or the pad's A (SkipOrNext) shows the whole sentence, and
// again the next one.

#include <deque>
#include <string>

#include "dialogue/Dialogue.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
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
    // The button over the box bound to SkipOrNext: it can be pressed only while a dialogue is
    // open, so that the keys that read on attack again once the box closes.
    Button* skipButton = nullptr;

    void OnStart() override;

    // Opens the box and plays `dialogue` from its first sentence; drops an open one.
    void StartDialogue(const Dialogue& dialogue);
    // Shows the next sentence, or ends the dialogue when none is left.
    void DisplayNextSentence();
    // The player reads on: a sentence still being typed shows whole at once (its 4 s go on); a
    // whole one gives way to the next (DisplayNextSentence, whose 4 s start then). Nothing while
    // the box is closed: ending a dialogue again would raise the count.
    void SkipOrNext();
    // A dialogue is open.
    bool IsOpen() const { return open; }

    // Seconds of game time each sentence stays.
    static constexpr float kSentenceSeconds = 4.0f;
    // Seconds of game time between typed characters (in practice one per frame).
    static constexpr float kTypingSeconds = 0.005f;

    static void Describe(Fields<DialogueManager>& f) {
        f("nameText", &DialogueManager::nameText);
        f("dialogueText", &DialogueManager::dialogueText);
        f("anim", &DialogueManager::anim);
        f("skipButton", &DialogueManager::skipButton);
        f.Operation("DisplayNextSentence", &DialogueManager::DisplayNextSentence);
        f.Operation("SkipOrNext", &DialogueManager::SkipOrNext);
    }

private:
    void EndDialogue();
    Routine NextOverTime();
    Routine TypeSentence(std::string sentence);
    void SetOpen(bool isOpen);

    std::deque<std::string> names;
    std::deque<std::string> sentences;
    // The sentence on show, and its typing while it runs.
    std::string shown;
    RoutineHandle typingRoutine{};
    bool typing = false;
    bool open = false;
};

}  // namespace velmora
