// Synthesis of the game's sounds at the mixer's rate: every clip made when the sound opens
// (all but the loops), and each music or ambience loop, made when a scene first asks for it.
// The loop's own time is the stall of the frame that loads that scene.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundSynth.h"

namespace velmora {
namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;

const SoundBank& Bank() {
    static const SoundBank bank = [] {
        SoundBank b;
        std::vector<std::string> problems;
        if (!b.LoadFile(std::string(VELMORA_SOURCE_DATA_DIR) + "/sounds.json", problems))
            std::fprintf(stderr, "sounds.json: %s\n", problems.front().c_str());
        return b;
    }();
    return bank;
}

void ClipsAtStart(benchmark::State& state) {
    double seconds = 0.0;
    for (const SoundRecipe& recipe : Bank().Recipes())
        if (!recipe.loop) seconds += recipe.length;
    for (auto _ : state)
        for (const SoundRecipe& recipe : Bank().Recipes())
            if (!recipe.loop) benchmark::DoNotOptimize(SoundSynth::Render(recipe, kRate, kChannels));
    state.counters["sound_seconds"] = seconds;
}
BENCHMARK(ClipsAtStart)->Unit(benchmark::kMillisecond);

void Loop(benchmark::State& state, std::string name) {
    const SoundRecipe* recipe = Bank().Find(name);
    if (!recipe) {
        state.SkipWithError(("no clip '" + name + "' in sounds.json").c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::Render(*recipe, kRate, kChannels));
    state.counters["sound_seconds"] = recipe->length;
    state.counters["layers"] = static_cast<double>(recipe->layers.size());
}

// One benchmark for each loop of the file, named after it.
const bool registered = [] {
    for (const SoundRecipe& recipe : Bank().Recipes())
        if (recipe.loop)
            benchmark::RegisterBenchmark(("Loop/" + recipe.name).c_str(), Loop, recipe.name)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
