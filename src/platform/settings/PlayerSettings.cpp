/*
 * Loads the display settings and bindings when constructed and writes them back on Save. Load
 * decodes the text, takes over whatever was sound and, if there were problems, sets the damaged
 * file aside before calling Save to replace it. When the file must not be touched, Load sets
 * keepFile and saveError, and Save then refuses for the rest of the run.
 */
#include "platform/settings/PlayerSettings.h"

#include <fmt/format.h>

#include "platform/log/Log.h"
#include "platform/settings/SettingsFileFormat.h"
#include "platform/store/FileAccess.h"

namespace velmora {

PlayerSettings::PlayerSettings(std::filesystem::path f) : folder(std::move(f)) {
    // filePath stays empty too, which is how Save knows that there is nothing to write.
    if (folder.empty()) return;
    filePath = folder / kFileName;
    Load();
}

std::filesystem::path PlayerSettings::PadMappingsPath() const {
    return folder.empty() ? std::filesystem::path() : folder / kPadMappingsFileName;
}

void PlayerSettings::Load() {
    std::string text;
    std::string error;
    switch (ReadWholeFile(filePath, text, error)) {
        // The members keep their defaults, and no file is made until Save is called.
        case ReadOutcome::Missing: return;
        case ReadOutcome::Failed:
            // What it holds may be whole: it is neither moved nor replaced this run.
            Log::Warning(
                fmt::format("{}; playing on the default settings, and this run's changes to them are not "
                            "saved",
                            error));
            keepFile = true;
            saveError = error;
            return;
        case ReadOutcome::Read: break;
    }
    SettingsFileFormat::Decoded decoded = SettingsFileFormat::Decode(text);
    display = decoded.display;
    bindings = decoded.bindings;
    if (decoded.problems.empty()) return;

    std::string faults;
    for (const SettingsFileFormat::Problem& p : decoded.problems)
        faults += fmt::format("{}{}: {}", faults.empty() ? "" : "; ", p.field, Log::Excerpt(p.why, 200));
    std::filesystem::path keptAs;
    // The copy must exist before Save runs below, since that write replaces the only other copy of
    // the player's text.
    if (!KeepDamagedCopy(filePath, &text, error, &keptAs)) {
        keepFile = true;
        saveError = fmt::format("the damaged {} cannot be kept aside ({})", filePath.string(), error);
        Log::Warning(
            fmt::format("settings file {} is damaged ({}); those settings are the defaults this run, and "
                        "the file is not written over because a copy of it cannot be kept ({})",
                        filePath.string(), faults, error));
        return;
    }
    Log::Warning(
        fmt::format("settings file {} is damaged ({}); those settings are back to their defaults, the "
                    "others are kept; the damaged file is kept as {}",
                    filePath.string(), faults, keptAs.string()));
    // Written again sound, so that the next run starts clean.
    Save();
}

bool PlayerSettings::Save() {
    if (filePath.empty()) return true;
    if (keepFile) {
        // Only the log line is limited to once; each refused call still returns false, and
        // saveError keeps the reason set by Load.
        if (!isRefusalSaid) {
            isRefusalSaid = true;
            Log::Error(
                fmt::format("not saving the settings to {}: {}; it is left as it is", filePath.string(), saveError));
        }
        return false;
    }
    std::string error;
    if (!WriteFileAtomically(filePath, SettingsFileFormat::Encode(display, bindings), error)) {
        // keepFile is not set here, so the next Save tries the write again, and a success clears
        // this message.
        saveError = fmt::format("cannot save the settings to {}: {}", filePath.string(), error);
        Log::Error(saveError);
        return false;
    }
    saveError.clear();
    return true;
}

}  // namespace velmora
