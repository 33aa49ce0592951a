#pragma once
// The game's sounds as data/sounds.json gives them: each clip's length and synthesis recipe.
//
//   {"clips": [
//     {"name": "roll", "length": 0.45, "gain": 0.6, "echo": {"delay": 0.1, "feedback": 0.3, "mix": 0.4},
//      "layers": [{"wave": "noise", "lowpass": 600, "lowpassEnd": 300, "attack": 0.05, "release": 0.25},
//                 {"wave": "sine", "frequency": 90, "frequencyEnd": 50, "start": 0.28, "decay": 0.05}]}
//   ]}
//
// Layer keys are the fields of SoundLayer ("wave" is sine, square, saw, triangle or noise;
// "vibrato" and "tremolo" are {"rate": Hz, "depth": ...}); "seed" (an integer) picks the noise,
// which otherwise follows from the clip's name; "loop": true makes a clip that repeats with no
// seam (the music and ambience loops). An unknown key is an error, so a misspelt field is
// never ignored.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/ClipTable.h"
#include "platform/audio/SoundSynth.h"

namespace velmora {

class SoundBank {
public:
    // Reads the file. False when it cannot be read, is not one UTF-8 JSON value (see
    // ParseDataText) or is not a list of clips: `problems` then
    // holds that one message. Otherwise true, and every clip with a bad field is left out with a
    // message in `problems` naming the file, the clip and the field.
    bool LoadFile(const std::string& path, std::vector<std::string>& problems);
    // The same from text; `fileName` starts every message.
    bool Parse(std::string_view text, const std::string& fileName, std::vector<std::string>& problems);

    // Nullptr for a clip the bank does not have.
    const SoundRecipe* Find(std::string_view clip) const;
    // Seconds; 0 for a clip the bank does not have.
    float Length(std::string_view clip) const;
    // In file order.
    const std::vector<SoundRecipe>& Recipes() const { return recipes; }

private:
    std::vector<SoundRecipe> recipes;
    ClipTable<std::size_t> byName;
};

}  // namespace velmora
