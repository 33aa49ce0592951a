/*
 * Reads and writes the line-based text form of recorded input. ParseInputScript takes a text line
 * by line and hands "frame" lines to ParseEvent, while HeaderText and EventLine produce the same
 * grammar, so a change to one side needs the matching change on the other. Parsing stops at the
 * first bad line with a message that names and quotes it. Accepted events are in frame order,
 * which InputReplay relies on.
 */
#include "app/InputScript.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace velmora {
namespace {

// Bad input is quoted only this far in an error.
constexpr std::size_t kQuoted = 60;
// Longer than any run the command line allows (1000000 s of 1/60 s frames).
constexpr long kMaxFrame = 60L * 1000000L;

std::string Quote(const std::string& text) {
    return "'" + (text.size() > kQuoted ? text.substr(0, kQuoted) + "..." : text) + "'";
}

// Splits at white space, so a name that holds spaces comes apart; ParseEvent and ParseInputScript
// go back to the whole line for those.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

template <class T>
bool Number(const std::string& text, T& out) {
    // The whole text must be used up: for "12a" the parse stops at the "a" and the number is
    // refused. Empty text, a leading "+" and values out of the type's range fail too.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// from_chars also reads "inf" and "nan", which the finite test turns away.
bool Float(const std::string& text, float& out) { return Number(text, out) && std::isfinite(out); }

// The "\r" matters for files with Windows line ends, because getline leaves it on the line. Text
// of nothing but these characters becomes empty.
std::string Trim(const std::string& text) {
    const std::size_t a = text.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    return text.substr(a, text.find_last_not_of(" \t\r") - a + 1);
}

std::string FloatText(float value) {
    char buffer[32];
    // Nine significant digits bring any finite float back exactly: 0.1f is written as 0.100000001
    // and reads as the same float.
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
    return buffer;
}

const char* ActionName(InputEvent::Action action) {
    switch (action) {
        case InputEvent::Action::Press: return "press";
        case InputEvent::Action::Release: return "release";
        case InputEvent::Action::Click: return "click";
        case InputEvent::Action::Down: return "down";
        case InputEvent::Action::Up: return "up";
        case InputEvent::Action::Move: return "move";
    }
    return "";
}

// One "frame N ..." line; the reason in `error` when it is not an event.
bool ParseEvent(const std::string& line, InputEvent& e, std::string& error) {
    const std::vector<std::string> w = Words(line);
    // The word count is tested first, so w[1] and w[2] exist when they are read. On failure `e`
    // may be partly filled; the caller drops it.
    if (w.size() < 3 || !Number(w[1], e.frame) || e.frame < 0 || e.frame > kMaxFrame) {
        error = "needs 'frame N DEVICE ...' with a frame number from 0";
        return false;
    }
    const std::string& device = w[2];
    if (device == "stick") {
        e.device = InputEvent::Device::Stick;
        // Exactly five words, as in "frame 12 stick 0.5 -1". The ends of the range, -1 and 1, are
        // allowed.
        if (w.size() != 5 || !Float(w[3], e.value.x) || !Float(w[4], e.value.y) || std::abs(e.value.x) > 1.0f ||
            std::abs(e.value.y) > 1.0f) {
            error = "a stick needs two numbers from -1 to 1 (x right, y up)";
            return false;
        }
        return true;
    }
    if (device == "key") {
        e.device = InputEvent::Device::Key;
        // With any other word count the key stays empty, and the test below then stops before it
        // reads w[4].
        const std::optional<Key> key = w.size() == 5 ? Input::KeyFromName(w[3]) : std::nullopt;
        if (!key || (w[4] != "down" && w[4] != "up")) {
            error = "a key needs a key name (A, Space, F1, ...) and down or up";
            return false;
        }
        e.key = *key;
        e.action = w[4] == "down" ? InputEvent::Action::Down : InputEvent::Action::Up;
        return true;
    }
    if (device == "pointer") {
        e.device = InputEvent::Device::Pointer;
        // Seven words, as in "frame 12 pointer 0 down 640 360". The point must be finite but is
        // not held to the screen.
        const bool known = w.size() == 7 && (w[4] == "down" || w[4] == "move" || w[4] == "up");
        if (!known || !Number(w[3], e.pointer) || !Float(w[5], e.value.x) || !Float(w[6], e.value.y)) {
            error = "a pointer needs its id, down, move or up, and a point x y";
            return false;
        }
        e.action = w[4] == "down" ? InputEvent::Action::Down
                   : w[4] == "up" ? InputEvent::Action::Up
                                  : InputEvent::Action::Move;
        return true;
    }
    if (device == "button") {
        e.device = InputEvent::Device::Button;
        // The path may hold spaces: it is everything between "button" and the last word.
        const std::string rest = Trim(line.substr(line.find("button") + 6));
        // For "frame 3 button Menu/Play Button click" the rest is "Menu/Play Button click";
        // cutting at the last blank gives the action "click" and the path "Menu/Play Button". With
        // a single word after "button" there is no blank, so both stay empty and the line is
        // refused.
        const std::size_t cut = rest.find_last_of(" \t");
        const std::string action = cut == std::string::npos ? "" : rest.substr(cut + 1);
        e.control = cut == std::string::npos ? "" : Trim(rest.substr(0, cut));
        if (action == "press")
            e.action = InputEvent::Action::Press;
        else if (action == "release")
            e.action = InputEvent::Action::Release;
        else if (action == "click")
            e.action = InputEvent::Action::Click;
        if (e.control.empty() || (action != "press" && action != "release" && action != "click")) {
            error = "a button needs its object path and press, release or click";
            return false;
        }
        return true;
    }
    error = "unknown device " + Quote(device) + " (stick, button, key or pointer)";
    return false;
}

}  // namespace

std::string InputScript::HeaderText() const {
    std::ostringstream out;
    out << "# velmora input: one event a line, 'frame N DEVICE ...'\n";
    out << "scene " << scene << "\n";
    out << "seed " << seed << "\n";
    char secondsText[32];
    // Seventeen significant digits let a double come back exactly.
    std::snprintf(secondsText, sizeof secondsText, "%.17g", seconds);
    out << "seconds " << secondsText << "\n";
    return out.str();
}

// The line has no newline at its end; the callers add it. Which fields are written depends on the
// device, in the order ParseEvent expects them.
std::string InputScript::EventLine(const InputEvent& e) {
    std::ostringstream out;
    out << "frame " << e.frame << " ";
    switch (e.device) {
        case InputEvent::Device::Stick: out << "stick " << FloatText(e.value.x) << " " << FloatText(e.value.y); break;
        case InputEvent::Device::Button: out << "button " << e.control << " " << ActionName(e.action); break;
        case InputEvent::Device::Key: out << "key " << Input::KeyName(e.key) << " " << ActionName(e.action); break;
        case InputEvent::Device::Pointer:
            out << "pointer " << e.pointer << " " << ActionName(e.action) << " " << FloatText(e.value.x) << " "
                << FloatText(e.value.y);
            break;
    }
    return out.str();
}

std::string InputScript::Text() const {
    std::string text = HeaderText();
    for (const InputEvent& e : events) text += EventLine(e) + "\n";
    return text;
}

// Scene, seed and seconds may come in any order, even after events, and a repeated one replaces
// the earlier value. Only the scene is required; the others keep the script's defaults.
std::optional<InputScript> ParseInputScript(const std::string& text, std::string& error) {
    InputScript script;
    bool sceneGiven = false;
    std::istringstream in(text);
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Blank lines and comments are counted too, so the number in an error matches the line in
        // the file.
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> w = Words(line);
        const std::string where = "line " + std::to_string(number) + " " + Quote(line) + ": ";
        if (w[0] == "frame") {
            InputEvent e;
            std::string why;
            if (!ParseEvent(line, e, why)) {
                error = where + why;
                return std::nullopt;
            }
            // Equal frames are fine and keep their order in the file. A step back is refused,
            // because the replay's cursor would play that event too late.
            if (!script.events.empty() && e.frame < script.events.back().frame) {
                error = where + "frames must not go back (the line before is at frame " +
                        std::to_string(script.events.back().frame) + ")";
                return std::nullopt;
            }
            script.events.push_back(std::move(e));
        } else if (w[0] == "scene" && w.size() >= 2) {
            // Skips the five letters of "scene" and keeps the rest, so "scene Level 2" names
            // "Level 2". A bare "scene" fails the word count above and ends in the general error.
            script.scene = Trim(line.substr(5));
            sceneGiven = true;
        } else if (w[0] == "seed") {
            if (w.size() != 2 || !Number(w[1], script.seed)) {
                error = where + "a seed needs a whole number";
                return std::nullopt;
            }
        } else if (w[0] == "seconds") {
            // The finite test is needed for NaN, which would pass both range comparisons.
            if (w.size() != 2 || !Number(w[1], script.seconds) || !std::isfinite(script.seconds) ||
                script.seconds < 0 || script.seconds > 1e6) {
                error = where + "seconds needs a number from 0 to 1000000";
                return std::nullopt;
            }
        } else {
            error = where + "expected scene, seed, seconds or frame";
            return std::nullopt;
        }
    }
    if (!sceneGiven) {
        error = "no 'scene NAME' line";
        return std::nullopt;
    }
    return script;
}

std::optional<InputScript> LoadInputScript(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // Inserting an empty buffer sets the stream's fail bit, so an empty file ends here as well and
    // not at the missing scene line.
    if (!file || !(text << file.rdbuf())) {
        error = "cannot read input file " + Quote(path);
        return std::nullopt;
    }
    std::optional<InputScript> script = ParseInputScript(text.str(), error);
    // The parser knows only line numbers, so the file's path is put in front here.
    if (!script) error = path + ": " + error;
    return script;
}

}  // namespace velmora
