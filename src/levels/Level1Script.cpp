#include "levels/Level1Script.h"

#include "companion/VezevadStatus.h"
#include "dialogue/DialogueManager.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/GameServices.h"
#include "state/GameControl.h"

namespace velmora {
void Level1Script::OnCreate() { GameControl::level = 1; }

void Level1Script::OnStart() {
    playerController = Object().Get<PlayerController>();
    vezevadAgent = vezevad->Get<NavigationAgent>();
    vezevadTarget = vezevad->Get<NavigationTargetSetter>();

    vezevadCry->SetActive(true);
    GameControl::levelKillCount = 0;
    phase = 0;
    coroutinePhase = 0;
    isVezevadRunningScared = false;
    PlayerController::combatType = CombatType::BareHands;
    GameControl::playerAttackDamage = 0.4f;
    StartRoutine(Intro());
}

Routine Level1Script::Intro() {
    co_await Wait(kDialogueDelay);
    // The hero stands still through the opening dialogues.
    PlayerController::stopMoving = true;
    dialogue1->TriggerDialogue();
}

Routine Level1Script::WaitForDialogue(DialogueTrigger* dialogue) {
    co_await Wait(kDialogueDelay);
    dialogue->TriggerDialogue();
}

Routine Level1Script::VezevadRunningScared() {
    coroutinePhase = 1;
    StartRoutine(WaitForDialogue(dialogue2));
    vezevad->SetActive(true);
    isVezevadRunningScared = true;
    vezevadAnim->SetBool("IsRunningScared", true);

    // She runs to the place the scene gave her agent; it keeps walking her there meanwhile.
    co_await Wait(kRunningScaredSeconds);

    interact->SetActive(true);
    vezevadAnim->SetBool("IsRunningScared", false);
    vezevadAnim->SetBool("IsScared", true);
    if (vezevadAgent) vezevadAgent->canMove = false;
    isVezevadRunningScared = false;
    phase = 1;
}

void Level1Script::OnFrame() {
    if (VezevadStatus::isDead || PlayerStatus::isDead) settings->SetActive(false);

    int& count = DialogueManager::totalFinishedDialogue;
    const int kills = GameControl::levelKillCount;

    // Phase 0: after the first dialogue Vezevad appears and runs; the hero watches her run.
    if (phase == 0 && count == 1 && coroutinePhase == 0) StartRoutine(VezevadRunningScared());
    if (phase == 0 && isVezevadRunningScared) rirer->Face(*vezevad);

    // Phase 1: after the second dialogue the player may walk.
    if (phase == 1 && count == 2) {
        if (playerController) playerController->SetEnabled(true);
        PlayerController::stopMoving = false;
        phase = 2;
    }

    // Phase 2: she watches him until he comes and talks to her.
    if (phase == 2) vezevad->Face(*rirer);
    if (phase == 2 && GameControl::isInteracting) {
        interactButton->SetActive(false);
        PlayerController::stopMoving = true;
        dialogue3->TriggerDialogue();
        interact->SetActive(false);
        phase = 3;
    }

    // Phase 3: he draws the sword, she follows him, three goblins come.
    if (phase == 3 && count == 3) {
        vezevadCry->SetActive(false);
        anim->SetTrigger("Unsheathe");
        swordFake->SetActive(false);
        sword->SetActive(true);
        PlayerController::combatType = CombatType::OneHandSword;
        GameControl::playerAttackDamage = 1.0f;
        PlayerController::stopMoving = false;
        if (vezevadTarget) vezevadTarget->target = rirer;
        goblin1->SetActive(true);
        goblin2->SetActive(true);
        goblin3->SetActive(true);
        StartRoutine(WaitForDialogue(dialogue4));
        vezevadAnim->SetBool("IsScared", false);
        if (vezevadAgent) vezevadAgent->canMove = true;
        phase = 4;
    }

    // Phase 4: the third goblin takes sword and shield with him; the fourth comes.
    if (phase == 4 && kills >= 3) {
        dialogue5->TriggerDialogue();
        sword->SetActive(false);
        shield->SetActive(false);
        blockButton->SetActive(false);
        PlayerController::combatType = CombatType::BareHands;
        GameControl::playerAttackDamage = 0.5f;
        goblin4->SetActive(true);
        phase = 5;
    }

    // Phase 5: the fourth has fallen. dialogue4 or dialogue5 may have been cut short and never
    // counted; the floor makes the count 6 when dialogue6 ends.
    if (phase == 5 && kills >= 4) {
        if (count < 5) count = 5;
        dialogue6->TriggerDialogue();
        vezevadHappy->SetActive(true);
        phase = 6;
    }

    // Phase 6: the closing dialogue has ended.
    if (phase == 6 && count == 6) {
        WinSequence();
        phase = 7;
    }
}

void Level1Script::WinSequence() {
    winMenu->SetActive(true);
    settings->SetActive(false);
    // Reported before WinLevel's flush; the answer, and a player not signed in, are ignored.
    GameServices& services = Engine::Current().Services();
    services.ReportProgress(services.Settings().achievementOurJourneyBegins, kAchievementProgress, [](bool) {});
    GameControl::WinLevel(1);
}

}  // namespace velmora
