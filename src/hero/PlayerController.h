#pragma once
// The hero's controller, beside PlayerStatus on the hero's scene object: walking and turning
// from the virtual stick, the forward roll with its cooldown, blocking, the spider-web
// slow-down and the keyboard shortcuts (the movement half); the combo attacks of the three
// combat styles and the attack volumes they switch (the attack half). Four globals share the
// hero's state with the rest of the game: combatType, stopMoving, isBlocking, isRolling.
//
// Scene wiring of the on-screen controls (data/prefabs/controls.json), with the hero's object
// at "Hero" and the controls at "Controls", written in the controls instance's "set":
//   "AttackButton/Button.onClick":    [{"object": "Hero", "call": "Attack"}]
//   "RollButton/Button.onClick":      [{"object": "Hero", "call": "RollForward"}]
//   "BlockButton/Button.onPress":     [{"object": "Hero", "call": "StartBlocking"}]
//   "BlockButton/Button.onRelease":   [{"object": "Hero", "call": "StopBlocking"}]
//   "InteractButton/Button.onClick":  [{"object": "GameControl", "call": "Interact"}]
//   "PauseButton/Button.onClick":     [{"object": "GameMenu", "call": "ClickSound"},
//                                      {"object": "GameMenu", "call": "Pause"},
//                                      {"object": "GameMenu/PausePanel", "call": "SetActive", "arg": true}]
// and in the hero instance's "set":
//   "PlayerController.rollCooldownImage": "Controls/RollButton/Cooldown"
// The stick needs no wiring: the hero reads its axes and VirtualStick::isWalking.

#include <string>
#include <vector>

#include "hero/CombatType.h"
#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Image.h"

namespace velmora {

class PlayerStatus;

class PlayerController : public Behaviour {
public:
    // Weapon style: chooses the combo and the block animation. Written by the level directors
    // and the keys F and G.
    static inline CombatType combatType = CombatType::BareHands;
    // Cut-scene lock: while true the hero does not walk, attack or roll.
    static inline bool stopMoving = false;
    // The block button is held (or key D was pressed).
    static inline bool isBlocking = false;
    // A forward roll is in progress (0.5 s). Enemies read it for their roll-through rule.
    static inline bool isRolling = false;
    static void ResetGlobals();

    // --- movement ---

    // Walking speed factor: a full stick moves movementSpeed² × movementRestraint distance
    // units per physics step (50 steps per second). Above 0.
    float movementSpeed = 0.31623f;
    // Multiplier of walking: 1 normally, 0.5 inside a spider web.
    float movementRestraint = 1.0f;
    // A spider web slows the hero.
    bool isMovementRestraint = false;
    // Last facing from the stick, degrees about the vertical axis (0 faces +z, 90 faces +x).
    float angle = 0.0f;
    // Roll speed factor: during a roll the body moves at rollingDistance / 60 distance units
    // per second (less the body's damping), whatever the frame rate. Above 0.
    float rollingDistance = 557.0f;
    // Seconds of the roll cooldown left while it runs; drives the cooldown image.
    float rollCooldown = 2.0f;
    // The 2 s roll cooldown runs.
    bool isRollingOnCooldown = false;
    // Fill shows the remaining roll cooldown (full at a roll's start, empty 2 s later).
    Image* rollCooldownImage = nullptr;
    // Played when a roll starts.
    SoundClip roll;
    // The hero's own, set when the behaviour starts: plays roll and attack sounds.
    SoundSource* sound = nullptr;
    // The hero's own, set when it starts: "MoveSpeed", "IsBlocking", "IsBlockingTwoHand",
    // "RollForward" and the attack triggers.
    AnimationController* anim = nullptr;
    // The hero's own, set when it starts: velocity of rolls and attack pushes.
    PhysicsBody* rb = nullptr;
    // The hero's own (solid) collider, set when it starts; enabled again at the end of every roll.
    Collider* coll = nullptr;
    // An attack step runs: no new step, roll or walking meanwhile.
    bool isAttacking = false;

    // --- attacks ---

    // Index of the next step of the current combo.
    int attackCombo = 0;
    // Seconds since the last step began, counted up to just past 1.5.
    float comboBreaker = 0.0f;
    // The attack volumes 0, 1, 2 (objects with tagged trigger volumes; active = able to hit).
    // Volume 0 is not used by the combos.
    std::vector<SceneObject*> slashes = std::vector<SceneObject*>(3, nullptr);
    // Step sounds: 2 punches (one at random per step), 3 one-hand and 7 two-hand clips by step.
    std::vector<SoundClip> punch = std::vector<SoundClip>(2);
    std::vector<SoundClip> onehandsword = std::vector<SoundClip>(3);
    std::vector<SoundClip> twohandsword = std::vector<SoundClip>(7);
    // Animation triggers of the steps of the bare-hands, one-hand and two-hand styles.
    std::vector<std::string> animList1{"Punch1", "Punch2", "Punch3"};
    std::vector<std::string> animList2{"Slash1", "Slash2", "Slash3"};
    std::vector<std::string> animList3{"TwoHandSlash1", "TwoHandSlash2", "TwoHandSlash3", "TwoHandSlash4",
                                       "TwoHandSlash5", "TwoHandSlash6", "TwoHandSlash7"};
    // Step durations of the bare-hands, one-hand and two-hand styles, seconds of scaled time.
    std::vector<float> attackList1{0.41f, 0.47f, 0.39f};
    std::vector<float> attackList2{0.45f, 0.30f, 0.62f};
    std::vector<float> attackList3{0.40f, 0.34f, 0.43f, 0.35f, 0.45f, 0.53f, 0.52f};

    // Seconds of scaled time a roll lasts, and its cooldown from the roll's start.
    static constexpr float kRollDuration = 0.5f;
    static constexpr float kRollCooldown = 2.0f;
    // The roll's velocity is rollingDistance × this many seconds per second: one frame at 60
    // frames per second, whatever the frame rate really is.
    static constexpr float kRollReferenceFrame = 1.0f / 60.0f;
    // Walking multiplier inside a spider web.
    static constexpr float kWebRestraint = 0.5f;
    // A combo continues only when its next step starts less than this many seconds after the
    // previous one began.
    static constexpr float kComboWindow = 1.5f;
    // Forward push of a one-hand and a two-hand step, distance units per second.
    static constexpr float kOneHandPush = 3.0f;
    static constexpr float kTwoHandPush = 12.0f;

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;
    void OnOverlapKeep(SceneObject& other) override;
    void OnOverlapEnd(SceneObject& other) override;

    // Bound to the roll button; also key S. Refused during a roll, its cooldown, an attack step,
    // the cut-scene lock, death and blocking.
    void RollForward();
    // Bound to the block button's press and release.
    void StartBlocking();
    void StopBlocking();
    // Ends a web slow-down (the third boss calls it when its web ends).
    void SetMovementRestraintNormal();
    bool GetBoolRolling() const { return isRolling; }
    // Bound to the attack button; also key A. Starts the next combo step if allowed.
    void Attack();

    static void Describe(Fields<PlayerController>& f) {
        f("movementSpeed", &PlayerController::movementSpeed).Require(AboveZero, "a speed factor above 0");
        f("movementRestraint", &PlayerController::movementRestraint).Require(ZeroOrMore, "a multiplier, 0 or more");
        f("isMovementRestraint", &PlayerController::isMovementRestraint);
        f("angle", &PlayerController::angle).AnyNumber();
        f("rollingDistance", &PlayerController::rollingDistance).Require(AboveZero, "a roll speed factor above 0");
        f("rollCooldown", &PlayerController::rollCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("isRollingOnCooldown", &PlayerController::isRollingOnCooldown);
        f("rollCooldownImage", &PlayerController::rollCooldownImage);
        f("roll", &PlayerController::roll);
        f("sound", &PlayerController::sound);
        f("anim", &PlayerController::anim);
        f("rb", &PlayerController::rb);
        f("coll", &PlayerController::coll);
        f("isAttacking", &PlayerController::isAttacking);
        f("attackCombo", &PlayerController::attackCombo).Require(ZeroOrMore, "a step index of 0 or more");
        f("comboBreaker", &PlayerController::comboBreaker).Require(ZeroOrMore, "seconds, 0 or more");
        f("slashes", &PlayerController::slashes).Require(ListOf<3>, "a list of the 3 attack volumes");
        f("punch", &PlayerController::punch).Require(ListOf<2>, "a list of 2 punch clips");
        f("onehandsword", &PlayerController::onehandsword)
            .Require(ListOf<3>, "a list of 3 one-hand clips, one per step");
        f("twohandsword", &PlayerController::twohandsword)
            .Require(ListOf<7>, "a list of 7 two-hand clips, one per step");
        f("animList1", &PlayerController::animList1).Require(ListOf<3>, "a list of 3 trigger names");
        f("animList2", &PlayerController::animList2).Require(ListOf<3>, "a list of 3 trigger names");
        f("animList3", &PlayerController::animList3).Require(ListOf<7>, "a list of 7 trigger names");
        f("attackList1", &PlayerController::attackList1)
            .Require(ListOfAboveZero<3>, "a list of 3 step durations above 0 (seconds)");
        f("attackList2", &PlayerController::attackList2)
            .Require(ListOfAboveZero<3>, "a list of 3 step durations above 0 (seconds)");
        f("attackList3", &PlayerController::attackList3)
            .Require(ListOfAboveZero<7>, "a list of 7 step durations above 0 (seconds)");
        f.Operation("RollForward", &PlayerController::RollForward);
        f.Operation("StartBlocking", &PlayerController::StartBlocking);
        f.Operation("StopBlocking", &PlayerController::StopBlocking);
        f.Operation("SetMovementRestraintNormal", &PlayerController::SetMovementRestraintNormal);
        f.Operation("Attack", &PlayerController::Attack);
        // Clip events of the one-hand attack clips (data/animators/hero.json).
        f.Operation("Slash1And2", &PlayerController::Slash1And2);
        f.Operation("Slash3", &PlayerController::Slash3);
    }

private:
    // Per-frame rules, in their order.
    void KeyShortcuts();
    void Idle();
    void BlockAnimation();
    void RollCooldownDisplay();
    void RollMotion();
    void ComboReset();

    void Walk();
    void SetRollVelocity();
    bool IsProtected() const;
    void SlowDown();
    void SetSlash(int index, bool active);
    void PlayStepSound(const SoundClip& clip);

    // Clip events of the one-hand clips: volume 1 off ("Slash1", "Slash2"), volume 2 off
    // ("Slash3").
    void Slash1And2();
    void Slash3();

    Routine RollingForward();
    Routine RollingCooldown();
    Routine AttackCombo0();
    Routine AttackCombo1();
    Routine AttackCombo2();

    PlayerStatus* status = nullptr;  // the hero's own
};

}  // namespace velmora
