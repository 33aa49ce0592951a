#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "companion/VezevadStatus.h"
#include "dialogue/DialogueManager.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "levels/Level2Script.h"
#include "levels/SmoothFollow.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/services/Advertising.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/VirtualStick.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// The scene's designed values.
constexpr float kStandRadius = 1.2f;  // of the walk-in, distance units
constexpr float kFrame = test::TestWorld::kFrame;
constexpr const char* kSideOpening =
    "The guard's sword and shield. He fell keeping this road; I will finish his watch.";
constexpr const char* kSideSecond = "Good steel. Now they will have to come at me properly.";

// Level 2 from its scene file, stepped frame by frame, with the helpers a test of its story
// needs: bounded waits on what the player would see, and kills counted as an enemy's death
// rule counts them (the enemy is taken off the road at once, so that it fights no one).
class Level2Test : public ::testing::Test {
protected:
    // Loads the level; `ads` is how the advertising stand-in answers while it plays.
    void Load(const ServiceSettings& ads = {}) {
        Advertising::Shared().Settings() = ads;
        world.LoadScene("level2");
        hero = Find("Hero");
        director = hero->Get<Level2Script>();
        ASSERT_NE(director, nullptr);
    }
    // Loads the level with the hero already standing on his stand point: the cut-scene starts in
    // the first frame.
    void LoadAtStandPoint(const ServiceSettings& ads = {}) {
        Load(ads);
        hero->SetPosition(Find("StandPoint")->Position());
    }

    SceneObject* Find(const std::string& path) {
        SceneObject* o = world.scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    static int Count() { return DialogueManager::totalFinishedDialogue; }
    int Phase() const { return director->phase; }
    bool Won() { return Find("WinMenu")->IsActiveSelf(); }
    // The box shows `sentence`, typed in full or in part (enough of it to tell it from others).
    bool Shows(const std::string& sentence) {
        const std::string shown = Sentence();
        return shown.size() >= 12 && (sentence.rfind(shown, 0) == 0 || shown.rfind(sentence, 0) == 0);
    }
    std::string Sentence() { return Find("DialogueBox/Text")->Get<TextLabel>()->text; }
    std::string Speaker() { return Find("DialogueBox/Name")->Get<TextLabel>()->text; }
    float DistanceToStandPoint() { return glm::distance(hero->Position(), Find("StandPoint")->Position()); }

    // Runs frames until `done` holds, at most `seconds` of game time; true when it held.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int i = world.Frames(seconds); i > 0; --i) {
            if (done()) return true;
            world.Frame();
        }
        return done();
    }
    void RunToPhase(int phase, double seconds) {
        ASSERT_TRUE(RunUntil([&] { return Phase() >= phase; }, seconds))
            << "phase " << Phase() << ", count " << Count();
    }
    // The player has control: the cut-scene and its four dialogues are over.
    void RunToTheFight() {
        LoadAtStandPoint();
        RunToPhase(6, 45.0);
    }

    // One enemy falls: the kill counts and the enemy leaves the road.
    void Kill(const std::string& path) {
        SceneObject* enemy = Find(path);
        ASSERT_TRUE(RunUntil([&] { return enemy->IsActiveInScene(); }, 8.0)) << path << " never came";
        ++GameControl::levelKillCount;
        enemy->SetActive(false);
        world.Frame();
    }
    void KillTheWarrior() { Kill("GoblinWarrior"); }
    void KillTheFourGoblins() {
        for (const char* g : {"Goblins/Goblin1", "Goblins/Goblin2", "Goblins/Goblin3", "Goblins/Goblin4"}) Kill(g);
    }
    void KillTheLastWave() {
        for (const char* g : {"LastWave/Goblin5", "LastWave/Goblin6", "LastWave/Goblin7", "LastWave/GoblinWarrior1",
                              "LastWave/GoblinWarrior2"})
            Kill(g);
    }

    // The hero steps into the sword pickup and the player presses its button.
    void PickUpTheSword() {
        SceneObject* zone = Find("SwordPickup");
        ASSERT_TRUE(zone->IsActiveInScene()) << "the pickup is not shown yet";
        hero->SetPosition(zone->Position());
        Button* button = Find("SwordPickup/InteractButton")->Get<Button>();
        ASSERT_TRUE(RunUntil([&] { return button->CanBePressed(); }, 1.0)) << "the interact button never showed";
        button->Click();
        world.Frame();
    }
    // The interaction the interact buttons make, pressed when no zone is on screen.
    void Interact() {
        Find("GameControl")->Get<GameControl>()->Interact();
        world.Frame();
    }

    bool IsArmed() {
        return PlayerController::combatType == CombatType::OneHandSword && GameControl::playerAttackDamage == 1.0f &&
               Find("Hero/Sword")->IsActiveSelf() && Find("Hero/Shield")->IsActiveSelf() && director->isArmed;
    }
    bool IsUnarmed() {
        return PlayerController::combatType == CombatType::BareHands && GameControl::playerAttackDamage == 0.5f &&
               !Find("Hero/Sword")->IsActiveSelf() && !Find("Hero/Shield")->IsActiveSelf() && !director->isArmed;
    }

    test::TestWorld world;
    SceneObject* hero = nullptr;
    Level2Script* director = nullptr;
};

// --- the scene ---------------------------------------------------------------------------------

// Every object the director works on must be named by the scene: leaving one out is a load error
// that names the field, and the game stays where it was.
TEST(Level2Scene, ALevelThatLeavesADirectorReferenceOutFailsToLoadNamingIt) {
    test::TestWorld world;
    world.LoadEmpty();
    std::ifstream file(test::DataDir() + "/scenes/level2.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    const nlohmann::json* director = nullptr;
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "Hero") director = &o["components"][0];
    ASSERT_NE(director, nullptr);
    ASSERT_EQ((*director)["type"], "Level2Script");

    int references = 0;
    for (const auto& [field, value] : director->items()) {
        if (!value.is_string() || field == "type") continue;
        ++references;
        nlohmann::json broken = scene;
        for (auto& o : broken["objects"])
            if (o.value("name", "") == "Hero") o["components"][0].erase(field);
        const auto error = world.engine().LoadSceneText(broken.dump(), "level2.json");
        ASSERT_TRUE(error) << field << " left out, and the level loaded";
        EXPECT_EQ(error->field, "Level2Script." + field);
        EXPECT_EQ(error->objectPath, "Hero");
    }
    EXPECT_EQ(references, 32) << "every scene reference of the director";
}

// --- the walk-in ---------------------------------------------------------------------------

TEST_F(Level2Test, TheWalkInEndsWithinTheStandRadiusAndTheBeggingBeginsInTheSameFrame) {
    Load();
    world.Frame();
    EXPECT_GT(DistanceToStandPoint(), 20.0f) << "the hero starts down the road";
    EXPECT_EQ(PlayerController::stopMoving, true);
    EXPECT_EQ(PlayerController::combatType, CombatType::BareHands);
    EXPECT_FLOAT_EQ(GameControl::playerAttackDamage, 0.5f);
    EXPECT_FALSE(Find("Controls/BlockButton")->IsActiveSelf());

    AnimationController* heroAnim = hero->Get<AnimationController>();
    AnimationController* herAnim = Find("Vezevad")->Get<AnimationController>();
    EXPECT_TRUE(heroAnim->GetBool("IsWalking"));
    EXPECT_TRUE(herAnim->GetBool("IsWalking"));

    // The director measures at its pass, before the frame's navigation moves him.
    float earlier = DistanceToStandPoint(), atPass = earlier;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Phase() != 0) return true;
            earlier = atPass;
            atPass = DistanceToStandPoint();
            return false;
        },
        20.0));
    EXPECT_GT(earlier, kStandRadius) << "a frame earlier he was still on his way";
    EXPECT_LE(atPass, kStandRadius);
    EXPECT_NEAR(DistanceToStandPoint(), atPass, 0.01f) << "his agent stopped him in that frame";
    EXPECT_EQ(Phase(), 2) << "the phase-1 rule ran in the same frame";
    EXPECT_TRUE(Find("Villager")->Get<AnimationController>()->GetBool("IsBegging"));
    EXPECT_GE(Count(), 1);
    EXPECT_FLOAT_EQ(heroAnim->GetFloat("MoveSpeed"), 0.0f);
    EXPECT_FALSE(heroAnim->GetBool("IsWalking"));
    EXPECT_FALSE(herAnim->GetBool("IsWalking"));
    EXPECT_FALSE(hero->Get<NavigationAgent>()->IsEnabled());
    EXPECT_FALSE(hero->Get<NavigationTargetSetter>()->IsEnabled());

    // The opening dialogue was over before he arrived: counted once, and the villager's begging
    // (three sentences, from 0.5 s after the walk-in) plays in full while he stays put.
    EXPECT_EQ(Count(), 1);
    const Vec3 stood = hero->Position();
    EXPECT_FALSE(RunUntil([&] { return Count() == 2; }, 12.3));
    EXPECT_TRUE(RunUntil([&] { return Count() == 2; }, 0.4));
    EXPECT_LT(glm::distance(hero->Position(), stood), 0.05f);
}

struct PlacedHeroRow {
    const char* name;
    float offset;  // distance units from the stand point along +x, with a stand radius of 2
    bool endsAtOnce;
};
void PrintTo(const PlacedHeroRow& row, std::ostream* os) { *os << row.name; }

class Level2PlacedHero : public Level2Test, public ::testing::WithParamInterface<PlacedHeroRow> {};

TEST_P(Level2PlacedHero, EndsTheWalkInInTheFirstFrameWhenWithinTheRadius) {
    const PlacedHeroRow& row = GetParam();
    Load();
    director->standRadius = 2.0f;
    hero->SetPosition(Find("StandPoint")->Position() + Vec3(row.offset, 0.0f, 0.0f));
    world.Frame();
    if (row.endsAtOnce) {
        EXPECT_EQ(Phase(), 2);
        EXPECT_EQ(Count(), 1) << "the floor counts the opening dialogue that the next one will cut";
        EXPECT_FALSE(hero->Get<NavigationAgent>()->IsEnabled());
        // The opening dialogue and the villager's start together; the villager's is the one
        // played, and its end makes 2.
        world.Step(1.0);
        EXPECT_EQ(Speaker(), "Hobb");
        ASSERT_TRUE(RunUntil([&] { return Count() == 2; }, 13.0));
    } else {
        EXPECT_EQ(Phase(), 0);
        EXPECT_EQ(Count(), 0);
        EXPECT_TRUE(hero->Get<NavigationAgent>()->IsEnabled());
        RunToPhase(2, 5.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Level2, Level2PlacedHero,
                         ::testing::Values(PlacedHeroRow{.name = "OnTheStandPoint", .offset = 0.0f, .endsAtOnce = true},
                                           PlacedHeroRow{.name = "OnTheRadius", .offset = 2.0f, .endsAtOnce = true},
                                           PlacedHeroRow{.name = "JustOutside", .offset = 2.25f, .endsAtOnce = false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the cut-scene ------------------------------------------------------------------------------

TEST_F(Level2Test, TheWarriorIsInFocusDuringTheThirdDialogue) {
    LoadAtStandPoint();
    SmoothFollow* cam = Find("Camera")->Get<SmoothFollow>();
    ASSERT_TRUE(RunUntil([&] { return Count() == 2; }, 15.0));
    EXPECT_EQ(cam->player, hero);
    world.Frame();
    EXPECT_EQ(cam->player, Find("GoblinWarrior"));
    EXPECT_EQ(Phase(), 3);
}

TEST_F(Level2Test, ChangingPhase4StartsOnceAndHandsOverAfterItsWaits) {
    LoadAtStandPoint();
    ASSERT_TRUE(RunUntil([&] { return director->coroutinePhase == 1; }, 30.0));
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Phase(), 3);
    world.Frame();
    EXPECT_TRUE(Find("GoblinWarrior")->Get<AnimationController>()->CurrentState().IsName("AttackFinish"));

    AnimationController* villager = Find("Villager")->Get<AnimationController>();
    SceneObject* zone = Find("SwordPickup");
    SceneObject* her = Find("Vezevad");
    double fellAt = -1.0, zoneAt = -1.0, handedOverAt = -1.0;
    float facing = 0.0f;
    int lastPhase = Phase();
    for (int frame = 2; frame <= world.Frames(3.0); ++frame) {
        world.Frame();
        const double t = frame * kFrame;
        if (fellAt < 0.0 && villager->CurrentState().IsName("Fall")) fellAt = t;
        if (zoneAt < 0.0 && zone->IsActiveSelf()) zoneAt = t;
        if (handedOverAt < 0.0 && Phase() >= 4) handedOverAt = t;
        if (Phase() == 5 && lastPhase == 4) {
            const Vec3 toHer = her->Position() - hero->Position();
            facing = glm::dot(hero->Forward(), glm::normalize(Vec3(toHer.x, 0.0f, toHer.z)));
        }
        ASSERT_GE(Phase(), lastPhase) << "the phase went back at " << t << " s: the routine ran twice";
        lastPhase = Phase();
    }
    // The routine's first step ran in frame 0 of this count.
    EXPECT_NEAR(fellAt, 0.4, 2.5 * kFrame);
    EXPECT_NEAR(zoneAt, 0.9, 2.5 * kFrame);
    EXPECT_NEAR(handedOverAt, 2.4, 2.5 * kFrame);
    EXPECT_EQ(Phase(), 5) << "phase 4's rule ran in the next pass";
    EXPECT_EQ(Find("Camera")->Get<SmoothFollow>()->player, hero);
    EXPECT_GT(facing, 0.99f) << "the hero turned to the companion";

    // dialogue4 started once: its three sentences end 12.5 s after phase 4 began, 14.9 s after
    // the routine's first step (3 s of which have passed).
    EXPECT_FALSE(RunUntil([&] { return Count() == 4; }, 11.8));
    EXPECT_TRUE(RunUntil([&] { return Count() == 4; }, 0.3));
}

// --- the companion hides, then follows -----------------------------------------------------------

TEST_F(Level2Test, TheCompanionHidesAtSpeedThreeThenFollowsTheHeroWhenTheFightBegins) {
    RunToTheFight();
    SceneObject* her = Find("Vezevad");
    SceneObject* spot = Find("VezevadHidingSpot");
    NavigationTargetSetter* setter = her->Get<NavigationTargetSetter>();
    EXPECT_EQ(setter->target, spot);
    EXPECT_FLOAT_EQ(her->Get<NavigationAgent>()->maxSpeed, 3.0f);
    EXPECT_TRUE(hero->Get<PlayerController>()->IsEnabled());
    EXPECT_FALSE(PlayerController::stopMoving);

    float fastest = 0.0f;
    Vec3 last = her->Position();
    for (int i = world.Frames(6.0); i > 0; --i) {
        world.Frame();
        const Vec3 now = her->Position();
        fastest = std::max(fastest, glm::distance(Vec3(now.x, 0, now.z), Vec3(last.x, 0, last.z)) / kFrame);
        last = now;
    }
    EXPECT_LE(fastest, 3.0f + 0.05f);
    EXPECT_GT(fastest, 2.0f) << "she ran";
    EXPECT_LT(glm::distance(her->Position(), spot->Position()), 1.5f) << "she reached her hiding spot";

    KillTheWarrior();
    EXPECT_EQ(Phase(), 7);
    EXPECT_EQ(setter->target, hero);
    const float hiding = glm::distance(her->Position(), hero->Position());
    world.Step(3.0);
    EXPECT_LT(glm::distance(her->Position(), hero->Position()), hiding - 2.0f) << "she comes back to him";
}

// --- the sword pickup ---------------------------------------------------------------------------

struct PickupRow {
    const char* name;
    int phase;    // the phase in which the player picks it up
    bool atZone;  // through the pickup's own button (the zone is shown from phase 3 on)
};
void PrintTo(const PickupRow& row, std::ostream* os) { *os << row.name; }

class Level2Pickup : public Level2Test, public ::testing::WithParamInterface<PickupRow> {};

TEST_P(Level2Pickup, ArmsTheHeroInWhateverPhaseAndOnlyOnce) {
    const PickupRow& row = GetParam();
    LoadAtStandPoint();
    RunToPhase(std::min(row.phase, 6), 45.0);
    if (row.phase >= 7) KillTheWarrior();
    if (row.phase >= 8) KillTheFourGoblins();
    ASSERT_EQ(Phase(), row.phase);
    EXPECT_TRUE(IsUnarmed());

    if (row.atZone)
        PickUpTheSword();
    else
        Interact();
    EXPECT_TRUE(IsArmed());
    EXPECT_EQ(Phase(), row.phase) << "the pickup leaves the phase alone";
    world.Step(0.8);
    EXPECT_EQ(Speaker(), "Rirer");
    EXPECT_TRUE(Shows(kSideOpening)) << Sentence();
    EXPECT_FALSE(Find("SwordPickup")->IsActiveSelf()) << "the pickup is used up";

    // A second interaction does nothing: the sword, taken away here, stays away and the side
    // dialogue runs on.
    Find("Hero/Sword")->SetActive(false);
    world.Step(4.0);
    ASSERT_TRUE(Shows(kSideSecond)) << Sentence();
    Interact();
    world.Step(1.0);
    EXPECT_FALSE(Find("Hero/Sword")->IsActiveSelf());
    EXPECT_TRUE(Shows(kSideSecond)) << "the side dialogue was not started again: " << Sentence();
}

INSTANTIATE_TEST_SUITE_P(Level2, Level2Pickup,
                         ::testing::Values(PickupRow{.name = "DuringTheBegging", .phase = 2, .atZone = false},
                                           PickupRow{.name = "WhileVezevadSpeaks", .phase = 5, .atZone = true},
                                           PickupRow{.name = "DuringTheFirstGoblins", .phase = 7, .atZone = true},
                                           PickupRow{.name = "DuringTheLastWave", .phase = 8, .atZone = true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the win ----------------------------------------------------------------------------------

TEST_F(Level2Test, WonUnarmedTheSideDialogueNeverPlaysAndTheFloorMakesTheCountEight) {
    RunToTheFight();
    bool sideShown = false;
    auto watch = [&] {
        sideShown = sideShown || Shows(kSideOpening);
        return false;
    };
    // At the player's pace: each dialogue has ended before the next kill.
    KillTheWarrior();
    ASSERT_TRUE(RunUntil([&] { return watch() || Count() == 5; }, 10.0));
    KillTheFourGoblins();
    ASSERT_TRUE(RunUntil([&] { return watch() || Count() == 6; }, 10.0));
    KillTheLastWave();
    EXPECT_EQ(Phase(), 9);
    EXPECT_EQ(Count(), 7) << "6 dialogues were counted; the floor makes it 7";
    ASSERT_TRUE(RunUntil([&] { return watch() || Won(); }, 17.0));
    EXPECT_EQ(Count(), 8);
    EXPECT_FALSE(sideShown);
    EXPECT_TRUE(IsUnarmed()) << "the whole level with fists";
    EXPECT_EQ(Phase(), 10) << "the last phase";
}

TEST_F(Level2Test, DialoguesCutShortNearTheEndStillWin) {
    RunToTheFight();
    // Kills in quick succession and a pickup in between: dialogue5, dialogueSide and dialogue6
    // cut each other short and none of them is counted.
    KillTheWarrior();
    world.Step(1.0);
    KillTheFourGoblins();
    world.Step(1.0);
    PickUpTheSword();
    world.Step(1.0);
    KillTheLastWave();
    ASSERT_EQ(Phase(), 9);
    EXPECT_EQ(Count(), 7);
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 20.0));
    EXPECT_EQ(Count(), 8);
}

TEST_F(Level2Test, APickupDuringTheClosingDialogueCutsItAndItsOwnEndWins) {
    RunToTheFight();
    KillTheWarrior();
    KillTheFourGoblins();
    KillTheLastWave();
    ASSERT_EQ(Phase(), 9);
    world.Step(2.0);
    PickUpTheSword();
    // dialogueSide, two sentences, starts 0.5 s after the press and wins the level when it ends;
    // the closing dialogue would have run 14 s more.
    EXPECT_FALSE(RunUntil([&] { return Won(); }, 8.3));
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 0.4));
    EXPECT_EQ(Count(), 8);
}

struct AdRow {
    const char* name;
    ServiceSettings ads;
    bool adShown;
};
void PrintTo(const AdRow& row, std::ostream* os) { *os << row.name; }

class Level2Ad : public Level2Test, public ::testing::WithParamInterface<AdRow> {};

TEST_P(Level2Ad, TheWinSavesProgressAndShowsTheInterstitialOnlyWhenLoaded) {
    const AdRow& row = GetParam();
    GameControl::level = 9;
    LoadAtStandPoint(row.ads);
    EXPECT_EQ(GameControl::level, 2);
    const CallLog& calls = Advertising::Shared().Calls();
    EXPECT_TRUE(calls.Contains("InterstitialAd.Create", "velmora-interstitial"));
    EXPECT_TRUE(calls.Contains("InterstitialAd.Load", "velmora-interstitial"));

    RunToPhase(6, 45.0);
    KillTheWarrior();
    KillTheFourGoblins();
    KillTheLastWave();
    ASSERT_TRUE(RunUntil([&] { return Won(); }, 17.0));
    EXPECT_FALSE(Find("Controls/PauseButton")->IsActiveSelf());
    EXPECT_EQ(calls.Count("InterstitialAd.Show"), row.adShown ? 1 : 0) << "asked to show only once loaded";
    const Advertising::Card* card = Advertising::Shared().ShowingCard();
    EXPECT_EQ(card != nullptr, row.adShown);
    if (card) {
        EXPECT_EQ(card->adUnitId, "velmora-interstitial");
    }

    EXPECT_EQ(GameControl::level, 3);
    EXPECT_TRUE(GameControl::isLevel2Clear);
    KeyValueStore saved(world.saveDir());
    EXPECT_TRUE(saved.GetBool("level2clear"));
    EXPECT_EQ(saved.GetInt("level"), 3);

    // Leaving through the win panel frees the ad.
    Advertising::Shared().CloseShowingAd();
    Button* menu = Find("WinMenu/Menu")->Get<Button>();
    ASSERT_TRUE(menu->CanBePressed());
    menu->Click();
    EXPECT_EQ(calls.Count("InterstitialAd.Destroy"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Level2, Level2Ad,
    ::testing::Values(AdRow{.name = "Loaded", .ads = {}, .adShown = true},
                      AdRow{.name = "LoadFailed", .ads = {.adLoadsSucceed = false}, .adShown = false},
                      AdRow{.name = "StillLoading", .ads = {.interstitialLoadDelay = 1.0e6}, .adShown = false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- deaths ------------------------------------------------------------------------------------

struct DeathRow {
    const char* name;
    bool* isDead;
};
void PrintTo(const DeathRow& row, std::ostream* os) { *os << row.name; }

class Level2Death : public Level2Test, public ::testing::WithParamInterface<DeathRow> {};

TEST_P(Level2Death, HidesThePauseButtonWhileTheDeadFlagHolds) {
    LoadAtStandPoint();
    world.Step(1.0);
    SceneObject* pause = Find("Controls/PauseButton");
    ASSERT_TRUE(pause->IsActiveSelf());
    *GetParam().isDead = true;
    world.Frame();
    EXPECT_FALSE(pause->IsActiveSelf());
    pause->SetActive(true);
    world.Frame();
    EXPECT_FALSE(pause->IsActiveSelf()) << "every frame while it holds";
}

INSTANTIATE_TEST_SUITE_P(Level2, Level2Death,
                         ::testing::Values(DeathRow{.name = "Hero", .isDead = &PlayerStatus::isDead},
                                           DeathRow{.name = "Companion", .isDead = &VezevadStatus::isDead}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- played through ------------------------------------------------------------------------------

// A plain player on the real controls: once he may move, he takes the sword if it is there for
// the taking, then walks the stick at the nearest goblin and presses attack when it is in reach.
TEST_F(Level2Test, APlayerWinsTheRoadWithTheStickAndTheAttackButton) {
    Load();
    VirtualStick* knob = Find("Controls/Stick/Knob")->Get<VirtualStick>();
    Button* attack = Find("Controls/AttackButton")->Get<Button>();
    Button* pickup = Find("SwordPickup/InteractButton")->Get<Button>();
    SceneObject* zone = Find("SwordPickup");
    PlayerController* controller = hero->Get<PlayerController>();
    const Vec2 rest = knob->RestPosition();
    auto steerTo = [&](const Vec3& point) {
        Vec3 d = point - hero->Position();
        d.y = 0.0f;
        const float length = glm::length(d);
        if (length < 1e-3f) return;
        d /= length;
        knob->OnDrag({rest.x + 50.0f * d.x, rest.y - 50.0f * d.z});
    };
    auto nearestGoblin = [&]() -> SceneObject* {
        SceneObject* best = nullptr;
        for (Collider* c : world.scene().FindObjectsOfType<Collider>()) {
            SceneObject& o = c->Object();
            if (o.tag != "Enemy" || !c->IsEnabled() || c->isTrigger) continue;
            if (!best ||
                glm::distance(o.Position(), hero->Position()) < glm::distance(best->Position(), hero->Position()))
                best = &o;
        }
        return best;
    };
    int frame = 0;
    const bool won = RunUntil(
        [&] {
            ++frame;
            if (Won() || PlayerStatus::isDead || VezevadStatus::isDead) return true;
            if (!controller->IsEnabled() || PlayerController::stopMoving) return false;
            if (!director->isArmed && zone->IsActiveInScene()) {
                if (pickup->CanBePressed())
                    pickup->Click();
                else
                    steerTo(zone->Position());
                return false;
            }
            SceneObject* goblin = nearestGoblin();
            if (!goblin) {
                knob->OnRelease();
                return false;
            }
            // Walk up; in reach, a touch of the stick turns him to it, then he strikes.
            steerTo(goblin->Position());
            if (glm::distance(goblin->Position(), hero->Position()) <= 1.4f) {
                knob->OnRelease();
                if (frame % 12 == 0 && attack->CanBePressed()) attack->Click();
            }
            return false;
        },
        300.0);
    ASSERT_TRUE(won) << "phase " << Phase() << ", kills " << GameControl::levelKillCount;
    EXPECT_FALSE(PlayerStatus::isDead) << "phase " << Phase() << ", kills " << GameControl::levelKillCount;
    EXPECT_FALSE(VezevadStatus::isDead) << "phase " << Phase() << ", kills " << GameControl::levelKillCount;
    ASSERT_TRUE(Won());
    EXPECT_EQ(GameControl::levelKillCount, 10);
}

}  // namespace
}  // namespace velmora
