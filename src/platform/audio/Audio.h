#pragma once
// The audio system's process-wide state (main thread only): the backend every sound source
// plays through, the global sound pause and the music loop, which survive scene loads.
//
// The global pause silences every sound; it does not hold their clocks. A clip played while
// the pause is on still goes to the backend (the silent backend records it with
// paused = true), counts as playing for its length and is never heard; a looping clip is
// heard again once the pause lifts. So turning the sound back on never releases a burst of
// sounds that were asked for while it was off. The music loop is muted and brought back the
// same way.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace velmora {

class SilentAudioBackend;
struct SoundClip;

class Audio {
public:
    // Seconds in which one music loop hands over to the next.
    static constexpr float kMusicFade = 1.5f;

    static void SetPaused(bool paused);
    static bool IsPaused() { return paused; }

    // The backend sound sources play through; a SilentAudioBackend with no clip lengths until
    // another is set.
    static AudioBackend& Backend();
    // Takes over `backend` and tells it the current pause and music.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh silent backend (lengths from <dataDir>/sounds.json when given) and
    // returns it, for tests and headless runs.
    static SilentAudioBackend& UseSilentBackend(const std::string& dataDir = "");

    // Asks for `clip` as the music loop at `volume`, on behalf of `owner` (a music loop's id).
    // The backend hears of it at the next Update, so a scene load that stops a loop and
    // starts the same one again leaves it playing on.
    static void PlayMusic(std::uint32_t owner, const SoundClip& clip, float volume);
    // Takes back the loop `owner` asked for; nothing when another owner's loop is asked for.
    static void StopMusic(std::uint32_t owner);
    // The loop asked for; empty for none.
    static const std::string& MusicClip();
    // Once a frame and after each scene load: the backend hears the loop asked for (fading
    // over kMusicFade) and moves its fades on.
    static void Update();

    // Seconds, as the backend knows it; 0 for no clip or an unknown one.
    static float ClipLength(const SoundClip& clip);
    // Seconds of real time that sounds play by: the time scale does not slow a sound.
    static double Clock();

    // Pause off, no music asked for; the backend stays.
    static void Reset();

private:
    static inline bool paused = false;
    static std::unique_ptr<AudioBackend>& Slot();
};

}  // namespace velmora
