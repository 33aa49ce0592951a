#pragma once
// Watches one level while the driver plays it and says when its outcome is decided: won when
// the win panel shows or the level's cleared flag turns true in this run, lost when the hero
// or the companion dies, timed out when the time allowed runs out. It reads what the HUD and
// the panels show and the game's globals; it writes nothing.

#include <nlohmann/json.hpp>

#include "app/LevelOutcome.h"

namespace velmora {

class DriverView;

class LevelWatch {
public:
    // The level scene `level` was made current at game time `startSeconds`; it may run for
    // `allowedSeconds` of game time.
    void Begin(int level, double startSeconds, double allowedSeconds);
    // After a frame: looks at the scene; the outcome, once decided, stays.
    LevelOutcome Update(const DriverView& view, double nowSeconds);
    // The run ends: an outcome still open is a time-out.
    void End(const DriverView& view, double nowSeconds);

    LevelOutcome Outcome() const { return outcome; }
    bool IsDecided() const { return outcome != LevelOutcome::Playing; }
    int Level() const { return level; }
    // Game seconds from the level's start to its outcome (or to now while it plays).
    double Seconds() const { return seconds; }
    // Level, outcome, seconds, kills, the hero's and the companion's health, as decided.
    nlohmann::json Row() const;

private:
    int level = 0;
    double start = 0.0, allowed = 0.0, seconds = 0.0;
    bool clearedBefore = false;
    bool sawHero = false;
    LevelOutcome outcome = LevelOutcome::Playing;
    int kills = 0;
    float heroHealth = 0.0f, companionHealth = 0.0f;
};

}  // namespace velmora
