#pragma once
// The campaign played headless by the driver, the way a person plays it: from the main menu's
// play button (or a level's button in the level grid) through each level to its win panel's
// next level button, one report row per level, until a level is lost, a level is missing or the
// last level asked for is won.

#include <string>

#include "app/DriverSkills.h"
#include "app/HeadlessRun.h"

namespace velmora {

class Engine;

struct CampaignOptions {
    int from = 1;  // first level played, 1..14
    int to = 14;   // last level played, from..14
    // Game seconds each level may take before it counts as timed out.
    double secondsPerLevel = 900.0;
    DriverSkills skills;
};

// Plays the campaign in `engine`, whose save folder is ready (see PrepareCampaignSave). The
// report holds "campaign" {"from", "to", "rows": [{level, outcome, seconds, kills, heroHealth,
// companionHealth}], "outcome"} and "save" {"file", "text", "entries"}. Exit status 0 when
// every level asked for was won, 1 otherwise.
HeadlessRunResult RunCampaign(Engine& engine, const CampaignOptions& options);

// Writes the save in `folder` (made if missing) as if levels 1 to from-1 had been won, through
// the key-value store: their cleared keys true and "level" = from, keeping progress the save
// already holds. False, with `error` set, when the folder or the file cannot be written.
bool PrepareCampaignSave(const std::string& folder, int from, std::string& error);

// A new empty folder for a campaign's save under the system's temporary folder; empty on
// failure.
std::string MakeTemporarySaveFolder();

}  // namespace velmora
