#pragma once
// Where the save and the log live, from the command line and the environment.
#include <string>

namespace velmora {

// The save folder: `commandLineDir` when non-empty, else VELMORA_SAVE_DIR when non-empty, else
// $XDG_DATA_HOME/velmora when XDG_DATA_HOME is absolute (an empty or relative value is
// ignored), else $HOME/.local/share/velmora, else "velmora" in the working folder when HOME is
// unset or empty. Arguments are the raw environment values, null when unset.
std::string ResolveSaveFolder(const std::string& commandLineDir, const char* envSaveDir, const char* xdgDataHome,
                              const char* home);

// The log folder, by the same rules over XDG_STATE_HOME: $XDG_STATE_HOME/velmora when
// absolute, else $HOME/.local/state/velmora, else "velmora" in the working folder.
std::string ResolveStateFolder(const char* xdgStateHome, const char* home);

// The settings folder, by the same rules over XDG_CONFIG_HOME: $XDG_CONFIG_HOME/velmora when
// absolute, else $HOME/.config/velmora, else "velmora" in the working folder.
std::string ResolveConfigFolder(const char* xdgConfigHome, const char* home);

}  // namespace velmora
