// Level 3 on its own scene file, headless: the walk-in, the roll of the opening cut-scene, the
// kill gates of the fight, the closing cut-scene and what the win saves. Dialogues run to their
// end by stepping time; the mage dies of the hero's sword; the waves' kills are counted the way
// the enemies' death rule counts them.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "app/AutoplayDriver.h"
#include "companion/VezevadStatus.h"
#include "dialogue/DialogueManager.h"
#include "dialogue/DialogueTrigger.h"
#include "enemies/EnemyGoblinRange.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "levels/Level3Script.h"
#include "levels/SmoothFollow.h"
#include "platform/animation/AnimationController.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "state/GameControl.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using Json = nlohmann::json;

// The level's stand radius, distance units, and where its stand point is.
constexpr float kStandRadius = 1.0f;
const Vec3 kStandPoint{0.0f, 0.0f, -6.0f};
constexpr double kFrame = test::TestWorld::kFrame;

Json LevelFile() {
    std::ifstream in(test::DataDir() + "/scenes/level3.json");
    std::stringstream text;
    text << in.rdbuf();
    return Json::parse(text.str());
}

Json& ObjectNamed(Json& scene, const char* name) {
    for (Json& o : scene["objects"])
        if (o.value("name", "") == name) return o;
    ADD_FAILURE() << "level3.json has no object " << name;
    static Json none;
    return none;
}

class Level3Scene : public ::testing::Test {
protected:
    // Loads level 3; with `heroAt`, the hero starts there instead of at the end of the path.
    void Load(std::optional<Vec3> heroAt = std::nullopt) {
        if (heroAt) {
            Json scene = LevelFile();
            ObjectNamed(scene, "Hero")["position"] = {heroAt->x, heroAt->y, heroAt->z};
            world.Load(scene.dump());
        } else {
            world.LoadScene("level3");
        }
        hero = Find("Hero");
        director = hero->Get<Level3Script>();
        follow = Find("Camera")->Get<SmoothFollow>();
        body = hero->Get<PhysicsBody>();
        ASSERT_NE(director, nullptr);
    }

    SceneObject* Find(const char* path) {
        SceneObject* o = world.scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    bool Active(const char* path) { return Find(path)->IsActiveInScene(); }
    int Count() const { return DialogueManager::totalFinishedDialogue; }

    // Runs frames until `done` holds (checked after each frame) or `seconds` have passed.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (int n = world.Frames(seconds); n > 0; --n) {
            world.Frame();
            if (done()) return true;
        }
        return false;
    }
    // Lets the open dialogue run to its end.
    void FinishDialogue() {
        const int before = Count();
        ASSERT_TRUE(RunUntil([&] { return Count() > before; }, 20.0)) << "dialogue " << before + 1 << " never ended";
    }

    // The sentence the dialogue box shows, and the first one of a holder's dialogue.
    const std::string& Shown() { return Find("DialogueBox/Text")->Get<TextLabel>()->text; }
    const std::string& FirstSentence(const char* holder) {
        return Find(holder)->Get<DialogueTrigger>()->dialogue.sentences.front();
    }
    // Lets the box type a sentence out.
    void LetItType() { world.Step(2.0); }

    // The enemies of a released wave fall: the test counts their kills itself.
    void Fall(const char* wave) {
        for (SceneObject* enemy : Find(wave)->Children()) enemy->SetActive(false);
    }

    // From the start, through the walk-in, the real dialogues and the opening cut-scene, to
    // the frame in which the player gets the hero.
    void PlayToTheFight() {
        ASSERT_NO_FATAL_FAILURE(Load());
        ASSERT_TRUE(RunUntil([&] { return director->phase == 6; }, 70.0)) << "stuck in phase " << director->phase;
    }

    // The goblin mage dies of the hero's sword: it is held in front of him while the attack
    // button is pressed, until its death rule has counted it.
    void KillTheMage() {
        SceneObject* mage = Find("GoblinMage");
        Button* attack = Find("Controls/AttackButton")->Get<Button>();
        int frame = 0;
        ASSERT_TRUE(RunUntil(
            [&] {
                mage->SetPosition(hero->Position() + hero->Forward() * 1.2f);
                if (++frame % 30 == 0) attack->Click();
                return GameControl::levelKillCount >= 1;
            },
            20.0))
            << "the mage never fell";
    }

    // From the fight to the frame in which the closing dialogue, dialogue7, starts: the mage
    // falls, dialogue6 ends, the three waves fall.
    void PlayToTheLastKill() {
        ASSERT_NO_FATAL_FAILURE(PlayToTheFight());
        ASSERT_NO_FATAL_FAILURE(KillTheMage());
        ASSERT_TRUE(RunUntil([&] { return director->phase == 8; }, 1.0));
        Fall("Wave1");
        ASSERT_NO_FATAL_FAILURE(FinishDialogue());  // dialogue6
        GameControl::levelKillCount = 15;
        world.Frame();
        Fall("Wave2");
        Fall("Wave3");
        ASSERT_EQ(director->phase, 10);
    }

    test::TestWorld world;
    SceneObject* hero = nullptr;
    Level3Script* director = nullptr;
    SmoothFollow* follow = nullptr;
    PhysicsBody* body = nullptr;
};

TEST_F(Level3Scene, WalkInEndsWithinStandRadiusAndShowsTheCampInTheSameFrame) {
    ASSERT_NO_FATAL_FAILURE(Load());
    const float start = glm::distance(hero->Position(), kStandPoint);
    EXPECT_GT(start, 15.0f) << "the hero starts out on the path";
    // The director measures in its per-frame step; the agent walks after it. So the walk-in
    // ends in the frame after the one whose walk brought the hero within the radius.
    float before = start, beforeThat = start;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (director->phase != 0) return true;
            beforeThat = before;
            before = glm::distance(hero->Position(), kStandPoint);
            return false;
        },
        20.0))
        << "the hero never reached the stand point";

    EXPECT_GT(beforeThat, kStandRadius) << "a frame earlier he was still outside";
    EXPECT_LE(before, kStandRadius);
    EXPECT_LE(glm::distance(hero->Position(), kStandPoint), kStandRadius) << "and he stopped there";
    EXPECT_FALSE(hero->Get<NavigationAgent>()->IsEnabled());
    EXPECT_FALSE(hero->Get<NavigationTargetSetter>()->IsEnabled());
    AnimationController* heroAnim = hero->Get<AnimationController>();
    EXPECT_FALSE(heroAnim->GetBool("IsWalking"));
    EXPECT_EQ(heroAnim->GetFloat("MoveSpeed"), 0.0f);
    EXPECT_FALSE(Find("Vezevad")->Get<AnimationController>()->GetBool("IsWalking"));
    EXPECT_GE(Count(), 1);
    // Phase 1's rule ran in the same frame.
    EXPECT_EQ(director->phase, 2);
    EXPECT_EQ(follow->player, Find("GoblinCamp"));
    EXPECT_TRUE(PlayerController::stopMoving);
}

TEST_F(Level3Scene, HeroPlacedWithinStandRadiusEndsTheWalkInInTheFirstFrame) {
    const struct Row {
        const char* where;
        float distance;
        bool ends;
    } rows[] = {
        {.where = "on the stand point", .distance = 0.0f, .ends = true},
        {.where = "half the radius away", .distance = 0.5f, .ends = true},
        {.where = "on the radius", .distance = 1.0f, .ends = true},
        {.where = "just outside", .distance = 1.25f, .ends = false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        ASSERT_NO_FATAL_FAILURE(Load(kStandPoint + Vec3(0.0f, 0.0f, -row.distance)));
        world.Frame();
        EXPECT_EQ(director->phase, row.ends ? 2 : 0);
        EXPECT_EQ(hero->Get<NavigationAgent>()->IsEnabled(), !row.ends);
        // The opening dialogue has not even begun: the floor counts it.
        EXPECT_EQ(Count(), row.ends ? 1 : 0);
        EXPECT_EQ(follow->player, row.ends ? Find("GoblinCamp") : hero);
    }
}

TEST_F(Level3Scene, OpeningCutSceneRollsTheHeroOnceAndPhysicsCarriesHim) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntil([&] { return director->coroutinePhase == 1; }, 40.0)) << "the cut-scene never began";
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(director->phase, 3);
    EXPECT_TRUE(Active("GoblinMage"));
    EXPECT_EQ(follow->player, Find("GoblinMage"));
    EXPECT_FALSE(Active("Fireball"));

    // 0.4 s in: the fireball leaves and the camera rides with it.
    world.Step(0.4 - kFrame);
    EXPECT_FALSE(Active("Fireball"));
    world.Frame();
    EXPECT_TRUE(Active("Fireball"));
    EXPECT_EQ(follow->player, Find("Fireball"));
    auto facing = [](const SceneObject& who, const SceneObject& what) {
        const Vec3 to = what.Position() - who.Position();
        return glm::dot(who.Forward(), glm::normalize(Vec3(to.x, 0.0f, to.z)));
    };
    EXPECT_GT(facing(*Find("GoblinMage"), *hero), 0.999f) << "the mage turned to the hero";

    // 1.9 s in: back on the hero, who turns upright to the fireball. 2.9 s in: the roll.
    world.Step(1.5);
    EXPECT_EQ(follow->player, hero);
    EXPECT_GT(facing(*hero, *Find("Fireball")), 0.999f);
    EXPECT_NEAR(hero->Forward().y, 0.0f, 1e-4f);
    EXPECT_EQ(director->phase, 3);
    int frames = 0;
    ASSERT_TRUE(RunUntil([&] { return ++frames, director->phase == 4; }, 2.0));
    EXPECT_NEAR(frames * kFrame, 1.0, 1.5 * kFrame);

    const Vec3 pushed = body->Velocity();
    EXPECT_NEAR(glm::length(pushed), 10.0f, 1e-3f) << "forward × 10 units per second";
    EXPECT_NEAR(pushed.y, 0.0f, 1e-4f);
    const Vec3 toRoll = Find("RirerRoll")->Position() - hero->Position();
    EXPECT_GT(glm::dot(glm::normalize(pushed), glm::normalize(Vec3(toRoll.x, 0.0f, toRoll.z))), 0.999f);

    // The push is not renewed: the body slides on it, slowing, and stops.
    const Vec3 start = hero->Position();
    float speed = glm::length(pushed);
    for (int n = world.Frames(1.0); n > 0; --n) {
        world.Frame();
        const float now = glm::length(body->Velocity());
        EXPECT_LE(now, speed + 1e-4f);
        speed = now;
    }
    EXPECT_LT(speed, 0.5f);
    const Vec3 moved = hero->Position() - start;
    EXPECT_GT(glm::length(moved), 0.5f);
    EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(pushed)), 0.95f);

    // The fireball only frightens: it goes out and the hero is unhurt.
    world.Step(1.0);
    EXPECT_FALSE(Active("Fireball"));
    EXPECT_EQ(PlayerStatus::health, 100.0f);
}

TEST_F(Level3Scene, PlayerGetsTheHeroWhenDialogueFiveEnds) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheFight());
    EXPECT_EQ(Count(), 5);
    EXPECT_TRUE(hero->Get<PlayerController>()->IsEnabled());
    EXPECT_FALSE(PlayerController::stopMoving);
    EXPECT_TRUE(Active("Controls/RollButton"));
    SceneObject* mage = Find("GoblinMage");
    EXPECT_TRUE(mage->Get<EnemyGoblinRange>()->IsEnabled());
    EXPECT_TRUE(mage->Get<NavigationAgent>()->IsEnabled());
    SceneObject* vezevad = Find("Vezevad");
    EXPECT_EQ(vezevad->Get<NavigationTargetSetter>()->target, hero);
    EXPECT_EQ(vezevad->Get<NavigationAgent>()->maxSpeed, 3.0f);
    EXPECT_EQ(PlayerController::combatType, CombatType::OneHandSword);
    EXPECT_EQ(GameControl::playerAttackDamage, 1.0f);
    EXPECT_EQ(GameControl::levelKillCount, 0);
}

TEST_F(Level3Scene, MageFallPassesPhaseSixToEightInOneFrameAndReleasesWaveOne) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheFight());
    EXPECT_FALSE(Active("Wave1"));
    ASSERT_NO_FATAL_FAILURE(KillTheMage());
    // The mage counts itself in its own per-frame step; the director's pass that first sees the
    // kill, in this frame or the next, goes from 6 to 8 at once.
    const int phaseInTheKillFrame = director->phase;
    EXPECT_TRUE(phaseInTheKillFrame == 6 || phaseInTheKillFrame == 8) << phaseInTheKillFrame;
    if (phaseInTheKillFrame == 6) world.Frame();
    EXPECT_EQ(director->phase, 8);
    EXPECT_TRUE(Active("Wave1"));
    EXPECT_FALSE(Active("Wave2"));
    Fall("Wave1");
    world.Step(0.5);
    LetItType();
    EXPECT_EQ(Shown(), FirstSentence("Dialogue6"));
}

TEST_F(Level3Scene, KillGatesOpenAtOrAboveTheirValue) {
    const struct Row {
        const char* name;
        int phase;
        int kills;
        int count;
        int expectPhase;
        bool wave2;
        bool wave3;
    } rows[] = {
        {.name = "4 kills keep wave 2 back",
         .phase = 8,
         .kills = 4,
         .count = 5,
         .expectPhase = 8,
         .wave2 = false,
         .wave3 = false},
        {.name = "5 kills release wave 2",
         .phase = 8,
         .kills = 5,
         .count = 5,
         .expectPhase = 9,
         .wave2 = true,
         .wave3 = false},
        {.name = "7 kills release wave 2",
         .phase = 8,
         .kills = 7,
         .count = 5,
         .expectPhase = 9,
         .wave2 = true,
         .wave3 = false},
        {.name = "9 kills at once pass both gates",
         .phase = 8,
         .kills = 9,
         .count = 5,
         .expectPhase = 9,
         .wave2 = true,
         .wave3 = true},
        {.name = "8 kills keep wave 3 back",
         .phase = 9,
         .kills = 8,
         .count = 6,
         .expectPhase = 9,
         .wave2 = false,
         .wave3 = false},
        {.name = "9 kills release wave 3",
         .phase = 9,
         .kills = 9,
         .count = 6,
         .expectPhase = 9,
         .wave2 = false,
         .wave3 = true},
        {.name = "12 kills release wave 3",
         .phase = 9,
         .kills = 12,
         .count = 6,
         .expectPhase = 9,
         .wave2 = false,
         .wave3 = true},
        {.name = "14 kills keep the end back",
         .phase = 9,
         .kills = 14,
         .count = 6,
         .expectPhase = 9,
         .wave2 = false,
         .wave3 = true},
        {.name = "15 kills end the fight",
         .phase = 9,
         .kills = 15,
         .count = 6,
         .expectPhase = 10,
         .wave2 = false,
         .wave3 = true},
        {.name = "17 kills end the fight",
         .phase = 9,
         .kills = 17,
         .count = 6,
         .expectPhase = 10,
         .wave2 = false,
         .wave3 = true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(Load(kStandPoint));
        world.Step(1.0);  // the opening dialogues have begun
        director->phase = row.phase;
        director->coroutinePhase = 1;
        DialogueManager::totalFinishedDialogue = row.count;
        GameControl::levelKillCount = row.kills;
        PlayerController::stopMoving = false;  // the player has had the hero since phase 5
        world.Frame();
        EXPECT_EQ(director->phase, row.expectPhase);
        EXPECT_EQ(Active("Wave2"), row.wave2);
        EXPECT_EQ(Active("Wave3"), row.wave3);
        const bool ended = row.expectPhase == 10;
        EXPECT_EQ(PlayerController::stopMoving, ended) << "the hero stands for the closing dialogue";
        if (ended) {
            LetItType();
            EXPECT_EQ(Shown(), FirstSentence("Dialogue7"));
        }
    }
}

TEST_F(Level3Scene, FifteenthKillWhileDialogueSixIsOpenWaitsForItsEnd) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheFight());
    ASSERT_NO_FATAL_FAILURE(KillTheMage());
    ASSERT_TRUE(RunUntil([&] { return director->phase == 8; }, 1.0));
    Fall("Wave1");
    world.Step(1.0);
    ASSERT_EQ(Count(), 5) << "dialogue6 is open";

    GameControl::levelKillCount = 15;
    world.Frame();
    Fall("Wave2");
    Fall("Wave3");
    EXPECT_EQ(director->phase, 9);
    EXPECT_FALSE(PlayerController::stopMoving);
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Count() == 6) return true;
            EXPECT_EQ(director->phase, 9);
            return false;
        },
        10.0));
    // dialogue6 ended in this frame's routines, after the director's pass: the next one acts.
    world.Frame();
    EXPECT_EQ(director->phase, 10);
    EXPECT_TRUE(PlayerController::stopMoving);
    LetItType();
    EXPECT_EQ(Shown(), FirstSentence("Dialogue7"));
}

TEST_F(Level3Scene, ClosingCutSceneStartsOnceAndHoldsTheHeroUntilItEnds) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastKill());
    EXPECT_TRUE(PlayerController::stopMoving);
    EXPECT_FALSE(Active("InteractZone"));

    // dialogue7 plays with the hero standing still; its end starts ChangingPhase11.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (director->coroutinePhase == 2) return true;
            EXPECT_TRUE(PlayerController::stopMoving);
            return false;
        },
        15.0));
    EXPECT_EQ(Count(), 7);
    EXPECT_TRUE(Active("InteractZone"));
    EXPECT_EQ(follow->player, Find("InteractCamLocation"));
    EXPECT_TRUE(PlayerController::stopMoving);

    // 1.5 s later the player has the hero back; until then he stands.
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            if (director->phase == 11) return true;
            EXPECT_TRUE(PlayerController::stopMoving);
            return false;
        },
        3.0));
    EXPECT_NEAR(frames * kFrame, 1.5, 1.5 * kFrame);
    EXPECT_FALSE(PlayerController::stopMoving);
    EXPECT_EQ(follow->player, hero);

    // Started once: dialogue8 plays through from the one start (a start in every frame would
    // restart it for ever), and nothing takes the hero or the camera again.
    ASSERT_TRUE(RunUntil([&] { return Count() == 8; }, 3.0)) << "dialogue8 is one sentence of 4 s";
    world.Step(1.0);
    EXPECT_EQ(director->coroutinePhase, 2);
    EXPECT_EQ(director->phase, 11);
    EXPECT_FALSE(PlayerController::stopMoving);
    EXPECT_EQ(follow->player, hero);
}

TEST_F(Level3Scene, WinAtTheMapSavesLevelThreeClearAndLevelFour) {
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastKill());
    ASSERT_TRUE(RunUntil([&] { return director->phase == 11; }, 15.0));
    ASSERT_NO_FATAL_FAILURE(FinishDialogue());  // dialogue8
    ASSERT_EQ(Count(), 8);

    // The hero walks into the zone (placed there) and presses its button.
    SceneObject* zone = Find("InteractZone");
    hero->SetPosition(zone->Position());
    ASSERT_TRUE(RunUntil([&] { return Active("InteractZone/InteractButton"); }, 1.0)) << "the zone's button shows";
    Find("InteractZone/InteractButton")->Get<Button>()->Click();
    world.Frame();
    EXPECT_EQ(director->phase, 12);
    EXPECT_FALSE(Active("InteractZone"));
    EXPECT_FALSE(Active("InteractZone/InteractButton"));
    LetItType();
    EXPECT_EQ(Shown(), FirstSentence("DialogueEnd"));

    EXPECT_FALSE(Active("WinMenu"));
    ASSERT_TRUE(RunUntil([&] { return director->phase == 13; }, 15.0)) << "the closing dialogue wins the level";
    EXPECT_EQ(Count(), 9);
    EXPECT_TRUE(Active("WinMenu"));
    EXPECT_FALSE(Active("Controls/PauseButton"));
    EXPECT_TRUE(GameControl::isLevel3Clear);
    EXPECT_EQ(GameControl::level, 4);

    std::ifstream in(world.saveDir() / "save.txt");
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_NE(saved.str().find("level3clear : True : bool"), std::string::npos) << saved.str();
    EXPECT_NE(saved.str().find("level : 4 : int"), std::string::npos) << saved.str();
}

TEST_F(Level3Scene, TheClosingZoneUsedWhileDialogueEightStillPlaysEndsTheLevelWhenItEnds) {
    // Any interaction uses the zone up at once; waiting for the next one would leave the level
    // with no zone and no way on.
    ASSERT_NO_FATAL_FAILURE(PlayToTheLastKill());
    ASSERT_TRUE(RunUntil([&] { return director->phase == 11; }, 15.0));
    ASSERT_EQ(Count(), 7) << "dialogue8 still plays";
    SceneObject* zone = Find("InteractZone");
    hero->SetPosition(zone->Position());
    ASSERT_TRUE(RunUntil([&] { return Active("InteractZone/InteractButton"); }, 1.0));
    Find("InteractZone/InteractButton")->Get<Button>()->Click();
    world.Frame();
    EXPECT_FALSE(Active("InteractZone")) << "used up";
    EXPECT_EQ(director->phase, 11);
    ASSERT_NO_FATAL_FAILURE(FinishDialogue());  // dialogue8
    world.Frame();
    EXPECT_EQ(director->phase, 12) << "the closing dialogue starts when dialogue8 ends";
    ASSERT_TRUE(RunUntil([&] { return director->phase == 13; }, 15.0));
    EXPECT_TRUE(GameControl::isLevel3Clear);
}

TEST_F(Level3Scene, PauseButtonHidesWhileTheHeroOrTheCompanionIsDead) {
    const struct Row {
        const char* who;
        bool* isDead;
    } rows[] = {{.who = "the hero", .isDead = &PlayerStatus::isDead},
                {.who = "the companion", .isDead = &VezevadStatus::isDead}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.who);
        ASSERT_NO_FATAL_FAILURE(Load(kStandPoint));
        world.Frame();
        EXPECT_TRUE(Active("Controls/PauseButton"));
        *row.isDead = true;
        world.Frame();
        EXPECT_FALSE(Active("Controls/PauseButton"));
        *row.isDead = false;
    }
}

// The test player plays the level from a fresh save, through the stick and the on-screen
// buttons only, and wins it with the hero and the companion alive.
TEST_F(Level3Scene, TheTestPlayerWinsTheCamp) {
    ASSERT_NO_FATAL_FAILURE(Load());
    AutoplayDriver driver(world.engine());
    for (int n = world.Frames(400.0); n > 0 && director->phase != 13; --n) {
        driver.BeforeFrame();
        world.Frame();
        if (PlayerStatus::isDead || VezevadStatus::isDead) break;
    }
    const std::string where =
        "phase " + std::to_string(director->phase) + ", kills " + std::to_string(GameControl::levelKillCount) +
        ", hero " + std::to_string(PlayerStatus::health) + ", companion " + std::to_string(VezevadStatus::health);
    ASSERT_EQ(director->phase, 13) << where;
    EXPECT_EQ(GameControl::levelKillCount, 15) << "the mage and the three waves";
    EXPECT_FALSE(PlayerStatus::isDead) << where;
    EXPECT_FALSE(VezevadStatus::isDead) << where;
    EXPECT_TRUE(Active("WinMenu"));
}

TEST(Level3SceneFile, LeavingOutADirectorReferenceFailsTheLoadNamingIt) {
    test::TestWorld world;
    Json scene = LevelFile();
    ObjectNamed(scene, "Hero")["components"][0].erase("dialogue7");
    const auto error = world.engine().LoadSceneText(scene.dump(), "level3 without dialogue7");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->Text().find("Level3Script.dialogue7"), std::string::npos) << error->Text();
}

}  // namespace
}  // namespace velmora
