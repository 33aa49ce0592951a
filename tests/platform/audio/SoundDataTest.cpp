/*
 * Checks the game's sounds.json against the data that names its clips, then checks how SoundBank
 * reports bad files. ClipUses walks the prefab and scene JSON, uses the type registry to tell
 * which fields hold sound clips, and maps each clip name to the places naming it. GameBank loads
 * the real file, and the tests look up those names in it, render each recipe, and compare its
 * lengths with the silent back end's. The remaining tests give SoundBank small texts with one
 * fault each and match the messages: a bad clip is skipped with one problem, while a file that is
 * no clip list is refused whole.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/GameTypes.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/EngineTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/TypeRegistry.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

// Every clip name the game's data gives to a sound clip field, with where it was found.
class ClipUses {
public:
    // Types must be registered before ReadFolder runs: Walk skips a component whose type the
    // registry does not know, so its clips would go unchecked without a failure.
    ClipUses() {
        RegisterEngineTypes();  // the sound source among them
        RegisterGameTypes();
        // The kinds come from the same codec the fields are declared with, so Collect can compare
        // them directly for both a single clip and a list of clips.
        clipKind = FieldCodec<SoundClip>::Kind();
        listKind = FieldCodec<std::vector<SoundClip>>::Kind();
    }

    // Reads the JSON files directly in the folder, not those in subfolders. Results add up over
    // calls, so prefabs and scenes end in one map.
    void ReadFolder(const std::filesystem::path& folder) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            Walk(Json::parse(in), entry.path().filename().string());
        }
    }

    const std::map<std::string, std::set<std::string>>& Found() const { return found; }

private:
    // Visits every node of the file, whatever its nesting. Two shapes yield clips: an object whose
    // "type" is a registered type, with its fields beside it, and a "set" object of prefab
    // overrides.
    void Walk(const Json& node, const std::string& file) {
        if (node.is_array()) {
            for (const Json& child : node) Walk(child, file);
            return;
        }
        if (!node.is_object()) return;
        if (node.contains("type") && node["type"].is_string())
            if (const BehaviourType* type = TypeRegistry::Find(node["type"].get<std::string>()))
                for (auto it = node.begin(); it != node.end(); ++it) Collect(*type, it.key(), it.value(), file);
        // Prefab overrides: "[child/]Type.field".
        if (node.contains("set") && node["set"].is_object()) {
            for (auto it = node["set"].begin(); it != node["set"].end(); ++it) {
                const std::string& key = it.key();
                // Cuts the child path off before looking for the dot, so a dot in a child's name
                // does no harm. "Door/SoundSource.clip" has its last slash at 4, which leaves
                // "SoundSource.clip"; the dot at 11 then splits it into type "SoundSource" and
                // field "clip".
                const std::string rest = key.substr(key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1);
                const std::size_t dot = rest.find('.');
                if (dot == std::string::npos) continue;
                if (const BehaviourType* type = TypeRegistry::Find(rest.substr(0, dot)))
                    Collect(*type, rest.substr(dot + 1), it.value(), file);
            }
        }
        // Goes on into the values even after collecting from this node, since components and child
        // objects sit further down. Plain strings and numbers end the descent at the checks above.
        for (auto it = node.begin(); it != node.end(); ++it) Walk(it.value(), file);
    }

    // Keeps the value only if the type really has such a field and its kind is a clip or a list of
    // clips. Keys like "type" itself, or a string field for something else, drop out here.
    void Collect(const BehaviourType& type, const std::string& fieldName, const Json& value, const std::string& file) {
        const FieldInfo* field = type.FindField(fieldName);
        if (!field || (field->kind != clipKind && field->kind != listKind)) return;
        // A single clip is wrapped in a list of one, so both kinds of field share the loop below.
        // Empty names are skipped, as they name no clip to look up.
        const Json list = value.is_array() ? value : Json::array({value});
        for (const Json& clip : list)
            if (clip.is_string() && !clip.get<std::string>().empty())
                found[clip.get<std::string>()].insert(file + " " + type.name + "." + fieldName);
    }

    std::string clipKind;
    std::string listKind;
    // Clip name to "file Type.field" entries. Being a set, it lists a field once per file even if
    // many objects there use the same clip.
    std::map<std::string, std::set<std::string>> found;
};

// Loads the real file for the tests. A skipped clip still lets LoadFile return true, so each
// problem is also added as a failure of its own.
SoundBank GameBank() {
    SoundBank bank;
    std::vector<std::string> problems;
    EXPECT_TRUE(bank.LoadFile(test::DataDir() + "/sounds.json", problems));
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    return bank;
}

TEST(SoundData, EveryClipTheGameNamesIsInTheSoundsFile) {
    ClipUses uses;
    uses.ReadFolder(test::DataDir() + "/prefabs");
    uses.ReadFolder(test::DataDir() + "/scenes");
    // The walk reads fields by their kind, not their name: the door's animation clip and the
    // bee's "attack" object are not sounds, its "sting" is.
    ASSERT_TRUE(uses.Found().count("dooropen"));
    // These checks guard the walk itself: if it found nothing, the loop below would pass without
    // testing a single name. "dooropen" and "DoorOpen" differ only in case, and only the first is
    // a sound.
    ASSERT_TRUE(uses.Found().count("sting"));
    EXPECT_FALSE(uses.Found().count("DoorOpen"));

    const SoundBank bank = GameBank();
    for (const auto& [clip, where] : uses.Found()) {
        std::string places;
        // Gathers the places first, so that one failure message lists every field that needs the
        // missing clip.
        for (const std::string& w : where) places += "\n  " + w;
        EXPECT_TRUE(bank.Find(clip)) << "clip '" << clip << "' is not in sounds.json; named by:" << places;
    }
    // Named by code rather than by the scenes: the menus' button click.
    EXPECT_TRUE(bank.Find("click"));
}

TEST(SoundData, EveryClipRendersToAnAudibleSoundOfItsLength) {
    const SoundBank bank = GameBank();
    // An empty bank would let the loop pass with nothing rendered.
    ASSERT_FALSE(bank.Recipes().empty());
    constexpr int kRate = 22050;  // enough to tell silence from sound, at half the cost
    for (const SoundRecipe& recipe : bank.Recipes()) {
        const std::vector<std::int16_t> samples = SoundSynth::Render(recipe, kRate, 1);
        // The sample count is the length times the rate, rounded to the nearest whole sample: a
        // 0.5 s clip at 22050 Hz gives 11025.
        EXPECT_EQ(samples.size(), std::size_t(std::lround(double(recipe.length) * kRate))) << recipe.name;
        int peak = 0;
        // The sample is widened to int first, because the size of -32768 does not fit in 16 bits.
        // The limit of 8000 is about a quarter of full scale.
        for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 8000) << recipe.name << " is too quiet to hear";
        EXPECT_FLOAT_EQ(bank.Length(recipe.name), recipe.length);
    }
}

TEST(SoundData, HeadlessRunsReadTheSameLengthsFromTheFile) {
    const SoundBank bank = GameBank();
    // The capture has to exist before the back end is built, since the file is read, and any
    // warning logged, in the constructor.
    LogCapture log;
    const SilentAudioBackend silent(test::DataDir());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (const SoundRecipe& recipe : bank.Recipes())
        EXPECT_FLOAT_EQ(silent.ClipLength(recipe.name), recipe.length) << recipe.name;
}

TEST(SoundData, ABrokenFileNamesTheFileTheClipAndTheField) {
    // Each row holds a text with a single fault and the fragments its message must contain.
    // Checking fragments leaves the wording between them free to change.
    struct Row {
        const char* text;
        std::vector<const char*> says;
    } rows[] = {
        {R"({"clips": [{"name": "roll", "length": -0.5, "layers": [{"wave": "sine", "frequency": 90}]}]})",
         {"clip 'roll'", "\"length\" must be seconds above 0", "-0.5"}},
        {R"({"clips": [{"name": "roll", "layers": [{"wave": "sine", "frequency": 90}]}]})",
         {"clip 'roll'", "\"length\" is missing"}},
        {R"({"clips": [{"name": "roll", "length": 0.4, "layers": []}]})", {"clip 'roll'", "\"layers\""}},
        {R"({"clips": [{"name": "roll", "length": 0.4, "layers": [{"wave": "buzz"}]}]})",
         {"clip 'roll'", "layers[0]", "\"wave\"", "buzz"}},
        {R"({"clips": [{"name": "roll", "length": 0.4, "layers": [{"wave": "saw"}]}]})",
         {"clip 'roll'", "layers[0]", "\"frequency\" is missing"}},
        {R"({"clips": [{"name": "hit", "length": 0.4, "layers": [{"wave": "noise"}, {"wave": "noise", "frequency": 300}]}]})",
         {"clip 'hit'", "layers[1]", "\"frequency\"", "no pitch"}},
        {R"({"clips": [{"name": "hit", "length": 0.4, "layers": [{"wave": "noise", "lowpas": 300}]}]})",
         {"clip 'hit'", "layers[0]", "\"lowpas\" is not a known key"}},
        {R"({"clips": [{"name": "hit", "length": 0.4, "layers": [{"wave": "noise", "lowpass": 0}]}]})",
         {"clip 'hit'", "\"lowpass\" must be Hz above 0"}},
        {R"({"clips": [{"name": "hit", "length": 0.4, "layers": [{"wave": "noise", "lowpassEnd": 300}]}]})",
         {"clip 'hit'", "\"lowpassEnd\" needs \"lowpass\""}},
        {R"({"clips": [{"name": "hit", "length": 0.4, "layers": [{"wave": "noise", "start": 0.3, "duration": 0.2}]}]})",
         {"clip 'hit'", "\"duration\" runs past the clip's end"}},
        {R"({"clips": [{"name": "hit", "length": 0.4, "layers": [{"wave": "sine", "frequency": 80, "vibrato": {"rate": 5}}]}]})",
         {"clip 'hit'", "vibrato", "\"depth\" is missing"}},
        {R"({"clips": [{"name": "hit", "length": 0.4, "layers": [{"wave": "sine", "frequency": 80, "tremolo": {"rate": 5, "depth": 2}}]}]})",
         {"clip 'hit'", "tremolo", "\"depth\" must be a share"}},
        {R"({"clips": [{"name": "boom", "length": 1, "echo": {"delay": 0.1, "feedback": 1.5, "mix": 0.3}, "layers": [{"wave": "noise"}]}]})",
         {"clip 'boom'", "echo", "\"feedback\" must be a share from 0 to 0.95", "1.5"}},
        {R"({"clips": [{"name": "boom", "length": 1, "gain": 2, "layers": [{"wave": "noise"}]}]})",
         {"clip 'boom'", "\"gain\""}},
        {R"({"clips": [{"name": "boom", "length": 1, "seed": 1.5, "layers": [{"wave": "noise"}]}]})",
         {"clip 'boom'", "\"seed\" must be an integer"}},
        {R"({"clips": [{"name": "wind", "length": 4, "loop": "yes", "layers": [{"wave": "noise"}]}]})",
         {"clip 'wind'", "\"loop\" must be true or false", "yes"}},
        {R"({"clips": [{"name": "a", "length": 1, "layers": [{"wave": "noise"}]}, {"name": "a", "length": 1, "layers": [{"wave": "noise"}]}]})",
         {"clip 'a'", "\"name\" is taken"}},
        {R"({"clips": [{"length": 1, "layers": [{"wave": "noise"}]}]})", {"clips[0]", "\"name\""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        SoundBank bank;
        std::vector<std::string> problems;
        EXPECT_TRUE(bank.Parse(row.text, "data/sounds.json", problems)) << "one bad clip does not sink the file";
        // Exactly one problem per row, so a fault must not set off a second message. In the row
        // with two clips named "a", only the repeated name is reported.
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can match only at the very start, so this means
        // "begins with the file's name".
        EXPECT_EQ(problems[0].rfind("data/sounds.json: ", 0), 0u) << problems[0];
        for (const char* fragment : row.says) EXPECT_NE(problems[0].find(fragment), std::string::npos) << problems[0];
    }
}

TEST(SoundData, ABadClipIsLeftOutAndTheOthersLoad) {
    SoundBank bank;
    std::vector<std::string> problems;
    ASSERT_TRUE(bank.Parse(R"({"clips": [
        {"name": "good", "length": 0.2, "layers": [{"wave": "sine", "frequency": 300}]},
        {"name": "bad", "length": 0.2, "layers": [{"wave": "sine", "frequency": -3}]},
        {"name": "also", "length": 0.3, "seed": 12, "layers": [{"wave": "noise", "lowpass": 900}]}]})",
                           "sounds.json", problems));
    EXPECT_EQ(problems.size(), 1u);
    EXPECT_TRUE(bank.Find("good"));
    EXPECT_FALSE(bank.Find("bad"));
    // An unknown name has length 0 rather than being an error, and a rejected clip counts as
    // unknown.
    EXPECT_EQ(bank.Length("bad"), 0.0f);
    ASSERT_TRUE(bank.Find("also"));
    EXPECT_EQ(bank.Find("also")->seed, 12u);
    // The clip gives "lowpass" 900 and no "lowpassEnd", and the end is filled in from the start
    // value, so code that sweeps between the two needs no special case.
    EXPECT_FLOAT_EQ(bank.Find("also")->layers[0].lowpassEnd, 900.0f) << "no sweep: the cutoff holds";
}

TEST(SoundData, AFileThatIsNotAClipListFailsAsAWhole) {
    struct Row {
        const char* text;
        const char* says;
    } rows[] = {
        {R"({"clips": [ {"name": )", "not valid JSON"},
        {R"({"sounds": []})", "expected {\"clips\""},
        {R"([1, 2])", "expected {\"clips\""},
    };
    for (const Row& row : rows) {
        SoundBank bank;
        std::vector<std::string> problems;
        // Unlike a bad clip, these faults make Parse return false: the text is broken, has no
        // "clips", or is a list at the top.
        EXPECT_FALSE(bank.Parse(row.text, "data/sounds.json", problems)) << row.text;
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("data/sounds.json: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(row.says), std::string::npos) << problems[0];
    }
    SoundBank bank;
    std::vector<std::string> problems;
    // A file that cannot be read is reported the same way, with false and one problem that begins
    // with its path.
    EXPECT_FALSE(bank.LoadFile("/nonexistent/sounds.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("/nonexistent/sounds.json: cannot read"), std::string::npos);
}

}  // namespace
}  // namespace velmora
