// Fuzz target: any bytes as a scene file, loaded into one headless engine with the game's
// behaviours registered. The load gives a clear error or a scene; a crash, a hang or a
// sanitizer report is the fault the fuzzer looks for.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "app/GameTypes.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/LoadContext.h"

// libFuzzer calls the input function by its one name; the test suite links both targets
// into one program, so there each has a name of its own.
#ifdef VELMORA_FUZZ_IN_SUITE
#define VELMORA_FUZZ_ENTRY FuzzSceneLoaderInput
#else
#define VELMORA_FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

namespace {

using velmora::Engine;

// The engine lives from the first input to the end of the run (or until released), with a
// save folder of its own so that nothing a scene stores reaches a player's save.
struct SceneHost {
    std::filesystem::path saveFolder;
    std::unique_ptr<Engine> engine;

    SceneHost() {
        velmora::Log::SetLevel(velmora::LogLevel::Error);
        std::mt19937_64 names{std::random_device{}()};
        saveFolder = std::filesystem::temp_directory_path() / ("velmora-fuzz-scene-" + std::to_string(names()));
        std::filesystem::create_directories(saveFolder);
        velmora::RegisterGameTypes();
        velmora::EngineSettings settings;
        settings.dataDir = VELMORA_SOURCE_DATA_DIR;
        settings.saveDir = saveFolder.string();
        engine = std::make_unique<Engine>(settings);
    }
    ~SceneHost() {
        engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(saveFolder, ignored);
    }
};

SceneHost*& Host() {
    static SceneHost* host = nullptr;
    return host;
}

}  // namespace

extern "C" int VELMORA_FUZZ_ENTRY(const std::uint8_t* data, std::size_t size) {
    if (!Host()) {
        Host() = new SceneHost;
        // The fuzzer ends with exit(): the folder goes then, the engine with the process.
        static const bool cleanup = std::atexit([] {
                                        if (SceneHost* host = Host()) {
                                            std::error_code ignored;
                                            std::filesystem::remove_all(host->saveFolder, ignored);
                                        }
                                    }) == 0;
        (void)cleanup;
    }
    velmora::ResetGameGlobals();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<velmora::LoadError> error = Host()->engine->LoadSceneText(text, "fuzz.json");
    if (error && (error->message.empty() || error->Text().empty())) {
        std::fprintf(stderr, "scene load failed without saying why\n");
        std::abort();
    }
    return 0;
}

// Ends the engine the first input made, so that another can start in the same process.
extern "C" void FuzzSceneLoaderRelease() {
    delete Host();
    Host() = nullptr;
}
