/*
 * Keeps the progress that all scenes share in static members, and writes it to the key-value store
 * when a level is won. The behaviour itself ties into the life of a scene and the application:
 * normal time scale on creation, ads on start and resume, a flush on quitting. The interaction
 * lock is a routine that raises a shared flag and lowers it after a wait.
 */
#include "state/GameControl.h"

#include <cassert>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/services/Advertising.h"
#include "platform/services/AppOpenAdManager.h"
#include "platform/store/KeyValueStore.h"

namespace velmora {

// Returns a reference, so callers can set the flag as well as read it. Level 1 is flags[0], level
// 15 is flags[14].
bool& GameControl::IsLevelClear(int n) {
    static bool* const flags[kLevelCount] = {&isLevel1Clear,  &isLevel2Clear,  &isLevel3Clear,  &isLevel4Clear,
                                             &isLevel5Clear,  &isLevel6Clear,  &isLevel7Clear,  &isLevel8Clear,
                                             &isLevel9Clear,  &isLevel10Clear, &isLevel11Clear, &isLevel12Clear,
                                             &isLevel13Clear, &isLevel14Clear, &isLevel15Clear};
    assert(n >= 1 && n <= kLevelCount && "levels are numbered 1 to 15");
    return *flags[n - 1];
}

bool GameControl::WinLevel(int n) {
    // The last level is left out because n + 1 is stored: 14 gives 15, while 15 would give a level
    // that does not exist.
    assert(n >= 1 && n < kLevelCount && "a won level is numbered 1 to 14");
    KeyValueStore& store = Engine::Current().Store();
    IsLevelClear(n) = true;
    store.SetBool("level" + std::to_string(n) + "clear", true);
    level = n + 1;
    store.SetInt("level", level);
    return store.Flush();
}

void GameControl::ResetGlobals() {
    level = 1;
    levelKillCount = 0;
    for (int n = 1; n <= kLevelCount; ++n) IsLevelClear(n) = false;
    playerAttackDamage = 0.0f;
    isInteracting = false;
}

void GameControl::OnCreate() {
    // Every newly loaded scene runs at normal speed, even after a pause or a death.
    GameTime::scale = 1.0f;
}

void GameControl::OnStart() {
    // The first ad is requested from the callback, whatever result it reports, so not before
    // initialization has called back.
    Engine::Current().Ads().Initialize([](bool) { AppOpenAdManager::Shared().LoadAd(); });
}

void GameControl::OnApplicationResume() { AppOpenAdManager::Shared().ShowAdIfAvailable(); }

void GameControl::OnApplicationQuit() { Engine::Current().Store().Flush(); }

void GameControl::Interact() {
    // An earlier routine must not live on: with presses at 0 s and 0.2 s, it would clear the flag
    // at 0.3 s instead of 0.5 s.
    StopAllRoutines();
    StartRoutine(Interacting());
}

Routine GameControl::Interacting() {
    isInteracting = true;
    co_await Wait(kInteractSeconds);
    isInteracting = false;
}

}  // namespace velmora
