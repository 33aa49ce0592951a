// The seven single-list pool kinds in one scene, as a level holds several: each kind's
// SharedInstance names its own pool, hands out only copies of its own template, and running one
// kind dry leaves the others serving.

#include <string>
#include <vector>

#include "combat_objects/PoolKinds.h"
#include "combat_objects/PoolScenes.h"

namespace velmora::test {
namespace {

class PoolKindsTogether : public PoolScene {
protected:
    // Per kind: an inactive template tagged with the kind's type name and a pool of `amount`
    // copies of it, on an object named after the kind.
    void LoadAllKinds(int amount) {
        std::vector<std::string> objects;
        for (const PoolKind& kind : kPoolKinds) {
            const std::string type = kind.type;
            objects.push_back(R"({"name": ")" + type + R"(Shot", "tag": ")" + type +
                              R"(", "active": false, "components": []})");
            objects.push_back(R"({"name": ")" + type + R"(", "components": [{"type": ")" + type +
                              R"(", "objectToPool": ")" + type + R"(Shot", "amountToPool": )" + std::to_string(amount) +
                              "}]}");
        }
        Load(objects);
        world.Frame();
    }
};

TEST_F(PoolKindsTogether, EachKindServesOnlyCopiesOfItsOwnTemplate) {
    LoadAllKinds(2);
    for (const PoolKind& kind : kPoolKinds) {
        ASSERT_NE(kind.shared(), nullptr) << kind.type;
        EXPECT_EQ(&kind.shared()->Object(), &Find(kind.type)) << kind.type;
        for (int shot = 0; shot < 2; ++shot) {
            SceneObject* copy = Fire(kind.request(), Vec3(0.0f));
            ASSERT_NE(copy, nullptr) << kind.type << " shot " << shot;
            EXPECT_EQ(copy->tag, kind.type);
        }
        EXPECT_EQ(kind.request(), nullptr) << kind.type << ": both copies in flight";
    }
}

TEST_F(PoolKindsTogether, OneKindRunDryLeavesTheOthersServing) {
    LoadAllKinds(1);
    const PoolKind& dry = kPoolKinds[0];
    ASSERT_NE(Fire(dry.request(), Vec3(0.0f)), nullptr);
    ASSERT_EQ(dry.request(), nullptr);
    for (const PoolKind& kind : kPoolKinds) {
        if (&kind == &dry) continue;
        SceneObject* copy = kind.request();
        ASSERT_NE(copy, nullptr) << kind.type;
        EXPECT_EQ(copy->tag, kind.type);
    }

    world.Load(SceneOf({R"({"name": "Nothing", "components": []})"}));
    for (const PoolKind& kind : kPoolKinds) EXPECT_EQ(kind.shared(), nullptr) << kind.type << " outlived its scene";
}

}  // namespace
}  // namespace velmora::test
