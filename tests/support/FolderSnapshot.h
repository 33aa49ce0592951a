#pragma once
// What a folder holds, to tell that nothing in it was moved, replaced or added.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace velmora::test {

// Every name below `folder` with what it is: its bytes, a link's target or "folder" (and then
// the names inside it). Links are not followed (a loop of them must not stop the listing).
inline void FolderSnapshot(const std::filesystem::path& folder, const std::string& prefix,
                           std::map<std::string, std::string>& seen) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = prefix + entry.path().filename().string();
        const auto status = std::filesystem::symlink_status(entry.path());
        if (std::filesystem::is_symlink(status)) {
            seen[name] = "link to " + std::filesystem::read_symlink(entry.path()).string();
        } else if (std::filesystem::is_directory(status)) {
            seen[name] = "folder";
            FolderSnapshot(entry.path(), name + "/", seen);
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            seen[name] = std::string(std::istreambuf_iterator<char>(file), {});
        }
    }
}

inline std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& folder) {
    std::map<std::string, std::string> seen;
    FolderSnapshot(folder, "", seen);
    return seen;
}

}  // namespace velmora::test
