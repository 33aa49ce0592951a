#pragma once
// Level 1 as the game loads it (data/scenes/level1.json), headless, with helpers that play it
// as a player does: the stick steers the hero, the on-screen buttons are pressed. By default
// every dialogue keeps only its first sentence, so each one lasts 4 s and a test reaches the
// later phases in seconds of game time; the wiring, the layout and the actors stay the real ones.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "levels/Level1Script.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/VirtualStick.h"
#include "support/TestWorld.h"

namespace velmora::test {

class Level1Scene : public ::testing::Test {
public:
    struct Options {
        // Each dialogue holder keeps only its first sentence.
        bool shortDialogues = true;
        // Sentences left in the closing dialogue (dialogue6) when shortening: 1, or 0 for one that
        // ends the moment it starts.
        int closingSentences = 1;
        // Scene objects added to the level, a JSON list ("[{...}, ...]").
        std::string extraObjects = "[]";
    };

    // The level's scene file, data/scenes/level1.json.
    static std::string ScenePath();
    // The level's scene JSON after `options`.
    static std::string SceneText(const Options& options);

    // Loads the level; the test fails when the load does. No frame is run.
    void Load(const Options& options);
    void Load() { Load(Options{}); }

    void Frame() { world.Frame(); }
    // Runs frames until `done` holds (checked after each frame) or `maxSeconds` have passed;
    // true when it held.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);
    bool RunUntilPhase(int phase, double maxSeconds);

    // Drags the stick toward `point` (full push), as a thumb does; ReleaseStick lets go.
    void SteerToward(const Vec3& point);
    void ReleaseStick();
    // From phase 2: walks the hero into the spot where Vezevad cowers and presses the interact
    // button it shows. False when the button never showed.
    bool WalkToVezevadAndInteract();
    // Plays from the start to phase 4 (the sword drawn, three goblins out); false if it stalls.
    bool PlayToTheGoblins();
    // The nearest goblin still in the fight (active, collider enabled), or null.
    SceneObject* NearestLiveGoblin();
    // Fights as a player would until `done` holds or `maxSeconds` pass: walks at the nearest live
    // goblin and presses attack while it is in reach. True when `done` held.
    bool FightUntil(const std::function<bool()>& done, double maxSeconds);

    SceneObject& Find(const std::string& path);
    Button& ButtonAt(const std::string& path) { return *Find(path).Get<Button>(); }
    // The dialogue box's sentence as typed so far.
    std::string ShownText();
    static int Count();

    TestWorld world;
    Level1Script* director = nullptr;
    SceneObject* hero = nullptr;
    SceneObject* vezevad = nullptr;
    VirtualStick* stick = nullptr;
};

}  // namespace velmora::test
