/*
 * Loads an edited copy of the level's JSON and plays it by input alone, through the stick and the
 * buttons. Load must run first, because it fills the pointers to the hero and the stick that the
 * helpers use. The playing helpers rest on RunUntil: their condition callback also steers or
 * attacks, so what it does after one frame takes effect in the next.
 */
#include "levels/Level1Scene.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "dialogue/DialogueManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"

namespace velmora::test {

std::string Level1Scene::ScenePath() { return DataDir() + "/scenes/level1.json"; }

std::string Level1Scene::SceneText(const Options& options) {
    // A file that cannot be opened leaves the text empty, and parsing empty text throws, so a
    // wrong path ends the test here.
    std::ifstream file(ScenePath());
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(text.str());
    if (options.shortDialogues) {
        for (nlohmann::json& o : scene["objects"]) {
            if (!o.contains("components")) continue;
            for (nlohmann::json& c : o["components"]) {
                if (c.value("type", "") != "DialogueTrigger") continue;
                nlohmann::json& d = c["dialogue"];
                const std::size_t keep = o["name"] == "Dialogue6" ? options.closingSentences : 1;
                // Names and sentences are cut to the same length so they stay paired by index.
                // Both lists need at least `keep` entries, since the erase starts that far in.
                // With 0 kept, Dialogue6 is left with two empty lists.
                d["names"].erase(d["names"].begin() + keep, d["names"].end());
                d["sentences"].erase(d["sentences"].begin() + keep, d["sentences"].end());
            }
        }
    }
    for (const nlohmann::json& extra : nlohmann::json::parse(options.extraObjects)) scene["objects"].push_back(extra);
    return scene.dump();
}

void Level1Scene::Load(const Options& options) {
    auto error = world.engine().LoadSceneText(SceneText(options), "level1.json (test copy)");
    // A fatal failure returns from Load only, with the pointers still null; the calling test's
    // body goes on unless it checks for that.
    ASSERT_FALSE(error) << error->Text();
    hero = &Find("Hero");
    vezevad = &Find("Vezevad");
    director = hero->Get<Level1Script>();
    ASSERT_NE(director, nullptr);
    stick = Find("Controls/Stick/Knob").Get<VirtualStick>();
}

bool Level1Scene::RunUntil(const std::function<bool()>& done, double maxSeconds) {
    // The condition is checked only after a frame, so at least one runs even if `done` already
    // holds, provided the time allows one.
    for (int n = world.Frames(maxSeconds); n > 0; --n) {
        world.Frame();
        if (done()) return true;
    }
    return false;
}

bool Level1Scene::RunUntilPhase(int phase, double maxSeconds) {
    // At or past the phase, so a phase that is passed within a single frame still counts.
    return RunUntil([phase] { return Level1Script::phase >= phase; }, maxSeconds);
}

void Level1Scene::SteerToward(const Vec3& point) {
    Vec3 d = point - hero->Position();
    d.y = 0.0f;
    const float length = glm::length(d);
    // Standing on the point gives no direction, and dividing by a length near zero would send the
    // stick to a meaningless place.
    if (length < 1e-4f) return ReleaseStick();
    d /= length;
    // With the knob's rest at (100, 100), a point straight along +z gives d = (0, 0, 1) and a drag
    // to (100, 50), which is up on the screen.
    const Vec2 rest = stick->RestPosition();
    // Up on the stick walks +z, right walks +x; screen y grows downward.
    stick->OnDrag({rest.x + 50.0f * d.x, rest.y - 50.0f * d.z});
}

void Level1Scene::ReleaseStick() { stick->OnRelease(); }

bool Level1Scene::WalkToVezevadAndInteract() {
    Button& button = ButtonAt("Interact/InteractButton");
    const Vec3 spot = Find("Interact").Position();
    const bool shown = RunUntil(
        [&] {
            SteerToward(spot);
            return button.CanBePressed();
        },
        10.0);
    ReleaseStick();
    if (!shown) return false;
    button.Click();
    return true;
}

bool Level1Scene::PlayToTheGoblins() {
    if (!RunUntilPhase(2, 20.0)) return false;
    if (!WalkToVezevadAndInteract()) return false;
    return RunUntilPhase(4, 10.0);
}

SceneObject* Level1Scene::NearestLiveGoblin() {
    SceneObject* nearest = nullptr;
    float best = 0.0f;
    for (const char* name : {"Goblin1", "Goblin2", "Goblin3", "Goblin4"}) {
        SceneObject& goblin = Find(name);
        const Collider* body = goblin.Get<Collider>();
        if (!goblin.IsActiveInScene() || !body || !body->IsEnabled()) continue;
        const float d = glm::distance(goblin.Position(), hero->Position());
        // `best` means nothing until a first goblin is found, hence the null test before it; on
        // equal distances the earlier name stays.
        if (!nearest || d < best) nearest = &goblin, best = d;
    }
    return nearest;
}

bool Level1Scene::FightUntil(const std::function<bool()>& done, double maxSeconds) {
    // Reach of a swing: the hero's and a goblin's radii and most of the swing's depth.
    constexpr float kReach = 1.5f;
    Button& attack = ButtonAt("Controls/AttackButton");
    const bool held = RunUntil(
        [&] {
            // Chosen anew after each frame, so when one goblin falls the hero turns to the next,
            // and with none left he stops but the wait for `done` goes on.
            if (SceneObject* goblin = NearestLiveGoblin()) {
                SteerToward(goblin->Position());
                if (glm::distance(goblin->Position(), hero->Position()) <= kReach) attack.Click();
            } else {
                ReleaseStick();
            }
            return done();
        },
        maxSeconds);
    // Let go on success and on timeout alike, or the hero would keep walking in whatever the test
    // does next.
    ReleaseStick();
    return held;
}

SceneObject& Level1Scene::Find(const std::string& path) {
    SceneObject* o = world.scene().Find(path);
    // The test cannot go on without it; gtest reports the throw as the test's failure.
    if (!o) throw std::runtime_error("level 1 has no object " + path);
    return *o;
}

std::string Level1Scene::ShownText() { return Find("DialogueBox/Text").Get<TextLabel>()->text; }

int Level1Scene::Count() { return DialogueManager::totalFinishedDialogue; }

}  // namespace velmora::test
