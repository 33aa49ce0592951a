/*
 * Runs a scene in fixed steps without waiting for real time and gathers the outcome as JSON. In
 * each frame input comes first, from the replay or the autoplay driver, and then the engine
 * advances. With a driver, a LevelWatch judges the same view the driver acted on and can end the
 * run early. The scene is reported before the engine shuts down, and the save status after it.
 */
#include "app/HeadlessRun.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "app/AutoplayDriver.h"
#include "app/DriverView.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/LevelWatch.h"
#include "app/ObjectReport.h"
#include "app/StateHash.h"
#include "dialogue/DialogueManager.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"
#include "state/GameControl.h"

namespace velmora {

nlohmann::json GameStateReport() {
    nlohmann::json cleared = nlohmann::json::array();
    // Levels count from 1 but the array from 0: element 0 is level 1.
    for (int n = 1; n <= GameControl::kLevelCount; ++n) cleared.push_back(GameControl::IsLevelClear(n));
    return {{"level", GameControl::level},
            {"levelKillCount", GameControl::levelKillCount},
            {"isLevelClear", cleared},
            {"playerAttackDamage", GameControl::playerAttackDamage},
            {"isInteracting", GameControl::isInteracting},
            {"totalFinishedDialogue", DialogueManager::totalFinishedDialogue},
            {"timeScale", GameTime::scale}};
}

// The text and the status are judged apart: an error text alone leaves the status as it was, and a
// status that is already non-zero is kept.
void AddSaveStatus(const KeyValueStore& store, nlohmann::json& report, int& exitStatus) {
    if (!store.SaveError().empty()) report["saveError"] = store.SaveError();
    if (store.LastFlushFailed() && exitStatus == 0) exitStatus = 1;
}

HeadlessRunResult RunHeadless(Engine& engine, const std::string& scene, double seconds,
                              const std::vector<std::string>& inspect, bool autoplay) {
    // Options not passed here keep their defaults: 2 seconds of frames after an outcome, no
    // recording, no replay and no hashes.
    HeadlessRunOptions options;
    options.scene = scene;
    options.seconds = seconds;
    options.inspect = inspect;
    options.autoplay = autoplay;
    return RunHeadless(engine, options);
}

HeadlessRunResult RunHeadless(Engine& engine, const HeadlessRunOptions& options) {
    HeadlessRunResult result;
    // A scene that does not load ends the run at once, with a report of just the scene asked for
    // and the error.
    if (auto error = engine.LoadSceneNow(options.scene)) {
        result.report = {{"scene", options.scene}, {"error", error->Text()}};
        result.exitStatus = 1;
        return result;
    }
    // Rounded, not cut off: 1/60 as a float is slightly too large, so 60 s divided by it gives
    // about 3599.9998, which truncation would make 3599 frames instead of 3600.
    const long frames = std::lround(options.seconds / kHeadlessFrame);
    const long framesAfter = std::lround(options.afterOutcome / kHeadlessFrame);
    const auto start = std::chrono::steady_clock::now();
    long ran = 0;
    std::unique_ptr<AutoplayDriver> driver;
    LevelWatch watch;
    std::uint64_t watched = engine.SceneLoadCount();
    // The frame to stop before; -1 while no win or death has been seen.
    long stopAt = -1;
    if (options.autoplay) {
        driver = std::make_unique<AutoplayDriver>(engine, options.skills);
        driver->RecordInto(options.record);
        watch.Begin(engine.GetScene().index, GameTime::time, options.seconds);
    }
    std::unique_ptr<InputReplay> replay;
    if (options.replay) replay = std::make_unique<InputReplay>(engine, *options.replay);
    const long framesPerSecond = std::lround(1.0 / kHeadlessFrame);
    nlohmann::json hashes = nlohmann::json::array();
    // `ran` is both the index of the frame about to run and, after the loop, the number of frames
    // run.
    for (; ran < frames && !engine.IsQuitRequested() && (stopAt < 0 || ran < stopAt); ++ran) {
        // Set before the driver acts, so that its touches are written with the frame they enter
        // in.
        if (options.record) options.record->SetFrame(ran);
        if (replay) replay->BeforeFrame(ran);
        if (driver) {
            if (engine.SceneLoadCount() != watched) {
                // The driver moved on (the main menu's play): the new scene is watched from here.
                watched = engine.SceneLoadCount();
                // The new scene gets only the time that is left: in a 60 s run, a change noticed
                // at frame 600 leaves about 50 s.
                watch.Begin(engine.GetScene().index, GameTime::time, options.seconds - ran * kHeadlessFrame);
            }
            // The driver reads the scene as the last frame left it; the watch looks at the same.
            driver->BeforeFrame();
            // The first win or death fixes stopAt, and the watch is not updated after that. With
            // the default 2 s, an outcome seen at frame 600 gives 720, so frames 600 to 719 still
            // run. A timeout sets nothing, as the frame limit ends such a run.
            if (stopAt < 0 && watch.Update(driver->View(), GameTime::time) != LevelOutcome::Playing &&
                watch.Outcome() != LevelOutcome::TimedOut)
                stopAt = ran + framesAfter;
        }
        engine.RunFrame(kHeadlessFrame);
        // `ran` counts from 0, so the first hash is taken after frame 59, when 60 frames have run.
        if (options.hashEverySecond && (ran + 1) % framesPerSecond == 0) hashes.push_back(StateHash(engine.GetScene()));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The name and index are those of the scene at the end, which can differ from the one asked
    // for.
    nlohmann::json report = {{"scene", engine.GetScene().Name()},
                             {"sceneIndex", engine.GetScene().index},
                             {"simulatedSeconds", ran * static_cast<double>(kHeadlessFrame)},
                             {"frames", ran},
                             {"wallSeconds", wall},
                             {"quit", engine.IsQuitRequested()}};
    report.update(GameStateReport());
    if (driver) {
        // What the last frame left on screen.
        DriverView seen;
        // The driver's own view dates from before the last frame, so a fresh one is read for the
        // final judgement.
        seen.Read(engine.GetScene(), GameTime::time);
        watch.End(seen, GameTime::time);
        const nlohmann::json row = watch.Row();
        report["outcome"] = row["outcome"];
        report["outcomeSeconds"] = row["seconds"];
        report["kills"] = row["kills"];
        report["heroHealth"] = row["heroHealth"];
        report["companionHealth"] = row["companionHealth"];
        report["autoplay"] = driver->Report();
        report["adShowing"] = seen.adShowing;
    }
    if (options.hashEverySecond) report["stateHashes"] = hashes;
    if (replay) report["replay"] = {{"eventsPlayed", replay->Played()}, {"eventsMissed", replay->Missed()}};
    if (engine.LastLoadError()) report["loadError"] = engine.LastLoadError()->Text();
    // Looked up before Shutdown, so that the objects are reported as the last frame left them.
    if (!options.inspect.empty()) {
        nlohmann::json inspected = nlohmann::json::object();
        for (const std::string& path : options.inspect) inspected[path] = ReportObject(engine.GetScene(), path);
        report["inspect"] = inspected;
    }
    // The application quits: behaviours hear it (the game control flushes the store) before
    // the report.
    engine.Shutdown();
    // The status is still 0 here, since a failed load returned earlier; a failed flush turns it
    // into 1.
    AddSaveStatus(engine.Store(), report, result.exitStatus);
    result.report = report;
    return result;
}

}  // namespace velmora
