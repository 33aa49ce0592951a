#pragma once
// The local record of achievement progress, a small JSON file beside the save:
//   {"unlocked": ["achievement_our_journey_begins"], "progress": {"other": 40.0}}
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace velmora {

class AchievementsFile {
public:
    // Achievement id to progress in percent (100 = unlocked).
    using Progress = std::map<std::string, double, std::less<>>;

    explicit AchievementsFile(std::filesystem::path path);

    // Reads as much as is sound: a damaged file gives what came before the damage, bad entries
    // are skipped; each problem is a warning naming the file. A missing file gives nothing.
    Progress Load();
    // Writes the whole record atomically; a file that loaded damaged is first kept under a
    // free achievements.json.damaged name. A file that exists but could not be read is never
    // replaced or moved: every save of that run answers false (the error is said once). Logs an
    // error naming the file and answers false on failure.
    bool Save(const Progress& progress);

    const std::filesystem::path& Path() const { return path; }

private:
    enum class Damage { None, Damaged, Unreadable };

    std::filesystem::path path;
    Damage damage = Damage::None;
    std::string damagedText;
    std::string unreadableReason;
    bool isRefusalSaid = false;
};

}  // namespace velmora
