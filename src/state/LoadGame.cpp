/*
 * Copies saved progress from the store into GameControl's static members; where a key is absent,
 * the value in memory stands.
 */
#include "state/LoadGame.h"

#include <string>

#include "platform/engine/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "state/GameControl.h"
#include "state/SavedIntRanges.h"

namespace velmora {

void LoadGame::OnCreate() {
    KeyValueStore& store = Engine::Current().Store();
    if (store.HasKey("level")) GameControl::level = ReadSavedInt(store, "level");
    for (int n = 1; n <= GameControl::kLevelCount; ++n) {
        // Must stay the same as the key WinLevel writes, "level3clear" for level 3.
        const std::string key = "level" + std::to_string(n) + "clear";
        if (store.HasKey(key)) GameControl::IsLevelClear(n) = store.GetBool(key);
    }
}

}  // namespace velmora
