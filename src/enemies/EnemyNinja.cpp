/*
 * Drives an enemy that throws pooled shuriken and then jumps to another place. Each callback first
 * passes ReferencesPresent; OnFrame then gives the shared sight rules factories for Attack and
 * AfterDamaged, and runs the death rule on the same `co` handle. Attack holds isAttacking and
 * keeps canMove off from start to end, so when a hit stops it midway, AfterDamaged has to restore
 * both.
 */
#include "enemies/EnemyNinja.h"

#include <cstddef>

#include "combat_objects/ObjectPoolShuriken.h"
#include "enemies/EnemyChase.h"
#include "enemies/EnemyDamage.h"
#include "enemies/EnemyDeath.h"
#include "enemies/EnemyReferences.h"
#include "enemies/SightLine.h"
#include "platform/scene/Random.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

void EnemyNinja::OnStart() {
    FindOwnParts(*this, anim, agent);
    // Must follow FindOwnParts: the check also covers coll, sound, rb, anim and agent, which are
    // null until looked up.
    if (!ReferencesPresent()) return;
    StartIdle(*this, *anim);
}

bool EnemyNinja::ReferencesPresent() {
    // Indexing 0 to 2 relies on the list of three that Describe requires.
    return EnemyReferencesPresent(*this, "EnemyNinja", anim, agent,
                                  {{"player", player},
                                   {"rirer", rirer},
                                   {"attackSpawner", attackSpawner},
                                   {"blood", blood},
                                   {"ninjaSmoke", ninjaSmoke},
                                   {"teleportLocations[0]", teleportLocations[0]},
                                   {"teleportLocations[1]", teleportLocations[1]},
                                   {"teleportLocations[2]", teleportLocations[2]}});
}

void EnemyNinja::OnFrame() {
    if (!ReferencesPresent()) return;
    SightLineRules(
        *this, *anim, *agent, co, [this] { return Attack(); }, [this] { return AfterDamaged(*this, *anim, *agent); });
    // There is no weapon to put away.
    DeathRule(*this, *anim, *agent, co, {});
}

void EnemyNinja::OnOverlapBegin(SceneObject& other) {
    if (!ReferencesPresent()) return;
    DamageIntake(*this, *anim, *agent, other.tag, [this] { return DamageWindow(isDamaged, nullptr); });
}

void EnemyNinja::SetCanMove(bool value) { agent->canMove = value; }

Routine EnemyNinja::Attack() {
    Object().LookAt(player->Position());
    isAttacking = true;
    anim->SetFloat("MoveSpeed", 0.0f);
    SetCanMove(false);
    int throws = 0;
    co_await Wait(attackCooldown);

    for (;;) {
        // Aims once per throw, at the start of the wind-up; turning the body turns its child
        // attackSpawner, whose rotation the shuriken copies.
        Object().LookAt(player->Position());
        anim->SetTrigger("Attack");
        co_await Wait(attackDuration);

        // An empty pool (or none in the scene) skips the throw; the waits go on as if it was made.
        if (ObjectPoolShuriken::SharedInstance != nullptr) {
            if (SceneObject* shuriken = ObjectPoolShuriken::SharedInstance->GetPooledObject()) {
                // Placed and turned before activation, so it does not appear live at its previous
                // spot.
                shuriken->SetPosition(attackSpawner->Position());
                shuriken->SetRotation(attackSpawner->Rotation());
                shuriken->SetActive(true);
            }
        }
        co_await Wait(nextAttackDuration);

        ++throws;
        // With kThrows at 2, the first pass leaves throws at 1 and waits attackCooldown; the
        // second reaches 2 and leaves before that wait.
        if (throws >= kThrows) break;
        co_await Wait(attackCooldown);
    }
    anim->SetTrigger("Teleport");
    ninjaSmoke->Emit(1);
    sound->PlayOneShot(teleport, 1.0f);
    co_await Wait(kTeleportDelay);

    // A direct jump: the agent walks on from the new place once canMove is back on.
    Object().SetPosition(teleportLocations[static_cast<std::size_t>(Random::Range(0, 3))]->Position());
    co_await Wait(finalAttackDuration);

    isAttacking = false;
    SetCanMove(true);
    anim->SetFloat("MoveSpeed", 1.0f);
}

}  // namespace velmora
