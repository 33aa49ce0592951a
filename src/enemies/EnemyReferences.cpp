#include "enemies/EnemyReferences.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

bool EnemyReferencesPresent(Behaviour& enemy, const char* kind, References wanted, References alsoWanted) {
    std::string missing;
    for (References list : {wanted, alsoWanted})
        for (const auto& [name, value] : list)
            if (!value) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (missing.empty()) return true;
    Log::Error(enemy.Object().Path() + ": " + kind + " is missing " + missing +
               "; the enemy stands still until the scene provides them");
    // A reference lost in play would otherwise be reached by a routine still waiting.
    enemy.StopAllRoutines();
    enemy.SetEnabled(false);
    return false;
}

}  // namespace velmora
