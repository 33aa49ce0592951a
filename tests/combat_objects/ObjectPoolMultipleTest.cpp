// The two-list pool: both globals name it, each list fills from its own template (the first
// before the second) and each lookup scans only its own list.

#include "combat_objects/ObjectPoolMultiple.h"
#include "combat_objects/PoolScenes.h"
#include "combat_objects/SetInactiveOverTime.h"

namespace velmora::test {
namespace {

// The template is inactive, so the 1 s timer of a copy starts only once a test activates it. The
// tag is what tells the copies of the two lists apart.
std::string Template(const std::string& name, const std::string& tag) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag +
           R"(", "active": false, "components": [{"type": "SetInactiveOverTime", "time": 1}]})";
}

class ObjectPoolMultipleTest : public PoolScene {
protected:
    // Only loads the scene. The lists fill in the first frame, so each test runs world.Frame()
    // itself, and the first one can look at the pool before that.
    void LoadPool(int amount1, int amount2) {
        Load({Template("One", "First"), Template("Two", "Second"),
              R"({"name": "Pool", "components": [{"type": "ObjectPoolMultiple", "objectToPool1": "One",
                  "objectToPool2": "Two", "amountToPool1": )" +
                  std::to_string(amount1) + R"(, "amountToPool2": )" + std::to_string(amount2) + "}]}"});
    }
};

TEST_F(ObjectPoolMultipleTest, BothGlobalsNameThePoolAndTheListsFillInOrder) {
    LoadPool(2, 3);
    ObjectPoolMultiple* pool = Find("Pool").Get<ObjectPoolMultiple>();
    EXPECT_EQ(ObjectPoolMultiple::SharedInstance1, pool);
    EXPECT_EQ(ObjectPoolMultiple::SharedInstance2, pool);
    EXPECT_EQ(pool->GetPooledObject1(), nullptr) << "not started yet";
    EXPECT_EQ(pool->GetPooledObject2(), nullptr);
    world.Frame();

    ASSERT_EQ(pool->pooledObjects1.size(), 2u);
    ASSERT_EQ(pool->pooledObjects2.size(), 3u);
    for (SceneObject* c : pool->pooledObjects1) EXPECT_EQ(c->tag, "First");
    for (SceneObject* c : pool->pooledObjects2) EXPECT_EQ(c->tag, "Second");
    // The first list's copies were made first: they come earlier in the scene.
    const auto& roots = world.scene().Roots();
    // Turns a copy into its index among the scene's top-level objects; one that is not there would
    // get roots.size().
    const auto at = [&](SceneObject* o) { return std::find(roots.begin(), roots.end(), o) - roots.begin(); };
    // The last copy of the first list against the first copy of the second is the tightest pair:
    // with lists of 2 and 3, it compares pooledObjects1[1] with pooledObjects2[0].
    EXPECT_LT(at(pool->pooledObjects1.back()), at(pool->pooledObjects2.front()));
}

TEST_F(ObjectPoolMultipleTest, EachLookupScansOnlyItsOwnList) {
    LoadPool(2, 1);
    world.Frame();
    ObjectPoolMultiple& pool = *ObjectPoolMultiple::SharedInstance1;

    // Fire activates the copy it is given, and that is what makes the next lookup skip index 0 and
    // answer index 1.
    EXPECT_EQ(Fire(pool.GetPooledObject1(), Vec3(0.0f)), pool.pooledObjects1[0]);
    EXPECT_EQ(Fire(pool.GetPooledObject1(), Vec3(0.0f)), pool.pooledObjects1[1]);
    EXPECT_EQ(pool.GetPooledObject1(), nullptr) << "the second list lends nothing to the first";
    // A lookup without Fire reserves nothing, so the next line is handed this same copy and only
    // then is the second list used up.
    EXPECT_EQ(pool.GetPooledObject2(), pool.pooledObjects2[0]);
    Fire(pool.GetPooledObject2(), Vec3(0.0f));
    EXPECT_EQ(pool.GetPooledObject2(), nullptr);

    // All three copies were activated without a frame in between, so one step of 1.1 s outlasts
    // every timer and both lookups start again at index 0.
    world.Step(1.1);  // every copy frees itself after 1 s
    EXPECT_EQ(pool.GetPooledObject1(), pool.pooledObjects1[0]);
    EXPECT_EQ(pool.GetPooledObject2(), pool.pooledObjects2[0]);
}

TEST_F(ObjectPoolMultipleTest, AnEmptyListAnswersNoneWhileTheOtherServes) {
    LoadPool(0, 2);
    world.Frame();
    // Reached through the second global on purpose: it names the same pool, whose first list is
    // the empty one.
    ObjectPoolMultiple& pool = *ObjectPoolMultiple::SharedInstance2;
    EXPECT_TRUE(pool.pooledObjects1.empty());
    EXPECT_EQ(pool.GetPooledObject1(), nullptr);
    EXPECT_NE(pool.GetPooledObject2(), nullptr);
}

TEST_F(ObjectPoolMultipleTest, TheLastCreatedServesAndNoneIsLeftWhenTheSceneGoes) {
    Load(
        {Template("One", "First"), Template("Two", "Second"),
         R"({"name": "PoolA", "components": [{"type": "ObjectPoolMultiple", "objectToPool1": "One", "amountToPool1": 1}]})",
         R"({"name": "PoolB", "components": [{"type": "ObjectPoolMultiple", "objectToPool2": "Two", "amountToPool2": 1}]})"});
    world.Frame();
    EXPECT_EQ(ObjectPoolMultiple::SharedInstance1, Find("PoolB").Get<ObjectPoolMultiple>());
    // Both globals moved to PoolB, which was given no first template. PoolA's first list does not
    // step in, although PoolA was set up with one.
    EXPECT_EQ(ObjectPoolMultiple::SharedInstance1->GetPooledObject1(), nullptr);
    // Loading another scene takes the pools away. Both globals must be cleared with them, or later
    // lookups would go through a dangling pointer.
    world.Load(SceneOf({R"({"name": "Nothing", "components": []})"}));
    EXPECT_EQ(ObjectPoolMultiple::SharedInstance1, nullptr);
    EXPECT_EQ(ObjectPoolMultiple::SharedInstance2, nullptr);
}

}  // namespace
}  // namespace velmora::test
