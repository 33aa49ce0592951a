/*
 * Plays a range of levels without a window and turns the run into a JSON report. In each frame
 * RunCampaign lets the driver act, judges the scene through a LevelWatch and then advances the
 * engine. Its lambdas share a few local variables that hold which level is due, whether it is
 * being watched and when to stop. The save folder has to be prepared before RunCampaign, which
 * reads the save back from disk only after the engine has shut down.
 */
#include "app/CampaignRun.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/AutoplayDriver.h"
#include "app/LevelWatch.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/store/KeyValueStore.h"

namespace velmora {
namespace {

// Game seconds the menus may take (the main menu's press, a win panel's next level) before the
// campaign counts as stuck.
constexpr double kMenuSeconds = 30.0;

std::string ClearKey(int level) { return "level" + std::to_string(level) + "clear"; }

nlohmann::json ValueJson(const StoredValue& value) {
    return std::visit([](const auto& v) { return nlohmann::json(v); }, value);
}

// Gives the save twice: as the file's raw text, and as the entries a KeyValueStore reads from it.
// Without a readable file both keys are still there, as null and an empty object, so a reader of
// the report need not test for them.
nlohmann::json SaveReport(const std::string& folder) {
    const std::filesystem::path file = std::filesystem::path(folder) / KeyValueStore::DefaultFileName;
    nlohmann::json save = {{"file", file.string()}};
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        save["text"] = nullptr;
        save["entries"] = nlohmann::json::object();
        return save;
    }
    std::stringstream text;
    text << in.rdbuf();
    save["text"] = text.str();
    nlohmann::json entries = nlohmann::json::object();
    const KeyValueStore store(folder);
    for (const auto& [key, value] : store.Entries()) entries[key] = ValueJson(value);
    save["entries"] = entries;
    return save;
}

// An error row holds only level, outcome and error, so the function returns before it touches the
// fields of a watched level's row. get<std::string>() drops the quotes that streaming the JSON
// value would print.
void PrintRow(const nlohmann::json& row) {
    std::cerr << "velmora: level " << row["level"] << ": " << row["outcome"].get<std::string>();
    if (row.contains("error")) {
        std::cerr << " (" << row["error"].get<std::string>() << ")\n";
        return;
    }
    std::cerr << " after " << row["seconds"].get<double>() << " s, " << row["kills"] << " kills, hero "
              << row["heroHealth"].get<double>() << ", companion " << row["companionHealth"].get<double>() << "\n";
}

}  // namespace

std::string MakeTemporarySaveFolder() {
    std::random_device seed;
    std::mt19937_64 names(seed());
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return {};
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::filesystem::path folder = base / ("velmora-campaign-" + std::to_string(names()));
        // create_directory returns false without an error when the name is taken, so a folder is
        // returned only if this call made it. Otherwise another random name is tried, eight at
        // most.
        if (std::filesystem::create_directory(folder, error)) return folder.string();
    }
    return {};
}

bool PrepareCampaignSave(const std::string& folder, int from, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        error = "cannot make the save folder " + folder + ": " + made.message();
        return false;
    }
    if (from <= 1) return true;
    KeyValueStore store(folder);
    for (int n = 1; n < from; ++n)
        if (!store.GetBool(ClearKey(n))) store.SetBool(ClearKey(n), true);
    // The number is only ever raised: with from = 4 a saved 2 becomes 4 and a saved 6 stays. The
    // loop above has by then made sure of level1clear to level3clear.
    if (!store.HasKey("level") || store.GetInt("level") < from) store.SetInt("level", from);
    if (!store.Flush()) {
        error = "cannot write the save in " + folder;
        return false;
    }
    return true;
}

HeadlessRunResult RunCampaign(Engine& engine, const CampaignOptions& options) {
    HeadlessRunResult result;
    nlohmann::json campaign = {{"from", options.from}, {"to", options.to}, {"rows", nlohmann::json::array()}};
    if (auto error = engine.LoadSceneNow("0")) {
        campaign["outcome"] = "error";
        campaign["error"] = error->Text();
        result.report = {{"campaign", campaign}};
        result.exitStatus = 1;
        return result;
    }

    AutoplayDriver driver(engine, options.skills);
    driver.ChooseOnMenu(options.from);
    driver.AdvanceOnWin(true);
    LevelWatch watch;
    int expected = options.from;
    bool watching = false;
    std::string outcome = "playing";
    // Taken after the menu has loaded, so that only later loads count. errorBefore likewise keeps
    // an error that was already there from ending the campaign.
    std::uint64_t seenLoad = engine.SceneLoadCount();
    const std::string errorBefore = engine.LastLoadError() ? engine.LastLoadError()->Text() : "";
    double waitingSince = GameTime::unscaledTime;
    long stopAt = -1;
    const long framesAfter = std::lround(2.0 / kHeadlessFrame);
    // An upper bound for the whole run: levels 3 to 5 at 900 s each give 3 * (900 + 30) = 2790
    // game seconds, or 167400 frames of 1/60 s.
    const double allSeconds = (options.to - options.from + 1) * (options.secondsPerLevel + kMenuSeconds);
    const long frames = std::lround(allSeconds / kHeadlessFrame);
    const auto start = std::chrono::steady_clock::now();
    long ran = 0;

    // Does not leave the loop at once: stopAt lets it run for 2 more game seconds, 120 frames at
    // 1/60 s. watchLevel is no longer called in that time, so the first ending is the one
    // reported.
    auto finish = [&](const std::string& how) {
        outcome = how;
        stopAt = ran + framesAfter;
    };
    auto fail = [&](const std::string& error) {
        nlohmann::json row = {{"level", expected}, {"outcome", "error"}, {"error", error}};
        PrintRow(row);
        campaign["rows"].push_back(row);
        finish("error");
    };
    auto watchLevel = [&] {
        // A level that did not load (its file missing or broken) ends the campaign there.
        if (engine.LastLoadError() && engine.LastLoadError()->Text() != errorBefore)
            return fail(engine.LastLoadError()->Text());
        // A new load, even one in the middle of a watched level, must bring the expected scene
        // index and then starts the watch afresh.
        if (engine.SceneLoadCount() != seenLoad) {
            seenLoad = engine.SceneLoadCount();
            const int index = engine.GetScene().index;
            if (index != expected) return fail("scene " + std::to_string(index) + " came instead");
            watch.Begin(expected, GameTime::time, options.secondsPerLevel);
            watching = true;
        }
        if (!watching) {
            // On a menu or a win panel: the driver's press must load the next scene soon.
            if (GameTime::unscaledTime - waitingSince > kMenuSeconds) fail("no press loaded the level");
            return;
        }
        if (watch.Update(driver.View(), GameTime::time) == LevelOutcome::Playing) return;
        const nlohmann::json row = watch.Row();
        PrintRow(row);
        campaign["rows"].push_back(row);
        watching = false;
        // Back to waiting: the menu limit counts from here, on unscaled time, while the watch is
        // given GameTime::time.
        waitingSince = GameTime::unscaledTime;
        if (watch.Outcome() != LevelOutcome::Won)
            finish(row["outcome"]);
        else if (expected == options.to) {
            // The last level asked for: its win panel stays.
            driver.AdvanceOnWin(false);
            finish("won");
        } else
            ++expected;
    };

    for (; ran < frames && !engine.IsQuitRequested() && (stopAt < 0 || ran < stopAt); ++ran) {
        // The driver reads the scene as the last frame left it; the watch looks at the same.
        driver.BeforeFrame();
        if (stopAt < 0) watchLevel();
        engine.RunFrame(kHeadlessFrame);
    }
    if (stopAt < 0 && outcome == "playing") outcome = "timedOut";
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    campaign["outcome"] = outcome;
    nlohmann::json report = {{"campaign", campaign},
                             {"scene", engine.GetScene().Name()},
                             {"sceneIndex", engine.GetScene().index},
                             {"simulatedSeconds", ran * static_cast<double>(kHeadlessFrame)},
                             {"frames", ran},
                             {"wallSeconds", wall}};
    report.update(GameStateReport());
    report["autoplay"] = driver.Report();
    engine.Shutdown();
    // Read after Shutdown, so the report shows the file as the closed engine leaves it. The scene,
    // the game state and the driver's report are collected before.
    report["save"] = SaveReport(engine.SaveDir());
    result.report = report;
    result.exitStatus = outcome == "won" ? 0 : 1;
    AddSaveStatus(engine.Store(), result.report, result.exitStatus);
    return result;
}

}  // namespace velmora
