#pragma once
// A test player. Each frame it reads the scene as a player reads the screen (DriverView) and
// acts only through a player's inputs (DriverHands): the virtual stick, the on-screen buttons
// and the ad card's close button. It never writes game state, moves an object or calls a
// behaviour.
//
// What it does, in order of urgency: closes an ad card; chooses on the main menu; presses next
// level on the win panel (when asked to); waits while the hero cannot act (a dialogue or a
// cut-scene holds him, or he is dead); gets out of harm's way: rolls from a live strike or a
// shot flying at him, steps out of the path of a swing on its way, walks off burning ground,
// and holds block when a roll is not possible or would leave the companion in the blow; casts
// the spells a scene offers when enemies crowd her or either of them runs low; then picks a
// goal: the nearest live enemy (one that attacks the companion first), closed in on along a way
// round the walls, from her side of it, and hit in combo rhythm (an enemy that fights on through
// blows is hit while it rests after its strike); an interact zone, walked into and used once no
// dialogue is open; or the companion, when she is left far behind.
//
// It finds the hero, the controls and the actors again in every frame, and notices a new scene
// by the engine's load count: nothing of an old scene is kept.

#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/DriverHands.h"
#include "app/DriverSkills.h"
#include "app/DriverView.h"
#include "app/FoeMemory.h"
#include "app/WalkMap.h"

namespace velmora {

class Engine;
class InputRecorder;
class Scene;

class AutoplayDriver {
public:
    explicit AutoplayDriver(Engine& engine, DriverSkills skills = {});

    // Gives this frame's input; call before the engine runs the frame.
    void BeforeFrame();

    // What to choose on the main menu: 0 (the default) presses Play; level 1 presses Play when
    // the save continues there; any other level presses its button in the level grid.
    void ChooseOnMenu(int level) { menuLevel = level; }
    // Press the win panel's next level button (a campaign does; a single level run does not).
    void AdvanceOnWin(bool advance) { advanceOnWin = advance; }

    // Every touch of the driver's hands is also written down there (nullptr: none).
    void RecordInto(InputRecorder* recorder) { hands.RecordInto(recorder); }

    // What the driver saw in the last frame.
    const DriverView& View() const { return view; }
    // What the driver did, for the run's report.
    nlohmann::json Report() const;

private:
    // A danger the hero should get away from, most urgent first: a live volume about to touch
    // him, a shot flying at him, an enemy's swing on its way with him in its path, an enemy
    // that stands ready to swing at him and will not flinch, ground that hurts while he stands
    // on it.
    enum class ThreatKind { Strike, Shot, Swing, Poised, Lingering };
    struct Threat {
        ThreatKind kind = ThreatKind::Strike;
        Vec3 away{0.0f};                    // from the danger to safety, on the ground
        bool immediate = false;             // it hits in the coming physics step unless the hero acts now
        bool rollable = true;               // a roll saves him from it
        const SceneObject* from = nullptr;  // the enemy whose swing it is, if it is one
    };

    void Rebind(Scene& scene);
    void OnMenu();
    void OnWinPanel();
    void Play(Scene& scene);
    bool Dodge(Scene& scene);
    bool FindThreat(Threat& threat) const;
    void CastSpells();
    const SeenEnemy* ChooseEnemy() const;
    const SeenZone* ChooseZone(const SeenEnemy* enemy) const;
    void Fight(Scene& scene, const SeenEnemy& enemy);
    // Where to stand to keep `enemy` off the companion; false when she needs no guarding.
    bool GuardSpot(const SeenEnemy& enemy, Vec3& spot) const;
    void UseZone(Scene& scene, const SeenZone& zone);
    // Walks toward `goal` round the walls; true once within `within`.
    bool WalkTo(Scene& scene, const Vec3& goal, float within);
    void Idle(Scene& scene);
    void ResetProgress();
    // The walking direction, bent to pass the companion when she stands in the way.
    Vec3 AroundCompanion(const Vec3& direction) const;
    bool FacingWithin(const Vec3& point, float degrees) const;
    // The hero stands where `enemy`'s swing would fall.
    bool InSwingPath(const SeenEnemy& enemy) const;
    // The live volume reaches round the hero's body.
    bool StrikeNear(const SeenStrike& strike) const;
    // It swings, or its weapon is live.
    bool Striking(const SeenEnemy& enemy) const;

    Engine& engine;
    DriverSkills skills;
    DriverView view;
    DriverHands hands;
    WalkMap map;
    FoeMemory foes;
    std::uint64_t boundLoad = ~0ull;
    int menuLevel = 0;
    bool advanceOnWin = false;

    // Per scene.
    double now = 0.0, unscaledNow = 0.0;
    double mapBuiltAt = 0.0;
    double menuSeenAt = -1.0, menuPressedAt = -1.0, winSeenAt = -1.0, winPressedAt = -1.0, adSeenAt = -1.0;
    double lastThreatAt = -1.0, lastSpellAt = -1.0, companionHurtAt = -1.0;
    float lastCompanionHealth = 0.0f;
    const SceneObject* target = nullptr;   // compared only, never followed
    const SceneObject* dodging = nullptr;  // the enemy whose swing he is stepping out of
    int turnFrames = 0;
    // Stuck: the nearest the hero came to the goal and since when, and a way out tried a while.
    float bestDistance = 0.0f;
    Vec3 progressGoal{0.0f};
    double stuckSince = 0.0, unstickUntil = -1.0;
    Vec3 unstickDirection{0.0f};
    int unstickCount = 0;
    Vec3 lastHeroPosition{0.0f};
    bool heroSeen = false;

    // Counts for the report, over the whole run.
    int attacks = 0, rolls = 0, blocks = 0, spells = 0, interacts = 0, adsClosed = 0, menuPresses = 0, scenesSeen = 0;
    float walked = 0.0f;
};

}  // namespace velmora
