#pragma once
// The director of level 2, on the hero's scene object: the road where a villager begs a goblin
// warrior for mercy. The hero, still unarmed, walks in on his own navigation agent until he is
// within standRadius of his navigation target; a short cut-scene follows, the companion hides,
// and three groups of goblins come down the road. At any time once the interact zone is shown,
// the hero may pick up a fallen guard's sword and shield there. Reading the closing dialogue
// wins the level, and the interstitial ad made when the level was created is shown if it has
// loaded by then.
//
// Phases: 0 walk-in, 1 begging, 2 dialogue2, 3 dialogue3 and ChangingPhase4, 4 the hero turns
// to the companion, 5 dialogue4, 6 the warrior fight, 7 four goblins, 8 the last wave,
// 9 dialogueEnd, 10 won (no rule).

#include <memory>

#include "dialogue/DialogueTrigger.h"
#include "levels/SmoothFollow.h"
#include "platform/animation/AnimationController.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/services/InterstitialAd.h"

namespace velmora {

class NavigationAgent;
class NavigationTargetSetter;
class PlayerController;

class Level2Script : public Behaviour {
public:
    // The hero has picked up the sword and shield (false unless the scene says otherwise).
    bool isArmed = false;
    // The camera's follower; the cut-scene points it at the goblin warrior and back.
    SmoothFollow* cam = nullptr;
    // Distance units around the hero's navigation target within which the walk-in ends
    // (the bound included).
    float standRadius = 1.0f;
    // The hero's sword and shield, shown when picked up.
    SceneObject* sword = nullptr;
    SceneObject* shield = nullptr;
    // The on-screen block button, switched off when the level starts.
    SceneObject* blockButton = nullptr;
    int phase = 0;
    // 1 once ChangingPhase4 has started.
    int coroutinePhase = 0;
    // The interact zone of the sword pickup.
    SceneObject* interact = nullptr;
    // Dialogue holders, in their order of play; dialogueSide plays when the sword is picked up.
    DialogueTrigger* dialogue1 = nullptr;
    DialogueTrigger* dialogue2 = nullptr;
    DialogueTrigger* dialogue3 = nullptr;
    DialogueTrigger* dialogue4 = nullptr;
    DialogueTrigger* dialogueSide = nullptr;
    DialogueTrigger* dialogue5 = nullptr;
    DialogueTrigger* dialogue6 = nullptr;
    DialogueTrigger* dialogueEnd = nullptr;
    // Goblins, inactive at start: 1 to 4 come after the warrior's fall, 5 to 7 with the last wave.
    SceneObject* goblin1 = nullptr;
    SceneObject* goblin2 = nullptr;
    SceneObject* goblin3 = nullptr;
    SceneObject* goblin4 = nullptr;
    SceneObject* goblin5 = nullptr;
    SceneObject* goblin6 = nullptr;
    SceneObject* goblin7 = nullptr;
    SceneObject* winMenu = nullptr;
    // The on-screen pause button; hidden on a win and while the hero or the companion is dead.
    SceneObject* settings = nullptr;
    // The companion (navigation agent and target setter) and her "IsWalking".
    SceneObject* vezevad = nullptr;
    AnimationController* vezevadAnim = nullptr;
    // The begging villager's: bool "IsBegging", trigger "BegFinish".
    AnimationController* npcAnim = nullptr;
    // The hero.
    SceneObject* rirer = nullptr;
    // The goblin warrior of the opening, and its trigger "AttackFinish".
    SceneObject* goblinWarrior = nullptr;
    AnimationController* goblinWarriorAnim = nullptr;
    // The two goblin warriors of the last wave, inactive at start.
    SceneObject* goblinWarrior1 = nullptr;
    SceneObject* goblinWarrior2 = nullptr;
    // Where the companion runs to hide.
    SceneObject* vezevadHidingSpot = nullptr;
    // The hero's: bool "IsWalking", float "MoveSpeed".
    AnimationController* anim = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    // Frees the interstitial ad, if one is held (bound to the win panel's buttons).
    void DestroyInterstitialAd();

    static void Describe(Fields<Level2Script>& f) {
        f("isArmed", &Level2Script::isArmed);
        f("cam", &Level2Script::cam).Required();
        f("standRadius", &Level2Script::standRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("sword", &Level2Script::sword).Required();
        f("shield", &Level2Script::shield).Required();
        f("blockButton", &Level2Script::blockButton).Required();
        f("phase", &Level2Script::phase).Require(Between<0, kWonPhase>, "a phase, 0 to 10");
        f("coroutinePhase", &Level2Script::coroutinePhase).Require(Between<0, 1>, "0 or 1");
        f("interact", &Level2Script::interact).Required();
        f("dialogue1", &Level2Script::dialogue1).Required();
        f("dialogue2", &Level2Script::dialogue2).Required();
        f("dialogue3", &Level2Script::dialogue3).Required();
        f("dialogue4", &Level2Script::dialogue4).Required();
        f("dialogueSide", &Level2Script::dialogueSide).Required();
        f("dialogue5", &Level2Script::dialogue5).Required();
        f("dialogue6", &Level2Script::dialogue6).Required();
        f("dialogueEnd", &Level2Script::dialogueEnd).Required();
        f("goblin1", &Level2Script::goblin1).Required();
        f("goblin2", &Level2Script::goblin2).Required();
        f("goblin3", &Level2Script::goblin3).Required();
        f("goblin4", &Level2Script::goblin4).Required();
        f("goblin5", &Level2Script::goblin5).Required();
        f("goblin6", &Level2Script::goblin6).Required();
        f("goblin7", &Level2Script::goblin7).Required();
        f("winMenu", &Level2Script::winMenu).Required();
        f("settings", &Level2Script::settings).Required();
        f("vezevad", &Level2Script::vezevad).Required();
        f("vezevadAnim", &Level2Script::vezevadAnim).Required();
        f("npcAnim", &Level2Script::npcAnim).Required();
        f("rirer", &Level2Script::rirer).Required();
        f("goblinWarrior", &Level2Script::goblinWarrior).Required();
        f("goblinWarriorAnim", &Level2Script::goblinWarriorAnim).Required();
        f("goblinWarrior1", &Level2Script::goblinWarrior1).Required();
        f("goblinWarrior2", &Level2Script::goblinWarrior2).Required();
        f("vezevadHidingSpot", &Level2Script::vezevadHidingSpot).Required();
        f("anim", &Level2Script::anim).Required();
        f.Operation("DestroyInterstitialAd", &Level2Script::DestroyInterstitialAd);
    }

    // The level's number, and the final phase (no rule applies in it).
    static constexpr int kLevel = 2;
    static constexpr int kWonPhase = 10;

private:
    Routine Intro();
    Routine WaitForDialogue(DialogueTrigger* dialogue);
    Routine ChangingPhase4();
    Routine SpawningLastWave();

    // The walk-in's stand point is reached: the hero stops and the cut-scene may begin.
    bool IsAtStandPoint() const;
    void EndWalkIn();
    void Win();
    // Raises the finished-dialogue count to `floor` if it is below.
    static void FloorDialogueCount(int floor);

    std::unique_ptr<InterstitialAd> interstitial;
    // The hero's own, looked up when the director starts.
    PlayerController* playerController = nullptr;
    NavigationAgent* agent = nullptr;
    NavigationTargetSetter* targetSetter = nullptr;
    // The companion's, looked up when the director starts.
    NavigationAgent* vezevadAgent = nullptr;
    NavigationTargetSetter* vezevadTargetSetter = nullptr;
};

}  // namespace velmora
