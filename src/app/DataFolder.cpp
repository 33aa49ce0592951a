/*
 * Chooses one data folder by precedence and reports where it came from. A command-line or
 * environment value ends the search unchecked; otherwise two folders beside the program are probed
 * in turn. The result travels back in a DataFolder, whose empty path means failure and whose
 * `looked` list is filled only by the probing.
 */
#include "app/DataFolder.h"

#include <system_error>

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool HoldsData(const fs::path& folder) {
    // With an error_code a missing or unreadable folder answers false instead of throwing, so the
    // search moves on to the next place.
    std::error_code ec;
    return fs::is_regular_file(folder / "scenes" / "list.json", ec);
}

}  // namespace

DataFolder FindDataFolder(const std::string& commandLine, const char* environment, const fs::path& program,
                          const std::string& installedRelative) {
    DataFolder found;
    if (!commandLine.empty()) {
        found.path = commandLine;
        found.source = "--data-dir";
        return found;
    }
    if (environment && *environment) {
        found.path = environment;
        found.source = "VELMORA_DATA_DIR";
        return found;
    }
    if (program.empty()) return found;
    const fs::path beside = program.parent_path();
    const struct {
        fs::path folder;
        const char* source;
    } places[] = {{beside / installedRelative, "installed"}, {beside / "data", "build folder"}};
    for (const auto& place : places) {
        // Folds ".." by text alone, without touching the disk: /opt/bin with ../share/velmora
        // becomes /opt/share/velmora.
        const fs::path folder = place.folder.lexically_normal();
        found.looked.push_back(folder.string());
        if (HoldsData(folder)) {
            found.path = folder.string();
            found.source = place.source;
            return found;
        }
    }
    return found;
}

fs::path RunningProgram() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self;
}

}  // namespace velmora
