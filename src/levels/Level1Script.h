#pragma once
// The director of level 1, the camp: after the first dialogue Vezevad bursts out, runs in
// fright for 4 s and cowers; Rirer walks to her and talks her round, draws his sword and meets
// three goblins; his sword and shield are lost to the third, and he fights the fourth bare-handed
// before the closing dialogue wins the level. It sits on the hero's scene object: the
// PlayerController it enables is the one beside it.
//
// Each frame it hides the settings button while the hero or the companion is dead, then walks
// its phase rules in order (0 to 6; 7 is the idle phase after the win), so several phases can
// pass in one frame when their conditions already hold.

#include "dialogue/DialogueTrigger.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class NavigationAgent;
class NavigationTargetSetter;
class PlayerController;

class Level1Script : public Behaviour {
public:
    // Phase of the level's story: 0 at start, only grows; 7 once the level is won.
    static inline int phase = 0;
    static void ResetGlobals() { phase = 0; }

    // Vezevad's tears: shown from the start until Rirer draws his sword.
    SceneObject* vezevadCry = nullptr;
    // Vezevad's joy: shown once the fourth goblin has fallen.
    SceneObject* vezevadHappy = nullptr;
    // The sword in the hero's hand, the sheathed one on his back before he draws it, his shield.
    SceneObject* sword = nullptr;
    SceneObject* swordFake = nullptr;
    SceneObject* shield = nullptr;
    // The on-screen block button, taken away with the shield.
    SceneObject* blockButton = nullptr;
    // The six dialogues of the level, played in this order.
    DialogueTrigger* dialogue1 = nullptr;
    DialogueTrigger* dialogue2 = nullptr;
    DialogueTrigger* dialogue3 = nullptr;
    DialogueTrigger* dialogue4 = nullptr;
    DialogueTrigger* dialogue5 = nullptr;
    DialogueTrigger* dialogue6 = nullptr;
    // The on-screen interact button of the spot where Vezevad cowers.
    SceneObject* interactButton = nullptr;
    // Four goblins, inactive at start: three come after the sword is drawn, the fourth after them.
    SceneObject* goblin1 = nullptr;
    SceneObject* goblin2 = nullptr;
    SceneObject* goblin3 = nullptr;
    SceneObject* goblin4 = nullptr;
    // The win panel.
    SceneObject* winMenu = nullptr;
    // The interact spot (SetActiveOnStay) through which the hero talks to Vezevad.
    SceneObject* interact = nullptr;
    // 1 once VezevadRunningScared has started.
    int coroutinePhase = 0;
    // The companion; her navigation agent and target setter are the ones the director moves.
    SceneObject* vezevad = nullptr;
    // True while Vezevad runs in fright (4 s).
    bool isVezevadRunningScared = false;
    // Vezevad's controller: bools "IsRunningScared" and "IsScared".
    AnimationController* vezevadAnim = nullptr;
    // The hero.
    SceneObject* rirer = nullptr;
    // The hero's controller: trigger "Unsheathe".
    AnimationController* anim = nullptr;
    // The settings (pause) button, hidden on a death and on the win.
    SceneObject* settings = nullptr;

    // Seconds of scaled time from the level's start to the first dialogue, and from a
    // WaitForDialogue to its dialogue.
    static constexpr float kDialogueDelay = 0.5f;
    // Seconds of scaled time Vezevad runs in fright before she cowers.
    static constexpr float kRunningScaredSeconds = 4.0f;
    // Achievement progress reported on the win, percent.
    static constexpr double kAchievementProgress = 100.0;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<Level1Script>& f) {
        f("vezevadCry", &Level1Script::vezevadCry).Required();
        f("vezevadHappy", &Level1Script::vezevadHappy).Required();
        f("sword", &Level1Script::sword).Required();
        f("swordFake", &Level1Script::swordFake).Required();
        f("shield", &Level1Script::shield).Required();
        f("blockButton", &Level1Script::blockButton).Required();
        f("dialogue1", &Level1Script::dialogue1).Required();
        f("dialogue2", &Level1Script::dialogue2).Required();
        f("dialogue3", &Level1Script::dialogue3).Required();
        f("dialogue4", &Level1Script::dialogue4).Required();
        f("dialogue5", &Level1Script::dialogue5).Required();
        f("dialogue6", &Level1Script::dialogue6).Required();
        f("interactButton", &Level1Script::interactButton).Required();
        f("goblin1", &Level1Script::goblin1).Required();
        f("goblin2", &Level1Script::goblin2).Required();
        f("goblin3", &Level1Script::goblin3).Required();
        f("goblin4", &Level1Script::goblin4).Required();
        f("winMenu", &Level1Script::winMenu).Required();
        f("interact", &Level1Script::interact).Required();
        f("coroutinePhase", &Level1Script::coroutinePhase).Require(Between<0, 1>, "0 or 1");
        f("vezevad", &Level1Script::vezevad).Required();
        f("isVezevadRunningScared", &Level1Script::isVezevadRunningScared);
        f("vezevadAnim", &Level1Script::vezevadAnim).Required();
        f("rirer", &Level1Script::rirer).Required();
        f("anim", &Level1Script::anim).Required();
        f("settings", &Level1Script::settings).Required();
    }

private:
    Routine Intro();
    Routine WaitForDialogue(DialogueTrigger* dialogue);
    Routine VezevadRunningScared();
    // The win's writes in one frame: panel, progress, achievement, one flush.
    void WinSequence();

    // Found beside the director and on the companion when it starts.
    PlayerController* playerController = nullptr;
    NavigationAgent* vezevadAgent = nullptr;
    NavigationTargetSetter* vezevadTarget = nullptr;
};

}  // namespace velmora
