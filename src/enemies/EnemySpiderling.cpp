#include "enemies/EnemySpiderling.h"

#include "combat_objects/ObjectPoolPoison.h"
#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemySpiderling::OnStart() {
    FindOwnParts(*this, anim, agent);
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemySpiderling::ReferencesPresent() {
    return EnemyReferencesPresent(*this, "EnemySpiderling", anim, agent,
                                  {{"player", player}, {"rirer", rirer}, {"weapon", weapon}, {"blood", blood}});
}

void EnemySpiderling::OnFrame() {
    if (!ReferencesPresent()) return;
    ChaseRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(*this, *anim, *agent); });

    // Death rule: it leaves poison and does not count as a kill.
    if (DeathIsDue(*this, *anim)) {
        LeavePoison();
        StopRoutine(co);
        Object().LookAt(player->Position());
        destroyCo = Die(*this, *agent, {.countsKill = false, .weapon = weapon});
    }
}

void EnemySpiderling::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, weapon); });
}

void EnemySpiderling::SetCanMove(bool value) { agent->canMove = value; }

void EnemySpiderling::LeavePoison() {
    // No pool in the scene, or none free: no poison, and the death goes on as usual.
    ObjectPoolPoison* pool = ObjectPoolPoison::SharedInstance;
    SceneObject* poison = pool ? pool->GetPooledObject() : nullptr;
    if (!poison) return;
    poison->SetPosition(Object().Position());
    poison->SetActive(true);
}

void EnemySpiderling::SetObject() {
    if (!ReferencesPresent()) return;
    // A revival inside the death's 3 s would otherwise be switched off by the removal still
    // waiting; after the removal ran, its routine ended with the deactivation.
    StopRoutine(destroyCo);
    destroyCo = {};
    agent->SetEnabled(true);
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    health = kRearmedHealth;
    coll->SetEnabled(true);
    isDamaged = false;
    coroAfterDamaged = false;
    anim->SetBool("IsDying", false);
    isAttacking = false;
    isDeadTrigger = false;
    isDead = false;
}

Routine EnemySpiderling::Attack() {
    // 1.
    isAttacking = true;
    SetCanMove(false);
    co_await Wait(attackCooldown);
    // 2.
    Object().LookAt(player->Position());
    anim->SetTrigger("Attack");
    sound->SetClip(attack);
    sound->Play();
    weapon->SetActive(true);
    co_await Wait(kStrikeLeadIn);
    // 3.
    co_await Wait(attackDuration);
    // 4.
    weapon->SetActive(false);
    co_await Wait(nextAttackDuration);
    // 5.
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
    isAttacking = false;
}

}  // namespace velmora
