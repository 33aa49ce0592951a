/*
 * Decides once how a level ended, from the driver's view and the game's global status. Begin comes
 * first, since it notes whether the level was already cleared; Update then follows the frames, and
 * End settles a run still open. Once the outcome is decided Update returns early, so Row keeps the
 * seconds, kills and health of the deciding frame.
 */
#include "app/LevelWatch.h"

#include "app/DriverView.h"
#include "companion/VezevadStatus.h"
#include "hero/PlayerStatus.h"
#include "state/GameControl.h"

namespace velmora {

void LevelWatch::Begin(int n, double startSeconds, double allowedSeconds) {
    level = n;
    start = startSeconds;
    allowed = allowedSeconds;
    seconds = 0.0;
    clearedBefore = n >= 1 && n <= GameControl::kLevelCount && GameControl::IsLevelClear(n);
    sawHero = false;
    outcome = LevelOutcome::Playing;
}

LevelOutcome LevelWatch::Update(const DriverView& view, double now) {
    if (IsDecided()) return outcome;
    seconds = now - start;
    // The hero's and the companion's dead flags belong to this scene once the hero is seen.
    if (view.hero) sawHero = true;
    // A level already cleared at Begin can't turn its flag again, so a replay is won only through
    // view.winNext.
    const bool flagTurned =
        !clearedBefore && level >= 1 && level <= GameControl::kLevelCount && GameControl::IsLevelClear(level);
    // The order settles ties: a win in the same frame as a death counts as a win.
    if (view.winNext || flagTurned)
        outcome = LevelOutcome::Won;
    else if (sawHero && PlayerStatus::isDead)
        outcome = LevelOutcome::HeroDied;
    else if (sawHero && view.companion && VezevadStatus::isDead)
        outcome = LevelOutcome::CompanionDied;
    else if (seconds + 1e-6 >= allowed)
        outcome = LevelOutcome::TimedOut;
    kills = GameControl::levelKillCount;
    heroHealth = PlayerStatus::health;
    companionHealth = VezevadStatus::health;
    return outcome;
}

void LevelWatch::End(const DriverView& view, double now) {
    if (Update(view, now) == LevelOutcome::Playing) outcome = LevelOutcome::TimedOut;
}

nlohmann::json LevelWatch::Row() const {
    return {{"level", level},           {"outcome", LevelOutcomeName(outcome)}, {"seconds", seconds}, {"kills", kills},
            {"heroHealth", heroHealth}, {"companionHealth", companionHealth}};
}

}  // namespace velmora
