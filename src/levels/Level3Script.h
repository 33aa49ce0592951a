#pragma once
// The director of level 3, on the hero's scene object. The hero and the companion walk in to
// a stand point before a goblin camp; a goblin mage opens with a fireball that the hero dodges
// by a roll; the mage then fights, three waves follow, and the level closes at an interact zone.
//
// It runs as a phase machine: `phase` only grows, moved on each frame by rules on the finished-
// dialogue count, the kill count, the interaction lock and `coroutinePhase`, plus two cut-scene
// routines (ChangingPhase4, ChangingPhase11). Phase 13 is final.

#include "dialogue/DialogueTrigger.h"
#include "levels/SmoothFollow.h"
#include "platform/animation/AnimationController.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class EnemyGoblinRange;
class NavigationAgent;
class NavigationTargetSetter;
class PlayerController;

class Level3Script : public Behaviour {
public:
    // The hero's own physics body, looked up when the director starts: the roll's push.
    PhysicsBody* rb = nullptr;
    // The camera follower; its `player` is moved for the cut-scenes.
    SmoothFollow* cam = nullptr;
    // Distance units around `target` within which the walk-in ends (the bound included).
    float standRadius = 1.0f;
    // The stand point of the walk-in.
    SceneObject* target = nullptr;
    // The on-screen dash (roll) button, switched on when the player gets control.
    SceneObject* dashButton = nullptr;
    // Phase number: 0 at start, 13 once the level is won.
    int phase = 0;
    // 1 once ChangingPhase4 has started, 2 once ChangingPhase11 has.
    int coroutinePhase = 0;
    // The closing interact zone and its on-screen button.
    SceneObject* interact = nullptr;
    SceneObject* interactButton = nullptr;
    // The dialogues, in their order of play.
    DialogueTrigger* dialogue1 = nullptr;
    DialogueTrigger* dialogue2 = nullptr;
    DialogueTrigger* dialogue3 = nullptr;
    DialogueTrigger* dialogue4 = nullptr;
    DialogueTrigger* dialogue5 = nullptr;
    DialogueTrigger* dialogue6 = nullptr;
    DialogueTrigger* dialogue7 = nullptr;
    DialogueTrigger* dialogue8 = nullptr;
    DialogueTrigger* dialogueEnd = nullptr;
    // Enemy groups, inactive at start; their children are the enemies.
    SceneObject* wave1 = nullptr;
    SceneObject* wave2 = nullptr;
    SceneObject* wave3 = nullptr;
    // Shown on the win.
    SceneObject* winMenu = nullptr;
    // The on-screen pause button: hidden while the hero or the companion is dead, and on the win.
    SceneObject* settings = nullptr;
    // The companion and her controller (bool "IsWalking").
    SceneObject* vezevad = nullptr;
    AnimationController* vezevadAnim = nullptr;
    // The hero.
    SceneObject* rirer = nullptr;
    // What the camera looks at while the interact zone is shown.
    SceneObject* interactCamLocation = nullptr;
    // The point the hero faces before he rolls away from the fireball.
    SceneObject* rirerRoll = nullptr;
    // The goblin mage (EnemyGoblinRange and its NavigationAgent disabled until phase 5) and its
    // controller (trigger "Attack").
    SceneObject* goblinMage = nullptr;
    AnimationController* goblinMageAnim = nullptr;
    // The mage's opening fireball, inactive at start.
    SceneObject* fireball = nullptr;
    // What the camera looks at while the camp is shown.
    SceneObject* goblinCamp = nullptr;
    // The hero's controller: bool "IsWalking", float "MoveSpeed", trigger "RollForward".
    AnimationController* anim = nullptr;

    // Seconds of scaled time before the first dialogue, and before each dialogue started by
    // WaitForDialogue.
    static constexpr float kDialogueDelay = 0.5f;
    // Velocity of the hero's roll away from the fireball, distance units per second.
    static constexpr float kRollSpeed = 10.0f;
    // Maximum speed of the companion's agent once the fight begins, distance units per second.
    static constexpr float kCompanionFightSpeed = 3.0f;

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    static void Describe(Fields<Level3Script>& f) {
        f("rb", &Level3Script::rb);
        f("cam", &Level3Script::cam).Required();
        f("standRadius", &Level3Script::standRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("target", &Level3Script::target).Required();
        f("dashButton", &Level3Script::dashButton).Required();
        f("phase", &Level3Script::phase).Require(Between<0, 13>, "a phase, 0 to 13");
        f("coroutinePhase", &Level3Script::coroutinePhase).Require(Between<0, 2>, "0, 1 or 2");
        f("interact", &Level3Script::interact).Required();
        f("interactButton", &Level3Script::interactButton).Required();
        f("dialogue1", &Level3Script::dialogue1).Required();
        f("dialogue2", &Level3Script::dialogue2).Required();
        f("dialogue3", &Level3Script::dialogue3).Required();
        f("dialogue4", &Level3Script::dialogue4).Required();
        f("dialogue5", &Level3Script::dialogue5).Required();
        f("dialogue6", &Level3Script::dialogue6).Required();
        f("dialogue7", &Level3Script::dialogue7).Required();
        f("dialogue8", &Level3Script::dialogue8).Required();
        f("dialogueEnd", &Level3Script::dialogueEnd).Required();
        f("wave1", &Level3Script::wave1).Required();
        f("wave2", &Level3Script::wave2).Required();
        f("wave3", &Level3Script::wave3).Required();
        f("winMenu", &Level3Script::winMenu).Required();
        f("settings", &Level3Script::settings).Required();
        f("vezevad", &Level3Script::vezevad).Required();
        f("vezevadAnim", &Level3Script::vezevadAnim).Required();
        f("rirer", &Level3Script::rirer).Required();
        f("interactCamLocation", &Level3Script::interactCamLocation).Required();
        f("rirerRoll", &Level3Script::rirerRoll).Required();
        f("goblinMage", &Level3Script::goblinMage).Required();
        f("goblinMageAnim", &Level3Script::goblinMageAnim).Required();
        f("fireball", &Level3Script::fireball).Required();
        f("goblinCamp", &Level3Script::goblinCamp).Required();
        f("anim", &Level3Script::anim).Required();
    }

private:
    // Looks up the behaviours the phases switch on the hero, the companion and the mage; false
    // (and an error logged) when one is missing.
    bool FindActors();
    void EndWalkIn();
    void StartFight();
    void Win();

    Routine Intro();
    Routine WaitForDialogue(DialogueTrigger* dialogue);
    Routine ChangingPhase4();
    Routine ChangingPhase11();

    // Looked up when the director starts: the hero's own controller, agent and target setter,
    // the companion's agent and target setter, the mage's behaviour and agent.
    PlayerController* controller = nullptr;
    NavigationAgent* agent = nullptr;
    NavigationTargetSetter* targetSetter = nullptr;
    NavigationAgent* vezevadAgent = nullptr;
    NavigationTargetSetter* vezevadTargetSetter = nullptr;
    EnemyGoblinRange* goblinMageBehaviour = nullptr;
    NavigationAgent* goblinMageAgent = nullptr;
    // The closing zone was used before dialogue8 ended.
    bool isZoneUsedEarly = false;
};

}  // namespace velmora
