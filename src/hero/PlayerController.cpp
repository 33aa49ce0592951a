#include "hero/PlayerController.h"

#include <cmath>

#include "enemies/CombatTags.h"
#include "hero/PlayerStatus.h"
#include "platform/input/Input.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/VirtualStick.h"

namespace velmora {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

void PlayerController::ResetGlobals() {
    combatType = CombatType::BareHands;
    stopMoving = false;
    isBlocking = false;
    isRolling = false;
}

void PlayerController::OnStart() {
    movementRestraint = 1.0f;
    coll = Object().Get<Collider>();
    sound = Object().Get<SoundSource>();
    anim = Object().Get<AnimationController>();
    rb = Object().Get<PhysicsBody>();
    status = Object().Get<PlayerStatus>();
    rollCooldown = kRollCooldown;
    if (rollCooldownImage) rollCooldownImage->SetFillAmount(0.0f);
    isBlocking = false;
    isRolling = false;
    if (anim) anim->SetFloat("MoveSpeed", 0.0f);
    // combatType and stopMoving belong to the level directors: left as they are.
}

// --- each physics step ---

void PlayerController::OnPhysicsStep() {
    Walk();
    // The roll's velocity holds through every step of the roll, from its first: set only per
    // frame, the body's damping would wear it down between two frames (more at low frame rates),
    // and the steps of the frame in which the roll began would go by unmoved (a whole frame's
    // worth of the roll's 0.5 s). Held per step, every roll moves for its 0.5 s of physics.
    if (isRolling) SetRollVelocity();
}

void PlayerController::Walk() {
    // 1. Walking is blocked.
    if (stopMoving || !VirtualStick::isWalking || PlayerStatus::isDead || isBlocking || isRolling || isAttacking)
        return;
    // 2. The stick.
    const float h = Input::GetAxis(VirtualStick::kHorizontalAxis);
    const float v = Input::GetAxis(VirtualStick::kVerticalAxis);
    // 3, 4. Facing: stick up faces +z, stick right faces +x; no tilt.
    angle = std::atan2(h, v) * kDegreesPerRadian;
    Object().SetRotation(YawRotation(angle));
    // 5. The placement itself moves, by a fixed amount per step: the distance per second follows
    // from the step rate.
    const float s = movementSpeed * movementSpeed * movementRestraint;
    Object().SetPosition(Object().Position() + Vec3(h * s, 0.0f, v * s));
    // 6.
    if (anim) anim->SetFloat("MoveSpeed", 1.0f);
}

// --- each frame ---

void PlayerController::OnFrame() {
    KeyShortcuts();
    Idle();
    BlockAnimation();
    RollCooldownDisplay();
    RollMotion();
    ComboReset();
}

void PlayerController::KeyShortcuts() {
    if (Input::GetKeyDown(Key::A)) Attack();
    if (Input::GetKeyDown(Key::F)) combatType = CombatType::OneHandSword;
    if (Input::GetKeyDown(Key::G)) combatType = CombatType::TwoHandSword;
    // No key releases the block: the block button's release does.
    if (Input::GetKeyDown(Key::D)) isBlocking = true;
    if (Input::GetKeyDown(Key::S)) RollForward();
}

void PlayerController::Idle() {
    // While the stick is held but walking is blocked, "MoveSpeed" keeps its last value.
    if (!VirtualStick::isWalking && !PlayerStatus::isDead && anim) anim->SetFloat("MoveSpeed", 0.0f);
}

void PlayerController::BlockAnimation() {
    if (!anim) return;
    // Bare hands have no block animation; blocking still stops walking and softens hits.
    if (isBlocking && !isRolling) {
        if (combatType == CombatType::OneHandSword) anim->SetBool("IsBlocking", true);
        if (combatType == CombatType::TwoHandSword) anim->SetBool("IsBlockingTwoHand", true);
    }
    // Only the current style's flag is cleared: a style changed while blocking leaves the
    // other style's flag set until that style blocks and releases again.
    if (!isBlocking) {
        if (combatType == CombatType::OneHandSword) anim->SetBool("IsBlocking", false);
        if (combatType == CombatType::TwoHandSword) anim->SetBool("IsBlockingTwoHand", false);
    }
}

void PlayerController::RollCooldownDisplay() {
    if (!isRollingOnCooldown) return;
    rollCooldown -= GameTime::frameDuration;
    if (rollCooldownImage) rollCooldownImage->SetFillAmount(rollCooldown * (1.0f / kRollCooldown));
}

void PlayerController::RollMotion() {
    if (isRolling) SetRollVelocity();
}

void PlayerController::SetRollVelocity() {
    // A fixed 1/60 s stands in the product where the frame's duration would make the roll's
    // length depend on the frame rate: every roll covers what it covers at 60 frames per second.
    if (rb) rb->SetVelocity(Object().Forward() * (rollingDistance * kRollReferenceFrame));
}

void PlayerController::ComboReset() {
    if (comboBreaker <= kComboWindow) {
        comboBreaker += GameTime::frameDuration;
        if (comboBreaker >= kComboWindow) attackCombo = 0;
    }
}

// --- roll and block ---

void PlayerController::RollForward() {
    if (isRolling || isRollingOnCooldown || isAttacking || stopMoving || PlayerStatus::isDead || isBlocking) return;
    StartRoutine(RollingForward());
    StartRoutine(RollingCooldown());
}

Routine PlayerController::RollingForward() {
    isRolling = true;
    if (anim) anim->SetTrigger("RollForward");
    if (sound) {
        sound->SetClip(roll);
        sound->Play();
    }
    co_await Wait(kRollDuration);
    if (coll) coll->SetEnabled(true);
    if (rb) {
        rb->SetVelocity(Vec3(0.0f));
        rb->SetAngularVelocity(Vec3(0.0f));
    }
    isRolling = false;
}

Routine PlayerController::RollingCooldown() {
    isRollingOnCooldown = true;
    co_await Wait(kRollCooldown);
    if (rollCooldownImage) rollCooldownImage->SetFillAmount(0.0f);
    rollCooldown = kRollCooldown;
    isRollingOnCooldown = false;
}

void PlayerController::StartBlocking() { isBlocking = true; }

void PlayerController::StopBlocking() { isBlocking = false; }

// --- spider webs ---

bool PlayerController::IsProtected() const { return status && status->GetBoolProtectionSpell(); }

void PlayerController::SlowDown() {
    movementRestraint = kWebRestraint;
    isMovementRestraint = true;
}

void PlayerController::OnOverlapBegin(SceneObject& other) {
    if (other.tag == Tag::SpiderWeb && !IsProtected()) SlowDown();
}

void PlayerController::OnOverlapKeep(SceneObject& other) {
    // A protection that ended inside the web lets the slow-down return here.
    if (other.tag == Tag::SpiderWeb && !IsProtected() && !isMovementRestraint) SlowDown();
}

void PlayerController::OnOverlapEnd(SceneObject& other) {
    if (other.tag == Tag::SpiderWeb) SetMovementRestraintNormal();
}

void PlayerController::SetMovementRestraintNormal() {
    movementRestraint = 1.0f;
    isMovementRestraint = false;
}

// --- attacks ---

void PlayerController::Attack() {
    if (stopMoving || PlayerStatus::isDead || isBlocking || isRolling) return;
    // The counter wraps even while a step runs; a press during a step starts nothing and is
    // not remembered.
    switch (combatType) {
        case CombatType::TwoHandSword:
            if (attackCombo > 6) attackCombo = 0;
            if (!isAttacking) StartRoutine(AttackCombo2());
            break;
        case CombatType::OneHandSword:
            if (attackCombo > 2) attackCombo = 0;
            if (!isAttacking) StartRoutine(AttackCombo1());
            break;
        case CombatType::BareHands:
            if (attackCombo > 2) attackCombo = 0;
            if (!isAttacking) StartRoutine(AttackCombo0());
            break;
        default:
            // Any other value: no combo.
            break;
    }
}

void PlayerController::SetSlash(int index, bool active) {
    // May already be in the wanted state.
    if (index < static_cast<int>(slashes.size()) && slashes[index]) slashes[index]->SetActive(active);
}

void PlayerController::PlayStepSound(const SoundClip& clip) {
    if (!sound) return;
    sound->SetClip(clip);
    sound->Play();
}

Routine PlayerController::AttackCombo0() {
    const int i = attackCombo;
    // 1-2. Bare hands: volume 1 on every step.
    isAttacking = true;
    comboBreaker = 0.0f;
    SetSlash(1, true);
    // 3. No push. 4-5.
    if (anim) anim->SetTrigger(animList1[i]);
    PlayStepSound(punch[Random::Range(0, 2)]);
    // 6-7.
    const float d = attackList1[i];
    attackCombo = i + 1;
    co_await Wait(d);
    // 8-9.
    SetSlash(1, false);
    isAttacking = false;
}

Routine PlayerController::AttackCombo1() {
    const int i = attackCombo;
    // 1-2. One-hand sword: volume 1 on steps 1 and 2, volume 2 on step 3.
    isAttacking = true;
    comboBreaker = 0.0f;
    SetSlash(i <= 1 ? 1 : 2, true);
    // 3. One push; the body slides on from there.
    if (rb) rb->SetVelocity(Object().Forward() * kOneHandPush);
    // 4-5.
    if (anim) anim->SetTrigger(animList2[i]);
    PlayStepSound(onehandsword[i]);
    // 6-7.
    const float d = attackList2[i];
    attackCombo = i + 1;
    co_await Wait(d);
    // 8. By the counter now: a press during the wait may have wrapped it to 0.
    if (attackCombo > 2) {
        SetSlash(2, false);
    } else {
        SetSlash(1, false);
        if (attackCombo == 0) SetSlash(2, false);
    }
    // 9.
    isAttacking = false;
}

Routine PlayerController::AttackCombo2() {
    const int i = attackCombo;
    // 1-2. Two-hand sword: volume 1 on steps 1 to 4, volume 2 on steps 5 to 7.
    isAttacking = true;
    comboBreaker = 0.0f;
    SetSlash(i <= 3 ? 1 : 2, true);
    // 3.
    if (rb) rb->SetVelocity(Object().Forward() * kTwoHandPush);
    // 4-5.
    if (anim) anim->SetTrigger(animList3[i]);
    PlayStepSound(twohandsword[i]);
    // 6-7.
    const float d = attackList3[i];
    attackCombo = i + 1;
    co_await Wait(d);
    // 8.
    if (attackCombo > 4) {
        SetSlash(2, false);
    } else {
        SetSlash(1, false);
        if (attackCombo == 0) SetSlash(2, false);
    }
    // 9.
    isAttacking = false;
}

void PlayerController::Slash1And2() { SetSlash(1, false); }

void PlayerController::Slash3() { SetSlash(2, false); }

}  // namespace velmora
