#include "app/HeadlessRun.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "app/AutoplayDriver.h"
#include "app/ObjectReport.h"
#include "dialogue/DialogueManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"

namespace velmora {

nlohmann::json GameStateReport() {
    nlohmann::json cleared = nlohmann::json::array();
    for (int n = 1; n <= GameControl::kLevelCount; ++n) cleared.push_back(GameControl::IsLevelClear(n));
    return {{"level", GameControl::level},
            {"levelKillCount", GameControl::levelKillCount},
            {"isLevelClear", cleared},
            {"playerAttackDamage", GameControl::playerAttackDamage},
            {"isInteracting", GameControl::isInteracting},
            {"totalFinishedDialogue", DialogueManager::totalFinishedDialogue},
            {"timeScale", GameTime::scale}};
}

HeadlessRunResult RunHeadless(Engine& engine, const std::string& scene, double seconds,
                              const std::vector<std::string>& inspect, bool autoplay) {
    HeadlessRunResult result;
    if (auto error = engine.LoadSceneNow(scene)) {
        result.report = {{"scene", scene}, {"error", error->Text()}};
        result.exitStatus = 1;
        return result;
    }
    constexpr float kFrame = 1.0f / 60.0f;
    const long frames = std::lround(seconds / kFrame);
    const auto start = std::chrono::steady_clock::now();
    long ran = 0;
    std::unique_ptr<AutoplayDriver> driver;
    if (autoplay) driver = std::make_unique<AutoplayDriver>(engine.GetScene());
    for (; ran < frames && !engine.IsQuitRequested(); ++ran) {
        if (driver) driver->BeforeFrame(GameTime::time);
        engine.RunFrame(kFrame);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    nlohmann::json report = {{"scene", engine.GetScene().Name()},
                             {"sceneIndex", engine.GetScene().index},
                             {"simulatedSeconds", ran * static_cast<double>(kFrame)},
                             {"frames", ran},
                             {"wallSeconds", wall},
                             {"quit", engine.IsQuitRequested()}};
    report.update(GameStateReport());
    if (driver) report["autoplay"] = driver->Report();
    if (engine.LastLoadError()) report["loadError"] = engine.LastLoadError()->Text();
    if (!inspect.empty()) {
        nlohmann::json inspected = nlohmann::json::object();
        for (const std::string& path : inspect) inspected[path] = ReportObject(engine.GetScene(), path);
        report["inspect"] = inspected;
    }
    // The application quits: behaviours hear it (the store is flushed) before the report.
    engine.Shutdown();
    result.report = report;
    return result;
}

}  // namespace velmora
