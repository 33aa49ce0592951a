/*
 * Owns the running scene, the store and the player settings, and drives them frame by frame.
 * RunFrame advances the global GameTime, updates the services, runs the scene's phases in a fixed
 * order, then applies a scene change asked for through LoadScene. Both ways of loading build the
 * new scene first and hand it to MakeCurrent only on success, so a failed load leaves the old
 * scene running. The engine registers itself in `current` for its lifetime, and Current relies on
 * that.
 */
#include "platform/engine/Engine.h"

#include <cassert>
#include <charconv>
#include <filesystem>

#include "platform/engine/EngineTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Random.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneLoader.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/ScreenNotice.h"

namespace velmora {
namespace {

// Set by the constructor and cleared by the destructor; not owned.
Engine* current = nullptr;

// More steps than this in one frame are dropped, so a long stall does not snowball.
constexpr int kMaxPhysicsStepsPerFrame = 8;

// A scene as the player knows it: scene 0 is the main menu and scene N is level N.
std::string SceneTitle(const std::string& what) {
    int index = -1;
    const auto [end, ec] = std::from_chars(what.data(), what.data() + what.size(), index);
    // The whole text must be a number: "3" becomes "Level 3", while "3b" is quoted as a scene
    // name.
    if (ec != std::errc() || end != what.data() + what.size()) return "Scene '" + Log::Excerpt(what, 40) + "'";
    return index == 0 ? std::string("The main menu") : "Level " + what;
}

}  // namespace

Engine::Engine(EngineSettings s) : settings(std::move(s)) {
    assert(!current && "only one engine runs at a time");
    current = this;
    RegisterEngineTypes();
    GameTime::Reset();
    Random::Seed(settings.seed);
    std::string error;
    // An unreadable scene list is only a warning: the engine still starts, and LoadSceneText does
    // not need the list.
    if (!sceneList.Read(settings.dataDir, error)) Log::Warning("scene list: " + error);
    store = std::make_unique<KeyValueStore>(settings.saveDir);
    playerSettings = std::make_unique<PlayerSettings>(settings.configDir);
    CreateServices();
}

Engine::~Engine() {
    // The scene goes first, while the services, the store and Current() still exist for whatever
    // its objects do as they are destroyed.
    scene.reset();
    DestroyServices();
    if (current == this) current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine is running");
    return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

Scene& Engine::GetScene() {
    assert(scene && "no scene is loaded");
    return *scene;
}

std::optional<LoadError> Engine::LoadSceneNow(const std::string& what) {
    std::string error;
    const auto resolved = sceneList.Resolve(what, error);
    if (!resolved) return LoadError{"", "", "", error};
    SceneLoadResult result = SceneLoader(settings.dataDir).LoadFile(resolved->path, resolved->name);
    if (result.error) return result.error;
    MakeCurrent(std::move(result.scene), resolved->index);
    return std::nullopt;
}

std::optional<LoadError> Engine::LoadSceneText(const std::string& text, const std::string& label) {
    SceneLoadResult result = SceneLoader(settings.dataDir).LoadText(text, label, label);
    if (result.error) return result.error;
    // -1 marks a scene that has no place in the scene list.
    MakeCurrent(std::move(result.scene), -1);
    return std::nullopt;
}

void Engine::MakeCurrent(std::unique_ptr<Scene> next, int index) {
    // The old scene goes whole before the new one's objects are created.
    scene.reset();
    scene = std::move(next);
    scene->index = index;
    ++sceneLoads;
    // Time left over from the old scene must not cause physics steps in the new one.
    physicsAccumulator = 0.0;
    // Comes after the scene and its index are set, so code run by it finds the new scene through
    // GetScene.
    scene->JoinAll();
    UpdateSound();
}

// Only records the wish, as text like the overload below; a later call in the same frame replaces
// it.
void Engine::LoadScene(int index) { pendingLoad = std::to_string(index); }

void Engine::LoadScene(const std::string& what) { pendingLoad = what; }

void Engine::ApplyPendingLoad() {
    if (!pendingLoad) return;
    const std::string what = *pendingLoad;
    // Cleared before loading, so a failed load is not retried every frame and a request made
    // during the load survives.
    pendingLoad.reset();
    if (auto error = LoadSceneNow(what)) {
        Log::Error("scene '" + what + "' not loaded: " + error->Text());
        // The player asked for it (Play, a level button): the refusal shows where they look,
        // with the file's name only (the log has its path).
        LoadError shown = *error;
        shown.file = std::filesystem::path(shown.file).filename().string();
        ScreenNotice::Show(SceneTitle(what) + " cannot be loaded: " + Log::Excerpt(shown.Text(), 140));
        lastLoadError = error;
    }
}

void Engine::RunFrame(float seconds) {
    ++GameTime::frameCount;
    GameTime::unscaledFrameDuration = seconds;
    GameTime::unscaledTime += seconds;
    // At scale 0.5 a frame of 0.02 s adds 0.02 to unscaledTime but 0.01 to time.
    const float scaled = seconds * GameTime::scale;
    GameTime::frameDuration = scaled;
    GameTime::time += scaled;
    UpdateServices(seconds);

    if (scene) {
        Scene& s = *scene;
        s.RunStartups();

        physicsAccumulator += scaled;
        int steps = 0;
        // The tolerance lets a sum that rounding left just short of a full step still count as
        // one.
        while (physicsAccumulator + GameTime::tolerance >= GameTime::fixedStep) {
            physicsAccumulator -= GameTime::fixedStep;
            // True on the ninth pass: a frame worth 12 steps runs 8 and discards the rest.
            if (steps++ == kMaxPhysicsStepsPerFrame) {
                physicsAccumulator = 0.0;
                break;
            }
            GameTime::frameDuration = GameTime::fixedStep;
            s.RunPhysicsStep(GameTime::fixedStep);
        }
        // Physics steps see the fixed step as frameDuration; the frame's own value must return
        // before code such as ParticleEffect::OnFrame adds it up.
        GameTime::frameDuration = scaled;

        s.RunFrameCallbacks();
        s.RunRoutines();
        s.RunAfterRoutines(scaled);
        s.RunLateFrameCallbacks();
        s.EndFrame();
    }
    UpdateSound();
    EndInputFrame();
    // Last, because it may destroy the scene that `s` refers to above.
    ApplyPendingLoad();
}

void Engine::SetApplicationPaused(bool paused) {
    // The scene hears of changes only, not of repeated calls with the same state.
    if (paused == applicationPaused) return;
    applicationPaused = paused;
    if (scene) scene->ApplicationPaused(paused);
}

void Engine::Shutdown() {
    // Makes repeated calls harmless: the scene gets ApplicationQuit at most once. The destructor
    // does not send it.
    if (shutDown) return;
    shutDown = true;
    if (scene) scene->ApplicationQuit();
}

KeyValueStore& Engine::Store() { return *store; }

}  // namespace velmora
