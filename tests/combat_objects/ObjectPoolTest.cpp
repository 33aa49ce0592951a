// The single-list pools: filling when the scene starts, handing out the lowest-index free copy,
// exhaustion, a second pool of one kind, and what a pool answers before it has started. Every
// case runs for each pool class, since each is its own class with its own SharedInstance.

#include <string>

#include "combat_objects/PoolKinds.h"
#include "combat_objects/PoolScenes.h"
#include "combat_objects/SetInactiveOverTime.h"
#include "platform/log/Log.h"

namespace velmora::test {
namespace {

// An inactive template that frees itself `life` seconds after each activation.
std::string Template(const std::string& name, const std::string& tag, float life, float x = 5.0f) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "active": false, "position": )" + Vec(x, 1, 2) +
           R"(, "rotation": [0, 90, 0], "components": [{"type": "SetInactiveOverTime", "time": )" +
           std::to_string(life) + R"(}], "children": [{"name": "Part", "components": []}]})";
}

std::string Pool(const std::string& name, const char* type, const std::string& templ, int amount) {
    return R"({"name": ")" + name + R"(", "components": [{"type": ")" + type + R"(", "objectToPool": ")" + templ +
           R"(", "amountToPool": )" + std::to_string(amount) + "}]}";
}

class ObjectPoolKinds : public PoolScene, public ::testing::WithParamInterface<PoolKind> {};

TEST_P(ObjectPoolKinds, FillsWithInactiveTopLevelCopiesOfTheTemplateWhenTheSceneStarts) {
    const PoolKind& kind = GetParam();
    Load({Template("Shot", "EnemyBasicAttack", 1.0f), Pool("Pool", kind.type, "Shot", 4)});
    world.Frame();

    Behaviour* pool = kind.shared();
    ASSERT_NE(pool, nullptr);
    const auto& copies = kind.list(*pool);
    ASSERT_EQ(copies.size(), 4u);
    SceneObject& templ = Find("Shot");
    for (SceneObject* copy : copies) {
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, &templ);
        EXPECT_EQ(copy->Parent(), nullptr) << "copies sit at the top of the scene";
        EXPECT_FALSE(copy->IsActiveSelf());
        EXPECT_EQ(copy->tag, "EnemyBasicAttack");
        EXPECT_NE(copy->Get<SetInactiveOverTime>(), nullptr);
        EXPECT_NE(copy->FindChild("Part"), nullptr);
        EXPECT_NEAR(copy->Position().x, 5.0f, 1e-5f);
        EXPECT_NEAR(copy->Position().z, 2.0f, 1e-5f);
        EXPECT_NEAR(copy->Forward().x, 1.0f, 1e-4f) << "the template's rotation";
    }
    // Time passes: the list neither grows nor shrinks, the template is left alone.
    world.Step(2.0);
    EXPECT_EQ(kind.list(*pool).size(), 4u);
    EXPECT_FALSE(templ.IsActiveSelf());
}

TEST_P(ObjectPoolKinds, HandsOutTheLowestFreeCopyAndNoneWhenAllAreInUse) {
    const PoolKind& kind = GetParam();
    Load({Template("Shot", "EnemyBasicAttack", 1.0f), Pool("Pool", kind.type, "Shot", 3)});
    world.Frame();
    const auto& copies = kind.list(*kind.shared());
    // The first copy lingers longer than the others.
    copies[0]->Get<SetInactiveOverTime>()->time = 3.0f;

    // Asking alone changes nothing: the copy stays inactive where it was.
    SceneObject* asked = kind.request();
    EXPECT_EQ(asked, copies[0]);
    EXPECT_EQ(kind.request(), copies[0]);
    EXPECT_FALSE(asked->IsActiveSelf());
    EXPECT_NEAR(asked->Position().x, 5.0f, 1e-5f);

    for (int i = 0; i < 3; ++i) EXPECT_EQ(Fire(kind.request(), Vec3(float(i), 0, 0)), copies[i]);
    EXPECT_EQ(kind.request(), nullptr) << "three shots in flight, a fourth gets none";

    world.Step(0.9);
    EXPECT_EQ(kind.request(), nullptr);
    world.Step(0.2);  // copies 1 and 2 have freed themselves, copy 0 has not
    EXPECT_EQ(kind.request(), copies[1]);
    Fire(kind.request(), Vec3(0.0f));
    EXPECT_EQ(kind.request(), copies[2]);
    Fire(kind.request(), Vec3(0.0f));
    EXPECT_EQ(kind.request(), nullptr);

    world.Step(2.0);  // copy 0 frees itself at 3 s
    EXPECT_EQ(kind.request(), copies[0]);
}

TEST_P(ObjectPoolKinds, CountsACopyUnderAnInactiveParentAsFree) {
    // The copy's own flag is on, a parent's is off: it is not active in the scene.
    const PoolKind& kind = GetParam();
    Load({Template("Shot", "EnemyBasicAttack", 1.0f), Pool("Pool", kind.type, "Shot", 1),
          R"({"name": "Holder", "active": false, "components": []})"});
    world.Frame();
    SceneObject* copy = kind.request();
    ASSERT_NE(copy, nullptr);
    copy->SetParent(&Find("Holder"));
    copy->SetActive(true);
    EXPECT_EQ(kind.request(), copy);
    Find("Holder").SetActive(true);
    EXPECT_EQ(kind.request(), nullptr);
}

TEST_P(ObjectPoolKinds, AnswersNoneBeforeItHasStartedAndWithACountOfZero) {
    const PoolKind& kind = GetParam();
    Load({Template("Shot", "EnemyBasicAttack", 1.0f), Pool("Pool", kind.type, "Shot", 2),
          Template("Other", "Untagged", 1.0f), Pool("Empty", kind.type, "Other", 0)});
    // Created, not started: the last pool is the shared one, and has made nothing yet.
    ASSERT_EQ(kind.shared(), Find("Empty").Behaviours()[0].get());
    EXPECT_EQ(kind.request(), nullptr);
    world.Frame();
    EXPECT_EQ(kind.request(), nullptr);
    EXPECT_TRUE(kind.list(*kind.shared()).empty());
    world.Step(1.0);
    EXPECT_EQ(kind.request(), nullptr);
}

TEST_P(ObjectPoolKinds, OnlyTheLastCreatedOfTwoPoolsOfOneKindServes) {
    const PoolKind& kind = GetParam();
    Load({Template("ShotA", "A", 1.0f), Template("ShotB", "B", 1.0f), Pool("PoolA", kind.type, "ShotA", 3),
          Pool("PoolB", kind.type, "ShotB", 2)});
    world.Frame();
    Behaviour& poolA = *Find("PoolA").Behaviours()[0];
    ASSERT_EQ(kind.shared(), Find("PoolB").Behaviours()[0].get());
    EXPECT_EQ(kind.list(poolA).size(), 3u) << "the other pool still fills its list";

    EXPECT_EQ(Fire(kind.request(), Vec3(0.0f))->tag, "B");
    EXPECT_EQ(Fire(kind.request(), Vec3(0.0f))->tag, "B");
    EXPECT_EQ(kind.request(), nullptr) << "the other pool's free copies are never handed out";
    world.Step(3.0);
    for (SceneObject* copy : kind.list(poolA)) EXPECT_FALSE(copy->IsActiveSelf());

    // A pool that joins the scene later is created last and takes over.
    world.scene().Copy(Find("PoolA"));
    world.Frame();
    ASSERT_NE(kind.shared(), Find("PoolB").Behaviours()[0].get());
    EXPECT_EQ(kind.request()->tag, "A");
}

TEST_P(ObjectPoolKinds, LeavesNoSharedInstanceBehindWhenItsSceneGoes) {
    const PoolKind& kind = GetParam();
    Load({Template("Shot", "EnemyBasicAttack", 1.0f), Pool("Pool", kind.type, "Shot", 2)});
    world.Frame();
    ASSERT_NE(kind.request(), nullptr);
    world.Load(SceneOf({R"({"name": "Nothing", "components": []})"}));
    world.Frame();
    EXPECT_EQ(kind.shared(), nullptr);
    EXPECT_EQ(kind.request(), nullptr);
}

TEST_P(ObjectPoolKinds, NeverHandsOutACopyThatWasDestroyed) {
    // A one-off behaviour that destroys its object does not belong on a template; if one is put
    // there anyway, the destroyed copy is gone from the list instead of handed out dangling.
    const PoolKind& kind = GetParam();
    Load({R"({"name": "Shot", "active": false, "components": [
              {"type": "PhysicsBody", "useGravity": false},
              {"type": "Collider", "shape": "sphere", "radius": 0.2, "isTrigger": true},
              {"type": "EnemyFireball", "speed": 1, "time": 0.5}]})",
          Pool("Pool", kind.type, "Shot", 2)});
    world.Frame();
    SceneObject* first = Fire(kind.request(), Vec3(0.0f));
    ASSERT_NE(first, nullptr);
    world.Step(1.0);
    SceneObject* next = kind.request();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, kind.list(*kind.shared())[1]);
    EXPECT_EQ(kind.list(*kind.shared())[0], nullptr);
    Fire(next, Vec3(0.0f));
    EXPECT_EQ(kind.request(), nullptr);
}

TEST_P(ObjectPoolKinds, ReportsAMissingTemplateAndHandsOutNothing) {
    const PoolKind& kind = GetParam();
    LogCapture log;
    Load({R"({"name": "Pool", "components": [{"type": ")" + std::string(kind.type) + R"(", "amountToPool": 3}]})"});
    world.Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "objectToPool"));
    EXPECT_EQ(kind.request(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(EachPoolClass, ObjectPoolKinds, ::testing::ValuesIn(kPoolKinds),
                         [](const auto& info) { return std::string(info.param.type); });

TEST(ObjectPoolData, ANegativeCountIsALoadErrorNamingTheField) {
    RegisterPoolTypes();
    TestWorld world;
    const auto error = world.engine().LoadSceneText(
        SceneOf({R"({"name": "Pool", "components": [{"type": "ObjectPoolFireball", "amountToPool": -1}]})"}),
        "bad pool");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->field.find("amountToPool") != std::string::npos ||
                  error->Text().find("amountToPool") != std::string::npos,
              true)
        << error->Text();
    EXPECT_EQ(error->objectPath, "Pool") << error->Text();
}

}  // namespace
}  // namespace velmora::test
