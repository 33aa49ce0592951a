#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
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
        case Waveform::Sine: return std::sin(kTwoPi * phase);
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

// Adds one layer into the left and right mixes.
void RenderLayer(const SoundLayer& layer, std::uint32_t seed, int rate, std::vector<double>& left,
                 std::vector<double>& right) {
    const std::size_t total = left.size();
    const std::size_t first = std::min<std::size_t>(total, std::lround(std::max(layer.start, 0.0f) * rate));
    const double seconds = layer.duration > 0.0f ? layer.duration : (total - first) / double(rate);
    const std::size_t count = std::min<std::size_t>(total - first, std::lround(seconds * rate));
    if (count == 0) return;

    const double duration = count / double(rate);
    const double attack = std::max<double>(layer.attack, kMinRamp);
    const double release = std::max<double>(layer.release, kMinRamp);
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
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / double(rate);
        double pitch = frequency;
        if (layer.vibratoDepth > 0.0f)
            pitch *= std::exp2(layer.vibratoDepth / 12.0 * std::sin(kTwoPi * layer.vibratoRate * t));
        const double step = std::min(pitch / rate, 0.5);

        double sample = Oscillator(layer.wave, phase, step, noise);
        phase += step;
        phase -= std::floor(phase);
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

        double level = std::min(1.0, t / attack) * std::min(1.0, (duration - t) / release);
        if (layer.decay > 0.0f && t > attack) level *= std::exp(-(t - attack) / layer.decay);
        if (layer.tremoloDepth > 0.0f)
            level *= 1.0 - layer.tremoloDepth * 0.5 * (1.0 - std::cos(kTwoPi * layer.tremoloRate * t));

        sample *= level * layer.volume;
        left[first + i] += sample * leftGain;
        right[first + i] += sample * rightGain;
    }
}

void AddEcho(const SoundEcho& echo, int rate, std::vector<double>& samples) {
    const std::size_t delay = std::lround(echo.delay * rate);
    if (delay == 0 || delay >= samples.size() || echo.mix <= 0.0f) return;
    std::vector<double> repeats(samples.size(), 0.0);
    for (std::size_t i = delay; i < samples.size(); ++i)
        repeats[i] = samples[i - delay] + echo.feedback * repeats[i - delay];
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] += echo.mix * repeats[i];
}

}  // namespace

std::vector<std::int16_t> Render(const SoundRecipe& recipe, int rate, int channels) {
    const std::size_t frames = std::lround(double(recipe.length) * rate);
    std::vector<double> left(frames, 0.0);
    std::vector<double> right(frames, 0.0);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i) {
        // Each noise layer its own stream, so two noise layers do not cancel or double.
        const std::uint32_t seed = recipe.seed ^ static_cast<std::uint32_t>((i + 1) * 0x9E3779B9u);
        RenderLayer(recipe.layers[i], seed, rate, left, right);
    }
    AddEcho(recipe.echo, rate, left);
    AddEcho(recipe.echo, rate, right);

    const std::size_t fade = std::min<std::size_t>(std::lround(kTailFade * rate), frames / 4);
    for (std::size_t i = 0; i < fade; ++i) {
        const double level = double(i) / fade;
        left[frames - 1 - i] *= level;
        right[frames - 1 - i] *= level;
    }

    const int outChannels = std::max(channels, 1);
    std::vector<double> mixed(frames * outChannels);
    for (std::size_t f = 0; f < frames; ++f) {
        const double mono = 0.5 * (left[f] + right[f]);
        for (int c = 0; c < outChannels; ++c) {
            double value = mono;
            if (outChannels >= 2 && c == 0) value = left[f];
            if (outChannels >= 2 && c == 1) value = right[f];
            mixed[f * outChannels + c] = value;
        }
    }

    double peak = 0.0;
    for (double value : mixed) peak = std::max(peak, std::abs(value));
    std::vector<std::int16_t> out(mixed.size(), 0);
    if (peak <= 0.0) return out;
    const double scale = std::clamp(recipe.gain, 0.0f, 1.0f) * 32767.0 / peak;
    for (std::size_t i = 0; i < mixed.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp<long>(std::lround(mixed[i] * scale), -32767, 32767));
    return out;
}

}  // namespace velmora::SoundSynth
