/*
 * Renders small recipes to 16-bit samples and measures the result: length, peak, zero crossings,
 * level in a time window, and how the end of a loop meets its start. Tone, Noise and Recipe build
 * the input with as few settings as possible, and a test then changes the one setting it is about.
 * Most checks compare two measurements of the same clip, or of two clips brought to the same peak,
 * so they depend on the shape of the sound and not on exact sample values. The loop checks also
 * run over the looping recipes of the game's own sounds.json.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// Samples per second and channel. The tests cut windows with whole divisions of it: kRate / 200 is
// 240 samples or 5 ms, kRate / 50 is 20 ms, kRate / 5 is 0.2 s.
constexpr int kRate = 48000;

// Sets the wave and the pitch at both ends and leaves the rest at SoundLayer's defaults. Equal
// values for from and to hold one pitch.
SoundLayer Tone(Waveform wave, float from, float to) {
    SoundLayer layer;
    layer.wave = wave;
    layer.frequency = from;
    layer.frequencyEnd = to;
    return layer;
}

// Both cutoffs are given for the same reason as both pitches of a tone: equal values hold the
// filter still. Noise(0, 0) serves below as the unfiltered noise.
SoundLayer Noise(float lowpass, float lowpassEnd) {
    SoundLayer layer;
    layer.wave = Waveform::Noise;
    layer.lowpass = lowpass;
    layer.lowpassEnd = lowpassEnd;
    return layer;
}

// The seed is fixed, so two recipes built alike give the same noise. The default gain of 0.8 puts
// the loudest sample near 0.8 * 32767, about 26214, which the limits in the tests below count on.
SoundRecipe Recipe(float length, std::vector<SoundLayer> layers, float gain = 0.8f) {
    SoundRecipe recipe;
    recipe.name = "test";
    recipe.length = length;
    recipe.gain = gain;
    recipe.seed = 7;
    recipe.layers = std::move(layers);
    return recipe;
}

// The samples of the channels are interleaved, so stepping by `channels` from `channel` stays
// within one of them. With the defaults it walks every sample, which for a stereo clip gives the
// peak over both channels. An empty vector gives 0.
int Peak(const std::vector<std::int16_t>& samples, int channels = 1, int channel = 0) {
    int peak = 0;
    // Widened to int first: -32768 has no positive counterpart in 16 bits.
    for (std::size_t i = channel; i < samples.size(); i += channels) peak = std::max(peak, std::abs(int(samples[i])));
    return peak;
}

// Counts the sign changes between neighbours inside [from, to); the pair that straddles `from` is
// left out. Zero counts as positive, so -3, 0, 4 is one crossing and not two. `to` must not exceed
// the size.
int ZeroCrossings(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++crossings;
    return crossings;
}

// One recipe to render, with its label for the failure message and the number of channels to
// render it in.
struct RenderCase {
    const char* what;
    SoundRecipe recipe;
    int channels;
};

// Covers each waveform, both channel counts and gains from 0.3 to 1.0, so that the length, peak
// and silent-ends rules are tried with each kind of modulation rather than on a plain tone alone.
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
    // Sounds from 0.2 s to 0.3 s, right up to the end of its recipe of 0.3 s, so the layer's own
    // fade has to bring the clip to silence.
    late.start = 0.2f;
    late.duration = 0.1f;
    SoundLayer left = Tone(Waveform::Sine, 500, 500);
    left.pan = -1;
    SoundRecipe echo = Recipe(0.6f, {Noise(2000, 2000)}, 0.5f);
    // The noise stops after 0.1 s of the 0.6 s, which leaves the rest of the clip to the echo.
    echo.layers[0].duration = 0.1f;
    // Filled by position, so these values depend on the order of the echo's fields.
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
        // Rounded, because a float length is not exact: 0.2f is slightly more than 0.2, and its
        // product with 48000 slightly more than 9600.
        const std::size_t frames = std::lround(double(row.recipe.length) * kRate);
        ASSERT_EQ(samples.size(), frames * row.channels);
        // A gain of 0.3 gives 9830 and a gain of 1.0 gives 32767, the largest 16-bit sample. The
        // peak is taken over both channels, so a tone panned to one side meets it too.
        const int expectedPeak = static_cast<int>(std::lround(row.recipe.gain * 32767));
        EXPECT_NEAR(Peak(samples), expectedPeak, 2) << "the loudest sample sits at the clip's gain";
        EXPECT_LE(Peak(samples), 32767);
        EXPECT_EQ(SoundSynth::Render(row.recipe, kRate, row.channels), samples) << "rendering is deterministic";

        // Silence at both ends: no click when the clip starts or stops.
        for (int c = 0; c < row.channels; ++c) {
            // The limit is a fiftieth of the peak: 524 for a gain of 0.8.
            EXPECT_LT(std::abs(int(samples[c])), expectedPeak / 50) << "channel " << c << " starts near 0";
            // The last frame begins at size - channels, and c picks the channel within it.
            EXPECT_LT(std::abs(int(samples[samples.size() - row.channels + c])), expectedPeak / 50)
                << "channel " << c << " ends near 0";
        }
    }
}

TEST(SoundSynth, ARateOrSeedChangeChangesTheSamples) {
    SoundRecipe noise = Recipe(0.1f, {Noise(4000, 4000)});
    const auto first = SoundSynth::Render(noise, kRate, 1);
    // The seed is the one thing changed between the two renders, so a difference can come from
    // nothing else.
    noise.seed = 8;
    EXPECT_NE(SoundSynth::Render(noise, kRate, 1), first) << "another seed is other noise";
    EXPECT_EQ(SoundSynth::Render(noise, 22050, 1).size(), std::size_t(std::lround(0.1 * 22050)));
}

TEST(SoundSynth, ARisingSweepCrossesZeroFasterAtItsEnd) {
    const SoundRecipe up = Recipe(0.5f, {Tone(Waveform::Sine, 200, 2000)});
    const auto samples = SoundSynth::Render(up, kRate, 1);
    // A quarter of the 24000 samples is 6000, or 0.125 s. With an exponential sweep from 200 to
    // 2000 Hz that is about 68 crossings in the first quarter and 380 in the last.
    const std::size_t quarter = samples.size() / 4;
    const int early = ZeroCrossings(samples, 0, quarter);
    const int late = ZeroCrossings(samples, samples.size() - quarter, samples.size());
    // An exponential sweep spends each quarter at a fixed ratio of pitch: ten times over the
    // clip gives about 10^(3/4) ≈ 5.6 from the first quarter to the last.
    EXPECT_GT(late, 4 * early) << "early " << early << ", late " << late;

    const SoundRecipe down = Recipe(0.5f, {Tone(Waveform::Saw, 1600, 160)});
    const auto falling = SoundSynth::Render(down, kRate, 1);
    // `quarter` still fits, since both clips last 0.5 s. Here the direction alone is checked, with
    // no ratio.
    EXPECT_LT(ZeroCrossings(falling, falling.size() - quarter, falling.size()), ZeroCrossings(falling, 0, quarter));
}

TEST(SoundSynth, AnEnvelopeShapesTheLevelOverTheLayer) {
    SoundLayer layer = Tone(Waveform::Sine, 1000, 1000);
    // In a clip of 0.5 s the level rises until 0.1 s, holds, and falls from 0.4 s on. The times
    // probed below lie in these three stretches.
    layer.attack = 0.1f;
    layer.release = 0.1f;
    const auto samples = SoundSynth::Render(Recipe(0.5f, {layer}), kRate, 1);
    // The peak of the 5 ms from `seconds` on. That is five periods of the 1000 Hz tone, so the
    // window holds a crest wherever it begins. The window has to end inside the clip: 0.49 s is
    // still fine, anything after 0.495 s would read past the end.
    auto levelAround = [&](double seconds) {
        const std::size_t at = std::lround(seconds * kRate);
        int peak = 0;
        for (std::size_t i = at; i < at + kRate / 200; ++i) peak = std::max(peak, std::abs(int(samples[i])));
        return peak;
    };
    EXPECT_LT(levelAround(0.0), levelAround(0.05)) << "rising during the attack";
    EXPECT_LT(levelAround(0.05), levelAround(0.25));
    EXPECT_GT(levelAround(0.25), levelAround(0.45)) << "falling during the release";
    // A tenth of the release is left at this point, so a straight fall would be at about 10% of
    // the full level, under the fifth allowed.
    EXPECT_LT(levelAround(0.49), levelAround(0.25) / 5);

    // The same layer goes on with a short attack and a decay. Its release of 0.1 s stays set but
    // begins after both windows compared here, so the drop between them is the decay's work.
    layer.attack = 0.002f;
    layer.decay = 0.05f;
    const auto hit = SoundSynth::Render(Recipe(0.5f, {layer}), kRate, 1);
    int early = 0, later = 0;
    for (std::size_t i = 0; i < kRate / 50; ++i) early = std::max(early, std::abs(int(hit[i])));
    // An exponential decay with a time constant of 0.05 s is down to e^-4, about 0.018, after 0.2
    // s; the limit is 0.05.
    for (std::size_t i = kRate / 5; i < kRate / 5 + kRate / 50; ++i) later = std::max(later, std::abs(int(hit[i])));
    EXPECT_LT(later, early / 20) << "a decay of 0.05 s leaves little after 0.2 s";
}

TEST(SoundSynth, ALayerSoundsOnlyFromItsStartAndPanMovesItBetweenChannels) {
    SoundLayer late = Tone(Waveform::Sine, 300, 300);
    late.start = 0.2f;
    late.duration = 0.1f;
    const auto samples = SoundSynth::Render(Recipe(0.4f, {late}), kRate, 1);
    // Exactly 0 and not merely quiet: outside its start and duration a layer must add nothing at
    // all.
    EXPECT_EQ(Peak({samples.begin(), samples.begin() + kRate / 5}), 0) << "silent before the layer starts";
    EXPECT_EQ(Peak({samples.begin() + std::lround(0.3 * kRate), samples.end()}), 0) << "silent after it ends";

    SoundLayer left = Tone(Waveform::Sine, 500, 500);
    left.pan = -1;
    const auto stereo = SoundSynth::Render(Recipe(0.1f, {left}), kRate, 2);
    // The peak is set over the whole clip, so the left channel reaches about 26214 by itself;
    // 20000 leaves room below that.
    EXPECT_GT(Peak(stereo, 2, 0), 20000);
    EXPECT_LT(Peak(stereo, 2, 1), 50) << "hard left leaves the right channel silent";
}

TEST(SoundSynth, ALowPassTakesTheHissOutOfNoise) {
    // Adjacent samples of bright noise differ a lot; filtered noise moves slowly.
    auto roughness = [](const std::vector<std::int16_t>& s) {
        // The mean step between neighbours. Both clips are brought to the same peak, so a smaller
        // mean comes from slower movement and not from a quieter clip.
        double sum = 0;
        for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(double(s[i]) - s[i - 1]);
        return sum / s.size();
    };
    const auto bright = SoundSynth::Render(Recipe(0.2f, {Noise(0, 0)}), kRate, 1);
    const auto dull = SoundSynth::Render(Recipe(0.2f, {Noise(300, 300)}), kRate, 1);
    EXPECT_GT(roughness(bright), 5 * roughness(dull));
}

TEST(SoundSynth, ASineLayerIsAPureSine) {
    // A gain of 1.0 makes the expected amplitude 32767. At 48000 Hz a period of 1000 Hz is 48
    // samples, so sample 12 of a period falls exactly on the crest and bringing the clip to its
    // peak does not stretch the wave.
    const SoundRecipe tone = Recipe(0.1f, {Tone(Waveform::Sine, 1000, 1000)}, 1.0f);
    const auto samples = SoundSynth::Render(tone, kRate, 1);
    // Between the rise and the release the level holds at the peak.
    for (std::size_t i = kRate / 100; i < kRate / 20; ++i)
        ASSERT_NEAR(samples[i], 32767.0 * std::sin(2.0 * M_PI * 1000.0 * i / kRate), 2.0) << "sample " << i;
}

// The largest step between neighbouring samples within `reach` of the join of a mono loop,
// the join itself left out; and the join's step.
struct Join {
    int step = 0;
    int largestNear = 0;
};

// Needs at least `reach` samples, and at least one. Each turn looks at one pair counted from the
// start and one counted from the end; with a reach of 1 or less largestNear stays 0.
Join JoinOf(const std::vector<std::int16_t>& s, std::size_t reach) {
    Join join{std::abs(int(s.front()) - int(s.back())), 0};
    for (std::size_t i = 1; i < reach; ++i) {
        join.largestNear = std::max(join.largestNear, std::abs(int(s[i]) - int(s[i - 1])));
        join.largestNear = std::max(join.largestNear, std::abs(int(s[s.size() - i]) - int(s[s.size() - i - 1])));
    }
    return join;
}

// Root mean square over `count` samples from `from`. The index wraps round, so a window that
// begins before the end carries on at the start, as a loop does when it plays. `count` must not be
// 0 and `s` not empty.
double Rms(const std::vector<std::int16_t>& s, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) sum += double(s[i % s.size()]) * s[i % s.size()];
    return std::sqrt(sum / count);
}

// The level over `window` samples across the join, beside the level of the windows on either
// side of it: near 1 where the join is heard as any other moment of the loop, above where a
// drum hit starts the loop over.
double JoinLevel(const std::vector<std::int16_t>& s, std::size_t window) {
    // With a window of 220 the part across the join is the last 110 and the first 110 samples, and
    // the parts beside it are the 440 before and the 440 after, without overlap. The clip needs at
    // least 5 * window / 2 samples, or the unsigned start index wraps below zero.
    const std::size_t n = s.size();
    const double across = Rms(s, n - window / 2, window);
    const double beside = (Rms(s, n - 5 * window / 2, 2 * window) + Rms(s, window / 2, 2 * window)) / 2.0;
    return across / beside;
}

struct LoopCase {
    std::string what;
    SoundRecipe recipe;
};

std::vector<LoopCase> LoopCases() {
    // Recipe leaves `loop` at its default, so it is set here.
    auto loop = [](float length, std::vector<SoundLayer> layers) {
        SoundRecipe recipe = Recipe(length, std::move(layers));
        recipe.loop = true;
        return recipe;
    };
    SoundLayer wind = Noise(400, 400);
    // Half a cycle per second makes three quarters of a cycle in the 1.5 s loop, so the swell does
    // not come round by itself at the join.
    wind.tremoloRate = 0.5f;
    wind.tremoloDepth = 0.5f;
    SoundLayer lastNote = Tone(Waveform::Triangle, 660, 660);
    // The note ends at 2.0 s, exactly where the loop does, so what the echo adds after it has to
    // carry over into the start.
    lastNote.start = 1.7f;
    lastNote.duration = 0.3f;
    lastNote.release = 0.2f;
    SoundRecipe echoed = loop(2.0f, {Tone(Waveform::Saw, 110, 110), lastNote});
    echoed.echo = {0.25f, 0.4f, 0.5f};
    std::vector<LoopCase> cases = {
        {"a sine of no whole number of periods", loop(1.0f, {Tone(Waveform::Sine, 441.3f, 441.3f)})},
        {"filtered noise that rises and falls", loop(1.5f, {wind})},
        {"a drone with an echoed note at the end", echoed},
    };
    // And the game's own loops.
    SoundBank bank;
    std::vector<std::string> problems;
    EXPECT_TRUE(bank.LoadFile(test::DataDir() + "/sounds.json", problems));
    // The bank is gone when this function returns, so the cases keep copies of its recipes.
    for (const SoundRecipe& recipe : bank.Recipes())
        if (recipe.loop) cases.push_back({"the game's " + recipe.name, recipe});
    return cases;
}

TEST(SoundSynth, ALoopsEndLeadsIntoItsStartAsAnyMomentIntoTheNext) {
    constexpr int kLoopRate = 22050;  // the game's loops at half the cost
    // 220 samples, about 10 ms on each side of the join.
    const std::size_t reach = kLoopRate / 100;
    for (const LoopCase& row : LoopCases()) {
        SCOPED_TRACE(row.what);
        const std::vector<std::int16_t> samples = SoundSynth::Render(row.recipe, kLoopRate, 1);
        ASSERT_EQ(samples.size(), std::size_t(std::lround(double(row.recipe.length) * kLoopRate)));
        const Join join = JoinOf(samples, reach);
        // The join may be up to one and a half times the largest step near it. A wave cut off at a
        // random height would jump by far more than its usual step.
        EXPECT_LE(join.step, join.largestNear * 3 / 2) << "the join is a step of the wave, no click";
        EXPECT_GT(JoinLevel(samples, kLoopRate / 100), 0.7) << "no dip at the join";
    }
}

TEST(SoundSynth, AClipThatIsNoLoopFadesAtItsEndsSoItsJoinWouldDip) {
    // The check above tells a loop from a clip made to be played once.
    SoundRecipe once = Recipe(1.0f, {Tone(Waveform::Sine, 441.3f, 441.3f)});
    // The window across the join is 10 ms, so it takes in the first 5 ms of this 20 ms rise, where
    // the level is still low. That pulls the ratio under the 0.7 that the loops have to exceed.
    once.layers[0].attack = 0.02f;
    const auto samples = SoundSynth::Render(once, kRate, 1);
    EXPECT_LT(JoinLevel(samples, kRate / 100), 0.7);
}

}  // namespace
}  // namespace velmora
