#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace velmora::SoundSynth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Shortest rise and fade, in seconds: a harder edge is heard as a click.
constexpr double kMinRamp = 0.001;
// Fade over the clip's last moment, in seconds, so an echo cut by the clip's end does not click.
constexpr double kTailFade = 0.005;
// Filter coefficients of a sweep are refreshed every this many samples.
constexpr int kFilterStride = 16;

// sin(2π × turns), to within 1e-7: a clip's layers take this for every sample, where the
// library's sine would be most of the cost of synthesis.
double SineOfTurns(double turns) {
    double x = turns - static_cast<double>(static_cast<long long>(turns));  // -1 .. 1
    if (x > 0.5)
        x -= 1.0;
    else if (x < -0.5)
        x += 1.0;
    if (x > 0.25)
        x = 0.5 - x;
    else if (x < -0.25)
        x = -0.5 - x;
    const double y = kTwoPi * x;  // -π/2 .. π/2, where the odd series to y^13 holds
    constexpr double kTerms[] = {
        1.0, -1.0 / 6.0, 1.0 / 120.0, -1.0 / 5040.0, 1.0 / 362880.0, -1.0 / 39916800.0, 1.0 / 6227020800.0};
    const double y2 = y * y;
    double sum = kTerms[6];
    for (int k = 5; k >= 0; --k) sum = sum * y2 + kTerms[k];
    return y * sum;
}

// To the nearest whole number, halves away from zero.
double Rounded(double value) { return static_cast<double>(static_cast<long long>(value + (value < 0.0 ? -0.5 : 0.5))); }

// Smooths the jump of a saw or square wave over one sample, which keeps high notes from
// folding back as harsh tones.
double PolyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed == 0 ? 0x9E3779B9u : seed) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state;
};

double OnePoleCoefficient(double cutoff, int rate) {
    const double limited = std::min(cutoff, rate * 0.45);
    return 1.0 - std::exp(-kTwoPi * limited / rate);
}

double Oscillator(Waveform wave, double phase, double step, Noise& noise) {
    switch (wave) {
        case Waveform::Sine: return SineOfTurns(phase);
        case Waveform::Square: {
            double value = phase < 0.5 ? 1.0 : -1.0;
            value += PolyBlep(phase, step);
            value -= PolyBlep(std::fmod(phase + 0.5, 1.0), step);
            return value;
        }
        case Waveform::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, step);
        case Waveform::Triangle: return 4.0 * std::abs(phase - 0.5) - 1.0;
        case Waveform::Noise: return noise.Next();
    }
    return 0.0;
}

// Adds one layer into the left and right mixes. A held layer runs to the end of the mixes at
// its level, with no rise or release: a loop's layer that goes on past the loop's end.
void RenderLayer(const SoundLayer& layer, std::uint32_t seed, int rate, bool held, std::vector<float>& left,
                 std::vector<float>& right) {
    const std::size_t total = left.size();
    const std::size_t first = std::min<std::size_t>(total, std::lround(std::max(layer.start, 0.0f) * rate));
    const double seconds = layer.duration > 0.0f && !held ? layer.duration : (total - first) / double(rate);
    const std::size_t count = std::min<std::size_t>(total - first, std::lround(seconds * rate));
    if (count == 0) return;

    const double duration = held ? std::numeric_limits<double>::infinity() : count / double(rate);
    const double attack = std::max<double>(layer.attack, kMinRamp);
    const double perAttack = 1.0 / attack;
    const double perRelease = 1.0 / std::max<double>(layer.release, kMinRamp);
    // The level after the attack falls by this each sample: 1/e in `decay` seconds.
    const double decayStep = layer.decay > 0.0f ? std::exp(-1.0 / (double(layer.decay) * rate)) : 1.0;
    const double perRate = 1.0 / rate;
    const double angle = (std::clamp(layer.pan, -1.0f, 1.0f) + 1.0) * std::numbers::pi / 4.0;
    const double leftGain = std::cos(angle) * std::numbers::sqrt2;
    const double rightGain = std::sin(angle) * std::numbers::sqrt2;

    const bool sweeps = layer.frequency > 0.0f && layer.frequencyEnd > 0.0f;
    const double pitchStep = sweeps ? std::pow(double(layer.frequencyEnd) / layer.frequency, 1.0 / count) : 1.0;
    const bool lowpass = layer.lowpass > 0.0f;
    const double cutoffEnd = layer.lowpassEnd > 0.0f ? layer.lowpassEnd : layer.lowpass;
    const double cutoffRatio = lowpass ? cutoffEnd / layer.lowpass : 1.0;
    const double highpassCoefficient = layer.highpass > 0.0f ? OnePoleCoefficient(layer.highpass, rate) : 0.0;

    Noise noise(seed);
    double frequency = std::max(layer.frequency, 0.0f);
    double phase = 0.0;
    double lowState = 0.0;
    double highState = 0.0;
    double lowCoefficient = 1.0;
    double decayed = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i * perRate;
        double pitch = frequency;
        if (layer.vibratoDepth > 0.0f)
            pitch *= std::exp2(layer.vibratoDepth / 12.0 * SineOfTurns(layer.vibratoRate * t));
        const double step = std::min(pitch / rate, 0.5);

        double sample = Oscillator(layer.wave, phase, step, noise);
        phase += step;
        if (phase >= 1.0) phase -= 1.0;  // a step is at most half a turn
        frequency *= pitchStep;

        if (highpassCoefficient > 0.0) {
            highState += highpassCoefficient * (sample - highState);
            sample -= highState;
        }
        if (lowpass) {
            if (i % kFilterStride == 0)
                lowCoefficient = OnePoleCoefficient(layer.lowpass * std::pow(cutoffRatio, double(i) / count), rate);
            lowState += lowCoefficient * (sample - lowState);
            sample = lowState;
        }

        // A held layer has no rise either: a loop has no beginning.
        double level = (held ? 1.0 : std::min(1.0, t * perAttack)) * std::min(1.0, (duration - t) * perRelease);
        if (t > attack) {
            decayed *= decayStep;
            level *= decayed;
        }
        if (layer.tremoloDepth > 0.0f)
            level *= 1.0 - layer.tremoloDepth * 0.5 * (1.0 - SineOfTurns(layer.tremoloRate * t + 0.25));

        sample *= level * layer.volume;
        left[first + i] += sample * leftGain;
        right[first + i] += sample * rightGain;
    }
}

void AddEcho(const SoundEcho& echo, int rate, std::vector<float>& samples) {
    const std::size_t delay = std::lround(echo.delay * rate);
    if (delay == 0 || delay >= samples.size() || echo.mix <= 0.0f) return;
    std::vector<float> repeats(samples.size(), 0.0f);
    for (std::size_t i = delay; i < samples.size(); ++i)
        repeats[i] = samples[i - delay] + echo.feedback * repeats[i - delay];
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += echo.mix * repeats[i];
}

// Each noise layer its own stream, so two noise layers do not cancel or double.
std::uint32_t LayerSeed(const SoundRecipe& recipe, std::size_t layer) {
    return recipe.seed ^ static_cast<std::uint32_t>((layer + 1) * 0x9E3779B9u);
}

// The seconds an echo goes on after the sound that made it, until its repeats are below 1%.
double EchoTail(const SoundEcho& echo) {
    if (echo.delay <= 0.0f || echo.mix <= 0.0f) return 0.0;
    const double feedback = std::clamp<double>(echo.feedback, 0.0, 0.95);
    const double repeats = feedback > 0.0 ? std::ceil(std::log(0.01) / std::log(feedback)) : 1.0;
    return echo.delay * repeats;
}

// A loop: its held layers (the drone, the wind) go on past the end and what follows the end is
// crossfaded into the start; its other layers (notes, drum hits) and their echoes ring on
// past the end, and the ringing is laid over the start, as it sounds when the loop repeats.
void RenderLoop(const SoundRecipe& recipe, int rate, std::size_t frames, std::vector<float>& left,
                std::vector<float>& right) {
    const std::size_t overlap = std::min<std::size_t>(std::lround(kLoopCrossfade * rate), frames / 4);
    const std::size_t tail = std::min<std::size_t>(std::lround(EchoTail(recipe.echo) * rate), frames);
    const std::size_t total = frames + std::max(overlap, tail);
    std::vector<float> heldLeft(frames + overlap, 0.0f), heldRight(frames + overlap, 0.0f);
    left.assign(total, 0.0f);
    right.assign(total, 0.0f);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        const SoundLayer& layer = recipe.layers[i];
        const bool held = layer.duration <= 0.0f || layer.start + layer.duration >= recipe.length - 1e-4f;
        RenderLayer(layer, LayerSeed(recipe, i), rate, held, held ? heldLeft : left, held ? heldRight : right);
    }
    for (std::vector<float>* mix : {&heldLeft, &heldRight, &left, &right}) AddEcho(recipe.echo, rate, *mix);
    for (std::size_t i = 0; i < total - frames; ++i) {
        left[i] += left[frames + i];
        right[i] += right[frames + i];
    }
    for (std::size_t i = 0; i < frames; ++i) {
        // The start takes over from what follows the end: the first frame continues the last.
        const double own = i < overlap ? double(i) / overlap : 1.0;
        left[i] += heldLeft[i] * own + (i < overlap ? heldLeft[frames + i] * (1.0 - own) : 0.0);
        right[i] += heldRight[i] * own + (i < overlap ? heldRight[frames + i] * (1.0 - own) : 0.0);
    }
    left.resize(frames);
    right.resize(frames);
}

}  // namespace

std::vector<std::int16_t> Render(const SoundRecipe& recipe, int rate, int channels) {
    const std::size_t frames = std::lround(double(recipe.length) * rate);
    std::vector<float> left, right;
    if (recipe.loop) {
        RenderLoop(recipe, rate, frames, left, right);
    } else {
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
        for (std::size_t i = 0; i < recipe.layers.size(); ++i)
            RenderLayer(recipe.layers[i], LayerSeed(recipe, i), rate, false, left, right);
        AddEcho(recipe.echo, rate, left);
        AddEcho(recipe.echo, rate, right);
        const std::size_t fade = std::min<std::size_t>(std::lround(kTailFade * rate), frames / 4);
        for (std::size_t i = 0; i < fade; ++i) {
            const double level = double(i) / fade;
            left[frames - 1 - i] *= level;
            right[frames - 1 - i] *= level;
        }
    }

    // Mono output, and any channel past the second, gets the mix of the two.
    const int outChannels = std::max(channels, 1);
    const bool stereo = outChannels >= 2;
    const bool mono = outChannels != 2;
    double peak = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
        if (stereo) peak = std::max({peak, double(std::abs(left[f])), double(std::abs(right[f]))});
        if (mono) peak = std::max(peak, std::abs(0.5 * (double(left[f]) + right[f])));
    }
    std::vector<std::int16_t> out(frames * outChannels, 0);
    if (peak <= 0.0) return out;
    const double scale = std::clamp(recipe.gain, 0.0f, 1.0f) * 32767.0 / peak;
    auto sample = [scale](double value) {
        return static_cast<std::int16_t>(std::clamp(Rounded(value * scale), -32767.0, 32767.0));
    };
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = &out[f * outChannels];
        int c = 0;
        if (stereo) {
            frame[0] = sample(left[f]);
            frame[1] = sample(right[f]);
            c = 2;
        }
        if (c < outChannels) {
            const std::int16_t both = sample(0.5 * (left[f] + right[f]));
            for (; c < outChannels; ++c) frame[c] = both;
        }
    }
    return out;
}

}  // namespace velmora::SoundSynth
