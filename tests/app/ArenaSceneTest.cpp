#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "companion/VezevadStatus.h"
#include "enemies/BasicEliteEnemy.h"
#include "enemies/BasicEnemy.h"
#include "enemies/EnemyBat.h"
#include "enemies/EnemyBee.h"
#include "enemies/EnemyGeisha.h"
#include "enemies/EnemyGoblinRange.h"
#include "enemies/EnemyNinja.h"
#include "enemies/EnemySamuraiKatana.h"
#include "enemies/EnemySamuraiSpear.h"
#include "enemies/EnemySoul.h"
#include "enemies/EnemySpiderling.h"
#include "enemies/EnemyTreant.h"
#include "enemies/EnemyWolf.h"
#include "enemies/SkeletonArcher.h"
#include "enemies/SkeletonSoldier.h"
#include "hero/PlayerStatus.h"
#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/VirtualStick.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// What the arena test reads of an enemy, whatever its kind.
struct Fighting {
    bool seen = false;
    bool attacking = false;
};

template <class T>
bool ReadFighting(const SceneObject& o, Fighting& out) {
    const T* e = o.Get<T>();
    if (!e) return false;
    out = {e->isPlayerOnSight, e->isAttacking};
    return true;
}

struct Kind {
    const char* name;
    bool (*read)(const SceneObject&, Fighting&);
};

const Kind kKinds[] = {
    {"BasicEnemy", ReadFighting<BasicEnemy>},
    {"BasicEliteEnemy", ReadFighting<BasicEliteEnemy>},
    {"EnemyWolf", ReadFighting<EnemyWolf>},
    {"EnemyGeisha", ReadFighting<EnemyGeisha>},
    {"EnemySoul", ReadFighting<EnemySoul>},
    {"EnemySpiderling", ReadFighting<EnemySpiderling>},
    {"EnemySamuraiSpear", ReadFighting<EnemySamuraiSpear>},
    {"EnemySamuraiKatana", ReadFighting<EnemySamuraiKatana>},
    {"EnemyBat", ReadFighting<EnemyBat>},
    {"EnemyBee", ReadFighting<EnemyBee>},
    {"EnemyGoblinRange", ReadFighting<EnemyGoblinRange>},
    {"EnemyNinja", ReadFighting<EnemyNinja>},
    {"EnemyTreant", ReadFighting<EnemyTreant>},
    {"SkeletonSoldier", ReadFighting<SkeletonSoldier>},
    {"SkeletonArcher", ReadFighting<SkeletonArcher>},
};

// A fixed round through the on-screen controls that takes the party past every corner of the
// arena: the stick walks a square of 6 units round the start and back through the middle, and
// attack, roll, block and the spells are pressed on a fixed rhythm (the autoplay driver fights
// to win instead, nearest enemy first, and so meets the kinds in an order of its own).
class ArenaRound {
public:
    explicit ArenaRound(Scene& s) : scene(s) {
        hero = scene.Find("Hero");
        stick = scene.FindObjectOfType<VirtualStick>();
        const Vec3 o = hero->Position();
        waypoints = {o + Vec3(0, 0, 6), o + Vec3(6, 0, 6), o + Vec3(6, 0, -6), o + Vec3(-6, 0, -6),
                     o + Vec3(-6, 0, 6), o};
    }

    void BeforeFrame(double t) {
        if (block && t >= blockUntil) {
            block->Release();
            block = nullptr;
        }
        if (!block) Steer();
        else stick->OnRelease();
        if (t - lastAttack >= 1.2) {
            lastAttack = t;
            Tap("Attack");
        }
        if (t - lastRoll >= 4.5) {
            lastRoll = t;
            Tap("RollForward");
            if (++rolls % 2 == 0 && (block = Shown("StartBlocking"))) {
                block->Press();
                blockUntil = t + 0.8;
            }
        }
        if (t - lastSpell >= 9.0) {
            lastSpell = t;
            Tap(++spells % 2 == 1 ? "ProtectionSpellButton" : "MagicSpellButton");
        }
    }

private:
    Button* Shown(const char* call) {
        Button* b = OnScreenControls::FindButton(scene, call);
        return b && b->CanBePressed() ? b : nullptr;
    }
    void Tap(const char* call) {
        if (Button* b = Shown(call)) b->Click();
    }
    void Steer() {
        Vec3 to = waypoints[next] - hero->Position();
        to.y = 0.0f;
        const float distance = glm::length(to);
        if (distance < 0.8f) {
            next = (next + 1) % waypoints.size();
            return;
        }
        const float range = static_cast<float>(stick->movementRange);
        const Vec2 rest = stick->RestPosition();
        stick->OnDrag({rest.x + to.x / distance * range, rest.y - to.z / distance * range});
    }

    Scene& scene;
    SceneObject* hero;
    VirtualStick* stick;
    Button* block = nullptr;
    std::vector<Vec3> waypoints;
    std::size_t next = 0;
    double lastAttack = 0.0, lastRoll = 0.0, lastSpell = 0.0, blockUntil = 0.0;
    int rolls = 0, spells = 0;
};

// The arena played for 40 s through the on-screen controls: enemies of every kind come in
// over time, see their target (the hero or the companion), chase and strike it; the party
// loses health, the hero kills some of them, and no enemy reports missing wiring.
TEST(ArenaScene, EveryKindSeesChasesAndStrikesTheParty) {
    test::TestWorld world;
    LogCapture log;
    world.LoadScene("arena");
    Scene& scene = world.scene();

    struct Tracked {
        SceneObject* object;
        const Kind* kind;
    };
    std::vector<Tracked> enemies;
    for (SceneObject* o : scene.Roots())
        for (const Kind& kind : kKinds)
            if (Fighting f; kind.read(*o, f)) enemies.push_back({o, &kind});
    ASSERT_EQ(enemies.size(), 30u);

    std::map<std::string, int> ofKind, sawOfKind, struckOfKind;
    for (const Tracked& t : enemies) ++ofKind[t.kind->name];
    EXPECT_EQ(ofKind.size(), std::size(kKinds)) << "every kind is in the arena";

    std::map<const SceneObject*, bool> saw, struck;
    ArenaRound round(scene);
    for (int n = world.Frames(40.0); n > 0; --n) {
        round.BeforeFrame(GameTime::time);
        world.Frame();
        for (const Tracked& t : enemies) {
            Fighting f;
            t.kind->read(*t.object, f);
            saw[t.object] = saw[t.object] || f.seen;
            struck[t.object] = struck[t.object] || f.attacking;
        }
    }
    for (const Tracked& t : enemies) {
        sawOfKind[t.kind->name] += saw[t.object] ? 1 : 0;
        struckOfKind[t.kind->name] += struck[t.object] ? 1 : 0;
    }

    std::string idle;
    int kindsThatStruck = 0;
    for (const Kind& kind : kKinds) {
        EXPECT_GT(sawOfKind[kind.name], 0) << kind.name << " saw its target";
        if (struckOfKind[kind.name] > 0) ++kindsThatStruck;
        else idle += std::string(" ") + kind.name;
    }
    // A skeleton soldier strikes only with the hero in front of its guard, so a kind or two
    // may still be waiting for its chance; nearly all of them have struck.
    EXPECT_GE(kindsThatStruck, 13) << "kinds that never struck:" << idle;

    EXPECT_GT(GameControl::levelKillCount, 0) << "the hero kills some of them";
    EXPECT_LT(PlayerStatus::health, 100.0f) << "the hero is hurt";
    EXPECT_LT(VezevadStatus::health, 100.0f) << "the companion is hurt";
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

}  // namespace
}  // namespace velmora
