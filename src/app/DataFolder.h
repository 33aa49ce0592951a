#pragma once
// Where the game's data (scenes, prefabs, animators, sounds) is read from. The program carries
// no path of the machine it was built on: it finds its data from where it stands.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora {

struct DataFolder {
    std::string path;    // "" when no folder was found
    std::string source;  // "--data-dir", "VELMORA_DATA_DIR", "installed" or "build folder"
    // The folders looked into beside the program, in order (for the error when none holds data).
    std::vector<std::string> looked;
};

// `commandLine` (--data-dir) when non-empty, else `environment` (VELMORA_DATA_DIR) when set and
// non-empty: both are taken as given, and a wrong one fails at the first load naming the file.
// Else beside `program` (the running binary's path): first its folder / `installedRelative`
// (bin/../share/velmora as installed), then its folder / "data" (each build folder holds a
// link of that name to the data of the tree it was built from). A folder there counts when it
// holds scenes/list.json.
DataFolder FindDataFolder(const std::string& commandLine, const char* environment, const std::filesystem::path& program,
                          const std::string& installedRelative);

// The running binary (/proc/self/exe), links resolved; empty when it cannot be told.
std::filesystem::path RunningProgram();

}  // namespace velmora
