#pragma once
// The settings and scene-switching panel of the main menu and of every level: play, scene
// moves, pause and resume, quit, graphics quality, sound on and off, the click sound. Keeps
// the sound setting ("allvolume") and the quality ("qualitylevel") in the key-value store.
// Every operation here is bound to a button or a toggle in scene data; no code calls them.

#include <string>

#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Graphics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace velmora {

class GameMenu : public Behaviour {
public:
    // Sound is on; shared by every menu for the whole run. Saved as "allvolume".
    static inline bool allvolume = true;

    // Graphics quality to apply when the menu starts: 0 low, 1 medium, 2 high. The saved
    // "qualitylevel" replaces it on creation.
    int qualityLevel = 1;
    // Plays the click; the menu object's own sound source, taken when the menu starts.
    SoundSource* audiosource = nullptr;
    SoundClip click;
    // The sound on/off toggle; its state mirrors allvolume.
    Toggle* volume = nullptr;
    // Icons for sound on and sound off: exactly one is shown.
    SceneObject* sound = nullptr;
    SceneObject* mute = nullptr;
    // The quality buttons: the one of the level in use shows as chosen, from the start and after
    // every change.
    Button* qualityLow = nullptr;
    Button* qualityMedium = nullptr;
    Button* qualityHigh = nullptr;

    static void ResetGlobals() { allvolume = true; }

    void OnCreate() override;
    void OnStart() override;

    // Loads the scene whose index is GameControl::level: the current level, the next one after
    // a win, in the main menu the one after the last level won.
    void Play();
    // Loads the scene with this index (0 the main menu, N level N).
    void MoveScene(int scene);
    // Added to the menu's own set for the scenes outside the scene list (the training yard, the
    // arena, the boss scenes), which have no index to move to: loads a scene by its name.
    void MoveSceneNamed(std::string sceneName);
    // Added for the same reason: "Try again" in every scene, listed or not. Loads the running
    // scene again, by its index when it has one, else by its name (a scene loaded from a path
    // outside data/scenes cannot be found so; the engine logs it and the scene stays).
    void ReloadScene();
    // Time scale 0 and 1; the pause panel's visibility is scene wiring.
    void Pause();
    void Resume();
    void Exit();
    void ClickSound();
    void SetQualityLow() { SetQuality(0); }
    void SetQualityMedium() { SetQuality(1); }
    void SetQualityHigh() { SetQuality(2); }
    // Bound to the sound toggle: switches the global sound pause and saves the choice at once.
    void Sound(bool isMusicOn);

    static void Describe(Fields<GameMenu>& f) {
        f("qualityLevel", &GameMenu::qualityLevel)
            .Require(Between<Graphics::kLowest, Graphics::kHighest>, "a quality level, 0 (low) to 2 (high)");
        f("click", &GameMenu::click);
        f("volume", &GameMenu::volume);
        f("sound", &GameMenu::sound);
        f("mute", &GameMenu::mute);
        f("qualityLow", &GameMenu::qualityLow);
        f("qualityMedium", &GameMenu::qualityMedium);
        f("qualityHigh", &GameMenu::qualityHigh);
        f.Operation("Play", &GameMenu::Play);
        f.Operation("MoveScene", &GameMenu::MoveScene);
        f.Operation("MoveSceneNamed", &GameMenu::MoveSceneNamed);
        f.Operation("ReloadScene", &GameMenu::ReloadScene);
        f.Operation("Pause", &GameMenu::Pause);
        f.Operation("Resume", &GameMenu::Resume);
        f.Operation("Exit", &GameMenu::Exit);
        f.Operation("ClickSound", &GameMenu::ClickSound);
        f.Operation("SetQualityLow", &GameMenu::SetQualityLow);
        f.Operation("SetQualityMedium", &GameMenu::SetQualityMedium);
        f.Operation("SetQualityHigh", &GameMenu::SetQualityHigh);
        f.Operation("Sound", &GameMenu::Sound);
    }

    static constexpr const char* kVolumeKey = "allvolume";
    static constexpr const char* kQualityKey = "qualitylevel";

private:
    void SetQuality(int level);
    void ShowQuality();
    void ShowSoundIcons(bool on);
};

}  // namespace velmora
