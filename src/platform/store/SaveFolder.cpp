/*
 * Picks folder paths from values the caller passes in, taking the first usable one in a fixed
 * order; it neither reads the environment nor touches the disk.
 */
#include "platform/store/SaveFolder.h"

#include <filesystem>

namespace velmora {
namespace {

constexpr const char* AppFolderName = "velmora";

// An empty variable counts the same as an unset one.
bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

std::string BaseDirectory(const char* xdgValue, const char* home, const char* homeRelative) {
    // The base-directory rules accept only absolute paths.
    if (IsSet(xdgValue) && xdgValue[0] == '/') {
        return (std::filesystem::path(xdgValue) / AppFolderName).string();
    }
    // `home` is not required to be absolute. With "/home/a" and ".config" this gives
    // "/home/a/.config/velmora".
    if (IsSet(home)) return (std::filesystem::path(home) / homeRelative / AppFolderName).string();
    return AppFolderName;
}

}  // namespace

std::string ResolveSaveFolder(const std::string& commandLineDir, const char* envSaveDir, const char* xdgDataHome,
                              const char* home) {
    // Explicit choices are returned as given, without the app folder name added.
    if (!commandLineDir.empty()) return commandLineDir;
    if (IsSet(envSaveDir)) return envSaveDir;
    return BaseDirectory(xdgDataHome, home, ".local/share");
}

std::string ResolveStateFolder(const char* xdgStateHome, const char* home) {
    return BaseDirectory(xdgStateHome, home, ".local/state");
}

std::string ResolveConfigFolder(const char* xdgConfigHome, const char* home) {
    return BaseDirectory(xdgConfigHome, home, ".config");
}

}  // namespace velmora
