/*
 * Turns the settings file's text into display settings and bindings, and back. Decode starts from
 * defaults and overwrites a field only once its value has passed the checks, so a rejected value
 * needs no undoing. The Read functions handle one section each and add to a shared problem list;
 * SeparateBindings then settles clashes. PlayerSettings takes a single problem as a sign of a
 * damaged file, so a new key must be added to both Encode and the reading side, or the program's
 * own output would be reported as damaged.
 */
#include "platform/settings/SettingsFileFormat.h"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>

#include "platform/data/DataText.h"
#include "platform/input/BindingNames.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
using Problems = std::vector<SettingsFileFormat::Problem>;

// Used for reading, for writing and in the field names of problems, so the three cannot drift
// apart.
constexpr const char* kDisplay = "display";
constexpr const char* kKeyboard = "keyboard";
constexpr const char* kPad = "pad";

// Joins the ids for the unknown-action message. Like the other loops here, it relies on the
// actions being numbered from 0 to kInputActionCount - 1.
std::string ActionIds() {
    std::string ids;
    for (int a = 0; a < kInputActionCount; ++a) {
        if (a > 0) ids += ", ";
        ids += ActionInfo(static_cast<InputAction>(a)).id;
    }
    return ids;
}

// A whole number from `low` to `high`, or a problem.
void ReadInt(const Json& value, const std::string& field, int low, int high, int& out, Problems& problems) {
    // The type is tested first, because get would convert a fraction: 80.0 is refused although its
    // value is whole. The range is checked as long long, before the narrowing to int, so a huge
    // number cannot wrap into range. On refusal `out` keeps what it had, the default.
    if (!value.is_number_integer() || value.get<long long>() < low || value.get<long long>() > high) {
        problems.push_back(
            {field, fmt::format("expected a whole number from {} to {}, got {}", low, high, ShortJson(value))});
        return;
    }
    out = static_cast<int>(value.get<long long>());
}

// Takes only JSON's true and false; 1 or "true" is a problem and leaves `out` as it was.
void ReadBool(const Json& value, const std::string& field, bool& out, Problems& problems) {
    if (!value.is_boolean()) {
        problems.push_back({field, "expected true or false, got " + ShortJson(value)});
        return;
    }
    out = value.get<bool>();
}

void ReadDisplay(const Json& section, DisplaySettings& d, Problems& problems) {
    using D = DisplaySettings;
    if (!section.is_object()) {
        problems.push_back({kDisplay, "expected an object of display settings, got " + ShortJson(section)});
        return;
    }
    // Walks the keys that the file has, not those expected: a missing key thus keeps its default
    // without a problem, and an unknown one is noticed. This Json type sorts its keys, so problems
    // come in alphabetical order within the section, not in the file's order.
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string field = std::string(kDisplay) + "." + it.key();
        const Json& v = it.value();
        if (it.key() == "fullscreen")
            ReadBool(v, field, d.fullscreen, problems);
        else if (it.key() == "vsync")
            ReadBool(v, field, d.vsync, problems);
        else if (it.key() == "renderScalePercent")
            ReadInt(v, field, D::kLowestRenderScale, D::kHighestRenderScale, d.renderScalePercent, problems);
        else if (it.key() == "windowWidth")
            ReadInt(v, field, D::kNarrowestWindow, D::kLargestWindowSide, d.windowWidth, problems);
        else if (it.key() == "windowHeight")
            ReadInt(v, field, D::kLowestWindow, D::kLargestWindowSide, d.windowHeight, problems);
        else
            problems.push_back({field,
                                "unknown key; display has fullscreen, vsync, renderScalePercent, windowWidth and "
                                "windowHeight"});
    }
}

// The keys (or pad buttons) of one section. `given` marks the actions the file bound soundly.
void ReadBindings(const Json& section, InputDevice device, InputBindings& bindings,
                  std::array<bool, kInputActionCount>& given, Problems& problems) {
    // One function serves both devices; this flag picks the names, the setter and the wording of
    // the messages.
    const bool keyboard = device == InputDevice::Keyboard;
    const char* name = keyboard ? kKeyboard : kPad;
    if (!section.is_object()) {
        problems.push_back({name, fmt::format("expected an object of action names to {}, got {}",
                                              keyboard ? "key names" : "pad button names", ShortJson(section))});
        return;
    }
    for (auto it = section.begin(); it != section.end(); ++it) {
        const std::string field = std::string(name) + "." + it.key();
        const std::optional<InputAction> action = ActionFromId(it.key());
        if (!action) {
            problems.push_back({field, "unknown action; the actions are " + ActionIds()});
            // Skips this entry only; the section's other actions are still read.
            continue;
        }
        const Json& v = it.value();
        // An explicit null unbinds the action, whereas leaving the action out keeps its default
        // binding.
        if (v.is_null()) {
            if (keyboard)
                bindings.SetKey(*action, InputBindings::kNoKey);
            else
                bindings.SetPadButton(*action, InputBindings::kNoButton);
            given[static_cast<int>(*action)] = true;
            continue;
        }
        if (!v.is_string()) {
            problems.push_back({field, fmt::format("expected {} or null, got {}",
                                                   keyboard ? "a key name" : "a pad button name", ShortJson(v))});
            continue;
        }
        // get_ref borrows the string without a copy and throws on another type, which the check
        // above rules out.
        const std::string& text = v.get_ref<const std::string&>();
        if (keyboard) {
            const auto key = KeyFromName(text);
            if (!key) {
                problems.push_back({field, "unknown key name " + ShortJson(v)});
                continue;
            }
            // Checked before SetKey, so the action keeps its default instead of taking the
            // reserved key. Pad buttons have no such check here.
            if (InputBindings::IsReservedKey(*key)) {
                problems.push_back({field, ShortJson(v) + " is kept for full screen"});
                continue;
            }
            bindings.SetKey(*action, *key);
        } else {
            const auto button = PadButtonFromName(text);
            if (!button) {
                problems.push_back({field, "unknown pad button name " + ShortJson(v) +
                                               "; the names are a, b, x, y, back, guide, start, leftstick, "
                                               "rightstick, leftshoulder, rightshoulder, dpup, dpdown, dpleft, "
                                               "dpright, misc1, paddle1 to paddle4 and touchpad"});
                continue;
            }
            bindings.SetPadButton(*action, *button);
        }
        given[static_cast<int>(*action)] = true;
    }
}

// One key (button) on two actions: whichever of them the file moved off its default goes back to
// it, until no two share one. Defaults never share, so this ends.
void SeparateBindings(InputDevice device, InputBindings& bindings, Problems& problems) {
    const bool keyboard = device == InputDevice::Keyboard;
    // Keys and buttons are both handled as plain ints. The bindings are captured by reference, so
    // each call sees the changes made by earlier steps of the loop.
    auto code = [&](int a) {
        const auto action = static_cast<InputAction>(a);
        return keyboard ? bindings.KeyOf(action) : bindings.PadButtonOf(action);
    };
    auto fallback = [&](int a) {
        const auto action = static_cast<InputAction>(a);
        return keyboard ? InputBindings::DefaultKey(action) : InputBindings::DefaultPadButton(action);
    };
    const int none = keyboard ? InputBindings::kNoKey : InputBindings::kNoButton;
    // A reverted action can land on a key that an action already compared has taken, so passes
    // repeat until one finds no clash. Say actions 0, 1 and 2 default to K0, K1 and K2, and the
    // file gives them K2, X and X. Pass one sends 1 to K1 and 2 to K2, which 0 now shares; pass
    // two sends 0 to K0; pass three finds nothing.
    for (bool again = true; again;) {
        again = false;
        for (int a = 0; a < kInputActionCount; ++a) {
            // Having no key is not a clash, so several actions may be unbound together.
            if (code(a) == none) continue;
            for (int b = a + 1; b < kInputActionCount; ++b) {
                if (code(b) != code(a)) continue;
                // Kept before the loop below changes the bindings, so that both problems name the
                // key that was shared.
                const int shared = code(a);
                const std::string shown = keyboard ? KeyLabel(shared) : PadButtonName(shared);
                // Both directions are tried. If the file gives one action another's default key,
                // only the first reverts; if both were moved to the same key, both revert and each
                // gets a problem.
                for (const auto& [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
                    if (code(self) == fallback(self)) continue;
                    const auto action = static_cast<InputAction>(self);
                    problems.push_back({std::string(keyboard ? kKeyboard : kPad) + "." + ActionInfo(action).id,
                                        fmt::format("\"{}\" is also bound to {}", shown,
                                                    ActionInfo(static_cast<InputAction>(other)).label)});
                    if (keyboard)
                        bindings.SetKey(action, fallback(self));
                    else
                        bindings.SetPadButton(action, fallback(self));
                }
                again = true;
            }
        }
    }
}

}  // namespace

// Builds the result from defaults, so text that is not JSON, or not an object, returns early with
// all defaults and a single problem. Otherwise each top-level key is handled by itself, and a bad
// section does not stop the others from being read.
SettingsFileFormat::Decoded SettingsFileFormat::Decode(const std::string& text) {
    Decoded d;
    Json json;
    std::string error;
    if (!ParseDataText(text, json, error)) {
        d.problems.push_back({"(the whole file)", error});
        return d;
    }
    if (!json.is_object()) {
        d.problems.push_back(
            {"(the whole file)", "expected an object with display, keyboard and pad, got " + ShortJson(json)});
        return d;
    }
    std::array<bool, kInputActionCount> keysGiven{}, buttonsGiven{};
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (it.key() == kDisplay)
            ReadDisplay(it.value(), d.display, d.problems);
        else if (it.key() == kKeyboard)
            ReadBindings(it.value(), InputDevice::Keyboard, d.bindings, keysGiven, d.problems);
        else if (it.key() == kPad)
            ReadBindings(it.value(), InputDevice::Pad, d.bindings, buttonsGiven, d.problems);
        else
            d.problems.push_back({it.key(), "unknown key; a settings file has display, keyboard and pad"});
    }
    // Runs after all sections are read, because a key from the file may clash with the default of
    // an action the file never mentions. Keyboard and pad are checked apart, since a key and a
    // button cannot clash.
    SeparateBindings(InputDevice::Keyboard, d.bindings, d.problems);
    SeparateBindings(InputDevice::Pad, d.bindings, d.problems);
    return d;
}

// Writes every action, also those at their defaults. The ordered JSON type keeps the order of
// insertion, so actions appear in enum order and the sections as listed below.
std::string SettingsFileFormat::Encode(const DisplaySettings& display, const InputBindings& bindings) {
    using Ordered = nlohmann::ordered_json;
    Ordered keys = Ordered::object();
    Ordered buttons = Ordered::object();
    for (int a = 0; a < kInputActionCount; ++a) {
        const auto action = static_cast<InputAction>(a);
        const char* id = ActionInfo(action).id;
        const std::string key = KeyLabel(bindings.KeyOf(action));
        const std::string button = PadButtonName(bindings.PadButtonOf(action));
        // An empty name becomes null, which ReadBindings reads back as unbound; an empty string
        // would go through the name lookup instead.
        keys[id] = key.empty() ? Ordered(nullptr) : Ordered(key);
        buttons[id] = button.empty() ? Ordered(nullptr) : Ordered(button);
    }
    // The library makes an object of a braced list when each element is a pair that starts with a
    // string, so every entry must keep that shape.
    Ordered document = {{kDisplay,
                         {{"fullscreen", display.fullscreen},
                          {"vsync", display.vsync},
                          {"renderScalePercent", display.renderScalePercent},
                          {"windowWidth", display.windowWidth},
                          {"windowHeight", display.windowHeight}}},
                        {kKeyboard, keys},
                        {kPad, buttons}};
    // Indents by 2 and leaves non-ASCII text unescaped. The replace handler puts a substitute
    // character for invalid UTF-8, where the default handler would throw in the middle of a save.
    return document.dump(2, ' ', false, Ordered::error_handler_t::replace) + "\n";
}

}  // namespace velmora
