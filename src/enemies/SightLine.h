#pragma once
// The sight line of the bee, the goblin mage and the ninja: they strike only when the hero or
// the companion stands in front of them. The rule replaces the template's attack-start rule.
//
// The rules read the kind's own fields of the template by name (`player`, `attackRadius`,
// `isPlayerOnSight`, `isDead`, `isDamaged`, `isAttacking`, `coroAfterDamaged`); its private
// parts come in as arguments.

#include "enemies/EnemyChase.h"
#include "enemies/EnemyDistance.h"
#include "enemies/EnemyRecovery.h"
#include "enemies/EnemyRollThrough.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

// Distance units above the enemy's position (its feet) from which the sight line starts: chest
// height of the hero and the companion, above the floor it would otherwise graze.
inline constexpr float kSightLineHeight = 1.0f;

// True when a ray from `enemy` along its forward, as far as `reach`, first meets an object
// tagged "Player" or "Vezevad". Solid colliders only: the ray starts inside the enemy's own
// body, which it passes.
bool SightLineMeetsHeroOrCompanion(const SceneObject& enemy, float reach);

// Sight-line rule: within `attackRadius`, alive, outside the damage window, not striking and not
// recovering, with the hero or the companion in the sight line, the strike that `attack` makes
// starts, its handle in `co`. It does not set "MoveSpeed": the strike does.
template <class Enemy, class MakeAttack>
void SightLineRule(Enemy& enemy, RoutineHandle& co, float toTarget, MakeAttack attack) {
    // The flags are tested before the ray is cast, which changes nothing but the cost.
    if (toTarget <= enemy.attackRadius && !enemy.isDead && !enemy.isDamaged && !enemy.isAttacking &&
        !enemy.coroAfterDamaged && SightLineMeetsHeroOrCompanion(enemy.Object(), enemy.attackRadius))
        co = enemy.StartRoutine(attack());
}

// The per-frame rules of the sight-line kinds before their death rule: the sight rule, then,
// once the target has been seen, the roll-through, sight-line and hit-stun rules.
template <class Enemy, class MakeAttack, class MakeRecovery>
void SightLineRules(Enemy& enemy, AnimationController& anim, NavigationAgent& agent, RoutineHandle& co,
                    MakeAttack attack, MakeRecovery recover) {
    const float toTarget = DistanceBetween(enemy.Object(), *enemy.player);
    SightRule(enemy, anim, agent, toTarget);
    if (enemy.isPlayerOnSight) {
        RollThroughRule(enemy);
        SightLineRule(enemy, co, toTarget, attack);
        HitStunRule(enemy, co, recover);
    }
}

}  // namespace velmora
