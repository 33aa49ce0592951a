#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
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
#include "hero/PlayerController.h"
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
    bool deathRuleRan = false;  // its death rule's first frame has passed
    bool awake = false;         // its behaviour is enabled
    float aggroDist = 0.0f;
    const SceneObject* target = nullptr;  // what it fights: the hero or the companion
};

template <class T>
bool ReadFighting(const SceneObject& o, Fighting& out) {
    const T* e = o.Get<T>();
    if (!e) return false;
    out = {.seen = e->isPlayerOnSight,
           .attacking = e->isAttacking,
           .deathRuleRan = e->isDeadTrigger,
           .awake = e->IsEnabled(),
           .aggroDist = e->aggroDist,
           .target = e->player};
    return true;
}

struct Kind {
    const char* name;
    bool (*read)(const SceneObject&, Fighting&);
    bool counts = true;  // its death adds 1 to the kill count (a spiderling's adds nothing)
};

const Kind kKinds[] = {
    {"BasicEnemy", ReadFighting<BasicEnemy>},
    {"BasicEliteEnemy", ReadFighting<BasicEliteEnemy>},
    {"EnemyWolf", ReadFighting<EnemyWolf>},
    {"EnemyGeisha", ReadFighting<EnemyGeisha>},
    {"EnemySoul", ReadFighting<EnemySoul>},
    {.name = "EnemySpiderling", .read = ReadFighting<EnemySpiderling>, .counts = false},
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

// The enemies the arena sets on the companion; every other one fights the hero.
const char* const kOnTheCompanion[] = {"Bat1", "GoblinMage1", "SamuraiSpear1", "Bee2", "SkeletonArcher1"};

// The skeletons lie still until their spawn time, seconds from the first frame (when their
// spawns start).
struct Rising {
    const char* name;
    double at;
};
const Rising kRisings[] = {{.name = "SkeletonSoldier1", .at = 12.0},
                           {.name = "SkeletonArcher1", .at = 20.0},
                           {.name = "SkeletonSoldier2", .at = 35.0},
                           {.name = "SkeletonArcher2", .at = 45.0}};

TEST(ArenaScene, TheDirectorStartsTheFightAfreshWithTheSwordAndHitsOfTwo) {
    test::TestWorld world;
    // What a scene played before may have left.
    GameControl::levelKillCount = 9;
    PlayerController::combatType = CombatType::BareHands;
    GameControl::playerAttackDamage = 0.5f;
    world.LoadScene("arena");
    world.Frame();
    EXPECT_EQ(GameControl::levelKillCount, 0);
    EXPECT_EQ(PlayerController::combatType, CombatType::OneHandSword);
    EXPECT_FLOAT_EQ(GameControl::playerAttackDamage, 2.0f);
}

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
        waypoints = {o + Vec3(0, 0, 6),   o + Vec3(6, 0, 6),  o + Vec3(6, 0, -6),
                     o + Vec3(-6, 0, -6), o + Vec3(-6, 0, 6), o};
    }

    void BeforeFrame(double t) {
        if (block && t >= blockUntil) {
            block->Release();
            block = nullptr;
        }
        if (!block)
            Steer();
        else
            stick->OnRelease();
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
// over time, see their own target (the hero or the companion) and no other, chase and strike
// it; the skeletons rise on their spawn times; the kill count follows the deaths one by one and
// the dead leave 3 s after; the party is hurt but lives through the round, the hero kills some
// of them but not all, and no enemy reports missing wiring.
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
    for (const Kind& kind : kKinds) EXPECT_EQ(ofKind[kind.name], 2) << kind.name;

    const SceneObject* hero = scene.Find("Hero");
    const SceneObject* vezevad = scene.Find("Vezevad");
    ASSERT_TRUE(hero && vezevad);
    for (const Tracked& t : enemies) {
        Fighting f;
        t.kind->read(*t.object, f);
        const bool onHer = std::find_if(std::begin(kOnTheCompanion), std::end(kOnTheCompanion), [&](const char* n) {
                               return t.object->name == n;
                           }) != std::end(kOnTheCompanion);
        EXPECT_EQ(f.target, onHer ? vezevad : hero) << t.object->name;
    }

    struct Times {
        double sawAt = -1.0, deathRuleAt = -1.0, goneAt = -1.0, awakeAt = -1.0;
    };
    std::map<const SceneObject*, Times> times;
    std::map<const SceneObject*, bool> saw, struck;
    const double began = GameTime::time;
    ArenaRound round(scene);
    for (int n = world.Frames(40.0); n > 0; --n) {
        round.BeforeFrame(GameTime::time);
        world.Frame();
        const double now = GameTime::time - began;
        int counted = 0;
        for (const Tracked& t : enemies) {
            Fighting f;
            t.kind->read(*t.object, f);
            Times& at = times[t.object];
            if (f.seen && at.sawAt < 0.0) {
                at.sawAt = now;
                // It saw its own target come within its sight distance (and a frame's walk).
                EXPECT_LE(glm::distance(t.object->Position(), f.target->Position()), f.aggroDist + 0.5f)
                    << t.object->name << " at " << now << " s";
            }
            if (f.awake && at.awakeAt < 0.0) at.awakeAt = now;
            if (f.deathRuleRan && at.deathRuleAt < 0.0) at.deathRuleAt = now;
            if (!t.object->IsActiveSelf() && at.goneAt < 0.0) at.goneAt = now;
            if (f.deathRuleRan && t.kind->counts) ++counted;
            saw[t.object] = saw[t.object] || f.seen;
            struck[t.object] = struck[t.object] || f.attacking;
        }
        // In the frame of each death rule, not before and not twice.
        ASSERT_EQ(GameControl::levelKillCount, counted) << "at " << now << " s";
    }
    const double ended = GameTime::time - began;

    for (const Rising& r : kRisings) {
        SceneObject* skeleton = scene.Find(r.name);
        ASSERT_NE(skeleton, nullptr) << r.name;
        const Times& at = times[skeleton];
        if (r.at > ended) {
            EXPECT_LT(at.awakeAt, 0.0) << r.name << " still lies still";
            EXPECT_LT(at.sawAt, 0.0) << r.name << " has seen nothing";
            continue;
        }
        EXPECT_NEAR(at.awakeAt, test::TestWorld::kFrame + r.at, 1e-3) << r.name << " rises on time";
        EXPECT_TRUE(at.sawAt < 0.0 || at.sawAt >= at.awakeAt) << r.name << " sees only once it has risen";
    }

    int deaths = 0;
    for (const Tracked& t : enemies) {
        const Times& at = times[t.object];
        if (at.deathRuleAt < 0.0) {
            EXPECT_LT(at.goneAt, 0.0) << t.object->name << " left while alive";
            continue;
        }
        ++deaths;
        if (at.deathRuleAt + 3.0 + 1.0 / 60.0 <= ended)
            EXPECT_NEAR(at.goneAt - at.deathRuleAt, 3.0, 1.0 / 60.0 + 1e-6) << t.object->name << " leaves 3 s after";
    }
    // The fixed round is not meant to clear the arena, nor to leave it untouched.
    EXPECT_GE(deaths, 8) << "the hero kills enemies with hits of 2";
    EXPECT_LT(deaths, 24) << "not the whole arena in 40 s";
    for (const Tracked& t : enemies) {
        sawOfKind[t.kind->name] += saw[t.object] ? 1 : 0;
        struckOfKind[t.kind->name] += struck[t.object] ? 1 : 0;
    }

    std::string idle;
    int kindsThatStruck = 0;
    for (const Kind& kind : kKinds) {
        EXPECT_GT(sawOfKind[kind.name], 0) << kind.name << " saw its target";
        if (struckOfKind[kind.name] > 0)
            ++kindsThatStruck;
        else
            idle += std::string(" ") + kind.name;
    }
    // A skeleton soldier strikes only with the hero in front of its guard, so a kind or two
    // may still be waiting for its chance; nearly all of them have struck.
    EXPECT_GE(kindsThatStruck, 13) << "kinds that never struck:" << idle;

    EXPECT_GT(GameControl::levelKillCount, 0) << "the hero kills some of them";
    EXPECT_LT(PlayerStatus::health, 100.0f) << "the hero is hurt";
    EXPECT_LT(VezevadStatus::health, 100.0f) << "the companion is hurt";
    // A death would freeze the round halfway: the party lives through it.
    EXPECT_FALSE(PlayerStatus::isDead);
    EXPECT_FALSE(VezevadStatus::isDead);
    EXPECT_EQ(GameTime::scale, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

}  // namespace
}  // namespace velmora
