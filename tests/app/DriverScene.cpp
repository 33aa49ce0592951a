/*
 * Builds a scene from JSON text and steps it frame by frame under an autoplay driver. Load comes
 * first, as it fills the world and sets `hero`. Play then advances that same world, so a second
 * call goes on from where the first one stopped.
 */
#include "app/DriverScene.h"

#include <gtest/gtest.h>

#include "platform/scene/Scene.h"

namespace velmora::test {

void DriverScene::Load(const std::string& objects, const std::string& heroSet) {
    // Both arguments are pasted in directly after an existing entry, so an empty string still
    // leaves valid JSON.
    world.Load(R"({"objects": [
        {"name": "GameControl", "components": [{"type": "GameControl"}]},
        {"name": "Ground", "position": [0, -0.5, 0],
         "components": [{"type": "Collider", "shape": "box", "size": [40, 1, 40], "walkable": true}]},
        {"prefab": "hero", "name": "Hero",
         "set": {"PlayerController.rollCooldownImage": "Controls/RollButton/Cooldown")" +
               heroSet + R"(}},
        {"prefab": "controls", "name": "Controls", "set": {
            "AttackButton/Button.onClick": [{"object": "Hero", "call": "Attack"}],
            "RollButton/Button.onClick": [{"object": "Hero", "call": "RollForward"}],
            "BlockButton/Button.onPress": [{"object": "Hero", "call": "StartBlocking"}],
            "BlockButton/Button.onRelease": [{"object": "Hero", "call": "StopBlocking"}],
            "InteractButton/active": false}})" +
               objects + "]}");
    hero = world.scene().Find("Hero");
    ASSERT_NE(hero, nullptr);
}

bool DriverScene::Play(AutoplayDriver& driver, double seconds, const std::function<bool()>& done,
                       const std::function<void()>& each) {
    // `done` is first asked after a frame has run, so a condition that already holds still costs
    // one frame.
    for (int n = world.Frames(seconds); n > 0; --n) {
        if (each) each();
        driver.BeforeFrame();
        world.Frame();
        if (done && done()) return true;
    }
    return false;
}

SceneObject& DriverScene::Find(const std::string& path) {
    SceneObject* o = world.scene().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

}  // namespace velmora::test
