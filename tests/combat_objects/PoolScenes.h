#pragma once
// What the pool and projectile tests share: the types they load, the game's hero standing in a
// scene, and the calling protocol every shooter uses (ask, skip on none, place, activate).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat_objects/HazardScenes.h"
#include "combat_objects/PoolTypes.h"
#include "hero/PlayerStatus.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace velmora::test {

class PoolScene : public ::testing::Test {
public:
    void SetUp() override {
        RegisterHazardTestTypes();
        RegisterPoolTypes();
        ResetPoolGlobals();
        GameTime::scale = 1.0f;
    }
    void TearDown() override { GameTime::scale = 1.0f; }

    // Loads the objects (JSON texts) as one scene; the pools start in the first frame.
    void Load(const std::vector<std::string>& objects) { world.Load(SceneOf(objects)); }

    SceneObject& Find(const std::string& path) {
        SceneObject* o = world.scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }

    // The game's hero (and the GameControl his status needs) standing at (x, y, z).
    static std::vector<std::string> Hero(float x = 0.0f, float y = 0.0f, float z = 0.0f) {
        return {R"({"name": "GameControl", "components": [{"type": "GameControl"}]})",
                R"({"prefab": "hero", "position": )" + Vec(x, y, z) + "}"};
    }

    // The shooter's side of the calling protocol: nothing when the pool answers none, else the
    // copy is placed, turned and activated. Returns the copy (or nullptr).
    static SceneObject* Fire(SceneObject* copy, const Vec3& position, const Quat& rotation) {
        if (copy == nullptr) return nullptr;
        copy->SetPosition(position);
        copy->SetRotation(rotation);
        copy->SetActive(true);
        return copy;
    }
    static SceneObject* Fire(SceneObject* copy, const Vec3& position) {
        if (copy == nullptr) return nullptr;
        copy->SetPosition(position);
        copy->SetActive(true);
        return copy;
    }

    TestWorld world;
};

// Concatenates object lists.
inline std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace velmora::test
