#pragma once
// The sandbox scene as the HUD tests see it: the sandbox's hero, companion and on-screen
// controls, plus a level's dialogue box and a dialogue holder ("Talk") to open it.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/TestWorld.h"

namespace velmora::test {

inline std::string SandboxWithDialogueBox(const std::string& sentence) {
    std::ifstream in(DataDir() + "/scenes/sandbox.json");
    nlohmann::json scene = nlohmann::json::parse(in);
    scene["objects"].push_back({{"prefab", "dialogue_box"}});
    scene["objects"].push_back(
        {{"name", "Talk"},
         {"components",
          {{{"type", "DialogueTrigger"}, {"dialogue", {{"names", {"Vezevad"}}, {"sentences", {sentence}}}}}}}});
    return scene.dump();
}

}  // namespace velmora::test
