/*
 * Pairs seven enemy behaviour classes with their registry names, and holds the start-up check for
 * an enemy's scene references. The check gathers the missing names first, so one log line covers
 * them all.
 */
#include "enemies/TemplateEnemyTypes.h"

#include <string>

#include "enemies/BasicEliteEnemy.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyGeisha.h"
#include "enemies/EnemySoul.h"
#include "enemies/EnemyWeapon.h"
#include "enemies/EnemyWolf.h"
#include "enemies/PlayerDetector.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

void RegisterTemplateEnemyTypes() {
    TypeRegistry::Register<BasicEnemy>("BasicEnemy");
    TypeRegistry::Register<PlayerDetector>("PlayerDetector");
    TypeRegistry::Register<EnemyWeapon>("EnemyWeapon");
    TypeRegistry::Register<BasicEliteEnemy>("BasicEliteEnemy");
    TypeRegistry::Register<EnemyWolf>("EnemyWolf");
    TypeRegistry::Register<EnemyGeisha>("EnemyGeisha");
    TypeRegistry::Register<EnemySoul>("EnemySoul");
}

bool EnemyReferencesPresent(Behaviour& enemy, const char* kind,
                            std::initializer_list<std::pair<const char*, const void*>> wanted) {
    std::string missing;
    // The separator goes in only when a name is already stored: null values under the names a and
    // b build "a", then "a, b". The text stays empty when no value is null, which is what the test
    // below relies on.
    for (const auto& [name, value] : wanted)
        if (!value) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (missing.empty()) return true;
    Log::Error(enemy.Object().Path() + ": " + kind + " is missing " + missing +
               "; the enemy stands still until the scene provides them");
    enemy.SetEnabled(false);
    return false;
}

}  // namespace velmora
