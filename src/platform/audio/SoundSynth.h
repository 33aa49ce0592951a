#pragma once
// The synthesiser behind every sound of the game: a clip is a recipe of a few layers (a waveform
// or filtered noise with a pitch sweep and an envelope), rendered once into 16-bit PCM (at start;
// a loop when it is first asked for). Pure, so any thread may render: the same recipe at the
// same rate gives the same samples (noise is seeded).

#include <cstdint>
#include <string>
#include <vector>

namespace velmora {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// One voice of a clip.
struct SoundLayer {
    Waveform wave = Waveform::Sine;
    // Hz at the layer's start and end; the sweep is exponential (even in pitch). Unused by noise.
    float frequency = 440.0f;
    float frequencyEnd = 440.0f;
    // Share of the mix before the clip is normalised, above 0 up to 1.
    float volume = 1.0f;
    // Seconds from the clip's start; duration 0 runs to the clip's end.
    float start = 0.0f;
    float duration = 0.0f;
    // Seconds of the linear rise from silence.
    float attack = 0.005f;
    // Seconds in which the level falls to 1/e after the attack; 0 holds it.
    float decay = 0.0f;
    // Seconds of the linear fade to silence at the layer's end.
    float release = 0.02f;
    // Pitch wobble: Hz and semitones either way.
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    // Level wobble: Hz and the share (0..1) by which the level dips.
    float tremoloRate = 0.0f;
    float tremoloDepth = 0.0f;
    // One-pole low-pass cutoff in Hz at the start and end (exponential sweep); 0 is no filter.
    float lowpass = 0.0f;
    float lowpassEnd = 0.0f;
    // One-pole high-pass cutoff in Hz; 0 is no filter.
    float highpass = 0.0f;
    // -1 left .. 1 right (equal power); mono output ignores it.
    float pan = 0.0f;
};

// A feedback delay over the whole clip.
struct SoundEcho {
    float delay = 0.0f;     // seconds; 0 is no echo
    float feedback = 0.0f;  // 0..0.95: the share each repeat keeps
    float mix = 0.0f;       // 0..1: level of the repeats beside the dry sound
};

struct SoundRecipe {
    std::string name;
    float length = 0.0f;  // seconds
    // Peak of the rendered clip as a share of full scale (0..1].
    float gain = 0.8f;
    std::uint32_t seed = 1;  // of the noise layers
    // Played over and over with no seam: the layers that run to the clip's end go on past it,
    // and what sounds after the end is crossfaded into the start.
    bool loop = false;
    std::vector<SoundLayer> layers;
    SoundEcho echo;
};

namespace SoundSynth {

// Seconds after a loop's end that are rendered and crossfaded into its start (a quarter of
// the loop at most).
inline constexpr double kLoopCrossfade = 0.5;

// The recipe as interleaved signed 16-bit samples: round(length × rate) frames of `channels`
// samples (1 mono; 2 stereo; further channels get the mono mix). The loudest sample is
// gain × 32767; the clip starts and ends at silence, but for a loop, whose last frame leads
// into its first as any frame leads into the next.
std::vector<std::int16_t> Render(const SoundRecipe& recipe, int rate, int channels);

}  // namespace SoundSynth

}  // namespace velmora
