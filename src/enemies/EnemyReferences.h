#pragma once
// The one reference check of the enemy kinds and the bosses. A kind names everything it needs
// (scene references and the parts of its own object) and checks them when it starts and at the
// top of each of its callbacks: a reference the scene never gave and one whose object has been
// destroyed since (the scene empties such fields) are caught alike. Past the check the kind uses
// its references without testing them again.

#include <initializer_list>
#include <utility>

namespace velmora {

class AnimationController;
class Behaviour;
class NavigationAgent;

// (field name, value) of the references a behaviour needs.
using References = std::initializer_list<std::pair<const char*, const void*>>;

// True when every reference of `wanted` and `alsoWanted` is present. Otherwise logs one error
// naming the object and each missing reference, stops the behaviour's routines and disables it,
// so that a badly wired scene stands the enemy still instead of crashing.
bool EnemyReferencesPresent(Behaviour& enemy, const char* kind, References wanted, References alsoWanted = {});

// The same for an enemy kind: its scene references `wanted`, then the parts of its own object
// that FindOwnParts looks up (its fields `coll`, `sound`, `rb`, and `anim`, `agent`).
template <class Enemy>
bool EnemyReferencesPresent(Enemy& enemy, const char* kind, const AnimationController* anim,
                            const NavigationAgent* agent, References wanted) {
    return EnemyReferencesPresent(enemy, kind, wanted,
                                  {{"Collider", enemy.coll},
                                   {"SoundSource", enemy.sound},
                                   {"AnimationController", anim},
                                   {"PhysicsBody", enemy.rb},
                                   {"NavigationAgent", agent}});
}

}  // namespace velmora
