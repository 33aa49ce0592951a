#pragma once
// The audio system's process-wide state (main thread only): the backend every sound source
// plays through and the global sound pause, which survives scene loads.
//
// The global pause silences every sound; it does not hold their clocks. A clip played while
// the pause is on still goes to the backend (the silent backend records it with
// paused = true), counts as playing for its length and is never heard; a looping clip is
// heard again once the pause lifts. So turning the sound back on never releases a burst of
// sounds that were asked for while it was off.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace velmora {

class SilentAudioBackend;
struct SoundClip;

class Audio {
public:
    static void SetPaused(bool paused);
    static bool IsPaused() { return paused; }

    // The backend sound sources play through; a SilentAudioBackend with no clip lengths until
    // another is set.
    static AudioBackend& Backend();
    // Takes over `backend` and tells it the current pause.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh silent backend (lengths from <dataDir>/sounds.json when given) and
    // returns it, for tests and headless runs.
    static SilentAudioBackend& UseSilentBackend(const std::string& dataDir = "");

    // Seconds, as the backend knows it; 0 for no clip or an unknown one.
    static float ClipLength(const SoundClip& clip);
    // Seconds of real time that sounds play by: the time scale does not slow a sound.
    static double Clock();

    // Pause off; the backend stays.
    static void Reset();

private:
    static inline bool paused = false;
    static std::unique_ptr<AudioBackend>& Slot();
};

}  // namespace velmora
