#include "enemies/EnemyBee.h"

#include "enemies/CombatTags.h"
#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "enemies/SightLine.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemyBee::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemyBee::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemyBee", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"attack", attack}, {"blood", blood}});
}

void EnemyBee::OnFrame() {
    if (!ReferencesPresent()) return;
    SightLineRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(); });
    // The sting volume is left as it is: it goes with the bee's object.
    DeathRule(*this, *anim, *agent, co, {});
}

void EnemyBee::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    // A bee that touches the level's bounds stops flying through things.
    if (other.tag == Tag::Border) coll->SetTrigger(false);
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, nullptr); });
}

void EnemyBee::SetCanMove(bool value) { agent->canMove = value; }

Routine EnemyBee::Attack() {
    Object().LookAt(player->Position());
    isAttacking = true;
    anim->SetFloat("MoveSpeed", 0.0f);
    SetCanMove(false);
    co_await Wait(attackCooldown);

    Object().LookAt(player->Position());
    anim->SetTrigger("Attack");
    attack->SetActive(true);
    sound->SetClip(sting);
    sound->Play();
    // The lunge grows with the distance to the target now.
    rb->AddVelocity(Object().Forward() * (kLungePerDistance * DistanceBetween(Object(), *player)));
    co_await Wait(attackDuration);

    attack->SetActive(false);
    co_await Wait(nextAttackDuration);

    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
}

Routine EnemyBee::AfterDamaged() {
    coroAfterDamaged = true;
    SetCanMove(false);
    anim->SetFloat("MoveSpeed", 0.0f);
    co_await Wait(kRecovery);
    isAttacking = false;
    // A bee that has recovered from a hit stays solid from then on.
    coll->SetTrigger(false);
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    coroAfterDamaged = false;
}

}  // namespace velmora
