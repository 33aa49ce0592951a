#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/SoundSynth.h"

namespace velmora {
namespace {

constexpr int kRate = 48000;

SoundLayer Tone(Waveform wave, float from, float to) {
    SoundLayer layer;
    layer.wave = wave;
    layer.frequency = from;
    layer.frequencyEnd = to;
    return layer;
}

SoundLayer Noise(float lowpass, float lowpassEnd) {
    SoundLayer layer;
    layer.wave = Waveform::Noise;
    layer.lowpass = lowpass;
    layer.lowpassEnd = lowpassEnd;
    return layer;
}

SoundRecipe Recipe(float length, std::vector<SoundLayer> layers, float gain = 0.8f) {
    SoundRecipe recipe;
    recipe.name = "test";
    recipe.length = length;
    recipe.gain = gain;
    recipe.seed = 7;
    recipe.layers = std::move(layers);
    return recipe;
}

int Peak(const std::vector<std::int16_t>& samples, int channels = 1, int channel = 0) {
    int peak = 0;
    for (std::size_t i = channel; i < samples.size(); i += channels) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

int ZeroCrossings(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}

struct RenderCase {
    const char* what;
    SoundRecipe recipe;
    int channels;
};

std::vector<RenderCase> RenderCases() {
    SoundLayer vibrato = Tone(Waveform::Saw, 220, 180);
    vibrato.vibratoRate = 6;
    vibrato.vibratoDepth = 1;
    SoundLayer tremolo = Tone(Waveform::Triangle, 330, 330);
    tremolo.tremoloRate = 10;
    tremolo.tremoloDepth = 0.8f;
    SoundLayer hit = Noise(3000, 400);
    hit.decay = 0.03f;
    hit.highpass = 200;
    SoundLayer late = Tone(Waveform::Sine, 90, 50);
    late.start = 0.2f;
    late.duration = 0.1f;
    SoundLayer left = Tone(Waveform::Sine, 500, 500);
    left.pan = -1;
    SoundRecipe echo = Recipe(0.6f, {Noise(2000, 2000)}, 0.5f);
    echo.layers[0].duration = 0.1f;
    echo.echo = {0.15f, 0.5f, 0.6f};
    return {
        {"a plain sine", Recipe(0.2f, {Tone(Waveform::Sine, 440, 440)}), 1},
        {"a square sweep", Recipe(0.25f, {Tone(Waveform::Square, 100, 800)}), 2},
        {"a saw with vibrato", Recipe(0.3f, {vibrato}, 1.0f), 1},
        {"a triangle with tremolo", Recipe(0.3f, {tremolo}, 0.3f), 2},
        {"filtered noise with a decay", Recipe(0.15f, {hit}), 1},
        {"layers with a late thump", Recipe(0.3f, {Noise(800, 3000), late}), 2},
        {"a tone panned left", Recipe(0.1f, {left}), 2},
        {"noise with an echo", echo, 1},
    };
}

TEST(SoundSynth, EveryRecipeRendersItsLengthNormalisedAndTheSameEachTime) {
    for (const RenderCase& row : RenderCases()) {
        SCOPED_TRACE(row.what);
        const std::vector<std::int16_t> samples = SoundSynth::Render(row.recipe, kRate, row.channels);
        const std::size_t frames = std::lround(double(row.recipe.length) * kRate);
        ASSERT_EQ(samples.size(), frames * row.channels);
        const int expectedPeak = static_cast<int>(std::lround(row.recipe.gain * 32767));
        EXPECT_NEAR(Peak(samples), expectedPeak, 2) << "the loudest sample sits at the clip's gain";
        EXPECT_LE(Peak(samples), 32767);
        EXPECT_EQ(SoundSynth::Render(row.recipe, kRate, row.channels), samples) << "rendering is deterministic";

        // Silence at both ends: no click when the clip starts or stops.
        for (int c = 0; c < row.channels; ++c) {
            EXPECT_LT(std::abs(int(samples[c])), expectedPeak / 50) << "channel " << c << " starts near 0";
            EXPECT_LT(std::abs(int(samples[samples.size() - row.channels + c])), expectedPeak / 50)
                << "channel " << c << " ends near 0";
        }
    }
}

TEST(SoundSynth, ARateOrSeedChangeChangesTheSamples) {
    SoundRecipe noise = Recipe(0.1f, {Noise(4000, 4000)});
    const auto first = SoundSynth::Render(noise, kRate, 1);
    noise.seed = 8;
    EXPECT_NE(SoundSynth::Render(noise, kRate, 1), first) << "another seed is other noise";
    EXPECT_EQ(SoundSynth::Render(noise, 22050, 1).size(), std::size_t(std::lround(0.1 * 22050)));
}

TEST(SoundSynth, ARisingSweepCrossesZeroFasterAtItsEnd) {
    const SoundRecipe up = Recipe(0.5f, {Tone(Waveform::Sine, 200, 2000)});
    const auto samples = SoundSynth::Render(up, kRate, 1);
    const std::size_t quarter = samples.size() / 4;
    const int early = ZeroCrossings(samples, 0, quarter);
    const int late = ZeroCrossings(samples, samples.size() - quarter, samples.size());
    // An exponential sweep spends each quarter at a fixed ratio of pitch: ten times over the
    // clip gives about 10^(3/4) ≈ 5.6 from the first quarter to the last.
    EXPECT_GT(late, 4 * early) << "early " << early << ", late " << late;

    const SoundRecipe down = Recipe(0.5f, {Tone(Waveform::Saw, 1600, 160)});
    const auto falling = SoundSynth::Render(down, kRate, 1);
    EXPECT_LT(ZeroCrossings(falling, falling.size() - quarter, falling.size()), ZeroCrossings(falling, 0, quarter));
}

TEST(SoundSynth, AnEnvelopeShapesTheLevelOverTheLayer) {
    SoundLayer layer = Tone(Waveform::Sine, 1000, 1000);
    layer.attack = 0.1f;
    layer.release = 0.1f;
    const auto samples = SoundSynth::Render(Recipe(0.5f, {layer}), kRate, 1);
    auto levelAround = [&](double seconds) {
        const std::size_t at = std::lround(seconds * kRate);
        int peak = 0;
        for (std::size_t i = at; i < at + kRate / 200; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    };
    EXPECT_LT(levelAround(0.0), levelAround(0.05)) << "rising during the attack";
    EXPECT_LT(levelAround(0.05), levelAround(0.25));
    EXPECT_GT(levelAround(0.25), levelAround(0.45)) << "falling during the release";
    EXPECT_LT(levelAround(0.49), levelAround(0.25) / 5);

    layer.attack = 0.002f;
    layer.decay = 0.05f;
    const auto hit = SoundSynth::Render(Recipe(0.5f, {layer}), kRate, 1);
    int early = 0, later = 0;
    for (std::size_t i = 0; i < kRate / 50; ++i) early = std::max(early, std::abs(int(hit[i])));
    for (std::size_t i = kRate / 5; i < kRate / 5 + kRate / 50; ++i) later = std::max(later, std::abs(int(hit[i])));
    EXPECT_LT(later, early / 20) << "a decay of 0.05 s leaves little after 0.2 s";
}

TEST(SoundSynth, ALayerSoundsOnlyFromItsStartAndPanMovesItBetweenChannels) {
    SoundLayer late = Tone(Waveform::Sine, 300, 300);
    late.start = 0.2f;
    late.duration = 0.1f;
    const auto samples = SoundSynth::Render(Recipe(0.4f, {late}), kRate, 1);
    EXPECT_EQ(Peak({samples.begin(), samples.begin() + kRate / 5}), 0) << "silent before the layer starts";
    EXPECT_EQ(Peak({samples.begin() + std::lround(0.3 * kRate), samples.end()}), 0) << "silent after it ends";

    SoundLayer left = Tone(Waveform::Sine, 500, 500);
    left.pan = -1;
    const auto stereo = SoundSynth::Render(Recipe(0.1f, {left}), kRate, 2);
    EXPECT_GT(Peak(stereo, 2, 0), 20000);
    EXPECT_LT(Peak(stereo, 2, 1), 50) << "hard left leaves the right channel silent";
}

TEST(SoundSynth, ALowPassTakesTheHissOutOfNoise) {
    // Adjacent samples of bright noise differ a lot; filtered noise moves slowly.
    auto roughness = [](const std::vector<std::int16_t>& s) {
        double sum = 0;
        for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(double(s[i]) - s[i - 1]);
        return sum / s.size();
    };
    const auto bright = SoundSynth::Render(Recipe(0.2f, {Noise(0, 0)}), kRate, 1);
    const auto dull = SoundSynth::Render(Recipe(0.2f, {Noise(300, 300)}), kRate, 1);
    EXPECT_GT(roughness(bright), 5 * roughness(dull));
}

}  // namespace
}  // namespace velmora
