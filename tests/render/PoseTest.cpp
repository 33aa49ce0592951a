/*
 * Computes poses for small hand-made figures and checks where chosen points of the body end up,
 * rather than comparing joint angles. A test describes an animation moment with In, turns it into
 * matrices with PoseOf, and carries rest points through them with Carried, Foot or BladeTip.
 * Limits are loose where only the look of a movement counts, and tight where a pose must hold
 * still, stay attached or repeat exactly. The last part goes one step back and checks how such an
 * input is read from a running animation controller.
 */
#include "render/Pose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/AnimationController.h"
#include "platform/animation/AnimatorAsset.h"
#include "platform/scene/Scene.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// A plain knight-sized figure: hips at 0.9, shoulders at 1.45, hands at 0.9, facing +z.
void MakeHumanoid(Visual& v) {
    // Left is -x. The leg pivots sit at z = 0, so the sign of a foot's z tells whether that leg is
    // forward or back, which the walking test relies on.
    v.rig = RigKind::Humanoid;
    v.joints = {{"body", {0.0f, 0.9f, 0.0f}},    {"head", {0.0f, 1.5f, 0.0f}},     {"armL", {-0.3f, 1.45f, 0.0f}},
                {"armR", {0.3f, 1.45f, 0.0f}},   {"legL", {-0.12f, 0.9f, 0.0f}},   {"legR", {0.12f, 0.9f, 0.0f}},
                {"weapon", {0.3f, 0.9f, 0.03f}}, {"shield", {-0.35f, 1.1f, 0.0f}}, {"cape", {0.0f, 1.45f, -0.15f}}};
}

// Visuals are behaviours, which do not copy: each test makes its own.
struct HumanoidVisual : Visual {
    HumanoidVisual() { MakeHumanoid(*this); }
};

int Index(const Visual& v, std::string_view name) {
    for (size_t i = 0; i < v.joints.size(); ++i)
        if (v.joints[i].name == name) return static_cast<int>(i);
    // Reports the failure and returns 0 so that the caller can go on; that index is valid only for
    // a figure with at least one joint.
    ADD_FAILURE() << "no joint " << name;
    return 0;
}

// Where a point of the figure at rest, carried by `joint`, is in this pose.
glm::vec3 Carried(const Visual& v, const Pose& pose, std::string_view joint, glm::vec3 restPoint) {
    // The joint matrix takes points in the figure's own rest space, not relative to the pivot, so
    // an identity matrix leaves a point where it was. It already contains the joint's parents; the
    // root is applied last and moves the figure as a whole.
    return glm::vec3(pose.root * pose.joints[Index(v, joint)] * glm::vec4(restPoint, 1.0f));
}

glm::vec3 Foot(const Visual& v, const Pose& pose, std::string_view leg) {
    // The foot is taken as the floor point straight below the hip, so at rest its height is
    // exactly zero.
    const glm::vec3 hip = v.joints[Index(v, leg)].pivot;
    return Carried(v, pose, leg, {hip.x, 0.0f, hip.z});
}

// The tip of a blade held forward from the right hand.
glm::vec3 BladeTip(const Visual& v, const Pose& pose) {
    // 0.8 ahead of the grip: at rest the tip is at (0.3, 0.9, 0.83).
    return Carried(v, pose, "weapon", v.joints[Index(v, "weapon")].pivot + glm::vec3(0.0f, 0.0f, 0.8f));
}

// The rig is set to humanoid whatever the caller has in mind, so tests of other rigs must
// overwrite it afterwards. Time within the state and game seconds are separate inputs, and several
// tests change just one of them.
PoseInput In(std::string_view state, float t, float moveSpeed = 0.0f, float seconds = 3.0f, bool loop = false) {
    PoseInput in;
    in.rig = RigKind::Humanoid;
    in.state = state;
    in.normalizedTime = t;
    in.moveSpeed = moveSpeed;
    in.seconds = seconds;
    in.loop = loop;
    return in;
}

Pose PoseOf(const Visual& v, const PoseInput& in) {
    Pose pose;
    PoseFor(v, in, pose);
    return pose;
}

void ExpectSamePose(const Pose& a, const Pose& b, const std::string& what) {
    // Stops this function when the sizes differ, since the loop below indexes both lists with the
    // first one's size. It does not stop the test that called it.
    ASSERT_EQ(a.joints.size(), b.joints.size()) << what;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            // Matrices are indexed by column first, then row, as glm stores them.
            EXPECT_NEAR(a.root[c][r], b.root[c][r], 1e-5f) << what << ": root";
            for (size_t j = 0; j < a.joints.size(); ++j)
                EXPECT_NEAR(a.joints[j][c][r], b.joints[j][c][r], 1e-5f) << what << ": joint " << j;
        }
}

TEST(Pose, WalkingSwingsTheLegsOppositeWiderAndFasterWithSpeed) {
    const HumanoidVisual v;
    float lastStride = 0.0f;
    int lastSteps = 0, slowestSteps = 0;
    // Slowest first: the checks after each run compare it with the run before.
    for (float speed : {0.3f, 0.6f, 1.0f}) {
        float stride = 0.0f;
        int steps = 0;
        // Starts as if the foot were already forward, so that a first sample with the foot in
        // front counts as no step.
        float lastLeft = 1.0f;
        // Eight loops of the walking clip; a step is the left foot passing forward.
        for (int k = 0; k < 800; ++k) {
            // A hundred samples per loop, each half a sample off the round values, so that the
            // exact start of a loop is not hit.
            const Pose pose = PoseOf(v, In("Walk", (k + 0.5f) / 100.0f, speed, 3.0f, true));
            const glm::vec3 left = Foot(v, pose, "legL"), right = Foot(v, pose, "legR");
            // Legs opposite, and the arms against them.
            EXPECT_LE(left.z * right.z, 1e-6f) << "speed " << speed << " at " << k;
            // The left hand at rest hangs below a shoulder at z = 0, so its z shows the arm's
            // swing directly, and it must not be on the same side as the left foot.
            const glm::vec3 handL = Carried(v, pose, "armL", {-0.3f, 0.9f, 0.0f});
            EXPECT_LE(handL.z * left.z, 1e-6f) << "speed " << speed << " at " << k;
            // The stance foot stays on the floor, neither sinking nor floating.
            EXPECT_NEAR(std::min(left.y, right.y), 0.0f, 0.02f) << "speed " << speed << " at " << k;
            stride = std::max(stride, left.z - right.z);
            // Counted as the left foot passes from behind the hip to in front of it, so a foot
            // that stays forward adds nothing.
            if (left.z > 0.0f && lastLeft <= 0.0f) ++steps;
            lastLeft = left.z;
        }
        // Each faster walk must widen the stride by at least 0.05, while the number of steps may
        // tie between neighbouring speeds; only the slowest and the fastest have to differ.
        EXPECT_GT(stride, lastStride + 0.05f) << "speed " << speed;
        EXPECT_GE(steps, lastSteps) << "speed " << speed;
        if (slowestSteps == 0) slowestSteps = steps;
        lastStride = stride;
        lastSteps = steps;
    }
    // Seven and not eight for eight loops, because the foot is already in front at the first
    // sample and that pass is not counted.
    EXPECT_EQ(lastSteps, 7) << "one stride per loop at full speed";
    EXPECT_LT(slowestSteps, lastSteps) << "slower walkers step less often";
    // Standing still in the walking state does not swing.
    const Pose still = PoseOf(v, In("Walk", 0.25f, 0.0f, 3.0f, true));
    // A quarter into the loop but with a move speed of zero: both feet must be level, so the swing
    // depends on the speed and not on the state's name alone.
    EXPECT_NEAR(Foot(v, still, "legL").z, Foot(v, still, "legR").z, 1e-4f);
}

TEST(Pose, OtherRigsWalkTooAndFlyersFlapEvenStanding) {
    Visual wolf;
    wolf.rig = RigKind::Quadruped;
    wolf.joints = {{"body", {0, 0.75f, 0}},
                   {"legFL", {-0.15f, 0.68f, 0.38f}},
                   {"legFR", {0.15f, 0.68f, 0.38f}},
                   {"legBL", {-0.15f, 0.68f, -0.4f}},
                   {"legBR", {0.15f, 0.68f, -0.4f}}};
    PoseInput in = In("Run", 0.25f, 1.0f, 3.0f, true);
    // In sets the humanoid rig, so it is replaced here; the same is done for the bat and the
    // spider.
    in.rig = RigKind::Quadruped;
    Pose pose = PoseOf(wolf, in);
    // The wolf's hips are at z = 0.38 and -0.4, so the hip is subtracted to leave only the swing.
    auto paw = [&](std::string_view leg) { return Foot(wolf, pose, leg).z - wolf.joints[Index(wolf, leg)].pivot.z; };
    // A trot: the diagonal pairs swing together, against the other pair.
    EXPECT_GT(paw("legFL"), 0.1f);
    EXPECT_GT(paw("legBR"), 0.1f);
    EXPECT_LT(paw("legFR"), -0.1f);
    EXPECT_LT(paw("legBL"), -0.1f);

    Visual bat;
    bat.rig = RigKind::Flyer;
    bat.joints = {{"body", {0, 1.3f, 0}}, {"wingL", {-0.15f, 1.38f, 0}}, {"wingR", {0.15f, 1.38f, 0}}};
    in = In("Idle", 0.1f, 0.0f, 0.0f, true);
    in.rig = RigKind::Flyer;
    // The wing's tip, 1.05 out from its joint, where a small turn already shows as a clear rise.
    const glm::vec3 tipRest{-1.2f, 1.38f, 0.0f};
    float lowest = 10.0f, highest = -10.0f, lowestBody = 10.0f, highestBody = -10.0f;
    for (int k = 0; k < 60; ++k) {
        // Only the game seconds advance, through one second; the state's own time stays at 0.1.
        // The flapping must therefore run on game time, even with a move speed of zero.
        in.seconds = k / 60.0f;
        pose = PoseOf(bat, in);
        const float tip = Carried(bat, pose, "wingL", tipRest).y;
        const float body = Carried(bat, pose, "body", {0, 1.3f, 0}).y;
        lowest = std::min(lowest, tip), highest = std::max(highest, tip);
        lowestBody = std::min(lowestBody, body), highestBody = std::max(highestBody, body);
    }
    EXPECT_GT(highest - lowest, 0.6f) << "the wings flap";
    EXPECT_GT(highestBody - lowestBody, 0.05f) << "the body bobs";

    Visual spider;
    spider.rig = RigKind::Spider;
    // Three legs are enough to show the grouping: 1L and 2L must differ, while 1R must match 2L.
    spider.joints = {{"body", {0, 0.4f, 0}},
                     {"leg1L", {-0.15f, 0.4f, 0.25f}},
                     {"leg2L", {-0.15f, 0.4f, 0.1f}},
                     {"leg1R", {0.15f, 0.4f, 0.25f}}};
    in = In("Walk", 0.0f, 1.0f, 3.0f, true);
    in.rig = RigKind::Spider;
    pose = PoseOf(spider, in);
    // At the start of the cycle one group lifts its legs, the other keeps them down.
    const float lift1L = Carried(spider, pose, "leg1L", {-0.8f, 0.0f, 0.25f}).y;
    // The points followed are at floor height, 0.65 out from each leg's joint, so their y is the
    // lift itself.
    const float lift2L = Carried(spider, pose, "leg2L", {-0.8f, 0.0f, 0.1f}).y;
    const float lift1R = Carried(spider, pose, "leg1R", {0.8f, 0.0f, 0.25f}).y;
    EXPECT_GT(lift1L, lift2L + 0.1f);
    EXPECT_LT(std::abs(lift1R - lift2L), 0.05f) << "leg 1R steps with 2L, not with 1L";
}

// Pairs a state with the way its blade should go. The directions need not have unit length, as the
// test normalises them.
struct SwingRow {
    const char* state;
    // The tip's travel between 0.2 and 0.8 of the state must point this way.
    glm::vec3 direction;
};

TEST(Pose, AttacksSwingTheWeaponThroughAWideArcEachStepItsOwnWay) {
    const HumanoidVisual v;
    const SwingRow rows[] = {
        {"Slash1", {-1, 0, 0}},     // right to left
        {"Slash2", {1, 0, 0}},      // left to right
        {"Slash3", {0, -0.5f, 1}},  // overhead chop: from behind the head down to the front
        {"Attack", {-1, 0, 0}},         {"Attack2", {1, 0, 0}},           {"TwoHandSlash1", {-1, 0, 0}},
        {"TwoHandSlash2", {1, 0, 0}},   {"TwoHandSlash3", {0, -0.5f, 1}}, {"TwoHandSlash4", {0, 1, 0}},  // rising
        {"SkillCleave", {0, -0.5f, 1}}, {"JumpAttack", {0, -0.5f, 1}},    {"RangeAttack", {0, -0.5f, 1}},
        {"DashAttack", {-1, 0, 0}},
    };
    for (const SwingRow& row : rows) {
        // The stretch from 0.2 to 0.8 leaves out the start and the end of the state, so what is
        // measured is the blow and not the way into or out of it.
        const glm::vec3 from = BladeTip(v, PoseOf(v, In(row.state, 0.2f)));
        const glm::vec3 to = BladeTip(v, PoseOf(v, In(row.state, 0.8f)));
        const glm::vec3 travel = to - from;
        EXPECT_GT(glm::length(travel), 0.8f) << row.state;
        // A dot product of 0.6 allows about 53 degrees off the stated direction: enough to tell
        // left from right or a chop from a rising cut, with freedom in the exact path.
        EXPECT_GT(glm::dot(glm::normalize(travel), glm::normalize(row.direction)), 0.6f)
            << row.state << " travels " << travel.x << ", " << travel.y << ", " << travel.z;
    }
    // Two-hand swings bring the left hand along; punches thrust a fist forward.
    const glm::vec3 restHandL{-0.3f, 0.9f, 0.0f};
    const Pose twoHands = PoseOf(v, In("TwoHandSlash1", 0.7f));
    // The left hand is measured against its own place at rest, so this asks only that it leaves
    // the side, not where it goes.
    EXPECT_GT(glm::distance(Carried(v, twoHands, "armL", restHandL), restHandL), 0.4f);
    for (const char* punch : {"Punch1", "Punch2"}) {
        // The punches alternate: the first is thrown with the right arm, the second with the left.
        const std::string arm = std::string(punch) == "Punch1" ? "armR" : "armL";
        const glm::vec3 hand{arm == "armR" ? 0.3f : -0.3f, 0.9f, 0.0f};
        const float reach = Carried(v, PoseOf(v, In(punch, 0.6f)), arm, hand).z;
        EXPECT_GT(reach, 0.5f) << punch;
    }
}

TEST(Pose, AChildJointComposesItsParent) {
    const HumanoidVisual v;
    // A joint turns about its own pivot, so that point stays put however the weapon or shield
    // itself is turned. If it parts from the arm that carries it, the arm's matrix was not applied
    // to the child.
    const glm::vec3 hand = v.joints[Index(v, "weapon")].pivot;
    const glm::vec3 shieldPivot = v.joints[Index(v, "shield")].pivot;
    for (const char* state : {"Idle", "Walk", "Slash1", "Slash3", "TwoHandSlash5", "Block", "BlockTwoHand",
                              "RollForward", "SkillSpin", "Victory"})
        for (float t : {0.1f, 0.4f, 0.7f}) {
            const Pose pose = PoseOf(v, In(state, t, 1.0f));
            // The grip stays in the hand, and the hand is where the arm has taken it.
            EXPECT_LT(glm::distance(Carried(v, pose, "weapon", hand), Carried(v, pose, "armR", hand)), 1e-4f)
                << state << " " << t;
            EXPECT_LT(glm::distance(Carried(v, pose, "shield", shieldPivot), Carried(v, pose, "armL", shieldPivot)),
                      1e-4f)
                << state << " " << t;
        }
    // An arm raised over the head carries the weapon up with it.
    const Pose overhead = PoseOf(v, In("Slash3", 0.25f));
    // The shoulder is at 1.45 and the resting hand at 0.9, so 1.8 is reached only with the arm
    // well above the shoulder.
    EXPECT_GT(Carried(v, overhead, "weapon", hand).y, 1.8f);
}

TEST(Pose, RollForwardTumblesOneFullTurnLowAndComesBackUpright) {
    const HumanoidVisual v;
    // The turn is added up from fifty small steps, because the figure ends as upright as it began
    // and the last pose alone could not tell a full turn from none.
    float turned = 0.0f, lowestHead = 10.0f;
    glm::vec3 lastUp{0, 1, 0};
    for (int k = 1; k <= 50; ++k) {
        const Pose pose = PoseOf(v, In("RollForward", k / 50.0f));
        // The last component is 0, so only the rotation acts on the axis and the figure's shift
        // does not.
        const glm::vec3 up = glm::normalize(glm::vec3(pose.root * glm::vec4(0, 1, 0, 0)));
        // Forward tumble: the head goes toward +z, so the up axis turns from +y to +z.
        turned += glm::degrees(std::atan2(lastUp.y * up.z - lastUp.z * up.y, glm::dot(lastUp, up)));
        EXPECT_LT(std::abs(up.x), 1e-4f);
        lastUp = up;
        // Sample 25 of 50 is the middle of the roll; the head's height is taken there and not
        // searched for over the whole movement.
        if (k == 25) lowestHead = Carried(v, pose, "head", {0, 1.65f, 0}).y;
    }
    EXPECT_NEAR(turned, 360.0f, 10.0f);
    EXPECT_LT(lowestHead, 0.9f) << "the roll dips low";
    EXPECT_GT(lowestHead, -0.15f) << "but not through the floor";
    // Time past the end must hold the last pose: 1.3 looks like 1.0 and not like 0.3 of a second
    // roll.
    ExpectSamePose(PoseOf(v, In("RollForward", 1.0f)), PoseOf(v, In("RollForward", 1.3f)), "after the roll");
}

// Names a fall and how the body should lie after it. The legged rigs differ: the wolf ends on its
// side, the spider on its back.
struct LyingRow {
    RigKind rig;
    const char* state;
    // The body's up axis ends pointing this much upward (0 on its back or side, -1 belly up).
    float upY;
};

TEST(Pose, DyingFallsOverAndHoldsTheLyingPosePastTheEnd) {
    HumanoidVisual human;
    Visual wolf;
    wolf.rig = RigKind::Quadruped;
    wolf.joints = {{"body", {0, 0.75f, 0}}, {"head", {0, 0.92f, 0.55f}}, {"legFL", {-0.15f, 0.68f, 0.38f}}};
    Visual spider;
    spider.rig = RigKind::Spider;
    spider.joints = {{"body", {0, 0.9f, 0}}, {"leg1L", {-0.35f, 0.9f, 0.5f}}};
    const LyingRow rows[] = {{RigKind::Humanoid, "Dying", 0.0f},
                             {RigKind::Humanoid, "Falling", 0.0f},
                             {RigKind::Quadruped, "Dying", 0.0f},
                             {RigKind::Spider, "Dying", -1.0f}};
    for (const LyingRow& row : rows) {
        const Visual& v = row.rig == RigKind::Humanoid ? human : row.rig == RigKind::Quadruped ? wolf : spider;
        // Falling is marked as a loop on purpose here, so the checks below show that even a
        // looping fall holds its end and does not start over.
        PoseInput in = In(row.state, 0.0f, 0.0f, 1.0f, std::string(row.state) == "Falling");
        in.rig = row.rig;
        const Pose standing = PoseOf(v, in);
        in.normalizedTime = 1.0f;
        const Pose lying = PoseOf(v, in);
        // The body joint is included, because a fall may be made by the root, by the joint or by
        // both, and the sum is what is seen.
        const glm::vec3 up =
            glm::normalize(glm::vec3(lying.root * lying.joints[Index(v, "body")] * glm::vec4(0, 1, 0, 0)));
        EXPECT_NEAR(up.y, row.upY, 0.2f) << row.state;
        const glm::vec3 upStanding =
            glm::vec3(standing.root * standing.joints[Index(v, "body")] * glm::vec4(0, 1, 0, 0));
        EXPECT_GT(upStanding.y, 0.95f) << row.state << " starts upright";
        // More state time and more game time change nothing.
        in.normalizedTime = 1.7f;
        in.seconds = 9.3f;
        ExpectSamePose(lying, PoseOf(v, in), row.state);
        in.normalizedTime = 6.0f;
        in.seconds = 20.0f;
        ExpectSamePose(lying, PoseOf(v, in), row.state);
    }
    // Lying on the floor, not under it nor floating.
    const Pose dead = PoseOf(human, In("Dying", 2.0f));
    // The head point is at 1.65 when standing; lying, it has to be above the floor but no higher
    // than 0.4.
    const float headY = Carried(human, dead, "head", {0, 1.65f, 0}).y;
    EXPECT_GT(headY, 0.0f);
    EXPECT_LT(headY, 0.4f);
}

TEST(Pose, StatesOfEachKindReadByTheirNames) {
    const HumanoidVisual v;
    // Hands at rest hang at 0.9, which is what the heights below are to be read against.
    const glm::vec3 handL{-0.3f, 0.9f, 0.0f}, handR{0.3f, 0.9f, 0.0f};
    // Block raises the shield arm in front.
    EXPECT_GT(Carried(v, PoseOf(v, In("Block", 0.5f, 0, 3, true)), "armL", handL).z, 0.35f);
    // Spells lift both arms; victory raises them over the head.
    for (const char* spell : {"Spell1", "Spell2", "MagicArea", "ProtectionSpell", "DefenseSpell"}) {
        // Only the protection spell is asked for as a loop; the others run once, and both kinds
        // must lift the arms.
        const Pose pose = PoseOf(v, In(spell, 0.5f, 0, 3, std::string(spell) == "ProtectionSpell"));
        EXPECT_GT(Carried(v, pose, "armL", handL).y, 1.2f) << spell;
        EXPECT_GT(Carried(v, pose, "armR", handR).y, 1.2f) << spell;
    }
    const Pose victory = PoseOf(v, In("Victory", 0.5f));
    // 1.8 is above the head point at 1.65, so the arms are really overhead and not just spread
    // wide.
    EXPECT_GT(Carried(v, victory, "armL", handL).y, 1.8f);
    EXPECT_GT(Carried(v, victory, "armR", handR).y, 1.8f);
    // Waving lifts one arm only.
    const Pose waving = PoseOf(v, In("Waving", 0.5f, 0, 3, true));
    EXPECT_GT(Carried(v, waving, "armL", handL).y, 1.6f);
    // The right hand may stir a little from 0.9, but must stay clearly below the shoulder.
    EXPECT_LT(Carried(v, waving, "armR", handR).y, 1.1f);
    // Nodding tips the head forward twice.
    const glm::vec3 face{0, 1.65f, 0.15f};
    int nods = 0;
    bool down = false;
    for (int k = 0; k <= 40; ++k) {
        // The face is at 1.65 at rest and counts as down below 1.6. A nod is counted only on the
        // way into that range, so several low samples in a row are one nod.
        const bool now = Carried(v, PoseOf(v, In("NodTwice", k / 40.0f)), "head", face).y < 1.6f;
        if (now && !down) ++nods;
        down = now;
    }
    EXPECT_EQ(nods, 2);
    // A hit flinches back; a spin turns the whole figure; a teleport shrinks it.
    EXPECT_LT(Carried(v, PoseOf(v, In("Damaged", 0.2f)), "head", {0, 1.65f, 0}).z, -0.1f);
    const Pose spinning = PoseOf(v, In("SkillSpin", 0.37f));
    // Forward is +z; a z below 0.9 means the whole figure has turned more than about 25 degrees.
    EXPECT_LT(glm::vec3(spinning.root * glm::vec4(0, 0, 1, 0)).z, 0.9f);
    EXPECT_LT(Carried(v, PoseOf(v, In("Teleport", 0.5f)), "head", {0, 1.65f, 0}).y, 1.2f);
    // A stunned head lolls.
    EXPECT_LT(Carried(v, PoseOf(v, In("Stunned", 0.3f, 0, 3, true)), "head", face).y, 1.6f);
}

TEST(Pose, AnUnknownStateIsIdleAndSoIsNoController) {
    const HumanoidVisual v;
    const Pose idle = PoseOf(v, In("Idle", 0.3f));
    ExpectSamePose(idle, PoseOf(v, In("Pondering", 0.3f)), "unknown state");
    // Three seconds is also In's default. Idle moves with the game seconds, as the last check
    // shows, so another value here would give another breath and a false difference.
    ExpectSamePose(idle, PoseOf(v, PoseInputFrom(RigKind::Humanoid, nullptr, 3.0f)), "no controller");
    // Idle still breathes.
    PoseInput later = In("Idle", 0.3f, 0.0f, 3.8f);
    const glm::vec3 chest{0, 1.3f, 0.1f};
    // 0.8 seconds later at the same state time, the chest has to have moved by more than a
    // millimetre.
    EXPECT_GT(glm::distance(Carried(v, idle, "body", chest), Carried(v, PoseOf(v, later), "body", chest)), 1e-3f);
}

TEST(Pose, RigNoneStaysStillAndUnlistedJointsAreSkipped) {
    HumanoidVisual prop;
    // The rig is set on the figure and on the input alike; neither asks for movement, although the
    // state is an attack.
    prop.rig = RigKind::None;
    PoseInput in = In("Slash1", 0.5f);
    in.rig = RigKind::None;
    const Pose still = PoseOf(prop, in);
    // A still figure gets one identity matrix for each joint, not an empty list, so joint indices
    // stay valid.
    ASSERT_EQ(still.joints.size(), prop.joints.size());
    EXPECT_EQ(still.root, glm::mat4(1.0f));
    for (const glm::mat4& j : still.joints) EXPECT_EQ(j, glm::mat4(1.0f));

    // A figure with only some joints, one of them unknown: the weapon hangs straight from the
    // body's turn when there is no arm, and the unknown joint stays still.
    Visual partial;
    partial.rig = RigKind::Humanoid;
    // The arm that would carry the weapon is missing, and the second name is not one the rig
    // knows; the pose must keep the order of this list, so the antenna is index 1.
    partial.joints = {{"weapon", {0.3f, 0.9f, 0.03f}}, {"antenna", {0, 1.9f, 0}}};
    const Pose pose = PoseOf(partial, In("Slash1", 0.5f));
    ASSERT_EQ(pose.joints.size(), 2u);
    EXPECT_EQ(pose.joints[1], glm::mat4(1.0f));
    Visual empty;
    empty.rig = RigKind::Spider;
    PoseInput spider = In("Walk", 0.3f, 1.0f);
    spider.rig = RigKind::Spider;
    // A figure without joints gives an empty list, even in a walking state.
    EXPECT_TRUE(PoseOf(empty, spider).joints.empty());
}

TEST(Pose, RepeatedCallsReuseTheJointStorage) {
    const HumanoidVisual v;
    Pose pose;
    // The first call sizes the list. After that, the same figure must be posed in place, so
    // neither the address nor the capacity may change.
    PoseFor(v, In("Idle", 0.0f), pose);
    const glm::mat4* storage = pose.joints.data();
    const size_t capacity = pose.joints.capacity();
    const char* states[] = {"Walk", "Slash3", "RollForward", "Dying", "Block", "Spell2", "Scared", "Cute", "Idle"};
    for (int k = 0; k < 200; ++k) {
        // Goes round nine states of different kinds, with state times up to about 5.4, so running
        // far past the end is covered too.
        PoseFor(v, In(states[k % 9], k / 37.0f, 0.7f, k / 10.0f), pose);
        ASSERT_EQ(pose.joints.data(), storage);
        ASSERT_EQ(pose.joints.capacity(), capacity);
    }
}

// PoseInputFrom reads what a real controller plays.
class PoseInputFromController : public ::testing::Test {
protected:
    // Loads a single object with the hero's controller and plays one frame, so that the tests read
    // a controller that has already been updated.
    void SetUp() override {
        world.Load(R"({"objects": [{"name": "Hero", "components": [
            {"type": "AnimationController", "controller": "hero"}]}]})");
        anim = world.scene().Find("Hero")->Get<AnimationController>();
        ASSERT_NE(anim, nullptr);
        world.Frame();
    }

    test::TestWorld world;
    AnimationController* anim = nullptr;
};

TEST_F(PoseInputFromController, ItReadsLayerZerosStateAndTheClampedMoveSpeed) {
    PoseInput in = PoseInputFrom(RigKind::Humanoid, anim, 4.5f);
    EXPECT_EQ(in.state, "Idle");
    EXPECT_EQ(in.rig, RigKind::Humanoid);
    EXPECT_FLOAT_EQ(in.seconds, 4.5f);
    EXPECT_TRUE(in.loop);
    EXPECT_FLOAT_EQ(in.moveSpeed, 0.0f);

    // 0.6 is passed on as it is, 3 is cut to 1 and -2 is raised to 0, so a pose gets a speed
    // between 0 and 1.
    anim->SetFloat("MoveSpeed", 0.6f);
    EXPECT_FLOAT_EQ(PoseInputFrom(RigKind::Humanoid, anim, 0).moveSpeed, 0.6f);
    anim->SetFloat("MoveSpeed", 3.0f);
    EXPECT_FLOAT_EQ(PoseInputFrom(RigKind::Humanoid, anim, 0).moveSpeed, 1.0f);
    anim->SetFloat("MoveSpeed", -2.0f);
    EXPECT_FLOAT_EQ(PoseInputFrom(RigKind::Humanoid, anim, 0).moveSpeed, 0.0f);

    // Starts the state on layer 0 at 0.4 of its length. No frame runs before the read, so the time
    // is still 0.4.
    anim->Play("Slash2", 0, 0.4f);
    in = PoseInputFrom(RigKind::Humanoid, anim, 0);
    EXPECT_EQ(in.state, "Slash2");
    // The clip has a name of its own, different from the state's, so both have to be read from the
    // controller.
    EXPECT_EQ(in.clip, "RirerSlash2");
    EXPECT_NEAR(in.normalizedTime, 0.4f, 1e-5f);
    EXPECT_FALSE(in.loop);
}

TEST_F(PoseInputFromController, WithoutMoveSpeedOnlyWalkingStatesMove) {
    std::string error;
    AnimatorRef ref;
    ref.name = "strider";
    // This controller has no parameters, so there is no move speed to read. Idle and SlowWalk have
    // the same length and both loop, so only the state's name can tell the walker from the one
    // standing still.
    ref.asset = AnimatorAsset::FromText(
        R"({"parameters": [], "layers": [{"name": "Base", "states": [
            {"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.6, "loop": true},
            {"name": "SlowWalk", "length": 1, "loop": true}]}]})",
        "strider", error);
    ASSERT_TRUE(ref.asset) << error;
    // Replaces the hero controller given in the scene; the reads below go to the new one.
    anim->controller = ref;
    // Read before any Play call: the controller rests in Idle, which counts as standing.
    EXPECT_FLOAT_EQ(PoseInputFrom(RigKind::Humanoid, anim, 0).moveSpeed, 0.0f);
    for (const char* state : {"Run", "SlowWalk"}) {
        anim->Play(state);
        EXPECT_FLOAT_EQ(PoseInputFrom(RigKind::Humanoid, anim, 0).moveSpeed, 1.0f) << state;
    }
}

}  // namespace
}  // namespace velmora
