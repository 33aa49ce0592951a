#pragma once
// The settings file's text, JSON:
//   {"display": {"fullscreen": false, "vsync": true, "renderScalePercent": 100,
//                "windowWidth": 1280, "windowHeight": 720},
//    "keyboard": {"walkUp": "Up", ..., "attack": "Space", ...},
//    "pad": {"walkUp": "dpup", ..., "attack": "a", "secondAttack": null, ...}}
// Keys by SDL's key names, pad buttons by SDL's button names, null for none. Whatever is missing
// is the default; whatever is unsound (not JSON, a wrong type, an unknown key, an unknown key or
// button name, a value out of range, one key or button on two actions) falls back to its default
// and is named in a problem, the rest is kept.

#include <string>
#include <vector>

#include "platform/input/InputBindings.h"
#include "platform/settings/DisplaySettings.h"

namespace velmora {

class SettingsFileFormat {
public:
    struct Problem {
        // The field in the file: "display.vsync", "keyboard.attack", "colour", or "(the whole
        // file)".
        std::string field;
        std::string why;
    };
    struct Decoded {
        DisplaySettings display;
        InputBindings bindings;
        std::vector<Problem> problems;
    };

    static Decoded Decode(const std::string& text);
    static std::string Encode(const DisplaySettings& display, const InputBindings& bindings);
};

}  // namespace velmora
