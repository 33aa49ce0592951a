#include "state/GameMenu.h"

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Graphics.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/store/KeyValueStore.h"
#include "state/GameControl.h"
#include "state/SavedIntRanges.h"

namespace velmora {

void GameMenu::OnCreate() {
    KeyValueStore& store = Engine::Current().Store();
    if (store.HasKey(kVolumeKey)) allvolume = store.GetBool(kVolumeKey);
    // The toggle only mirrors the saved choice here: telling its listeners would call Sound
    // and flush the store for a setting that has not changed.
    ShowSoundIcons(allvolume);
    Audio::SetPaused(!allvolume);
    if (volume) volume->SetIsOnWithoutNotify(allvolume);
    // Applied when the menu starts.
    if (store.HasKey(kQualityKey)) qualityLevel = ReadSavedInt(store, kQualityKey);
}

void GameMenu::OnStart() {
    Graphics::SetQualityLevel(qualityLevel);
    ShowQuality();
    audiosource = Object().Get<SoundSource>();
}

void GameMenu::Play() { Engine::Current().LoadScene(GameControl::level); }

void GameMenu::MoveScene(int scene) { Engine::Current().LoadScene(scene); }

void GameMenu::MoveSceneNamed(std::string sceneName) { Engine::Current().LoadScene(sceneName); }

void GameMenu::ReloadScene() {
    const Scene& running = GetScene();
    if (running.index >= 0)
        Engine::Current().LoadScene(running.index);
    else
        Engine::Current().LoadScene(running.Name());
}

void GameMenu::Pause() { GameTime::scale = 0.0f; }

void GameMenu::Resume() { GameTime::scale = 1.0f; }

void GameMenu::Exit() { Engine::Current().Quit(); }

void GameMenu::ClickSound() {
    if (audiosource) audiosource->PlayOneShot(click, 1.0f);
}

void GameMenu::SetQuality(int level) {
    Graphics::SetQualityLevel(level);
    qualityLevel = level;
    ShowQuality();
    // Saved by the next flush (a win, the sound toggle, quitting), not now.
    Engine::Current().Store().SetInt(kQualityKey, level);
}

void GameMenu::Sound(bool isMusicOn) {
    Audio::SetPaused(!isMusicOn);
    allvolume = isMusicOn;
    ShowSoundIcons(isMusicOn);
    KeyValueStore& store = Engine::Current().Store();
    store.SetBool(kVolumeKey, allvolume);
    store.Flush();
}

void GameMenu::ShowQuality() {
    // The level in use, which a --quality given on the command line holds.
    const int active = Graphics::QualityLevel();
    Button* const buttons[] = {qualityLow, qualityMedium, qualityHigh};
    for (int level = 0; level < 3; ++level)
        if (buttons[level]) buttons[level]->selected = level == active;
}

void GameMenu::ShowSoundIcons(bool on) {
    if (sound) sound->SetActive(on);
    if (mute) mute->SetActive(!on);
}

}  // namespace velmora
