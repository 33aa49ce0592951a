#pragma once
// The player's settings that stay between runs: the display and the input bindings, in
// `folder`/settings.json (SettingsFileFormat), read when made and written whole by Save with the
// save's atomic write. The saved graphics quality and sound switch stay in the save.
//
// A damaged file gives its defaults for what is unsound and keeps the rest, with one warning
// naming the file and the fields; the damaged text is kept aside under a free
// settings.json.damaged name and the file is written again sound. A file that exists but cannot
// be read is never moved or replaced: the run plays on defaults and every save of it is refused.

#include <filesystem>
#include <string>

#include "platform/input/InputBindings.h"
#include "platform/settings/DisplaySettings.h"

namespace velmora {

class PlayerSettings {
public:
    static constexpr const char* kFileName = "settings.json";
    // The player's own pad mappings beside it, in SDL's game-controller mappings format.
    static constexpr const char* kPadMappingsFileName = "gamecontrollerdb.txt";

    // Reads `folder`/settings.json now (a missing file gives the defaults); an empty folder keeps
    // the settings in memory only (tests, the soak, the campaign), and Save writes nothing.
    explicit PlayerSettings(std::filesystem::path folder = {});

    DisplaySettings display;
    InputBindings bindings;

    // Writes the display and the bindings; true when written or kept in memory only. On failure,
    // or when the file could not be read at start, false with SaveError saying why (logged as an
    // error, a refusal once a run); the file on disk stays as it was.
    bool Save();
    const std::string& SaveError() const { return saveError; }

    // Empty when kept in memory only.
    const std::filesystem::path& FilePath() const { return filePath; }
    std::filesystem::path PadMappingsPath() const;

private:
    void Load();

    std::filesystem::path folder;
    std::filesystem::path filePath;
    // The file exists but could not be read, or its damaged text could not be kept aside: it is
    // not written over this run.
    bool keepFile = false;
    bool isRefusalSaid = false;
    std::string saveError;
};

}  // namespace velmora
