/*
 * Builds a small fight scene as JSON text, loads it into the test world and steps it by hand.
 * LoadArena joins the layout's parts, finds both fighters and runs StartArena, whereas a caller of
 * LoadArenaScene must do that last step itself. Attack volumes wait at kFar until HitWith puts
 * them on the foe. The stepping helpers go through the virtual Frame(), so an override sees their
 * frames, but the start-up frame goes straight to the world.
 */
#include "support/EnemyArena.h"

#include <glm/geometric.hpp>

#include "platform/audio/Audio.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "state/GameControl.h"

namespace velmora::test {

// std::to_string writes six decimals, so 1.5 becomes 1.500000 and anything finer is rounded away.
std::string ArenaJson(const Vec3& v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

namespace {

// Override keys are prefixed with the behaviour class, so type EnemyWolf gives "EnemyWolf.player".
// The text opens with a comma because it follows another object in the list.
std::string FoeText(const ArenaFoe& f) {
    const std::string& k = f.type;
    std::string text =
        R"(, {"prefab": ")" + f.prefab + R"(", "name": ")" + f.name + R"(", "position": )" + ArenaJson(f.at);
    if (f.yaw) text += R"(, "rotation": [0, )" + std::to_string(*f.yaw) + ", 0]";
    text += R"(, "set": {")" + k + R"(.player": ")" + f.target + R"(")";
    if (f.hasRirer) text += R"(, ")" + k + R"(.rirer": ")" + f.rirer + R"(")";
    text += R"(, "NavigationTargetSetter.target": ")" + f.target + R"(")";
    if (!f.chases) text += R"(, "NavigationTargetSetter.enabled": false)";
    // The extra overrides land inside the "set" object, which is still open; the two braces close
    // it and then the foe.
    return text + f.set + "}}";
}

}  // namespace

void EnemyArena::LoadArena(const ArenaLayout& layout) {
    const std::string size = std::to_string(layout.floorSize);
    std::string text = R"({"objects": [
        {"name": "GameControl", "components": [{"type": "GameControl"}]},
        {"name": "Ground", "position": [0, -0.5, 0], "components": [
            {"type": "Collider", "size": [)" +
                       size + ", 1, " + size + R"(], "walkable": true}]},
        {"prefab": "hero", "position": )" +
                       ArenaJson(layout.heroAt) + "}" + layout.before + FoeText(layout.foe);
    for (const ArenaVolume& v : layout.volumes) text += Volume(v.name, v.tag);
    text += layout.after + "]}";
    world.Load(text);
    // A fatal failure ends only the function that raised it, so without this check the code would
    // go on to search a scene that did not load.
    if (::testing::Test::HasFatalFailure()) return;
    // Set before StartArena's frame, so the start-ups already see this damage.
    GameControl::playerAttackDamage = 2.0f;
    foe = world.scene().Find(layout.foe.name);
    hero = world.scene().Find("Hero");
    ASSERT_NE(foe, nullptr) << layout.foe.prefab;
    ASSERT_NE(hero, nullptr);
    StartArena();
}

void EnemyArena::LoadArenaScene(const nlohmann::json& scene, const std::string& foeName, const std::string& heroName) {
    world.Load(scene.dump());
    if (::testing::Test::HasFatalFailure()) return;
    foe = world.scene().Find(foeName);
    hero = world.scene().Find(heroName);
    ASSERT_NE(foe, nullptr) << foeName;
    ASSERT_NE(hero, nullptr) << heroName;
}

void EnemyArena::StartArena() {
    world.Frame();  // start-ups
    Sounds().Clear();
}

std::string EnemyArena::Volume(const std::string& name, const std::string& tag) {
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [)" + std::to_string(kFar) +
           R"(, 0, 0], "components": [
            {"type": "PhysicsBody", "isKinematic": true, "useGravity": false, "freezeRotation": true},
            {"type": "Collider", "size": [0.6, 0.6, 0.6], "isTrigger": true}]})";
}

nlohmann::json EnemyArena::VolumeJson(const std::string& name, const std::string& tag) {
    return {{"name", name},
            {"tag", tag},
            {"position", {kFar, 0, 0}},
            {"components",
             {{{"type", "PhysicsBody"}, {"isKinematic", true}, {"useGravity", false}, {"freezeRotation", true}},
              {{"type", "Collider"}, {"size", {0.6, 0.6, 0.6}}, {"isTrigger", true}}}}};
}

void EnemyArena::HitWith(std::initializer_list<const char*> volumes, float height) {
    // The foe's position is read once per volume; a volume does not follow a foe that moves in the
    // frames after.
    for (const char* v : volumes) world.scene().Find(v)->SetPosition(foe->Position() + Vec3(0.0f, height, 0.0f));
    StepPhysics();
}

void EnemyArena::StepPhysics() {
    const double until = GameTime::time + GameTime::fixedStep;
    // A physics step needs two frames of 1/60 s at most; a few more allow for rounding.
    for (int budget = 4; GameTime::time < until; --budget) {
        // Four frames may run, with the budget at 4, 3, 2 and 1. If time is still short at 0, as
        // with a time scale of 0, the test fails instead of looping forever.
        if (budget == 0) {
            ADD_FAILURE() << "no physics step: game time stands at " << GameTime::time << " s (time scale "
                          << GameTime::scale << ")";
            return;
        }
        Frame();
    }
}

void EnemyArena::MoveAway(const char* volume) { world.scene().Find(volume)->SetPosition({kFar, 0.0f, 0.0f}); }

void EnemyArena::Park(const char* volume) {
    MoveAway(volume);
    Frame();
    Frame();
}

bool EnemyArena::RunUntil(const std::function<bool()>& predicate, double seconds, const std::function<void()>& each) {
    for (int n = world.Frames(seconds); n > 0; --n) {
        Frame();
        if (each) each();
        if (predicate()) return true;
    }
    // Covers a span too short for one frame, where the loop body never runs.
    return predicate();
}

// The condition is first tested after a frame, so one that already holds on entry still gives that
// frame's time and not 0.
double EnemyArena::TimeUntil(const std::function<bool()>& predicate, double seconds) {
    const double from = GameTime::time;
    return RunUntil(predicate, seconds) ? GameTime::time - from : -1.0;
}

// Casting to a reference throws std::bad_cast if another audio backend is in place.
SilentAudioBackend& EnemyArena::Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }

int EnemyArena::HitSounds() { return Sounds().PlayCount("swordhit1") + Sounds().PlayCount("swordhit2"); }

// The count is a running total, so a test compares readings taken before and after a hit.
std::uint64_t EnemyArena::Blood() { return foe->FindChild("Blood")->Get<ParticleEffect>()->EmittedCount(); }

float EnemyArena::Distance() const { return glm::distance(foe->Position(), hero->Position()); }

}  // namespace velmora::test
