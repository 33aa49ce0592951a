/*
 * Turns the JSON text of the sound data into checked synthesis recipes and finds them by name.
 * LoadFile hands a file's text to Parse, which walks the clip list and has ReadClip and ReadLayer
 * pull the fields through ObjectReader. A bad field throws BadField, and Parse catches it per
 * clip, so one mistake costs that clip and leaves the others. Accepted recipes go into a vector in
 * file order, and the name table holds their indices, so the two must change together.
 */
#include "platform/audio/SoundBank.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/data/DataText.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

// Thrown inside the reader of one clip; the clip is left out and the message kept.
struct BadField {
    std::string message;
};

// The high bound is always included; lowIncluded decides only about the low one. The expected text
// is set after "must be" or "expected" in messages, so it has to read on from there.
struct Limits {
    double low;
    double high;
    bool lowIncluded;
    const char* expected;
};

constexpr Limits kLength{0.0, 30.0, false, "seconds above 0, up to 30"};
constexpr Limits kShare{0.0, 1.0, false, "a share above 0, up to 1"};
constexpr Limits kShareOrZero{0.0, 1.0, true, "a share from 0 to 1"};
constexpr Limits kStart{0.0, 30.0, true, "seconds, 0 or more"};
constexpr Limits kDuration{0.0, 30.0, false, "seconds above 0"};
constexpr Limits kRamp{0.0, 10.0, true, "seconds from 0 to 10"};
constexpr Limits kPitch{0.0, 20000.0, false, "Hz above 0, up to 20000"};
constexpr Limits kRate{0.0, 100.0, false, "Hz above 0, up to 100"};
constexpr Limits kSemitones{0.0, 24.0, false, "semitones above 0, up to 24"};
constexpr Limits kPan{-1.0, 1.0, true, "a pan from -1 (left) to 1 (right)"};
constexpr Limits kDelay{0.0, 2.0, false, "seconds above 0, up to 2"};
constexpr Limits kFeedback{0.0, 0.95, true, "a share from 0 to 0.95"};
constexpr Limits kSeed{0.0, 4294967295.0, true, "an integer from 0 to 4294967295"};

// The fields of one JSON object, each read at most once, with the place for messages.
class ObjectReader {
public:
    // Keeps a reference to the JSON object, so that object must outlive the reader. The prefix in
    // where leads each message, as in: layers[0]: "pan" must be ...
    ObjectReader(const Json& object, std::string where) : object(object), where(std::move(where)) {}

    bool Has(const char* key) const { return object.contains(key); }

    [[noreturn]] void Fail(const char* key, const std::string& message) const {
        throw BadField{where + "\"" + key + "\" " + message};
    }

    // Marks the key as read, which is what lets it pass RefuseOthers. Callers check Has first,
    // since at() throws the library's own exception for a missing key, not a BadField.
    const Json& Value(const char* key) {
        read.insert(key);
        return object.at(key);
    }

    float Number(const char* key, const Limits& limits) {
        if (!Has(key)) Fail(key, std::string("is missing: expected ") + limits.expected);
        const Json& value = Value(key);
        // The order matters: get<double>() throws on a text or a list, so is_number() has to come
        // first. With kPitch a value of 0 is refused, as its low bound is left out, while kPan
        // accepts -1.
        const bool inRange =
            value.is_number() && std::isfinite(value.get<double>()) &&
            (limits.lowIncluded ? value.get<double>() >= limits.low : value.get<double>() > limits.low) &&
            value.get<double>() <= limits.high;
        if (!inRange) Fail(key, std::string("must be ") + limits.expected + ", got " + ShortJson(value));
        return value.get<float>();
    }

    // The fallback is not checked against the limits. So a missing "lowpass" can yield 0, although
    // a written 0 is refused by kPitch.
    float Number(const char* key, const Limits& limits, float fallback) {
        return Has(key) ? Number(key, limits) : fallback;
    }

    std::string Text(const char* key, const char* expected) {
        if (!Has(key)) Fail(key, std::string("is missing: expected ") + expected);
        const Json& value = Value(key);
        if (!value.is_string() || value.get<std::string>().empty())
            Fail(key, std::string("must be ") + expected + ", got " + ShortJson(value));
        return value.get<std::string>();
    }

    const Json& Object(const char* key) {
        const Json& value = Value(key);
        if (!value.is_object()) Fail(key, "must be an object {...}, got " + ShortJson(value));
        return value;
    }

    // Every key of the object was read: a misspelt one is named.
    void RefuseOthers(std::initializer_list<const char*> known) const {
        // What was read decides, not the known list, which only fills the message. A new field
        // must therefore be both read and added to the list at the call.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (read.count(it.key())) continue;
            std::string list;
            for (const char* k : known) list += std::string(list.empty() ? "" : ", ") + k;
            throw BadField{where + "\"" + PrintableText(it.key(), 60) + "\" is not a known key (known: " + list + ")"};
        }
    }

private:
    const Json& object;
    std::string where;
    std::set<std::string> read;
};

Waveform ReadWave(ObjectReader& in) {
    const std::string name = in.Text("wave", "sine, square, saw, triangle or noise");
    if (name == "sine") return Waveform::Sine;
    if (name == "square") return Waveform::Square;
    if (name == "saw") return Waveform::Saw;
    if (name == "triangle") return Waveform::Triangle;
    if (name == "noise") return Waveform::Noise;
    // The name is wrapped in Json again so that ShortJson can print it. Fail never returns, so no
    // value is needed after it.
    in.Fail("wave", "must be sine, square, saw, triangle or noise, got " + ShortJson(Json(name)));
}

// Reads {"rate": Hz, "depth": ...} into the two fields.
void ReadWobble(ObjectReader& layer, const char* key, const std::string& where, const Limits& depthLimits, float& rate,
                float& depth) {
    // Without the key, rate and depth keep the values the layer already had. With it, both are
    // required, as neither has a fallback here.
    if (!layer.Has(key)) return;
    ObjectReader wobble(layer.Object(key), where + key + ": ");
    rate = wobble.Number("rate", kRate);
    depth = wobble.Number("depth", depthLimits);
    wobble.RefuseOthers({"rate", "depth"});
}

// Later fields lean on earlier ones: frequencyEnd falls back to frequency, duration to what start
// leaves of the clip, lowpassEnd to lowpass. Keep that order when adding fields, and keep
// RefuseOthers last, since it judges by what has been read.
SoundLayer ReadLayer(const Json& json, const std::string& where, float clipLength) {
    if (!json.is_object()) throw BadField{where + "must be an object {\"wave\": ...}, got " + ShortJson(json)};
    ObjectReader in(json, where);
    SoundLayer layer;
    layer.wave = ReadWave(in);
    if (layer.wave == Waveform::Noise) {
        for (const char* key : {"frequency", "frequencyEnd"})
            if (in.Has(key))
                in.Fail(key, "is not for noise, which has no pitch: shape it with \"lowpass\" and \"highpass\"");
    } else {
        layer.frequency = in.Number("frequency", kPitch);
        // An end equal to the start gives a steady pitch, because the sweep's ratio is then 1.
        layer.frequencyEnd = in.Number("frequencyEnd", kPitch, layer.frequency);
    }
    layer.volume = in.Number("volume", kShare, layer.volume);
    layer.start = in.Number("start", kStart, layer.start);
    // Starting exactly at the end is refused too, so the default duration below stays above 0. In
    // a clip of 0.45 s, a start of 0.28 leaves 0.17 s.
    if (layer.start >= clipLength)
        in.Fail("start", "must be before the clip's end (" + std::to_string(clipLength) + " s), got " +
                             std::to_string(layer.start));
    layer.duration = in.Number("duration", kDuration, clipLength - layer.start);
    // The small allowance absorbs float rounding, so that a layer meant to end exactly with the
    // clip is not refused.
    if (layer.start + layer.duration > clipLength + 1e-4f)
        in.Fail("duration", "runs past the clip's end: start + duration must be at most " + std::to_string(clipLength) +
                                " s, got " + std::to_string(layer.start + layer.duration));
    layer.attack = in.Number("attack", kRamp, layer.attack);
    layer.decay = in.Number("decay", kRamp, layer.decay);
    layer.release = in.Number("release", kRamp, layer.release);
    ReadWobble(in, "vibrato", where, kSemitones, layer.vibratoRate, layer.vibratoDepth);
    ReadWobble(in, "tremolo", where, kShare, layer.tremoloRate, layer.tremoloDepth);
    // 0 switches the filter off: the synthesis applies it only for a cutoff above 0. The same
    // holds for highpass.
    layer.lowpass = in.Number("lowpass", kPitch, 0.0f);
    // A sweep without a starting cutoff would be silently ignored, since the filter runs only when
    // lowpass is set.
    if (in.Has("lowpassEnd") && !in.Has("lowpass"))
        in.Fail("lowpassEnd", "needs \"lowpass\", the cutoff it sweeps from");
    layer.lowpassEnd = in.Number("lowpassEnd", kPitch, layer.lowpass);
    layer.highpass = in.Number("highpass", kPitch, 0.0f);
    layer.pan = in.Number("pan", kPan, 0.0f);
    in.RefuseOthers({"wave", "frequency", "frequencyEnd", "volume", "start", "duration", "attack", "decay", "release",
                     "vibrato", "tremolo", "lowpass", "lowpassEnd", "highpass", "pan"});
    return layer;
}

// The noise of a clip without a seed follows from its name, so it never changes between runs.
std::uint32_t NameSeed(const std::string& name) {
    // The steps are those of the 32-bit FNV-1a hash, wrapping on overflow. Reading bytes as
    // unsigned keeps the result the same whether or not char is signed. Changing anything here
    // changes the noise of every clip that gives no seed.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

SoundRecipe ReadClip(ObjectReader& in, const std::string& name) {
    SoundRecipe recipe;
    recipe.name = name;
    // Length comes before the layers because each layer's start and duration are checked against
    // it.
    recipe.length = in.Number("length", kLength);
    recipe.gain = in.Number("gain", kShare, recipe.gain);
    recipe.seed = NameSeed(name);
    if (in.Has("seed")) {
        // Only a number written as an integer passes: 7 does, 7.0 does not.
        if (!in.Value("seed").is_number_integer())
            in.Fail("seed", std::string("must be ") + kSeed.expected + ", got " + ShortJson(in.Value("seed")));
        // Called for its range check alone. Its float result is dropped because a float cannot
        // hold every 32-bit integer: 16777217 would become 16777216. The next line reads the exact
        // value.
        in.Number("seed", kSeed);
        recipe.seed = static_cast<std::uint32_t>(in.Value("seed").get<long long>());
    }
    if (in.Has("loop")) {
        if (!in.Value("loop").is_boolean())
            in.Fail("loop", "must be true or false, got " + ShortJson(in.Value("loop")));
        recipe.loop = in.Value("loop").get<bool>();
    }
    if (!in.Has("layers")) in.Fail("layers", "is missing: expected a list of one or more layers");
    const Json& layers = in.Value("layers");
    if (!layers.is_array() || layers.empty())
        in.Fail("layers", "must be a list of one or more layers, got " + ShortJson(layers));
    // A bad layer throws out of this loop, so the whole clip is left out rather than played with a
    // layer missing.
    for (std::size_t i = 0; i < layers.size(); ++i)
        recipe.layers.push_back(ReadLayer(layers[i], "layers[" + std::to_string(i) + "]: ", recipe.length));
    // An echo, once given, needs all three of its fields; without one the recipe keeps its default
    // echo.
    if (in.Has("echo")) {
        ObjectReader echo(in.Object("echo"), "echo: ");
        recipe.echo.delay = echo.Number("delay", kDelay);
        recipe.echo.feedback = echo.Number("feedback", kFeedback);
        recipe.echo.mix = echo.Number("mix", kShareOrZero);
        echo.RefuseOthers({"delay", "feedback", "mix"});
    }
    in.RefuseOthers({"name", "length", "gain", "seed", "loop", "layers", "echo"});
    return recipe;
}

}  // namespace

// When the file cannot be opened, the clips loaded before stay in place, because only Parse clears
// them.
bool SoundBank::LoadFile(const std::string& path, std::vector<std::string>& problems) {
    std::ifstream in(path);
    if (!in) {
        problems.push_back(path + ": cannot read the file");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, problems);
}

// Clears the bank first, so a false result leaves it empty. True means only that the list was
// found, even if every clip in it was refused. Messages are added to problems without clearing it.
bool SoundBank::Parse(std::string_view text, const std::string& fileName, std::vector<std::string>& problems) {
    recipes.clear();
    byName.clear();
    Json root;
    if (std::string problem; !ParseDataText(std::string(text), root, problem)) {
        problems.push_back(fileName + ": " + problem);
        return false;
    }
    // contains() must come before root["clips"], which would insert a null under a missing key.
    if (!root.is_object() || !root.contains("clips") || !root["clips"].is_array()) {
        problems.push_back(fileName +
                           ": expected {\"clips\": [{\"name\": ..., \"length\": seconds, \"layers\": [...]}, ...]}");
        return false;
    }
    const Json& clips = root["clips"];
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const Json& clip = clips[i];
        const std::string position = fileName + ": clips[" + std::to_string(i) + "]: ";
        if (!clip.is_object()) {
            problems.push_back(position +
                               "must be an object {\"name\": ..., \"length\": seconds, \"layers\": [...]}, got " +
                               ShortJson(clip));
            continue;
        }
        // Checked here rather than in ReadClip because later messages name the clip by it; until
        // it is known, the position in the list stands in.
        if (!clip.contains("name") || !clip["name"].is_string() || clip["name"].get_ref<const std::string&>().empty()) {
            problems.push_back(position + "\"name\" must be the clip's name, a text that is not empty" +
                               (clip.contains("name") ? ", got " + ShortJson(clip["name"]) : std::string()));
            continue;
        }
        const std::string name = clip["name"].get<std::string>();
        const std::string where = fileName + ": clip '" + PrintableText(name, 60) + "': ";
        // Only accepted clips are in the table. If the first "roll" has a bad field and the second
        // is good, the second gets in.
        if (byName.count(name)) {
            problems.push_back(where + "\"name\" is taken by an earlier clip");
            continue;
        }
        try {
            ObjectReader in(clip, "");
            // Marks "name" as read; otherwise RefuseOthers at the end of ReadClip would reject it.
            in.Value("name");
            SoundRecipe recipe = ReadClip(in, name);
            // The index is the size before push_back, so this must come first. ReadClip has
            // already succeeded here, so a refused clip leaves neither container changed.
            byName.emplace(name, recipes.size());
            recipes.push_back(std::move(recipe));
        } catch (const BadField& bad) {
            problems.push_back(where + bad.message);
        }
    }
    return true;
}

// The pointer leads into the recipes vector, so the next Parse makes it invalid.
const SoundRecipe* SoundBank::Find(std::string_view clip) const {
    auto it = byName.find(clip);
    return it == byName.end() ? nullptr : &recipes[it->second];
}

float SoundBank::Length(std::string_view clip) const {
    const SoundRecipe* recipe = Find(clip);
    return recipe ? recipe->length : 0.0f;
}

}  // namespace velmora
