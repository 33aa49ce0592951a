// velmora: the game's program. It plays in a window; --headless runs without one and reports.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <iostream>
#include <string>
#include <vector>

#include "app/CampaignRun.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/GameTypes.h"
#include "app/HeadlessRun.h"
#include "app/IconRun.h"
#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/SoakRun.h"
#include "app/WindowedRun.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/store/SaveFolder.h"

namespace {

// The data folder from the program's own folder as installed (bin/ to share/velmora/); the
// build system gives its layout.
#ifndef VELMORA_DATA_BESIDE_PROGRAM
#define VELMORA_DATA_BESIDE_PROGRAM "../share/velmora"
#endif

// The name the desktop knows the game by (its launcher's file name): the window carries it as
// its class (X11) or application id (Wayland), so that the dock shows the launcher's icon.
constexpr const char* kDesktopId = "io.velmora.Velmora";

// A text from a file in the report never stops it from being written: bytes that are not
// UTF-8 show as U+FFFD.
std::string ReportText(const nlohmann::json& report) {
    return report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

void QuietAudio() {
    // Nobody reads the silent back end's records here; kept, they would grow for the whole run.
    if (auto* silent = dynamic_cast<velmora::SilentAudioBackend*>(&velmora::Audio::Backend()))
        silent->SetRecording(false);
}

// The campaign starts from a fresh save of its own unless --save-dir names one; the save is
// prepared before the engine starts, as a player's earlier wins would have left it.
int RunCampaignProgram(const velmora::Options& o, velmora::EngineSettings settings) {
    using namespace velmora;
    const bool temporary = o.saveDir.empty();
    settings.saveDir = temporary ? MakeTemporarySaveFolder() : o.saveDir;
    if (settings.saveDir.empty()) {
        Log::Error("cannot make a temporary save folder for the campaign");
        return 1;
    }
    std::string error;
    if (!PrepareCampaignSave(settings.saveDir, o.campaignFrom, error)) {
        Log::Error(error);
        if (temporary) std::filesystem::remove_all(settings.saveDir);
        return 1;
    }
    CampaignOptions campaign;
    campaign.from = o.campaignFrom;
    campaign.to = o.campaignTo;
    if (o.secondsGiven) campaign.secondsPerLevel = o.seconds;
    HeadlessRunResult result;
    {
        RegisterGameTypes();
        Engine engine(settings);
        QuietAudio();
        result = RunCampaign(engine, campaign);
    }
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(settings.saveDir, ignored);
        result.report["save"]["removed"] = true;
    }
    std::cout << ReportText(result.report) << std::endl;
    return result.exitStatus;
}

// The soak also keeps to a save folder of its own unless --save-dir names one: its random hand
// presses every button, resets included.
int RunSoakProgram(const velmora::Options& o, velmora::EngineSettings settings) {
    using namespace velmora;
    const bool temporary = o.saveDir.empty();
    if (temporary) settings.saveDir = MakeTemporarySaveFolder();
    if (settings.saveDir.empty()) {
        Log::Error("cannot make a temporary save folder for the soak");
        return 1;
    }
    // Only warnings and errors are worth a line in a run of millions of frames.
    Log::SetLevel(LogLevel::Warning);
    SoakOptions soak;
    soak.minutes = o.soakMinutes;
    soak.seed = o.seed;
    soak.frameLimitMs = o.frameLimitMs;
    soak.memoryGrowthLimitBytes = o.memoryLimitMiB * 1024.0 * 1024.0;
    HeadlessRunResult result;
    {
        RegisterGameTypes();
        Engine engine(settings);
        QuietAudio();
        result = RunSoak(engine, soak);
    }
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(settings.saveDir, ignored);
    }
    std::cout << ReportText(result.report) << std::endl;
    return result.exitStatus;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmora;
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseCommandLine(args);
    if (parsed.error) {
        std::cerr << "velmora: " << *parsed.error << "\n" << Usage();
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::cout << Usage();
        return 0;
    }
    if (o.version) {
        std::cout << "velmora " << VELMORA_VERSION << "\n";
        return 0;
    }
    if (o.iconSize > 0) return RunRenderIcon(o);

    const std::string stateDir = ResolveStateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (!stateDir.empty()) Log::SetLogFile(stateDir + "/velmora.log");

    const DataFolder data =
        FindDataFolder(o.dataDir, std::getenv("VELMORA_DATA_DIR"), RunningProgram(), VELMORA_DATA_BESIDE_PROGRAM);
    if (data.path.empty()) {
        std::string looked;
        for (const std::string& folder : data.looked) looked += (looked.empty() ? "" : ", ") + folder;
        Log::Error("cannot find the game's data (" +
                   (looked.empty() ? "the program cannot tell its own folder" : "no scenes/list.json in " + looked) +
                   "): give its folder with --data-dir or VELMORA_DATA_DIR");
        return 1;
    }
    Log::Info("data from " + data.path + " (" + data.source + ")");
    setenv("SDL_VIDEO_X11_WMCLASS", kDesktopId, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", kDesktopId, 0);

    EngineSettings settings;
    settings.dataDir = data.path;
    settings.saveDir = ResolveSaveFolder(o.saveDir, std::getenv("VELMORA_SAVE_DIR"), std::getenv("XDG_DATA_HOME"),
                                         std::getenv("HOME"));
    settings.configDir = ResolveConfigFolder(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    settings.seed = o.seed;
    std::optional<InputScript> script;
    if (!o.replay.empty()) {
        std::string error;
        script = LoadInputScript(o.replay, error);
        if (!script) {
            Log::Error(error);
            std::cout << ReportText(nlohmann::json{{"replay", o.replay}, {"error", error}}) << std::endl;
            return 1;
        }
        settings.seed = script->seed;
    }
    settings.launchLinks = !o.headless;
    // The campaign and the soak press menu buttons, the settings' too: they keep their own
    // settings in memory and leave the player's file alone.
    EngineSettings ownSettings = settings;
    ownSettings.configDir.clear();
    if (o.campaign) return RunCampaignProgram(o, ownSettings);
    if (o.soak) return RunSoakProgram(o, ownSettings);
    RegisterGameTypes();
    Engine engine(settings);
    if (!o.headless) return RunWindowed(engine, o);
    QuietAudio();

    HeadlessRunOptions run;
    run.scene = o.scene.empty() ? "0" : o.scene;
    run.seconds = o.seconds;
    run.inspect = o.inspect;
    run.autoplay = o.autoplay;
    InputRecorder recorder;
    if (!o.record.empty()) {
        InputScript header;
        header.scene = run.scene;
        header.seed = o.seed;
        header.seconds = run.seconds;
        std::string error;
        if (!recorder.Open(o.record, header, error)) {
            Log::Error(error);
            std::cout << ReportText(nlohmann::json{{"record", o.record}, {"error", error}}) << std::endl;
            return 1;
        }
        run.record = &recorder;
        run.hashEverySecond = true;
    }
    if (script) {
        run.scene = script->scene;
        if (!o.secondsGiven) run.seconds = script->seconds;
        run.replay = &*script;
        run.hashEverySecond = true;
    }
    HeadlessRunResult result = RunHeadless(engine, run);
    if (!recorder.Error().empty()) {
        result.report["recordError"] = recorder.Error();
        if (result.exitStatus == 0) result.exitStatus = 1;
    }
    std::cout << ReportText(result.report) << std::endl;
    if (result.exitStatus != 0 && result.report.contains("error"))
        Log::Error(result.report["error"].get<std::string>());
    return result.exitStatus;
}
