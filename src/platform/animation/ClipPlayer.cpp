/*
 * Keeps one current clip, by name, and a time in seconds that Advance moves while the player is
 * playing. Activation adds the player to the scene's animation system and deactivation removes it,
 * without touching the clip or time, so playback can resume where it stood. Play restarts from
 * zero even when the same clip is already running.
 */
#include "platform/animation/ClipPlayer.h"

#include <cmath>

#include "platform/animation/AnimationSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

const std::string& ClipPlayer::DefaultClip() const {
    static const std::string none;
    if (!clip.empty()) return clip;
    return clips.empty() ? none : clips.front().name;
}

// Looked up by name each time because `clips` is public and may change, which could leave a stored
// pointer dangling. The first of any duplicates wins.
const AnimationClip* ClipPlayer::Current() const {
    for (const AnimationClip& c : clips)
        if (c.name == current) return &c;
    return nullptr;
}

std::string_view ClipPlayer::CurrentClip() const { return current; }

void ClipPlayer::OnCreate() {
    if (clip.empty()) return;
    for (const AnimationClip& c : clips)
        if (c.name == clip) return;
    Log::Warning("clip player on '" + Object().Path() + "': its clip '" + clip + "' is not in its clips");
}

void ClipPlayer::OnStart() {
    if (playAutomatically) Play();
}

void ClipPlayer::Play() { Play(DefaultClip()); }

void ClipPlayer::Play(std::string_view name) {
    for (const AnimationClip& c : clips) {
        if (c.name != name) continue;
        current = c.name;
        time = 0.0;
        playing = true;
        return;
    }
    // An unknown name leaves the current clip playing.
    if (warned.find(name) != warned.end()) return;
    warned.emplace(name);
    Log::Warning("clip player on '" + Object().Path() + "': no clip '" + std::string(name) + "'");
}

void ClipPlayer::Stop() { playing = false; }

void ClipPlayer::Advance(float seconds) {
    if (!playing || !(seconds > 0.0f)) return;
    const AnimationClip* c = Current();
    if (!c || !(c->length > 0.0f)) {
        playing = false;  // the list changed under it, or a clip made in code has no length
        return;
    }
    time += seconds;
    if (c->loop) {
        // Keeps the overshoot: in a 2 s loop, 1.9 plus 0.3 continues at 0.2, so the loop does not
        // lose time at the seam.
        time = std::fmod(time, static_cast<double>(c->length));
    } else if (time + 1e-6 >= c->length) {
        time = c->length;
        playing = false;
    }
}

void ClipPlayer::OnActivated() { GetScene().System<AnimationSystem>().Add(*this); }

void ClipPlayer::OnDeactivated() {
    // May run while the scene goes: the system is looked up, never made.
    if (auto* system = GetScene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace velmora
