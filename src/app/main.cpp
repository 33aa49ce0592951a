// velmora: the game's program. It plays in a window; --headless runs without one and reports.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRun.h"
#include "app/WindowedRun.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/SaveFolder.h"
#include "state/GameTypes.h"

namespace {

std::string DefaultDataDir() {
    if (const char* dir = std::getenv("VELMORA_DATA_DIR"); dir && *dir) return dir;
    return VELMORA_SOURCE_DATA_DIR;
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

    const std::string stateDir = ResolveStateFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (!stateDir.empty()) Log::SetLogFile(stateDir + "/velmora.log");

    EngineSettings settings;
    settings.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    settings.saveDir = ResolveSaveFolder(o.saveDir, std::getenv("VELMORA_SAVE_DIR"),
                                         std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    settings.seed = o.seed;
    settings.launchLinks = !o.headless;
    RegisterGameTypes();
    Engine engine(settings);
    if (!o.headless) return RunWindowed(engine, o);
    // Nobody reads the silent back end's records here; kept, they would grow for the whole run.
    if (auto* silent = dynamic_cast<SilentAudioBackend*>(&Audio::Backend())) silent->SetRecording(false);

    const HeadlessRunResult result = RunHeadless(engine, o.scene.empty() ? "0" : o.scene, o.seconds, o.inspect, o.autoplay);
    std::cout << result.report.dump(2) << std::endl;
    if (result.exitStatus != 0 && result.report.contains("error"))
        Log::Error(result.report["error"].get<std::string>());
    return result.exitStatus;
}
