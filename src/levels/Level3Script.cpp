#include "levels/Level3Script.h"

#include <string>

#include "companion/VezevadStatus.h"
#include "dialogue/DialogueManager.h"
#include "enemies/EnemyGoblinRange.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/log/Log.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/SceneObject.h"
#include "state/GameControl.h"

namespace velmora {
void Level3Script::OnCreate() { GameControl::level = 3; }

void Level3Script::OnStart() {
    rb = Object().Get<PhysicsBody>();
    if (!FindActors()) return;
    PlayerController::stopMoving = true;
    GameControl::levelKillCount = 0;
    phase = 0;
    coroutinePhase = 0;
    PlayerController::combatType = CombatType::OneHandSword;
    GameControl::playerAttackDamage = 1.0f;
    anim->SetBool("IsWalking", true);
    vezevadAnim->SetBool("IsWalking", true);
    StartRoutine(Intro());
}

bool Level3Script::FindActors() {
    controller = Object().Get<PlayerController>();
    agent = Object().Get<NavigationAgent>();
    targetSetter = Object().Get<NavigationTargetSetter>();
    vezevadAgent = vezevad->Get<NavigationAgent>();
    vezevadTargetSetter = vezevad->Get<NavigationTargetSetter>();
    goblinMageBehaviour = goblinMage->Get<EnemyGoblinRange>();
    goblinMageAgent = goblinMage->Get<NavigationAgent>();

    std::string missing;
    const auto need = [&missing](const void* found, const std::string& what) {
        if (!found) missing += (missing.empty() ? "" : ", ") + what;
    };
    need(rb, "its own PhysicsBody");
    need(controller, "its own PlayerController");
    need(agent, "its own NavigationAgent");
    need(targetSetter, "its own NavigationTargetSetter");
    need(vezevadAgent, "a NavigationAgent on " + vezevad->Path());
    need(vezevadTargetSetter, "a NavigationTargetSetter on " + vezevad->Path());
    need(goblinMageBehaviour, "an EnemyGoblinRange on " + goblinMage->Path());
    need(goblinMageAgent, "a NavigationAgent on " + goblinMage->Path());
    if (missing.empty()) return true;
    Log::Error(Object().Path() + ": Level3Script sits on the hero and needs " + missing + "; the level does not run");
    SetEnabled(false);
    return false;
}

void Level3Script::OnFrame() {
    // While the hero or the companion lies dead, the pause button stays hidden.
    if (VezevadStatus::isDead || PlayerStatus::isDead) settings->SetActive(false);

    const int count = DialogueManager::totalFinishedDialogue;
    const int kills = GameControl::levelKillCount;

    if (phase == 0 && glm::distance(Object().Position(), target->Position()) <= standRadius) {
        EndWalkIn();
        phase = 1;
    }
    if (phase == 1) {
        StartRoutine(WaitForDialogue(dialogue2));
        cam->player = goblinCamp;
        phase = 2;
    }
    if (phase == 2 && count == 2) {
        StartRoutine(WaitForDialogue(dialogue3));
        Object().Face(*vezevad);
        cam->player = rirer;
        phase = 3;
    }
    // The routine sets the marker in its first step, so it starts once; it sets phase 4 itself.
    if (phase == 3 && count == 3 && coroutinePhase == 0) StartRoutine(ChangingPhase4());
    if (phase == 4 && count == 4) {
        StartRoutine(WaitForDialogue(dialogue5));
        phase = 5;
    }
    if (phase == 5 && count == 5) {
        StartFight();
        phase = 6;
    }
    // There is no phase 7: the mage's fall goes straight to the watch on the next gate.
    if (phase == 6 && kills >= 1) {
        StartRoutine(WaitForDialogue(dialogue6));
        wave1->SetActive(true);
        phase = 8;
    }
    if (phase == 8 && kills >= 5) {
        wave2->SetActive(true);
        phase = 9;
    }
    if (phase == 9 && kills >= 9) wave3->SetActive(true);
    // The last kill waits for dialogue6 to end: no dialogue of this level is cut short.
    if (phase == 9 && kills >= 15 && count == 6) {
        PlayerController::stopMoving = true;
        dialogue7->TriggerDialogue();
        phase = 10;
    }
    if (phase == 10 && count == 7 && coroutinePhase == 1) StartRoutine(ChangingPhase11());
    // The closing zone goes the moment it is used (every interaction uses every zone up), so a
    // use while dialogue8 still plays is kept for when it ends: the level cannot stick there.
    if (coroutinePhase == 2 && (phase == 10 || phase == 11) && count < 8 && GameControl::isInteracting)
        isZoneUsedEarly = true;
    if (phase == 11 && count == 8 && (GameControl::isInteracting || isZoneUsedEarly)) {
        interact->SetActive(false);
        interactButton->SetActive(false);
        dialogueEnd->TriggerDialogue();
        phase = 12;
    }
    if (phase == 12 && count == 9) {
        Win();
        phase = 13;
    }
}

void Level3Script::EndWalkIn() {
    anim->SetFloat("MoveSpeed", 0.0f);
    targetSetter->SetEnabled(false);
    anim->SetBool("IsWalking", false);
    agent->SetEnabled(false);
    vezevadAnim->SetBool("IsWalking", false);
    // An opening dialogue cut short by the next one still counts.
    if (DialogueManager::totalFinishedDialogue < 1) DialogueManager::totalFinishedDialogue = 1;
}

void Level3Script::StartFight() {
    controller->SetEnabled(true);
    PlayerController::stopMoving = false;
    dashButton->SetActive(true);
    goblinMageAgent->SetEnabled(true);
    vezevadAgent->maxSpeed = kCompanionFightSpeed;
    vezevadTargetSetter->target = rirer;
    goblinMageBehaviour->SetEnabled(true);
}

void Level3Script::Win() {
    winMenu->SetActive(true);
    settings->SetActive(false);
    GameControl::WinLevel(3);
}

Routine Level3Script::Intro() {
    co_await Wait(kDialogueDelay);  // scaled time
    dialogue1->TriggerDialogue();
}

Routine Level3Script::WaitForDialogue(DialogueTrigger* dialogue) {
    co_await Wait(kDialogueDelay);
    dialogue->TriggerDialogue();
}

Routine Level3Script::ChangingPhase4() {
    // 1. The mage steps out and winds up; the camera goes to it.
    coroutinePhase = 1;
    goblinMage->SetActive(true);
    cam->player = goblinMage;
    goblinMageAnim->SetTrigger("Attack");

    // 2. The fireball leaves; the camera rides along with it.
    co_await Wait(0.4f);
    goblinMage->Face(*rirer);
    dialogue4->TriggerDialogue();
    fireball->SetActive(true);
    cam->player = fireball;

    // 3. Back on the hero, who sees it coming.
    co_await Wait(1.5f);
    cam->player = rirer;
    Object().Face(*fireball);  // upright, though the fireball flies above the ground

    // 4. He rolls out of its way: one push, which the physics then carries and damps.
    co_await Wait(1.0f);
    Object().Face(*rirerRoll);
    anim->SetTrigger("RollForward");
    rb->SetVelocity(Object().Forward() * kRollSpeed);
    phase = 4;
}

Routine Level3Script::ChangingPhase11() {
    // 1. The hero stands while the camera shows what is left to look at.
    coroutinePhase = 2;
    interact->SetActive(true);
    PlayerController::stopMoving = true;
    dialogue8->TriggerDialogue();
    cam->player = interactCamLocation;

    // 2. Control comes back.
    co_await Wait(1.5f);
    cam->player = rirer;
    PlayerController::stopMoving = false;
    phase = 11;
}

}  // namespace velmora
