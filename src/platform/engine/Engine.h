#pragma once
// The running game: the current scene, the scene list, the frame loop and the services that
// outlive scenes (the key-value store, the SDK stand-ins, input and sound). One engine is
// current at a time. It assembles the engine: it registers the subsystems' behaviours and
// creates their services, so it sits above every subsystem (they never include it).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/LoadContext.h"
#include "platform/scene/SceneList.h"
#include "platform/services/ServiceSettings.h"

namespace velmora {

class Scene;
class KeyValueStore;
class Advertising;
class GameServices;
class LinkOpener;
class PlayerSettings;

struct EngineSettings {
    std::string dataDir;  // holds scenes/, prefabs/, animators/
    std::string saveDir;  // the key-value store's folder
    // The player's settings folder (settings.json, gamecontrollerdb.txt); empty keeps the
    // settings in memory only.
    std::string configDir;
    std::uint64_t seed = 0;
    bool launchLinks = false;  // open links with the desktop's opener (off in headless runs)
    // How the advertising and game-services stand-ins answer (defaults: loads succeed).
    ServiceSettings services;
};

class Engine {
public:
    explicit Engine(EngineSettings settings);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    // Loads at once (start-up, tests); on failure the current scene stays.
    std::optional<LoadError> LoadSceneNow(const std::string& what);
    // Loads scene text at once, as if read from `label` (tests and tools).
    std::optional<LoadError> LoadSceneText(const std::string& text, const std::string& label);
    // Loads after this frame: a scene index, a scene name or a path.
    void LoadScene(int index);
    void LoadScene(const std::string& what);
    Scene& GetScene();
    bool HasScene() const { return scene != nullptr; }
    // Counts the scenes made current, so that holders of widget pointers notice a new scene
    // (which may sit at the old one's address).
    std::uint64_t SceneLoadCount() const { return sceneLoads; }
    const SceneList& Scenes() const { return sceneList; }
    const std::string& DataDir() const { return settings.dataDir; }
    const std::string& SaveDir() const { return settings.saveDir; }
    // The last load that failed after a frame, for the runner to report.
    const std::optional<LoadError>& LastLoadError() const { return lastLoadError; }

    // One frame of the frame order, `seconds` of real time long.
    void RunFrame(float seconds);

    void SetApplicationPaused(bool paused);
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    // Plays on after a quit was asked for (the soak presses Quit too); nothing was shut down.
    void CancelQuit() { quitRequested = false; }
    // The application quits: every live behaviour of the scene hears it once (a second call
    // does nothing). The engine itself writes nothing; a behaviour that keeps progress flushes
    // the store when it hears the quit.
    void Shutdown();

    void OpenLink(const std::string& url);

    KeyValueStore& Store();
    // The display and the input bindings, read when the engine starts.
    PlayerSettings& GetPlayerSettings() { return *playerSettings; }
    // The SDK stand-ins: process-wide, set afresh by each engine.
    Advertising& Ads();
    GameServices& Services();
    LinkOpener& Links();

private:
    void ApplyPendingLoad();
    void MakeCurrent(std::unique_ptr<Scene> next, int index);
    void CreateServices();
    void DestroyServices();
    void UpdateServices(float seconds);
    // The listener goes to the scene's camera, sounds follow their sources, the music loop
    // asked for reaches the backend.
    void UpdateSound();
    void EndInputFrame();

    EngineSettings settings;
    SceneList sceneList;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<PlayerSettings> playerSettings;
    std::optional<std::string> pendingLoad;
    std::optional<LoadError> lastLoadError;
    double physicsAccumulator = 0.0;
    std::uint64_t sceneLoads = 0;
    bool applicationPaused = false;
    bool quitRequested = false;
    bool shutDown = false;
};

}  // namespace velmora
