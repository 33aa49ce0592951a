// The settings file as the game reads and writes it: settings made by one set of objects are
// read by the next, a damaged file keeps what is sound and is kept aside, and one that cannot be
// read is left alone.
#include <SDL_gamecontroller.h>
#include <SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/BindingNames.h"
#include "platform/log/Log.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/settings/SettingsFileFormat.h"
#include "platform/store/TempFolder.h"
#include "support/FolderSnapshot.h"

namespace velmora {
namespace {

using test::TempFolder;

// A setting as the file writes it: "keyboard.attack" gives "Space", "pad.roll" gives "b",
// "display.vsync" gives "true", "display.renderScalePercent" gives "100".
std::string Read(const PlayerSettings& s, const std::string& field) {
    // Splits at the first dot: "pad.roll" gives "pad" and "roll". Without a dot, find returns npos
    // and npos + 1 wraps to 0, so section and name both become the whole text.
    const std::size_t dot = field.find('.');
    const std::string section = field.substr(0, dot), name = field.substr(dot + 1);
    if (section == "display") {
        const DisplaySettings& d = s.display;
        if (name == "fullscreen") return d.fullscreen ? "true" : "false";
        if (name == "vsync") return d.vsync ? "true" : "false";
        if (name == "renderScalePercent") return std::to_string(d.renderScalePercent);
        if (name == "windowWidth") return std::to_string(d.windowWidth);
        if (name == "windowHeight") return std::to_string(d.windowHeight);
    }
    // An unknown display name also lands here. Even if it happens to be an action's id it matches
    // neither section below, so the answer is the "no such field" text, which a failed comparison
    // then prints.
    const auto action = ActionFromId(name);
    if (!action) return "no such field: " + field;
    if (section == "keyboard") return KeyLabel(s.bindings.KeyOf(*action));
    if (section == "pad") return PadButtonName(s.bindings.PadButtonOf(*action));
    return "no such field: " + field;
}

TEST(PlayerSettings, WhatOneRunSavesTheNextReads) {
    TempFolder folder;
    {
        // The inner block ends this object before the file is looked at and read by the next one,
        // so nothing but the folder links the two.
        PlayerSettings first(folder.Path());
        EXPECT_FALSE(folder.Exists("settings.json")) << "nothing is written before a change";
        // A bind can end in other ways than Bound, so the outcomes are asserted: a refused key
        // would make the later checks fail for the wrong reason.
        ASSERT_EQ(first.bindings.BindKey(InputAction::Attack, SDLK_k).outcome, InputBindings::BindOutcome::Bound);
        ASSERT_EQ(first.bindings.BindKey(InputAction::OneHandSword, SDLK_1).outcome, InputBindings::BindOutcome::Bound);
        ASSERT_EQ(first.bindings.BindPadButton(InputAction::Magic, SDL_CONTROLLER_BUTTON_BACK).outcome,
                  InputBindings::BindOutcome::Bound);
        // Having no button is a choice that must survive the file. It is written as null; were it
        // left out, the next run would take it for unchanged and give roll its default button
        // back.
        first.bindings.SetPadButton(InputAction::Roll, InputBindings::kNoButton);
        first.display = {
            .fullscreen = true, .vsync = false, .renderScalePercent = 70, .windowWidth = 1000, .windowHeight = 600};
        ASSERT_TRUE(first.Save()) << first.SaveError();
    }
    // The file is plain JSON a player can read and edit.
    const nlohmann::json written = nlohmann::json::parse(folder.Read("settings.json"));
    // Keys are stored by their label, so the key code SDLK_k becomes "K".
    EXPECT_EQ(written["keyboard"]["attack"], "K");
    // Block was not changed in this run, yet it is in the file: a save writes the defaults along
    // with the changes.
    EXPECT_EQ(written["keyboard"]["block"], "Left Shift");
    EXPECT_EQ(written["pad"]["magic"], "back");
    EXPECT_TRUE(written["pad"]["roll"].is_null());
    EXPECT_EQ(written["display"]["renderScalePercent"], 70);

    LogCapture log;
    const PlayerSettings next(folder.Path());
    // A file the game wrote itself must load without complaint.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(next.bindings.KeyOf(InputAction::Attack), SDLK_k);
    EXPECT_EQ(next.bindings.KeyOf(InputAction::OneHandSword), SDLK_1);
    EXPECT_EQ(next.bindings.KeyOf(InputAction::Magic), SDLK_w) << "what was not changed stays the default";
    EXPECT_EQ(next.bindings.PadButtonOf(InputAction::Magic), SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(next.bindings.PadButtonOf(InputAction::Roll), InputBindings::kNoButton);
    EXPECT_EQ(
        next.display,
        (DisplaySettings{
            .fullscreen = true, .vsync = false, .renderScalePercent = 70, .windowWidth = 1000, .windowHeight = 600}));
}

// One damaged settings file, the fields its single warning has to name, and the values expected
// after loading.
struct DamagedCase {
    const char* name;
    std::string text;
    // The fields the warning must name.
    std::vector<std::string> fields;
    // Settings as read afterwards, as the file writes them: the sound ones kept, the others
    // back to their defaults.
    std::vector<std::pair<std::string, std::string>> expect;
};

// Damage costs as little as possible: a bad field goes back to its default and its neighbours
// stay. Only text that is not a JSON object is dropped whole, so in the first row even the
// readable vsync returns to true. An out-of-range value is not clamped: a scale of 30 becomes 100.
// In a key conflict the action the file did not move wins: Q stays with protection, and attack
// returns to Space. When attack and magic are both moved to K, neither has the better claim, and
// both return to their defaults.
const DamagedCase damagedCases[] = {
    {.name = "not JSON",
     .text = R"({"display": {"vsync": false}, "keyboard": {"attack": "K")",
     .fields = {"(the whole file)"},
     .expect = {{"keyboard.attack", "Space"}, {"display.vsync", "true"}}},
    {.name = "not an object",
     .text = R"(["keyboard", "attack", "K"])",
     .fields = {"(the whole file)"},
     .expect = {{"keyboard.attack", "Space"}}},
    {.name = "a flag of the wrong type",
     .text = R"({"display": {"fullscreen": "yes", "vsync": false}})",
     .fields = {"display.fullscreen"},
     .expect = {{"display.fullscreen", "false"}, {"display.vsync", "false"}}},
    {.name = "a section of the wrong type",
     .text = R"({"keyboard": ["K"], "display": {"vsync": false}})",
     .fields = {"keyboard"},
     .expect = {{"keyboard.attack", "Space"}, {"display.vsync", "false"}}},
    {.name = "a render scale out of range",
     .text = R"({"display": {"renderScalePercent": 30, "windowWidth": 1000}})",
     .fields = {"display.renderScalePercent"},
     .expect = {{"display.renderScalePercent", "100"}, {"display.windowWidth", "1000"}}},
    {.name = "an unknown key",
     .text = R"({"colour": 3, "keyboard": {"attack": "K"}})",
     .fields = {"colour"},
     .expect = {{"keyboard.attack", "K"}}},
    {.name = "an unknown action",
     .text = R"({"keyboard": {"jump": "J", "attack": "K"}})",
     .fields = {"keyboard.jump"},
     .expect = {{"keyboard.attack", "K"}}},
    {.name = "an unknown key name",
     .text = R"({"keyboard": {"magic": "Wand", "attack": "K"}})",
     .fields = {"keyboard.magic"},
     .expect = {{"keyboard.magic", "W"}, {"keyboard.attack", "K"}}},
    {.name = "an unknown pad button name",
     .text = R"({"pad": {"roll": "z", "attack": "x", "block": "a"}})",
     .fields = {"pad.roll"},
     .expect = {{"pad.roll", "b"}, {"pad.attack", "x"}, {"pad.block", "a"}}},
    {.name = "a key another action keeps by default",
     .text = R"({"keyboard": {"attack": "Q", "roll": "R"}})",
     .fields = {"keyboard.attack"},
     .expect = {{"keyboard.attack", "Space"}, {"keyboard.protection", "Q"}, {"keyboard.roll", "R"}}},
    {.name = "two actions moved onto one key",
     .text = R"({"keyboard": {"attack": "K", "magic": "K", "roll": "R"}})",
     .fields = {"keyboard.attack", "keyboard.magic"},
     .expect = {{"keyboard.attack", "Space"}, {"keyboard.magic", "W"}, {"keyboard.roll", "R"}}},
    {.name = "two actions on one pad button",
     .text = R"({"pad": {"magic": "y", "pause": "back"}})",
     .fields = {"pad.magic"},
     .expect = {{"pad.magic", "rightshoulder"}, {"pad.interact", "y"}, {"pad.pause", "back"}}},
    {.name = "the full screen key",
     .text = R"({"keyboard": {"pause": "F11", "attack": "K"}})",
     .fields = {"keyboard.pause"},
     .expect = {{"keyboard.pause", "Escape"}, {"keyboard.attack", "K"}}},
};

TEST(PlayerSettings, ADamagedFileKeepsWhatIsSoundAndIsKeptAside) {
    for (const DamagedCase& c : damagedCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("settings.json", c.text);
        const std::string file = (folder.Path() / "settings.json").string();
        {
            // The file is read in the constructor, so the capture has to be in place before it.
            LogCapture log;
            const PlayerSettings settings(folder.Path());
            // An ASSERT, not an EXPECT: front() below needs at least one captured line.
            ASSERT_EQ(log.Count(LogLevel::Warning), 1) << "one warning for the file";
            const std::string& warning = log.Lines().front().text;
            EXPECT_NE(warning.find(file), std::string::npos) << warning;
            // Where two fields clash, the one warning must name both, so the player can see which
            // actions lost their keys.
            for (const std::string& field : c.fields) EXPECT_NE(warning.find(field), std::string::npos) << warning;
            EXPECT_NE(warning.find("settings.json.damaged"), std::string::npos) << warning;
            // The kept values and the defaults are checked through the same helper, in the
            // spelling the file uses.
            for (const auto& [field, value] : c.expect) EXPECT_EQ(Read(settings, field), value) << field;
        }
        // Nothing here called Save: loading alone sets the damaged text aside and writes a sound
        // file in its place.
        EXPECT_EQ(folder.Read("settings.json.damaged"), c.text) << "the damaged file is kept whole";
        // Written again sound: the next run reads the same without a word.
        LogCapture log;
        // A second load of the same folder shows that the repair was complete: a field still wrong
        // in the rewritten file would warn again, and a value lost in it would differ.
        const PlayerSettings again(folder.Path());
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        for (const auto& [field, value] : c.expect) EXPECT_EQ(Read(again, field), value) << field;
    }
}

TEST(PlayerSettings, EachDamagedFileIsKeptUnderItsOwnName) {
    TempFolder folder;
    // A number is no key name, so both texts are damaged, and 1 and 2 show which copy is which.
    const std::vector<std::string> damaged = {R"({"keyboard": {"attack": 1}})", R"({"keyboard": {"attack": 2}})"};
    for (const std::string& text : damaged) {
        folder.Write("settings.json", text);
        // Building the object is enough to move the file. The second time settings.json.damaged
        // already exists, so the copy goes to settings.json.damaged.1 and the first one is not
        // overwritten.
        const PlayerSettings settings(folder.Path());
    }
    EXPECT_EQ(folder.Read("settings.json.damaged"), damaged[0]);
    EXPECT_EQ(folder.Read("settings.json.damaged.1"), damaged[1]);
}

TEST(PlayerSettings, AFileThatCannotBeReadIsNeverMovedOrReplaced) {
    struct Unreadable {
        const char* name;
        // Creates the unreadable thing at the given path. A plain function pointer is enough
        // because the lambdas below capture nothing.
        void (*make)(const std::filesystem::path& file);
    };
    const Unreadable cases[] = {
        {.name = "a folder in its place",
         .make =
             [](const std::filesystem::path& file) {
                 std::filesystem::create_directory(file);
                 // The folder holds a file of its own, so that moving or emptying it would show in
                 // the snapshot.
                 std::ofstream(file / "inside.json") << R"({"keyboard": {"attack": "K"}})";
             }},
        {.name = "a loop of links",
         .make =
             [](const std::filesystem::path& file) {
                 // The two links point at each other: settings.json leads to settings.json.loop,
                 // and that leads back. Opening either fails, although the name exists in the
                 // folder. The targets are relative, so they are looked up in the folder that
                 // holds the links.
                 std::filesystem::create_symlink("settings.json.loop", file);
                 std::filesystem::create_symlink("settings.json", file.string() + ".loop");
             }},
    };
    for (const Unreadable& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.make(folder.Path() / "settings.json");
        // Taken before any settings object exists, so the comparison at the end covers loading,
        // both saves and the object's end.
        const auto before = test::FolderSnapshot(folder.Path());
        LogCapture log;
        {
            PlayerSettings settings(folder.Path());
            EXPECT_EQ(settings.bindings.KeyOf(InputAction::Attack), SDLK_SPACE) << "the run plays on defaults";
            // Gives the saves a real change to write; a save with nothing to do could succeed
            // without touching the file.
            settings.bindings.BindKey(InputAction::Attack, SDLK_k);
            EXPECT_FALSE(settings.Save());
            // The second try must be refused like the first, but without another line in the log.
            EXPECT_FALSE(settings.Save());
            EXPECT_NE(settings.SaveError().find("settings.json"), std::string::npos) << settings.SaveError();
        }
        // Counted after the settings object is gone, so an error logged at its end would be
        // counted too.
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the refusal is said once a run";
        EXPECT_EQ(test::FolderSnapshot(folder.Path()), before);
    }
}

// Without a folder there is no file to write, and Save still reports success even after a change,
// so a caller need not treat this case apart. Both paths are empty, which is how a caller can tell
// that nothing is kept on disk.
TEST(PlayerSettings, KeptInMemoryWithoutAFolder) {
    PlayerSettings settings;
    EXPECT_TRUE(settings.FilePath().empty());
    EXPECT_TRUE(settings.PadMappingsPath().empty());
    settings.display.fullscreen = true;
    EXPECT_TRUE(settings.Save());
}

}  // namespace
}  // namespace velmora
