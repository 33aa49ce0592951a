#include "dialogue/DialogueManager.h"

#include <algorithm>

#include "platform/animation/AnimationController.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace velmora {
namespace {

// Bytes of the UTF-8 character that starts with `lead`.
std::size_t CharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray byte goes on its own
}

}  // namespace

void DialogueManager::OnStart() {
    totalFinishedDialogue = 0;
    names.clear();
    sentences.clear();
    if (!anim) anim = Object().Get<AnimationController>();
    open = false;
    if (skipButton) skipButton->pressable = false;
}

void DialogueManager::StartDialogue(const Dialogue& dialogue) {
    SetOpen(true);
    sentences.clear();
    names.clear();
    for (const std::string& name : dialogue.names) names.push_back(name);
    for (const std::string& sentence : dialogue.sentences) sentences.push_back(sentence);
    DisplayNextSentence();
}

void DialogueManager::DisplayNextSentence() {
    if (sentences.empty()) {
        EndDialogue();
        return;
    }
    std::string sentence = std::move(sentences.front());
    sentences.pop_front();
    // Fewer names than sentences: the speaker stays unnamed.
    std::string name;
    if (!names.empty()) {
        name = std::move(names.front());
        names.pop_front();
    }
    if (nameText) nameText->text = name;
    StopAllRoutines();
    StartRoutine(NextOverTime());
    shown = sentence;
    typing = true;
    typingRoutine = StartRoutine(TypeSentence(std::move(sentence)));
}

void DialogueManager::SkipOrNext() {
    if (!open) return;
    if (typing) {
        // Only the typing stops: the sentence still gives way to the next 4 s after it came.
        StopRoutine(typingRoutine);
        typing = false;
        if (dialogueText) dialogueText->text = shown;
        return;
    }
    DisplayNextSentence();
}

void DialogueManager::EndDialogue() {
    StopAllRoutines();
    typing = false;
    ++totalFinishedDialogue;
    SetOpen(false);
}

Routine DialogueManager::NextOverTime() {
    co_await Wait(kSentenceSeconds);  // scaled: a pause holds the sentence
    DisplayNextSentence();
}

Routine DialogueManager::TypeSentence(std::string sentence) {
    if (dialogueText) dialogueText->text.clear();
    // One character per step, kept whole so the label never shows half a character.
    for (std::size_t i = 0; i < sentence.size();) {
        const std::size_t length =
            std::min(CharacterLength(static_cast<unsigned char>(sentence[i])), sentence.size() - i);
        if (dialogueText) dialogueText->text.append(sentence, i, length);
        i += length;
        // Whole from the frame its last character shows: a press then reads on.
        if (i >= sentence.size()) typing = false;
        co_await Wait(kTypingSeconds);
    }
    typing = false;  // an empty sentence
}

void DialogueManager::SetOpen(bool isOpen) {
    open = isOpen;
    if (anim) anim->SetBool("IsOpen", isOpen);
    if (skipButton) skipButton->pressable = isOpen;
}

}  // namespace velmora
