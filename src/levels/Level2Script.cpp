/*
 * Runs a scripted level as a phase machine that OnFrame advances from the hero's position, the
 * count of finished dialogues and the kill count. OnStart resets the shared player state, locks
 * the controls and sends the hero walking in; the rules of OnFrame then start dialogues, camera
 * moves and enemy groups. Timed steps live in routines, one of which, ChangingPhase4, moves the
 * phase itself. The interstitial ad is requested in OnCreate and held until Win can show it or
 * DestroyInterstitialAd frees it.
 */
#include "levels/Level2Script.h"

#include "companion/VezevadStatus.h"
#include "dialogue/DialogueManager.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Advertising.h"
#include "state/GameControl.h"

namespace velmora {

void Level2Script::OnCreate() {
    GameControl::level = kLevel;
    // An even level: the ad shown on the win is asked for now, so it has the level's length
    // to load.
    DestroyInterstitialAd();
    Advertising& ads = Engine::Current().Ads();
    interstitial = std::make_unique<InterstitialAd>(ads, ads.Settings().interstitialAdUnitId);
    interstitial->Load();
}

void Level2Script::OnStart() {
    // A missing part is logged but does not stop the level, so each later use of these pointers
    // has its own null check.
    playerController = Object().Get<PlayerController>();
    agent = Object().Get<NavigationAgent>();
    targetSetter = Object().Get<NavigationTargetSetter>();
    vezevadAgent = vezevad->Get<NavigationAgent>();
    vezevadTargetSetter = vezevad->Get<NavigationTargetSetter>();
    if (!playerController || !agent || !targetSetter)
        Log::Error(Object().Path() +
                   ": Level2Script sits on the hero, whose PlayerController, NavigationAgent and "
                   "NavigationTargetSetter it drives; one of them is missing");
    else if (!targetSetter->target)
        Log::Error(Object().Path() +
                   ": the hero's NavigationTargetSetter has no target, so the walk-in "
                   "of Level2Script ends where he stands");
    if (!vezevadAgent || !vezevadTargetSetter)
        Log::Error(vezevad->Path() +
                   ": the companion of Level2Script needs a NavigationAgent and a "
                   "NavigationTargetSetter");

    // The stick stays locked until the end of dialogue4, when the rule for phase 5 lifts this and
    // enables the controller.
    PlayerController::stopMoving = true;
    GameControl::levelKillCount = 0;
    blockButton->SetActive(false);
    // Any phase values set in the scene are overwritten here, so the level starts from the
    // walk-in.
    phase = 0;
    coroutinePhase = 0;
    PlayerController::combatType = CombatType::BareHands;
    GameControl::playerAttackDamage = 0.5f;
    anim->SetBool("IsWalking", true);
    // The hero's stride is drawn from his "MoveSpeed" (his controller, which sets it when he
    // walks by the stick, is still off); the walk-in's end sets it back to 0.
    anim->SetFloat("MoveSpeed", 1.0f);
    vezevadAnim->SetBool("IsWalking", true);
    StartRoutine(Intro());
}

void Level2Script::OnFrame() {
    if (VezevadStatus::isDead || PlayerStatus::isDead) settings->SetActive(false);

    // Both counts are read once per frame: a count raised further down by FloorDialogueCount is
    // seen by these rules from the next frame on.
    const int count = DialogueManager::totalFinishedDialogue;
    const int kills = GameControl::levelKillCount;

    // The rules stand in phase order, so one frame can pass several: reaching the stand point goes
    // from 0 through 1 to 2 at once.
    if (phase == 0 && IsAtStandPoint()) {
        EndWalkIn();
        phase = 1;
    }
    if (phase == 1) {
        StartRoutine(WaitForDialogue(dialogue2));
        npcAnim->SetBool("IsBegging", true);
        phase = 2;
    }
    if (phase == 2 && count == 2) {
        StartRoutine(WaitForDialogue(dialogue3));
        cam->player = goblinWarrior;
        phase = 3;
    }
    // The phase stays 3 while the routine runs, so coroutinePhase is what keeps later frames from
    // starting it again.
    if (phase == 3 && count == 3 && coroutinePhase == 0) StartRoutine(ChangingPhase4());
    if (phase == 4) {
        cam->player = rirer;
        Object().Face(*vezevad);
        StartRoutine(WaitForDialogue(dialogue4));
        phase = 5;
    }
    if (phase == 5 && count == 4) {
        if (playerController) playerController->SetEnabled(true);
        PlayerController::stopMoving = false;
        if (vezevadTargetSetter) vezevadTargetSetter->target = vezevadHidingSpot;
        if (vezevadAgent) vezevadAgent->maxSpeed = 3.0f;
        phase = 6;
    }

    // The sword pickup, in whatever phase the interaction comes, once per level.
    if (!isArmed && GameControl::isInteracting) {
        PlayerController::combatType = CombatType::OneHandSword;
        GameControl::playerAttackDamage = 1.0f;
        sword->SetActive(true);
        shield->SetActive(true);
        StartRoutine(WaitForDialogue(dialogueSide));
        isArmed = true;
    }

    // Kill thresholds are totals since the level's start: 1 for the warrior, 1 + 4 = 5 after the
    // four goblins, and 5 + 3 + 2 = 10 after the last wave. Changing a group's size shifts every
    // later threshold.
    if (phase == 6 && kills >= 1) {
        StartRoutine(WaitForDialogue(dialogue5));
        goblin1->SetActive(true);
        goblin2->SetActive(true);
        goblin3->SetActive(true);
        goblin4->SetActive(true);
        if (vezevadTargetSetter) vezevadTargetSetter->target = rirer;
        phase = 7;
    }
    if (phase == 7 && kills >= 5) {
        StartRoutine(WaitForDialogue(dialogue6));
        StartRoutine(SpawningLastWave());
        phase = 8;
    }
    if (phase == 8 && kills >= 10) {
        // dialogueSide, dialogue5 and dialogue6 come at the player's pace and may cut each
        // other short: whichever were counted, the closing dialogue's end makes 8.
        FloorDialogueCount(7);
        dialogueEnd->TriggerDialogue();
        phase = 9;
    }
    if (phase == 9 && count == 8) Win();
}

void Level2Script::DestroyInterstitialAd() {
    if (!interstitial) return;
    // The pointer is emptied after Destroy, so a second call returns at once and Win finds no ad
    // to show.
    interstitial->Destroy();
    interstitial.reset();
}

Routine Level2Script::Intro() {
    co_await Wait(0.5f);
    dialogue1->TriggerDialogue();
}

// The caller moves its phase on at once, while the dialogue starts half a second later; the next
// rule therefore waits on the finished count, not on the phase alone.
Routine Level2Script::WaitForDialogue(DialogueTrigger* dialogue) {
    co_await Wait(0.5f);
    dialogue->TriggerDialogue();
}

// Timeline from the start: the attack ends at 0 s, the begging at 0.4 s, the interact zone appears
// at 0.9 s and phase 4 begins at 2.4 s.
Routine Level2Script::ChangingPhase4() {
    coroutinePhase = 1;
    goblinWarriorAnim->SetTrigger("AttackFinish");
    co_await Wait(0.4f);
    npcAnim->SetTrigger("BegFinish");
    co_await Wait(0.5f);
    interact->SetActive(true);
    co_await Wait(1.5f);
    phase = 4;
}

// Goblins 5 to 7 appear 2.5 s after the start and the two warriors at 7.5 s, whether or not the
// goblins have fallen.
Routine Level2Script::SpawningLastWave() {
    co_await Wait(2.5f);
    goblin5->SetActive(true);
    goblin6->SetActive(true);
    goblin7->SetActive(true);
    co_await Wait(5.0f);
    goblinWarrior1->SetActive(true);
    goblinWarrior2->SetActive(true);
}

bool Level2Script::IsAtStandPoint() const {
    // Without a navigation target the hero has nowhere to walk: he stands where the walk ends.
    if (!targetSetter || !targetSetter->target) return true;
    return glm::distance(Object().Position(), targetSetter->target->Position()) <= standRadius;
}

void Level2Script::EndWalkIn() {
    anim->SetFloat("MoveSpeed", 0.0f);
    if (targetSetter) targetSetter->SetEnabled(false);
    anim->SetBool("IsWalking", false);
    if (agent) agent->SetEnabled(false);
    vezevadAnim->SetBool("IsWalking", false);
    // An opening dialogue cut short by dialogue2 still counts.
    FloorDialogueCount(1);
}

// Setting the final phase makes this run once, since the count stays at 8 and would match again on
// the next frame. An ad that has not loaded is skipped, and the win does not wait for it.
void Level2Script::Win() {
    winMenu->SetActive(true);
    settings->SetActive(false);
    GameControl::WinLevel(kLevel);
    if (interstitial && interstitial->IsLoaded()) interstitial->Show();
    phase = kWonPhase;
}

// Only ever raises the count: with a floor of 7, a count of 5 becomes 7 and a count of 7 is left
// alone. The rules compare for equality, so a count left short would hold the level in its phase.
void Level2Script::FloorDialogueCount(int floor) {
    if (DialogueManager::totalFinishedDialogue < floor) DialogueManager::totalFinishedDialogue = floor;
}

}  // namespace velmora
