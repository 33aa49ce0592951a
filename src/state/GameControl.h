#pragma once
// Owner of the game state that every scene shares, the interaction lock, the advertising
// start-up and the last flush when the application quits.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class GameControl : public Behaviour {
public:
    // Level number; in a level it is that level's, after a win the next one's. Also the scene
    // index the main menu's play button loads.
    static inline int level = 1;
    // Enemies killed in the running level.
    static inline int levelKillCount = 0;
    static inline bool isLevel1Clear = false, isLevel2Clear = false, isLevel3Clear = false, isLevel4Clear = false,
                       isLevel5Clear = false, isLevel6Clear = false, isLevel7Clear = false, isLevel8Clear = false,
                       isLevel9Clear = false, isLevel10Clear = false, isLevel11Clear = false, isLevel12Clear = false,
                       isLevel13Clear = false, isLevel14Clear = false, isLevel15Clear = false;
    // Health one basic hero hit takes from an enemy.
    static inline float playerAttackDamage = 0.0f;
    // True for 0.3 s after the interact button was pressed.
    static inline bool isInteracting = false;

    static constexpr int kLevelCount = 15;
    // The cleared flag of level n (1 to 15).
    static bool& IsLevelClear(int n);
    static void ResetGlobals();
    // The progress a won level n (1 to 14) saves, in one flush: its cleared flag and key
    // ("level<n>clear"), and "level" = n + 1, also when an earlier level is replayed. False when
    // the flush failed (the store has logged why).
    static bool WinLevel(int n);

    void OnCreate() override;
    void OnStart() override;
    void OnApplicationResume() override;
    void OnApplicationQuit() override;

    // Bound to the interact button: restarts the 0.3 s interaction lock.
    void Interact();

    static void Describe(Fields<GameControl>& f) { f.Operation("Interact", &GameControl::Interact); }

    // Seconds of scaled time the interaction lock holds.
    static constexpr float kInteractSeconds = 0.3f;

private:
    Routine Interacting();
};

}  // namespace velmora
