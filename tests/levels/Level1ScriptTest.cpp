// Level 1 played headless on its own scene: the camp's opening, Vezevad's fright, the talk,
// the drawn sword, the goblins' gates, the dialogue floor and the win's saved progress.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "companion/VezevadStatus.h"
#include "dialogue/DialogueManager.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "levels/Level1Scene.h"
#include "levels/Level1Script.h"
#include "platform/animation/AnimationController.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/navigation/NavigationTargetSetter.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/store/KeyValueStore.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

class Level1ScriptTest : public test::Level1Scene {
protected:
    // How far `who` looks away from `whom`, in degrees about the vertical axis.
    static float TurnedAwayDegrees(const SceneObject& who, const SceneObject& whom) {
        Vec3 to = whom.Position() - who.Position();
        Vec3 forward = who.Forward();
        to.y = forward.y = 0.0f;
        const float c = glm::dot(glm::normalize(to), glm::normalize(forward));
        return glm::degrees(std::acos(std::clamp(c, -1.0f, 1.0f)));
    }
    AnimationController& VezevadAnim() { return *vezevad->Get<AnimationController>(); }
    bool Active(const std::string& path) { return Find(path).IsActiveInScene(); }
    // The first sentence of a holder as the scene file wrote it (shortened or not).
    std::string FirstSentence(const std::string& holder) {
        return Find(holder).Get<DialogueTrigger>()->dialogue.sentences.at(0);
    }
    // The box types the sentence: what it shows is a non-empty start of it.
    bool Shows(const std::string& holder) {
        const std::string shown = ShownText();
        return !shown.empty() && FirstSentence(holder).rfind(shown, 0) == 0;
    }
    // The progress on disk, read afresh from the save file.
    KeyValueStore SavedOnDisk() { return KeyValueStore(world.saveDir()); }
    // In phase 4 with dialogue4 typing, as it is 1 s after the sword is drawn.
    void IntoTheFightWithDialogueFourOpen() {
        ASSERT_TRUE(PlayToTheGoblins());
        world.Step(1.0);
        ASSERT_TRUE(Shows("Dialogue4"));
        ASSERT_EQ(Count(), 3);
    }
};

TEST_F(Level1ScriptTest, TheLevelStartsFromItsOwnValuesWhateverCameBefore) {
    GameControl::level = 9;
    GameControl::levelKillCount = 7;
    GameControl::playerAttackDamage = 3.0f;
    PlayerController::combatType = CombatType::TwoHandSword;
    Level1Script::phase = 5;
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(GameControl::level, 1) << "set when the director is created";

    Frame();
    EXPECT_EQ(GameControl::levelKillCount, 0);
    EXPECT_EQ(PlayerController::combatType, CombatType::BareHands);
    EXPECT_FLOAT_EQ(GameControl::playerAttackDamage, 0.4f);
    EXPECT_EQ(Level1Script::phase, 0);
    EXPECT_EQ(director->coroutinePhase, 0);
    EXPECT_TRUE(Find("Vezevad/VezevadCry").IsActiveSelf()) << "her tears are on, for when she appears";
    EXPECT_FALSE(vezevad->IsActiveInScene());
    for (const char* goblin : {"Goblin1", "Goblin2", "Goblin3", "Goblin4"}) EXPECT_FALSE(Active(goblin)) << goblin;
    EXPECT_FALSE(Active("Interact"));
    EXPECT_FALSE(Active("WinMenu"));
    EXPECT_FALSE(hero->Get<PlayerController>()->IsEnabled());
    EXPECT_TRUE(Active("Hero/SwordFake"));
    // The player gets attack, roll and block; the zone brings its own interact button.
    for (const char* button : {"AttackButton", "RollButton", "BlockButton", "PauseButton"})
        EXPECT_TRUE(Active(std::string("Controls/") + button)) << button;
    EXPECT_FALSE(Active("Controls/InteractButton"));

    // Half a second in, the hero is held and the first dialogue opens.
    EXPECT_FALSE(PlayerController::stopMoving);
    world.Step(0.45);
    EXPECT_FALSE(PlayerController::stopMoving);
    EXPECT_TRUE(ShownText().empty());
    ASSERT_TRUE(RunUntil([] { return PlayerController::stopMoving; }, 0.1));
    EXPECT_TRUE(Shows("Dialogue1"));
}

// The phase-0 rule holds for the whole 4 s of her run (the count stays 1, the phase 0), yet her
// routine starts once: dialogue2 is typed without a restart, and her fright ends once.
TEST_F(Level1ScriptTest, AfterTheFirstDialogueVezevadRunsInFrightOnceAndCowersFourSecondsLater) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntil([] { return Count() == 1; }, 10.0));
    // The count rises in the dialogue's routine, after the frame's per-frame pass: the director
    // sees it in the next one.
    EXPECT_FALSE(vezevad->IsActiveInScene());
    Frame();
    EXPECT_TRUE(vezevad->IsActiveInScene());
    EXPECT_TRUE(Active("Vezevad/VezevadCry"));
    EXPECT_TRUE(director->isVezevadRunningScared);
    EXPECT_EQ(director->coroutinePhase, 1);
    EXPECT_TRUE(VezevadAnim().GetBool("IsRunningScared"));
    EXPECT_LT(TurnedAwayDegrees(*hero, *vezevad), 0.5f) << "he turns to her in the same frame";

    const Vec3 spot = Find("FrightSpot").Position();
    const float startDistance = glm::distance(vezevad->Position(), spot);
    std::size_t typed = 0;
    bool retyped = false;
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            if (Level1Script::phase == 0) {
                EXPECT_TRUE(VezevadAnim().GetBool("IsRunningScared")) << "frame " << frames;
                EXPECT_LT(TurnedAwayDegrees(*hero, *vezevad), 0.5f) << "he watches her run, frame " << frames;
            }
            if (Shows("Dialogue2")) {
                retyped = retyped || ShownText().size() < typed;
                typed = ShownText().size();
            }
            return Level1Script::phase == 1;
        },
        5.0));
    EXPECT_EQ(frames, 240) << "4 s of 1/60 s frames";
    EXPECT_GT(typed, 0u) << "dialogue2 started 0.5 s into her run";
    EXPECT_FALSE(retyped) << "dialogue2 started once";
    EXPECT_EQ(Count(), 1);

    EXPECT_TRUE(Active("Interact"));
    EXPECT_FALSE(VezevadAnim().GetBool("IsRunningScared"));
    EXPECT_TRUE(VezevadAnim().GetBool("IsScared"));
    EXPECT_FALSE(vezevad->Get<NavigationAgent>()->canMove);
    EXPECT_FALSE(director->isVezevadRunningScared);
    // She stops 1.5 units short of where she walks (her agent's stopping distance in the level).
    EXPECT_LT(glm::distance(vezevad->Position(), spot), 1.8f) << "she ran to her hiding place";
    EXPECT_GT(startDistance, 8.0f) << "from her tent, across the camp";

    // No second run follows; dialogue2 ends half a second after her run.
    world.Step(2.0);
    EXPECT_FALSE(VezevadAnim().GetBool("IsRunningScared"));
    EXPECT_FALSE(director->isVezevadRunningScared);
    EXPECT_EQ(Level1Script::phase, 2);
    EXPECT_FALSE(retyped);
}

TEST_F(Level1ScriptTest, WhenTheSecondDialogueEndsThePlayerMayWalk) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntil([] { return Count() == 2; }, 20.0));
    EXPECT_EQ(Level1Script::phase, 1);
    Frame();
    EXPECT_EQ(Level1Script::phase, 2) << "in the pass after the count reached 2";
    EXPECT_TRUE(hero->Get<PlayerController>()->IsEnabled());
    EXPECT_FALSE(PlayerController::stopMoving);

    const Vec3 from = hero->Position();
    SteerToward(from + Vec3(-5.0f, 0.0f, 0.0f));
    world.Step(0.5);
    EXPECT_LT(hero->Position().x, from.x - 1.5f);
}

TEST_F(Level1ScriptTest, APlayerWhoNeverTalksToVezevadStaysInPhaseTwoWhileSheKeepsFacingHim) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntilPhase(2, 20.0));
    // He walks a round about the camp's middle, never into her spot.
    const Vec3 round[] = {{-4, 0, -4}, {3, 0, -6}, {-2, 0, -8}, {-6, 0, -2}};
    int frames = 0;
    EXPECT_FALSE(RunUntil(
        [&] {
            SteerToward(round[(frames++ / 90) % 4]);
            EXPECT_LT(TurnedAwayDegrees(*vezevad, *hero), 0.5f) << "frame " << frames;
            return Level1Script::phase != 2;
        },
        15.0));
    EXPECT_EQ(Count(), 2);
    EXPECT_TRUE(Active("Interact"));
    EXPECT_GT(glm::distance(hero->Position(), Vec3(0, 0, -2.5f)), 1.0f) << "he did walk";
}

TEST_F(Level1ScriptTest, TalkingToVezevadStartsTheThirdDialogueAtOnceAndUsesTheSpotUp) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntilPhase(2, 20.0));
    EXPECT_FALSE(Active("Interact/InteractButton")) << "shown only while he stands in the spot";
    ASSERT_TRUE(WalkToVezevadAndInteract());
    Frame();
    EXPECT_EQ(Level1Script::phase, 3);
    EXPECT_TRUE(PlayerController::stopMoving);
    EXPECT_FALSE(Active("Interact"));
    EXPECT_FALSE(Active("Interact/InteractButton"));
    EXPECT_TRUE(Shows("Dialogue3"));
}

TEST_F(Level1ScriptTest, AfterTheThirdDialogueHeDrawsHisSwordSheFollowsAndThreeGoblinsCome) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntilPhase(2, 20.0));
    ASSERT_TRUE(WalkToVezevadAndInteract());
    ASSERT_TRUE(RunUntil([] { return Count() == 3; }, 6.0));
    EXPECT_EQ(Level1Script::phase, 3);
    Frame();
    EXPECT_EQ(Level1Script::phase, 4) << "in the pass after the count reached 3";
    EXPECT_FALSE(Active("Vezevad/VezevadCry"));
    EXPECT_FALSE(Active("Hero/SwordFake"));
    EXPECT_TRUE(Active("Hero/Sword"));
    EXPECT_EQ(PlayerController::combatType, CombatType::OneHandSword);
    EXPECT_FLOAT_EQ(GameControl::playerAttackDamage, 1.0f);
    EXPECT_FALSE(PlayerController::stopMoving);
    EXPECT_EQ(vezevad->Get<NavigationTargetSetter>()->target, hero);
    EXPECT_TRUE(vezevad->Get<NavigationAgent>()->canMove);
    EXPECT_FALSE(VezevadAnim().GetBool("IsScared"));
    for (const char* goblin : {"Goblin1", "Goblin2", "Goblin3"}) EXPECT_TRUE(Active(goblin)) << goblin;
    EXPECT_FALSE(Active("Goblin4"));
    AnimationController& anim = *hero->Get<AnimationController>();
    EXPECT_TRUE(RunUntil([&] { return anim.CurrentState().IsName("Unsheathe"); }, 0.2));

    // Half a second later the goblins get their say.
    world.Step(0.4);
    EXPECT_FALSE(Shows("Dialogue4"));
    ASSERT_TRUE(RunUntil([&] { return Shows("Dialogue4"); }, 0.2));

    // She keeps to him as he walks off.
    SteerToward(hero->Position() + Vec3(-8.0f, 0.0f, -4.0f));
    world.Step(1.5);
    ReleaseStick();
    world.Step(2.0);
    EXPECT_LT(glm::distance(vezevad->Position(), hero->Position()), 3.0f);
}

struct KillGateRow {
    const char* name;
    int kills;       // the kill count in one frame of phase 4, dialogue4 still open
    int phaseAfter;  // the phase at that frame's end
};

void PrintTo(const KillGateRow& row, std::ostream* out) { *out << row.name; }

class Level1KillGate : public Level1ScriptTest, public ::testing::WithParamInterface<KillGateRow> {};

TEST_P(Level1KillGate, KillGatesOpenAtOrAboveTheirCount) {
    const KillGateRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(IntoTheFightWithDialogueFourOpen());
    GameControl::levelKillCount = row.kills;
    Frame();
    EXPECT_EQ(Level1Script::phase, row.phaseAfter);

    const bool swordGone = row.phaseAfter >= 5;
    EXPECT_EQ(Active("Hero/Sword"), !swordGone);
    EXPECT_EQ(Active("Hero/Shield"), !swordGone);
    EXPECT_EQ(Active("Controls/BlockButton"), !swordGone);
    EXPECT_EQ(PlayerController::combatType, swordGone ? CombatType::BareHands : CombatType::OneHandSword);
    EXPECT_FLOAT_EQ(GameControl::playerAttackDamage, swordGone ? 0.5f : 1.0f);
    EXPECT_EQ(Active("Goblin4"), swordGone);

    const bool closing = row.phaseAfter >= 6;
    EXPECT_EQ(Active("Vezevad/VezevadHappy"), closing);
    EXPECT_EQ(Count(), closing ? 5 : 3) << "dialogue4 was cut: the floor raised the count";
    EXPECT_TRUE(Shows(closing ? "Dialogue6" : swordGone ? "Dialogue5" : "Dialogue4"));
}

INSTANTIATE_TEST_SUITE_P(
    Level1Script, Level1KillGate,
    ::testing::Values(KillGateRow{.name = "TwoKillsWait", .kills = 2, .phaseAfter = 4},
                      KillGateRow{.name = "ThreeKillsTakeTheSwordAndSendTheFourth", .kills = 3, .phaseAfter = 5},
                      // Phases 4 and 5 in one frame.
                      KillGateRow{.name = "FourAtOncePassBothGates", .kills = 4, .phaseAfter = 6},
                      KillGateRow{.name = "MoreThanFourPassBothGates", .kills = 6, .phaseAfter = 6}),
    [](const ::testing::TestParamInfo<KillGateRow>& info) { return std::string(info.param.name); });

struct FloorRow {
    const char* name;
    bool dialogueFourEnds;  // dialogue4 runs to its end before the third goblin falls
    bool dialogueFiveEnds;  // dialogue5 runs to its end before the fourth falls
    int closingSentences;   // 0: dialogue6 ends the moment it starts
    int countBefore;        // the count when the fourth goblin falls
    int countAfter;         // at the end of that frame
    int phaseAfter;
};

void PrintTo(const FloorRow& row, std::ostream* out) { *out << row.name; }

class Level1DialogueFloor : public Level1ScriptTest, public ::testing::WithParamInterface<FloorRow> {};

// However many of dialogue4 and dialogue5 were cut, the count is at least 5 when dialogue6
// starts, so it is 6 when dialogue6 ends and the level is won.
TEST_P(Level1DialogueFloor, TheCountIsRaisedToFiveBeforeTheClosingDialogueStarts) {
    const FloorRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load({.closingSentences = row.closingSentences}));
    ASSERT_NO_FATAL_FAILURE(IntoTheFightWithDialogueFourOpen());
    if (row.dialogueFourEnds) ASSERT_TRUE(RunUntil([] { return Count() == 4; }, 4.0));
    GameControl::levelKillCount = 3;
    Frame();
    ASSERT_EQ(Level1Script::phase, 5);
    if (row.dialogueFiveEnds)
        ASSERT_TRUE(RunUntil([] { return Count() == 5; }, 4.5));
    else
        world.Step(1.0);
    ASSERT_EQ(Count(), row.countBefore);

    GameControl::levelKillCount = 4;
    Frame();
    EXPECT_EQ(Count(), row.countAfter);
    EXPECT_EQ(Level1Script::phase, row.phaseAfter);
    if (row.phaseAfter == 6) {
        EXPECT_TRUE(Shows("Dialogue6"));
        world.Step(3.9);
        EXPECT_EQ(Level1Script::phase, 6);
        ASSERT_TRUE(RunUntilPhase(7, 0.2)) << "won when dialogue6 ends";
    }
    EXPECT_EQ(Count(), 6);
    EXPECT_TRUE(Active("WinMenu"));
}

INSTANTIATE_TEST_SUITE_P(
    Level1Script, Level1DialogueFloor,
    ::testing::Values(FloorRow{.name = "DialoguesFourAndFiveCut",
                               .dialogueFourEnds = false,
                               .dialogueFiveEnds = false,
                               .closingSentences = 1,
                               .countBefore = 3,
                               .countAfter = 5,
                               .phaseAfter = 6},
                      FloorRow{.name = "DialogueFiveCut",
                               .dialogueFourEnds = true,
                               .dialogueFiveEnds = false,
                               .closingSentences = 1,
                               .countBefore = 4,
                               .countAfter = 5,
                               .phaseAfter = 6},
                      FloorRow{.name = "NothingCut",
                               .dialogueFourEnds = true,
                               .dialogueFiveEnds = true,
                               .closingSentences = 1,
                               .countBefore = 5,
                               .countAfter = 5,
                               .phaseAfter = 6},
                      // Raised to 5, then the empty closing dialogue ends at once: 6, and phases 5, 6 and 7
                      // pass in the one frame. Raised after the start, the count would be stuck at 5.
                      FloorRow{.name = "EmptyClosingDialogueWinsInTheSameFrame",
                               .dialogueFourEnds = false,
                               .dialogueFiveEnds = false,
                               .closingSentences = 0,
                               .countBefore = 3,
                               .countAfter = 6,
                               .phaseAfter = 7}),
    [](const ::testing::TestParamInfo<FloorRow>& info) { return std::string(info.param.name); });

// The third goblin falls while dialogue4 is open: dialogue5 cuts it, the count stays 3 until
// dialogue5 ends and becomes 4, the fourth goblin's fall raises it to 5, and dialogue6's end
// wins the level.
TEST_F(Level1ScriptTest, TheThirdGoblinFallingMidDialogueFourStillLeadsToTheWin) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(IntoTheFightWithDialogueFourOpen());
    GameControl::levelKillCount = 3;
    Frame();
    EXPECT_TRUE(Shows("Dialogue5")) << "at once, cutting dialogue4";
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return Count() != 3;
        },
        5.0));
    EXPECT_EQ(frames, 240) << "the count rose when dialogue5 ended, 4 s after it began";
    EXPECT_EQ(Count(), 4);
    world.Step(1.0);
    GameControl::levelKillCount = 4;
    Frame();
    EXPECT_EQ(Count(), 5);
    ASSERT_TRUE(RunUntilPhase(7, 4.5));
    EXPECT_EQ(Count(), 6);
}

// No kill before the fourth goblin comes can open phase 5's gate: with 4 kills in phase 4 the
// pass reaches phase 5 first, where goblin4 is switched on in that same pass.
TEST_F(Level1ScriptTest, KillsBeforePhaseFourOpenNoGate) {
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntilPhase(2, 20.0));
    GameControl::levelKillCount = 4;
    world.Step(1.0);
    EXPECT_EQ(Level1Script::phase, 2);
    EXPECT_FALSE(Active("Goblin4"));
    EXPECT_TRUE(Active("Hero/SwordFake"));
}

// The whole level played through the stick and the attack button, with the real goblins'
// deaths; the win saves its progress in the one flush of its frame and reports the achievement.
TEST_F(Level1ScriptTest, PlayedToTheEndTheWinSavesProgressInOneFlushAndReportsTheAchievement) {
    ASSERT_NO_FATAL_FAILURE(Load());
    GameServices& services = world.engine().Services();
    services.InitializeInstance(services.BuildDefaultConfiguration());
    services.Authenticate(SignInInteractivity::CanPromptOnce, nullptr);

    ASSERT_TRUE(PlayToTheGoblins());
    ASSERT_TRUE(FightUntil([] { return GameControl::levelKillCount >= 3; }, 60.0));
    // The pass after the third death: sword and shield gone, the fourth one out.
    Frame();
    EXPECT_EQ(Level1Script::phase, 5);
    EXPECT_EQ(PlayerController::combatType, CombatType::BareHands);
    EXPECT_TRUE(Active("Goblin4"));
    ASSERT_TRUE(FightUntil([] { return Level1Script::phase >= 6; }, 60.0));
    EXPECT_EQ(GameControl::levelKillCount, 4);
    EXPECT_TRUE(Active("Vezevad/VezevadHappy"));

    bool savedEarly = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Level1Script::phase == 6) savedEarly = savedEarly || SavedOnDisk().HasKey("level1clear");
            return Level1Script::phase == 7;
        },
        5.0));
    EXPECT_FALSE(savedEarly);
    EXPECT_FALSE(PlayerStatus::isDead);
    EXPECT_FALSE(VezevadStatus::isDead);

    // In the win's frame: panel up, settings hidden, progress flushed together.
    EXPECT_TRUE(Active("WinMenu"));
    EXPECT_FALSE(Active("Controls/PauseButton"));
    EXPECT_EQ(GameControl::level, 2);
    EXPECT_TRUE(GameControl::isLevel1Clear);
    EXPECT_FALSE(world.engine().Store().HasUnsavedChanges());
    KeyValueStore saved = SavedOnDisk();
    EXPECT_TRUE(saved.GetBool("level1clear"));
    EXPECT_EQ(saved.GetInt("level"), 2);
    EXPECT_EQ(services.Calls().Count("GameServices.ReportProgress"), 1);
    EXPECT_TRUE(services.Calls().Contains("GameServices.ReportProgress", "achievement_our_journey_begins, 100"));
    EXPECT_TRUE(services.IsUnlocked("achievement_our_journey_begins"));

    // The director stays idle.
    world.Step(1.0);
    EXPECT_EQ(Level1Script::phase, 7);
    EXPECT_EQ(services.Calls().Count("GameServices.ReportProgress"), 1);
}

TEST_F(Level1ScriptTest, ReplayingLevelOneWithProgressAtLevelNineSavesLevelTwo) {
    KeyValueStore& store = world.engine().Store();
    store.SetInt("level", 9);
    for (int n = 1; n <= 8; ++n) {
        store.SetBool("level" + std::to_string(n) + "clear", true);
        GameControl::IsLevelClear(n) = true;
    }
    ASSERT_TRUE(store.Flush());
    GameControl::level = 9;

    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(PlayToTheGoblins());
    world.Step(1.0);
    GameControl::levelKillCount = 3;
    world.Step(1.0);
    GameControl::levelKillCount = 4;
    ASSERT_TRUE(RunUntilPhase(7, 6.0));

    EXPECT_EQ(GameControl::level, 2);
    KeyValueStore saved = SavedOnDisk();
    EXPECT_EQ(saved.GetInt("level"), 2);
    EXPECT_TRUE(saved.GetBool("level1clear"));
    EXPECT_TRUE(saved.GetBool("level8clear")) << "other progress stays";
}

struct DeathRow {
    const char* name;
    const char* victim;  // the object the strike lands on
    float* health;
    bool* isDead;
};

void PrintTo(const DeathRow& row, std::ostream* out) { *out << row.name; }

class Level1Death : public Level1ScriptTest, public ::testing::WithParamInterface<DeathRow> {};

TEST_P(Level1Death, TheSettingsButtonGoesInTheFrameOfADeathAndStaysAway) {
    const DeathRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        Load({.extraObjects = R"([{"name": "Strike", "tag": "EnemyBasicAttack", "position": [500, 0, 500],
        "components": [{"type": "PhysicsBody", "isKinematic": true, "useGravity": false, "freezeRotation": true},
                       {"type": "Collider", "size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true}]}])"}));
    ASSERT_TRUE(RunUntilPhase(2, 20.0));
    ASSERT_TRUE(Active("Controls/PauseButton"));
    *row.health = 1.0f;
    Find("Strike").SetPosition(Find(row.victim).Position());
    ASSERT_TRUE(RunUntil([&] { return *row.isDead; }, 0.5));
    EXPECT_FALSE(Active("Controls/PauseButton")) << "in the frame the dead flag turned true";

    // Every frame while it holds, through the death menu and the frozen game.
    for (int i = 0; i < 3; ++i) {
        world.Step(1.5);
        Find("Controls/PauseButton").SetActive(true);
        Frame();
        EXPECT_FALSE(Active("Controls/PauseButton")) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Level1Script, Level1Death,
                         ::testing::Values(DeathRow{.name = "Hero",
                                                    .victim = "Hero",
                                                    .health = &PlayerStatus::health,
                                                    .isDead = &PlayerStatus::isDead},
                                           DeathRow{.name = "Companion",
                                                    .victim = "Vezevad",
                                                    .health = &VezevadStatus::health,
                                                    .isDead = &VezevadStatus::isDead}),
                         [](const ::testing::TestParamInfo<DeathRow>& info) { return std::string(info.param.name); });

// A scene file whose director lacks a reference does not load: the error names the file, the
// hero's object and the field, and the level already loaded stays.
TEST_F(Level1ScriptTest, ASceneMissingADirectorReferenceFailsToLoadNamingIt) {
    ASSERT_NO_FATAL_FAILURE(Load());
    struct Row {
        const char* field;
        bool asNull;  // written as null rather than left out
    } rows[] = {
        {"dialogue4", false}, {"settings", false}, {"vezevadAnim", true}, {"goblin3", true}, {"interact", false}};
    for (const Row& row : rows) {
        nlohmann::json scene = nlohmann::json::parse(SceneText({.shortDialogues = false}));
        for (nlohmann::json& o : scene["objects"])
            if (o.value("name", "") == "Hero")
                for (nlohmann::json& c : o["components"])
                    if (c["type"] == "Level1Script") {
                        if (row.asNull)
                            c[row.field] = nullptr;
                        else
                            c.erase(row.field);
                    }
        const std::filesystem::path file = world.saveDir() / "level1-broken.json";
        std::ofstream(file) << scene.dump();

        auto error = world.engine().LoadSceneNow(file.string());
        ASSERT_TRUE(error) << row.field;
        const std::string text = error->Text();
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_EQ(error->objectPath, "Hero") << text;
        EXPECT_EQ(error->field, std::string("Level1Script.") + row.field) << text;
        EXPECT_NE(text.find(std::string("Level1Script.") + row.field), std::string::npos) << text;
        EXPECT_EQ(world.scene().Find("Hero")->Get<Level1Script>(), director) << "the loaded level stays";
    }
}

}  // namespace
}  // namespace velmora
