// The seven single-list pool kinds in one scene, as a level holds several: each kind's
// SharedInstance names its own pool, hands out only copies of its own template, and running one
// kind dry leaves the others serving.

#include <string>
#include <vector>

#include "combat_objects/ObjectPool.h"
#include "combat_objects/ObjectPoolArrow.h"
#include "combat_objects/ObjectPoolExplosion.h"
#include "combat_objects/ObjectPoolFireball.h"
#include "combat_objects/ObjectPoolPoison.h"
#include "combat_objects/ObjectPoolShuriken.h"
#include "combat_objects/ObjectPoolVine.h"
#include "combat_objects/PoolScenes.h"

namespace velmora::test {
namespace {

struct Kind {
    const char* type;
    Behaviour* (*shared)();
    SceneObject* (*request)();
};

template <class P>
Kind KindOf(const char* type) {
    return {type, [] { return static_cast<Behaviour*>(P::SharedInstance); },
            [] { return P::SharedInstance ? P::SharedInstance->GetPooledObject() : nullptr; }};
}

const Kind kKinds[] = {
    KindOf<ObjectPoolArrow>("ObjectPoolArrow"),
    KindOf<ObjectPoolExplosion>("ObjectPoolExplosion"),
    KindOf<ObjectPoolFireball>("ObjectPoolFireball"),
    KindOf<ObjectPoolPoison>("ObjectPoolPoison"),
    KindOf<ObjectPoolShuriken>("ObjectPoolShuriken"),
    KindOf<ObjectPoolVine>("ObjectPoolVine"),
    KindOf<ObjectPool>("ObjectPool"),
};

class PoolKindsTogether : public PoolScene {
protected:
    // Per kind: an inactive template tagged with the kind's type name and a pool of `amount`
    // copies of it, on an object named after the kind.
    void LoadAllKinds(int amount) {
        std::vector<std::string> objects;
        for (const Kind& kind : kKinds) {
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
    for (const Kind& kind : kKinds) {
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
    const Kind& dry = kKinds[0];
    ASSERT_NE(Fire(dry.request(), Vec3(0.0f)), nullptr);
    ASSERT_EQ(dry.request(), nullptr);
    for (const Kind& kind : kKinds) {
        if (&kind == &dry) continue;
        SceneObject* copy = kind.request();
        ASSERT_NE(copy, nullptr) << kind.type;
        EXPECT_EQ(copy->tag, kind.type);
    }

    world.Load(SceneOf({R"({"name": "Nothing", "components": []})"}));
    for (const Kind& kind : kKinds) EXPECT_EQ(kind.shared(), nullptr) << kind.type << " outlived its scene";
}

}  // namespace
}  // namespace velmora::test
