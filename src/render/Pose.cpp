/*
 * Computes a pose from formulas: an animation state's name and time go in, one matrix per joint of
 * the visual and a root matrix come out. PoseInputFrom samples the controller; PoseFor then reads
 * the name into a Reading, measures the rest pose into a Build and hands both to the function of
 * the rig. That function adds turns and shifts to a fresh Figure, the constant idle motion first
 * and the action on top, and PoseFor finally chains each joint with the joints it hangs from. No
 * state is kept between calls, so equal input gives an equal pose.
 */
#include "render/Pose.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/AnimationController.h"

namespace velmora {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2.0f * kPi;

// ---------------------------------------------------------------------------------------------
// Joints the rigs know, and what each hangs from.

enum Joint {
    // The order matters: these values index kJointNames, kParents and Figure::m. A new joint needs
    // its entry at the same place in both tables. An entry left out at the end of kParents would
    // silently become 0, which is Body.
    Body,
    Head,
    ArmL,
    ArmR,
    LegL,
    LegR,
    Weapon,
    Shield,
    Cape,
    LegFL,
    LegFR,
    LegBL,
    LegBR,
    Tail,
    WingL,
    WingR,
    Legs,
    Leg1L,
    Leg2L,
    Leg3L,
    Leg4L,
    Leg1R,
    Leg2R,
    Leg3R,
    Leg4R,
    kJointCount,
    // One past the last joint, so it must be tested for before it is used as an index.
    kNoJoint = kJointCount
};

// These must equal the visual's joint names letter for letter; unlike the state words, they are
// compared with case.
constexpr std::array<std::string_view, kJointCount> kJointNames{
    "body", "head",  "armL",  "armR", "legL",  "legR",  "weapon", "shield", "cape",  "legFL", "legFR", "legBL", "legBR",
    "tail", "wingL", "wingR", "legs", "leg1L", "leg2L", "leg3L",  "leg4L",  "leg1R", "leg2R", "leg3R", "leg4R"};

// Humanoid legs hang from nothing so that a leaning torso keeps the feet on the floor.
constexpr std::array<int, kJointCount> kParents{kNoJoint, Body, Body, Body, kNoJoint, kNoJoint, ArmR, ArmL, Body,
                                                Body,     Body, Body, Body, Body,     Body,     Body, Body, Body,
                                                Body,     Body, Body, Body, Body,     Body,     Body};

// An unknown name gives kNoJoint, and PoseFor then leaves that joint at rest.
int JointOf(std::string_view name) {
    for (int j = 0; j < kJointCount; ++j)
        if (kJointNames[j] == name) return j;
    return kNoJoint;
}

// A joint's turn for this frame, in degrees: pitch about x (negative swings a hanging limb
// forward), yaw about y (positive turns +z toward +x), roll about z (positive lifts a limb on
// the -x side toward +x); applied pitch, then roll, then yaw, around the joint's pivot.
struct Motion {
    glm::vec3 turn{0.0f};
    glm::vec3 shift{0.0f};

    // Angles are summed axis by axis, not composed as rotations, so motions can be added in any
    // order: a pitch of -20 at weight 0.5 on top of -12 gives -22.
    void Add(const Motion& d, float weight) {
        turn += d.turn * weight;
        shift += d.shift * weight;
    }
};

struct Figure {
    std::array<Motion, kJointCount> m{};
    // Built by appending: each Then() applies after the earlier ones.
    glm::mat4 root{1.0f};
    // Whether the legs' stance lowers the hips (off while tumbling or lying).
    bool standsOnLegs = true;

    Motion& operator[](int j) { return m[j]; }
    // The step is multiplied on the left, so it acts in the figure's outer space: a Move after a
    // turn goes along the world's axes, not the turned ones.
    void Then(const glm::mat4& step) { root = step * root; }
    void Move(const glm::vec3& by) { Then(glm::translate(glm::mat4(1.0f), by)); }
    // Turns the whole figure by `degrees` about `axis` through `point`.
    void TurnAbout(const glm::vec3& point, float degrees, const glm::vec3& axis) {
        // Carries the point to the origin, turns there and carries it back, so the point itself
        // stays where it was.
        glm::mat4 step = glm::translate(glm::mat4(1.0f), point);
        step = glm::rotate(step, glm::radians(degrees), axis);
        Then(glm::translate(step, -point));
    }
};

// What the rest pose of this visual says about the figure.
struct Build {
    float hipHeight = 0.0f;  // humanoid: legL's pivot above the floor; 0 without legs (a ghost)
    float centre = 0.6f;     // body pivot height
    float neck = 0.0f;       // head pivot height, 0 without a head
};

// ---------------------------------------------------------------------------------------------
// Reading the state's name.

enum class Action {
    Idle,
    Walk,
    Attack,
    Roll,
    Block,
    Damaged,
    Dying,
    Stunned,
    Spell,
    Shrink,
    Spin,
    Dash,
    Wave,
    Victory,
    Nod,
    Scared,
    Cute
};
enum class Swing { RightToLeft, LeftToRight, Overhead, Rising, Thrust, Draw, Bite };
enum class Cast { Forward, Raise, Spread, Open, Cross, Web };

struct Reading {
    // These defaults are also what a name without any known word ends up with: Idle.
    Action action = Action::Idle;
    Swing swing = Swing::RightToLeft;
    Cast cast = Cast::Forward;
    // The humanoid reads all of these flags; of the other rigs only the spider looks at one, the
    // jump.
    bool twoHands = false;
    bool leftHand = false;
    bool jump = false;
    bool lunge = false;
    bool walking = false;  // legs walk under another action (running scared)
};

// Looks for the word anywhere in the text, ignoring case, so short words match inside longer ones:
// "hit" is found in "White". The casts to unsigned char are needed because tolower is undefined
// for negative values.
bool Has(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < word.size() && std::tolower(static_cast<unsigned char>(text[i + k])) ==
                                      std::tolower(static_cast<unsigned char>(word[k])))
            ++k;
        if (k == word.size()) return true;
    }
    return false;
}

// The step of a combo: the last digit of the name, 0 when there is none.
int StepOf(std::string_view name) {
    // The index is tested before it is lowered, so the loop reaches 0 and skips an empty name
    // without wrapping. Only one digit counts: "Attack12" is step 2.
    for (size_t i = name.size(); i-- > 0;)
        if (std::isdigit(static_cast<unsigned char>(name[i]))) return name[i] - '0';
    return 0;
}

bool IsWalkName(std::string_view name) { return Has(name, "walk") || Has(name, "run") || Has(name, "move"); }

// The first matching weapon word wins, looked for in the state and the clip, while the step comes
// from the state alone. State "Attack2" with a clip named "TwoHandSwing" gives a left-to-right
// swing with both hands.
Reading ReadAttack(std::string_view state, std::string_view clip) {
    Reading r;
    r.action = Action::Attack;
    const int step = StepOf(state);
    auto either = [&](std::string_view word) { return Has(state, word) || Has(clip, word); };
    if (either("punch")) {
        // Steps 1 and 2 are straight punches, right then left; step 3 is an uppercut with the
        // right.
        r.swing = step == 3 ? Swing::Rising : Swing::Thrust;
        r.leftHand = step == 2;
    } else if (either("twohand")) {
        static constexpr Swing kTwoHand[] = {Swing::RightToLeft, Swing::LeftToRight, Swing::Overhead, Swing::Rising,
                                             Swing::Thrust,      Swing::RightToLeft, Swing::Overhead};
        // A name without a digit counts as step 1. The table wraps after 7, so step 8 starts again
        // with RightToLeft; step 7 is the overhead blow that also jumps.
        r.swing = kTwoHand[(std::max(step, 1) - 1) % 7];
        r.twoHands = true;
        r.jump = step == 7;
    } else if (either("cleave") || either("range") || either("slam")) {
        r.swing = Swing::Overhead;
        r.twoHands = true;
    } else if (either("jump")) {
        r.swing = Swing::Overhead;
        r.twoHands = true;
        r.jump = true;
    } else if (either("draw") || either("shoot") || either("bow")) {
        r.swing = Swing::Draw;
    } else if (either("bite")) {
        r.swing = Swing::Bite;
    } else if (either("spear") || either("thrust") || either("stab")) {
        r.swing = step == 3 ? Swing::Overhead : Swing::Thrust;
        r.twoHands = true;
    } else {
        static constexpr Swing kSteps[] = {Swing::RightToLeft, Swing::LeftToRight, Swing::Overhead};
        // Three swings in rotation: step 4 is RightToLeft again, step 5 LeftToRight.
        r.swing = kSteps[(std::max(step, 1) - 1) % 3];
    }
    // ReadState tests the attack words before "dash", so "DashAttack" comes here and leans further
    // forward instead of becoming Action::Dash.
    r.lunge = Has(state, "dash");
    return r;
}

// The order of the tests is the priority, since a name may hold several words. "SpinAttack" is a
// spin, "AttackHit" is read as being hit, and anything with "death" or "fall" is dying whatever
// else it says. A new word must go above the ones it should beat.
Reading ReadState(std::string_view state, std::string_view clip) {
    Reading r;
    // Returns a copy of the reading, so flags such as twoHands or cast have to be set before this
    // is called.
    auto is = [&](Action a) {
        r.action = a;
        return r;
    };
    if (state.empty()) return r;
    if (Has(state, "dying") || Has(state, "death") || Has(state, "dead") || Has(state, "fall"))
        return is(Action::Dying);
    if (Has(state, "roll")) return is(Action::Roll);
    if (Has(state, "damage") || Has(state, "hurt") || Has(state, "hit")) return is(Action::Damaged);
    if (Has(state, "stun") || Has(state, "dizzy")) return is(Action::Stunned);
    if (Has(state, "spin")) return is(Action::Spin);
    if (Has(state, "block") || Has(state, "guard")) {
        r.twoHands = Has(state, "twohand");
        return is(Action::Block);
    }
    if (Has(state, "teleport") || Has(state, "dodge") || Has(state, "vanish")) return is(Action::Shrink);
    // The stem catches both "Wave" and "Waving".
    if (Has(state, "wav")) return is(Action::Wave);
    if (Has(state, "victory") || Has(state, "cheer")) return is(Action::Victory);
    if (Has(state, "nod")) return is(Action::Nod);
    if (Has(state, "scared") || Has(state, "fear")) {
        // "ScaredRun" thus keeps its legs going, although the fear is what decides the action.
        r.walking = IsWalkName(state);
        return is(Action::Scared);
    }
    if (Has(state, "cute")) return is(Action::Cute);
    // Only these words lead to ReadAttack; the weapon words it tests, such as "spear" or "bow",
    // merely choose the swing once one of these has matched.
    if (Has(state, "attack") || Has(state, "slash") || Has(state, "punch") || Has(state, "shoot") ||
        Has(state, "cleave") || Has(state, "strike") || Has(state, "bite"))
        return ReadAttack(state, clip);
    // Tested before the spell words, so "WebSpell" is cast as a web.
    if (Has(state, "web")) {
        r.cast = Cast::Web;
        return is(Action::Spell);
    }
    if (Has(state, "spell") || Has(state, "magic") || Has(state, "cast") || Has(state, "heal")) {
        // Without any of these words the cast stays Forward. The more specific names come first,
        // so "MagicArea2" spreads the arms rather than raising them for its digit.
        if (Has(state, "magicarea"))
            r.cast = Cast::Spread;
        else if (Has(state, "protection"))
            r.cast = Cast::Open;
        else if (Has(state, "defense"))
            r.cast = Cast::Cross;
        else if (Has(state, "raise") || Has(clip, "raise") || StepOf(state) == 2)
            r.cast = Cast::Raise;
        return is(Action::Spell);
    }
    if (Has(state, "dash")) return is(Action::Dash);
    if (IsWalkName(state)) return is(Action::Walk);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Curves over a state's normalised time.

float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }
// Flat at both ends, so pieces of a curve built from it join without a jerk. A quarter of the way
// gives about 0.16, half gives 0.5; input outside 0..1 is clamped, which lets callers pass times
// past the end.
float Smooth(float x) {
    x = Clamp01(x);
    return x * x * (3.0f - 2.0f * x);
}
// Half a sine wave: nothing at 0, full at 0.5, nothing again at 1 and outside that range.
float Bump(float t) { return std::sin(kPi * Clamp01(t)); }

// 0 → 1 over [0, in], held, 1 → 0 over [out, 1]; a looping state eases in once and holds.
float Envelope(const PoseInput& in, float rise, float fall) {
    const float t = in.normalizedTime;
    // The rise must be above 0 and the fall below 1, as both end up in a divisor. With a fall of
    // 0.8, a state at 0.9 is half way out, so the weight is 0.5.
    if (in.loop) return Smooth(t / rise);
    if (t >= 1.0f) return 0.0f;
    return Smooth(t / rise) * (1.0f - Smooth((t - fall) / (1.0f - fall)));
}

// Weights of the wind-up and follow-through poses of a swing: wind up over the first quarter,
// swing through until 0.55, hold, recover over the last fifth.
struct SwingWeights {
    float windUp = 0.0f;
    float through = 0.0f;
};

SwingWeights SwingAt(float t) {
    // Outside the state's run both weights are zero, which leaves just the idle stance.
    if (t < 0.0f || t >= 1.0f) return {};
    if (t < 0.25f) return {Smooth(t / 0.25f), 0.0f};
    if (t < 0.55f) {
        // The two weights add up to 1 here, so one key pose turns into the other without sagging
        // toward rest: at t = 0.4 each is 0.5.
        const float u = Smooth((t - 0.25f) / 0.30f);
        return {1.0f - u, u};
    }
    if (t < 0.8f) return {0.0f, 1.0f};
    return {0.0f, 1.0f - Smooth((t - 0.8f) / 0.2f)};
}

Motion Turn(float pitch, float yaw, float roll, glm::vec3 shift = glm::vec3(0.0f)) {
    return {{pitch, yaw, roll}, shift};
}

// The arm, wrist and torso of a swing's two key poses. Weapons rest pointing forward and somewhat
// up from the hand; a wrist turn of about 105° lays the blade along an arm held out in front.
struct SwingKey {
    Motion arm, wrist, body;
};
struct SwingKeys {
    SwingKey windUp, through;
};

// Every key is written for the right arm; Mirror makes the left-handed version. LeftToRight winds
// up in the arm pose where RightToLeft ends, so the first two steps of a combo flow into each
// other.
SwingKeys KeysOf(Swing swing) {
    switch (swing) {
        case Swing::RightToLeft:
            return {{Turn(-85, 75, 0), Turn(105, 0, 0), Turn(0, 30, 0)},
                    {Turn(-80, -60, 0), Turn(105, 0, 0), Turn(5, -35, 0)}};
        case Swing::LeftToRight:
            return {{Turn(-80, -60, 0), Turn(105, 0, 0), Turn(0, -30, 0)},
                    {Turn(-85, 75, 0), Turn(105, 0, 0), Turn(5, 30, 0)}};
        case Swing::Overhead:
            // A pitch of -175 holds the hanging arm almost straight up; the blow brings it down to
            // 45 degrees in front.
            return {{Turn(-175, 0, -10), Turn(-20, 0, 0), Turn(-12, 0, 0)},
                    {Turn(-45, 0, 0), Turn(60, 0, 0), Turn(18, 0, 0)}};
        case Swing::Rising:
            return {{Turn(25, 20, 10), Turn(60, 0, 0), Turn(10, 20, 0)},
                    {Turn(-165, -10, 0), Turn(-10, 0, 0), Turn(-10, -15, 0)}};
        case Swing::Thrust:
            // The arm is a single joint without an elbow, so the pull back and the reach are made
            // by shifting the whole arm along z.
            return {{Turn(-60, 25, 0, {0, 0, -0.12f}), Turn(110, 0, 0), Turn(0, 25, 0)},
                    {Turn(-90, -5, 0, {0, 0, 0.15f}), Turn(110, 0, 0), Turn(8, -20, 0)}};
        case Swing::Draw:
            // Here the second key is the drawn bow: the right hand moves back from 0.1 to -0.25
            // while HumanoidAttack holds the left arm out.
            return {{Turn(-90, -15, 0, {0, 0, 0.1f}), Turn(0, 0, 0), Turn(0, 10, 0)},
                    {Turn(-95, -20, 0, {0, 0, -0.25f}), Turn(0, 0, 0), Turn(0, 15, 0)}};
        case Swing::Bite: break;
    }
    return {{Turn(-20, 0, 0), {}, Turn(-10, 0, 0)}, {Turn(-70, 0, 0), {}, Turn(20, 0, 0)}};
}

// A pose seen in a mirror: the left side does what the right did.
void Mirror(Figure& f) {
    // Swaps only the arm and leg slots; the other joints keep theirs. Seen in a mirror across x, a
    // pitch stays as it is while yaw, roll and sideways shift change sign. The root is left alone,
    // which suits the purely upward hop that an attack may have put there.
    std::swap(f[ArmL], f[ArmR]);
    std::swap(f[LegL], f[LegR]);
    for (Motion& m : f.m) {
        m.turn.y = -m.turn.y;
        m.turn.z = -m.turn.z;
        m.shift.x = -m.shift.x;
    }
}

// ---------------------------------------------------------------------------------------------
// Humanoid.

void Breathe(Figure& f, float seconds) {
    // Runs on the clock in seconds, one breath every 3.2, not on the state's time, so a change of
    // state does not restart it. The action's turns are added on top of these.
    const float b = std::sin(kTau * seconds / 3.2f);
    f[Body].shift.y += 0.008f * b;
    f[Body].turn.x += 1.2f * b;
    // The head hangs from the body and would nod along with it; turning it back by slightly more
    // than the body's 1.2 degrees keeps it nearly level.
    f[Head].turn.x -= 1.5f * b;
    f[ArmL].turn.z -= 4.0f + 1.5f * b;
    f[ArmR].turn.z += 4.0f + 1.5f * b;
    f[ArmR].turn.x -= 12.0f;  // the weapon held ready
    f[Cape].turn.x += 4.0f + 2.0f * b;
}

// Where in its stride a walker is: one stride per loop of the walking clip at full speed, fewer
// when slower. The game holds "MoveSpeed" steady while a walk plays, so the stride never jumps.
float StridePhase(const PoseInput& in) { return kTau * in.normalizedTime * (0.7f + 0.3f * Clamp01(in.moveSpeed)); }

void WalkLegs(Figure& f, float phase, float speed) {
    // The legs swing against each other and each arm against the leg on its own side. The speed
    // scales every turn here, so callers can also use it as a weight: the dash passes its
    // envelope, and 0 adds nothing.
    const float swing = 32.0f * speed * std::sin(phase);
    f[LegL].turn.x -= swing;
    f[LegR].turn.x += swing;
    f[ArmL].turn.x += 0.8f * swing;
    f[ArmR].turn.x -= 0.6f * swing;
    f[Body].turn.y += 6.0f * speed * std::sin(phase);
    f[Body].turn.x += 5.0f * speed;
    // The flutter runs at twice the stride's rate, once for each step of a foot.
    f[Cape].turn.x += 14.0f * speed + 4.0f * speed * std::sin(2.0f * phase);
}

void HumanoidAttack(Figure& f, const Reading& r, const PoseInput& in) {
    const float t = in.normalizedTime;
    const SwingWeights w = SwingAt(t);
    const SwingKeys keys = KeysOf(r.swing);
    Motion arm, wrist, body;
    arm.Add(keys.windUp.arm, w.windUp);
    arm.Add(keys.through.arm, w.through);
    wrist.Add(keys.windUp.wrist, w.windUp);
    wrist.Add(keys.through.wrist, w.through);
    body.Add(keys.windUp.body, w.windUp);
    body.Add(keys.through.body, w.through);

    // Weight of the swing as a whole: it rises to 1 over the first quarter, stays there while one
    // key turns into the other, and falls from 0.8 on. It drives what holds throughout, such as
    // the stance and the free arm.
    const float k = w.windUp + w.through;
    f[ArmR].Add(arm, 1.0f);
    f[Weapon].Add(wrist, 1.0f);
    f[Body].Add(body, 1.0f);
    if (r.twoHands) {
        // Both hands on the grip: the left arm follows the right, turned in to meet it.
        f[ArmL].Add(arm, 1.0f);
        f[ArmL].turn.z += 18.0f * k;
        f[ArmL].turn.y += 10.0f * k;
        f[ArmR].turn.z -= 8.0f * k;
    } else if (r.swing == Swing::Draw) {
        f[ArmL].Add(Turn(-90, 20, 0), k);  // the bow held out
    } else {
        f[ArmL].Add(Turn(-25, 0, -15), k);  // the free arm balances
    }
    // Step into the blow.
    f[LegL].turn.x -= 18.0f * k;
    f[LegR].turn.x += 14.0f * k;
    if (r.lunge) f[Body].turn.x += 20.0f * k;
    if (r.jump) {
        // The jump peaks at t = 0.3 with half a unit and lands at 0.6, just after the blow has
        // swung through at 0.55.
        const float hop = Bump(t / 0.6f);
        f.Move({0.0f, 0.5f * hop, 0.0f});
        f[LegL].turn.x -= 40.0f * hop;
        f[LegR].turn.x -= 25.0f * hop;
    }
    // Must come last, so that the step of the legs and the balancing arm are mirrored together
    // with the blow.
    if (r.leftHand) Mirror(f);
}

void HumanoidCast(Figure& f, Cast cast, const PoseInput& in) {
    // Weights every cast pose, so the arms rise over the first quarter; a looping cast then holds
    // them up, any other lowers them from 0.8 on.
    const float k = Envelope(in, 0.25f, 0.8f);
    // One wave per run of the state, which keeps the arms of the Spread and Open casts moving
    // while they are held.
    const float pulse = std::sin(kTau * in.normalizedTime);
    switch (cast) {
        case Cast::Forward:
        case Cast::Web:
            f[ArmR].Add(Turn(-90, -10, 0), k);
            f[ArmL].Add(Turn(-90, 10, 0), k);
            f[Body].Add(Turn(6, 0, 0), k);
            break;
        case Cast::Raise:
            f[ArmR].Add(Turn(-170, 0, -10), k);
            f[ArmL].Add(Turn(-170, 0, 10), k);
            f[Body].Add(Turn(-8, 0, 0), k);
            f[Head].Add(Turn(-15, 0, 0), k);
            break;
        case Cast::Spread:
            f[ArmR].Add(Turn(-20, 0, 110 + 8 * pulse), k);
            f[ArmL].Add(Turn(-20, 0, -110 - 8 * pulse), k);
            f[Body].Add(Turn(-6, 0, 0), k);
            f[Head].Add(Turn(-12, 0, 0), k);
            break;
        case Cast::Open:
            f[ArmR].Add(Turn(-80 + 5 * pulse, 25, 0), k);
            f[ArmL].Add(Turn(-80 + 5 * pulse, -25, 0), k);
            break;
        case Cast::Cross:
            f[ArmR].Add(Turn(-90, -35, 0), k);
            f[ArmL].Add(Turn(-90, 35, 0), k);
            f[Head].Add(Turn(10, 0, 0), k);
            break;
    }
}

// Falls onto the back and stays there; past the state's end the pose holds.
void FallOnBack(Figure& f, float t) {
    // The squared time makes the fall speed up as a real one does: a quarter of the way at t =
    // 0.375, down at 0.75, then held at 1 however long the state lasts.
    const float e = std::min(1.0f, (t / 0.75f) * (t / 0.75f));
    // A small rebound of at most 0.04 in the last quarter, after the body has landed.
    const float bounce = t > 0.75f && t < 1.0f ? 0.04f * Bump((t - 0.75f) / 0.25f) : 0.0f;
    // Otherwise Humanoid would lower the hips for the turned legs on top of the fall.
    f.standsOnLegs = false;
    f[ArmL].Add(Turn(-30, 0, -55), e);
    f[ArmR].Add(Turn(-30, 0, 55), e);
    f[LegL].Add(Turn(-10, 0, -10), e);
    f[LegR].Add(Turn(-5, 0, 10), e);
    f[Head].Add(Turn(-10, 0, 25), e);
    // Pivots close to the heels and tips the head toward -z, so the face ends up. The lift comes
    // after the turn: made before it, the shift would be turned too and push the figure backward
    // instead of up.
    f.TurnAbout({0.0f, 0.0f, -0.1f}, -90.0f * e, {1.0f, 0.0f, 0.0f});
    f.Move({0.0f, 0.15f * e + bounce, 0.0f});
}

// Curls into a ball that turns once around its middle, low enough to touch the floor.
void Tumble(Figure& f, const Build& b, float t) {
    const float tuck = Bump(t);
    f.standsOnLegs = false;
    f[LegL].Add(Turn(-85, 0, 0), tuck);
    f[LegR].Add(Turn(-80, 0, 0), tuck);
    f[ArmL].Add(Turn(-70, 0, 10), tuck);
    f[ArmR].Add(Turn(-70, 0, -10), tuck);
    f[Head].Add(Turn(30, 0, 0), tuck);
    f[Body].Add(Turn(25, 0, 0), tuck);
    // Without a head the neck height is estimated from the legs: hips at 0.8 give 1.32, and the
    // ball then turns about a point at 1.06.
    const float neck = b.neck > 0.0f ? b.neck : 1.65f * b.hipHeight;
    // One full turn forward that begins and ends upright, so the next state takes over without a
    // jump.
    f.TurnAbout({0.0f, 0.5f * (b.hipHeight + neck), 0.0f}, 360.0f * Smooth(t), {1.0f, 0.0f, 0.0f});
    // Brings the hips down to about 0.1 at the tightest tuck. The clamp keeps a figure with short
    // or no legs from being raised instead.
    f.Move({0.0f, -std::max(b.hipHeight - 0.1f, 0.0f) * tuck, 0.0f});
}

void Shrink(Figure& f, float t) {
    const float k = Bump(t);
    // Half the height and three quarters of the width at mid state, full size again at the end.
    // Scaling is about the origin on the floor, so the figure sinks toward its feet.
    f.Then(glm::scale(glm::mat4(1.0f), {1.0f - 0.25f * k, 1.0f - 0.5f * k, 1.0f - 0.25f * k}));
}

void SpinAround(Figure& f, float t, float turns) {
    // The number of turns should be whole, or the figure would face another way at the end and
    // snap back in the next state.
    f.Then(glm::rotate(glm::mat4(1.0f), glm::radians(360.0f * turns * Smooth(t)), {0.0f, 1.0f, 0.0f}));
}

void Humanoid(Figure& f, const Reading& r, const PoseInput& in, const Build& b) {
    const float t = in.normalizedTime;
    // The dying figure gets no breathing, so the body lies still once it is down.
    if (r.action != Action::Dying) Breathe(f, in.seconds);
    switch (r.action) {
        case Action::Idle: break;
        case Action::Walk: WalkLegs(f, StridePhase(in), in.moveSpeed); break;
        case Action::Attack: HumanoidAttack(f, r, in); break;
        case Action::Roll: Tumble(f, b, Clamp01(t)); break;
        case Action::Block: {
            // Raised in the first 15% and then held for as long as the state lasts; there is no
            // easing out.
            const float k = Smooth(t / 0.15f);
            if (r.twoHands) {
                f[ArmR].Add(Turn(-75, -40, 0), k);
                f[ArmL].Add(Turn(-75, 40, 0), k);
                f[Weapon].Add(Turn(0, -90, 0), k);  // the blade across the body
            } else {
                // The left arm comes across the front because the shield hangs from it.
                f[ArmL].Add(Turn(-80, 55, 0), k);
                f[ArmR].Add(Turn(-30, 0, 10), k);
            }
            f[LegL].Add(Turn(-20, 0, 0), k);
            f[LegR].Add(Turn(18, 0, 0), k);
            f[Body].Add(Turn(12, 0, 0), k);
            f[Head].Add(Turn(-8, 0, 0), k);
            break;
        }
        case Action::Damaged: {
            // A quick flinch and a slow recovery: full at t = 0.2, half at 0.6, nothing from 1 on.
            // The other rigs repeat this curve in their own Damaged cases, so a change of timing
            // has to be made in each.
            const float e = t < 0.2f ? Smooth(t / 0.2f) : 1.0f - Smooth((t - 0.2f) / 0.8f);
            f[Body].Add(Turn(-18, 0, 0), e);
            f[Head].Add(Turn(-22, 0, 0), e);
            f[ArmL].Add(Turn(15, 0, -25), e);
            f[ArmR].Add(Turn(15, 0, 25), e);
            f.Move({0.0f, 0.0f, -0.1f * e});
            break;
        }
        // The fall squares its time, so a negative one would count as progress; it is raised to 0
        // first.
        case Action::Dying: FallOnBack(f, std::max(t, 0.0f)); break;
        case Action::Stunned: {
            const float w = std::sin(kTau * t);
            f[Body].Add(Turn(10, 0, 8 * w), 1.0f);
            // One radian apart from the body's sway, so head and torso do not rock as one piece.
            f[Head].Add(Turn(30, 0, 25 * std::sin(kTau * t + 1.0f)), 1.0f);
            f[ArmL].Add(Turn(5, 0, -12 - 6 * w), 1.0f);
            f[ArmR].Add(Turn(5, 0, 12 - 6 * w), 1.0f);
            f.Then(glm::rotate(glm::mat4(1.0f), glm::radians(4.0f * w), {0.0f, 0.0f, 1.0f}));
            break;
        }
        case Action::Spell: HumanoidCast(f, r.cast, in); break;
        case Action::Shrink:
            // The legs scissor a little while the whole figure is squashed by the same curve.
            f[LegL].Add(Turn(-30, 0, 0), Bump(t));
            f[LegR].Add(Turn(25, 0, 0), Bump(t));
            Shrink(f, t);
            break;
        case Action::Spin: {
            const float k = Envelope(in, 0.1f, 0.9f);
            f[ArmR].Add(Turn(0, 0, 85), k);
            f[ArmL].Add(Turn(0, 0, -85), k);
            f[Weapon].Add(Turn(80, 0, 0), k);
            // Five whole turns, so the figure faces forward again at the end, with the arms and
            // weapon held out by the envelope.
            SpinAround(f, Clamp01(t), 5.0f);
            break;
        }
        case Action::Dash: {
            const float k = Envelope(in, 0.15f, 0.85f);
            // Three strides over the state whatever the movement speed; passing the envelope as
            // the speed makes the stride grow and die away with the lean.
            WalkLegs(f, kTau * 3.0f * t, k);
            f[Body].Add(Turn(30, 0, 0), k);
            f[ArmL].Add(Turn(45, 0, 0), k);
            f[ArmR].Add(Turn(45, 0, 0), k);
            f[Head].Add(Turn(-20, 0, 0), k);
            break;
        }
        case Action::Wave: {
            const float k = Envelope(in, 0.2f, 0.85f);
            // The arm stays up at around 150 degrees and swings 20 to either side, twice per run
            // of the state.
            f[ArmL].Add(Turn(-10, 0, -150 - 20 * std::sin(kTau * 2.0f * t)), k);
            f[Head].Add(Turn(0, 0, 8), k);
            break;
        }
        case Action::Victory: {
            const float k = Envelope(in, 0.2f, 0.85f);
            f[ArmR].Add(Turn(0, 0, 160), k);
            f[ArmL].Add(Turn(0, 0, -160), k);
            f[Head].Add(Turn(-15, 0, 0), k);
            // The absolute value turns two waves into four hops that never go below the floor.
            f.Move({0.0f, 0.12f * k * std::abs(std::sin(kTau * 2.0f * t)), 0.0f});
            break;
        }
        case Action::Nod: {
            const float nod = t < 1.0f ? std::sin(kTau * t) : 0.0f;
            // Squaring gives two nods, both downward; the bare sine would throw the head back on
            // the second half.
            f[Head].Add(Turn(25, 0, 0), nod * nod);
            break;
        }
        case Action::Scared: {
            const float k = Envelope(in, 0.2f, 0.85f);
            // Nine shivers a second by the clock, independent of how long the state's clip is.
            const float tremble = std::sin(kTau * 9.0f * in.seconds);
            if (r.walking)
                WalkLegs(f, kTau * t, 0.8f);
            else {
                // Standing in fear, the feet are simply set apart; the running branch above
                // instead strides at a fixed 0.8, without asking for the movement speed.
                f[LegL].Add(Turn(-15, 0, 0), k);
                f[LegR].Add(Turn(15, 0, 0), k);
            }
            f[Body].Add(Turn(25, 0, 2 * tremble), k);
            f[Head].Add(Turn(-20, 0, 0), k);
            f[ArmR].Add(Turn(-130, -30, 0), k);
            f[ArmL].Add(Turn(-130, 30, 0), k);
            break;
        }
        case Action::Cute: {
            const float k = Envelope(in, 0.2f, 0.85f);
            const float w = std::sin(kTau * t);
            f[Body].Add(Turn(0, 0, 6 * w), k);
            f[Head].Add(Turn(0, 0, -12 * w), k);
            f[ArmR].Add(Turn(20, 0, -10), k);
            f[ArmL].Add(Turn(20, 0, 10), k);
            f.Then(glm::rotate(glm::mat4(1.0f), glm::radians(8.0f * w * k), {0.0f, 1.0f, 0.0f}));
            // Small bounces, two for each sway from side to side.
            f.Move({0.0f, 0.02f * k * std::abs(w), 0.0f});
            break;
        }
    }
    // The hips sit as high as the most upright leg reaches, so the feet stay on the floor.
    if (f.standsOnLegs) {
        // The share of a leg's length that still points straight down. Yaw is left out, because
        // turning about the vertical does not change a height.
        auto reach = [](const Motion& leg) {
            return std::cos(glm::radians(leg.turn.x)) * std::cos(glm::radians(leg.turn.z));
        };
        // With hips at 0.8 and both legs at 32 degrees, each reaches 0.85 of its length, so the
        // hips come down by about 0.12. This reads the final leg turns and so has to follow the
        // switch.
        const float drop = b.hipHeight * (1.0f - std::max(reach(f[LegL]), reach(f[LegR])));
        // Multiplied on the right, unlike Then(): the drop happens before the figure's own turns
        // and moves, along its own upright axis.
        f.root = f.root * glm::translate(glm::mat4(1.0f), {0.0f, -drop, 0.0f});
    }
}

// ---------------------------------------------------------------------------------------------
// Quadruped (the wolf).

void Quadruped(Figure& f, const Reading& r, const PoseInput& in, const Build& b) {
    // Unlike the humanoid there is no step that fits the body's height to the legs; each action
    // sets its own rise or dip with Move.
    const float t = in.normalizedTime;
    const float breath = std::sin(kTau * in.seconds / 2.4f);
    // Breathing and the wagging tail run by the clock under every action but death.
    if (r.action != Action::Dying) {
        f[Body].shift.y += 0.01f * breath;
        f[Head].turn.x += 2.0f * breath;
        f[Tail].turn.y += 10.0f * std::sin(kTau * in.seconds * 0.6f);
        f[Tail].turn.x += 15.0f;
    }
    switch (r.action) {
        case Action::Walk: {
            // Trot: diagonal pairs swing together.
            const float phase = StridePhase(in);
            // At a movement speed of 0 the whole trot vanishes, and only breathing and tail
            // remain.
            const float swing = 35.0f * in.moveSpeed * std::sin(phase);
            f[LegFL].turn.x -= swing;
            f[LegBR].turn.x -= swing;
            f[LegFR].turn.x += swing;
            f[LegBL].turn.x += swing;
            f[Body].turn.x += 3.0f * in.moveSpeed * std::sin(2.0f * phase);
            f[Head].turn.x -= 4.0f * in.moveSpeed * std::sin(2.0f * phase);
            f[Tail].turn.y += 15.0f * in.moveSpeed * std::sin(phase);
            // The absolute value lets the body only rise, never sink below its standing height.
            f.Move({0.0f, 0.04f * in.moveSpeed * std::abs(std::sin(2.0f * phase)), 0.0f});
            break;
        }
        case Action::Attack: {
            // Crouch, then leap at the bite.
            const SwingWeights w = SwingAt(t);
            f[Body].Add(Turn(8, 0, 0), w.windUp);
            f[Head].Add(Turn(-15, 0, 0), w.windUp);
            f[LegFL].Add(Turn(20, 0, 0), w.windUp);
            f[LegFR].Add(Turn(20, 0, 0), w.windUp);
            f[Body].Add(Turn(-10, 0, 0), w.through);
            f[Head].Add(Turn(20, 0, 0), w.through);
            f[LegFL].Add(Turn(-50, 0, 0), w.through);
            f[LegFR].Add(Turn(-45, 0, 0), w.through);
            f[LegBL].Add(Turn(35, 0, 0), w.through);
            f[LegBR].Add(Turn(35, 0, 0), w.through);
            // Dips and draws back while winding up, then leaps 0.45 forward and 0.15 up. The
            // weights return to zero by the end, so the lunge is visual and the figure finishes
            // where it began.
            f.Move({0.0f, 0.15f * w.through - 0.05f * w.windUp, 0.45f * w.through - 0.1f * w.windUp});
            break;
        }
        case Action::Damaged: {
            const float e = t < 0.2f ? Smooth(t / 0.2f) : 1.0f - Smooth((t - 0.2f) / 0.8f);
            f[Head].Add(Turn(-25, 0, 0), e);
            f[Body].Add(Turn(-5, 0, 8), e);
            f.Move({0.0f, 0.0f, -0.12f * e});
            break;
        }
        case Action::Dying: {
            // Onto its side, legs stiff.
            const float e = std::min(1.0f, (std::max(t, 0.0f) / 0.75f) * (std::max(t, 0.0f) / 0.75f));
            f[LegFL].Add(Turn(-20, 0, 0), e);
            f[LegFR].Add(Turn(-25, 0, 0), e);
            f[LegBL].Add(Turn(20, 0, 0), e);
            f[LegBR].Add(Turn(25, 0, 0), e);
            f[Head].Add(Turn(-10, 0, 0), e);
            // Rolls the body over toward -x about a line beside it on the floor, then lifts it a
            // little so that it rests on the floor rather than in it.
            f.TurnAbout({-0.15f, 0.0f, 0.0f}, 90.0f * e, {0.0f, 0.0f, 1.0f});
            f.Move({0.0f, 0.1f * e, 0.0f});
            break;
        }
        case Action::Stunned: {
            const float w = std::sin(kTau * t);
            f[Head].Add(Turn(30, 15 * w, 0), 1.0f);
            // Left legs turn one way and right legs the other, so the stance spreads outward.
            for (int leg : {LegFL, LegFR, LegBL, LegBR})
                f[leg].Add(Turn(0, 0, leg == LegFL || leg == LegBL ? -10 : 10), 1.0f);
            f.Then(glm::rotate(glm::mat4(1.0f), glm::radians(6.0f * w), {0.0f, 0.0f, 1.0f}));
            f.Move({0.0f, -0.05f, 0.0f});
            break;
        }
        case Action::Spell:
        case Action::Victory:
            f[Head].Add(Turn(-35, 0, 0), Envelope(in, 0.2f, 0.8f));  // a howl
            f[Body].Add(Turn(-8, 0, 0), Envelope(in, 0.2f, 0.8f));
            break;
        case Action::Shrink: Shrink(f, t); break;
        case Action::Spin: SpinAround(f, Clamp01(t), 3.0f); break;
        // A full somersault about the body's own height, so it turns in place and ends upright.
        case Action::Roll: f.TurnAbout({0.0f, b.centre, 0.0f}, 360.0f * Smooth(t), {1.0f, 0.0f, 0.0f}); break;
        // The rest, such as Block, Dash or Scared, show just the breathing stance.
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Flyer (bat, bee): always flapping and bobbing.

void Flyer(Figure& f, const Reading& r, const PoseInput& in, const Build& b) {
    const float t = in.normalizedTime;
    const bool dying = r.action == Action::Dying;
    // Stays 0 unless dying; then it speeds up to 1 at t = 0.7 and holds. At half that time, 0.35,
    // the fall is a quarter done.
    const float fall = dying ? std::min(1.0f, (std::max(t, 0.0f) / 0.7f) * (std::max(t, 0.0f) / 0.7f)) : 0.0f;
    // Wing beat and bobbing die out as the fall proceeds, so the body lies motionless on the
    // floor.
    const float flapFade = 1.0f - fall;
    const float flapAmplitude = (35.0f + 12.0f * in.moveSpeed) * flapFade;
    // Seven beats a second by the clock. Speed widens the beat but leaves its rate alone, so a
    // change of speed never makes the wings skip.
    const float flap = std::sin(kTau * 7.0f * in.seconds);
    // Opposite signs lift both wings together, since they point to opposite sides.
    f[WingL].turn.z -= flapAmplitude * flap;
    f[WingR].turn.z += flapAmplitude * flap;
    f[Legs].turn.x += 10.0f * std::sin(kTau * 1.1f * in.seconds) * flapFade;
    f.Move({0.0f, 0.07f * std::sin(kTau * 1.1f * in.seconds) * flapFade, 0.0f});

    switch (r.action) {
        case Action::Walk: f[Body].turn.x += 15.0f * in.moveSpeed; break;
        case Action::Attack: {
            const SwingWeights w = SwingAt(t);
            f[Body].Add(Turn(-20, 0, 0), w.windUp);
            f[Body].Add(Turn(35, 0, 0), w.through);
            f[Head].Add(Turn(20, 0, 0), w.through);
            // Backs off and climbs, then dives 0.5 forward; as the weights fade it drifts back to
            // where it started.
            f.Move({0.0f, 0.2f * w.windUp - 0.2f * w.through, -0.15f * w.windUp + 0.5f * w.through});
            break;
        }
        case Action::Damaged: {
            const float e = t < 0.2f ? Smooth(t / 0.2f) : 1.0f - Smooth((t - 0.2f) / 0.8f);
            f[Body].Add(Turn(-20, 0, 15), e);
            f.Move({0.0f, 0.1f * e, -0.15f * e});
            break;
        }
        case Action::Dying:
            // Wings fold, it turns belly up and drops to the floor.
            f[WingL].Add(Turn(0, 0, 40), fall);
            f[WingR].Add(Turn(0, 0, -40), fall);
            // Turned about the body first, then lowered, so the drop goes straight down.
            f.TurnAbout({0.0f, b.centre, 0.0f}, 160.0f * fall, {0.0f, 0.0f, 1.0f});
            // A body hovering at 1.2 falls by 1.05 and stops 0.15 above the floor; one already
            // lower than that does not move.
            f.Move({0.0f, -std::max(b.centre - 0.15f, 0.0f) * fall, 0.0f});
            break;
        case Action::Stunned: {
            const float w = std::sin(kTau * t);
            // Added to the beat, which goes on: the wings flap around a drooping middle.
            f[WingL].Add(Turn(0, 0, 30), 1.0f);
            f[WingR].Add(Turn(0, 0, -30), 1.0f);
            f[Head].Add(Turn(25, 0, 0), 1.0f);
            f.TurnAbout({0.0f, b.centre, 0.0f}, 15.0f * w, {0.0f, 0.0f, 1.0f});
            f.Move({0.0f, -0.2f, 0.0f});
            break;
        }
        case Action::Shrink: Shrink(f, t); break;
        case Action::Spin: SpinAround(f, Clamp01(t), 3.0f); break;
        // Spells, rolls and blocks have no pose of their own here; the flyer just keeps flapping.
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------
// Spider (spiderlings, the spider queen): legs walk in two alternating groups.

constexpr std::array<int, 4> kLeftLegs{Leg1L, Leg2L, Leg3L, Leg4L};
// Index and side together name a leg: the same index gives the opposite leg in the other list, and
// index 0 is the front pair.
constexpr std::array<int, 4> kRightLegs{Leg1R, Leg2R, Leg3R, Leg4R};

// `lift` raises the leg's tip, `swing` carries it forward.
void MoveLeg(Figure& f, int side, int index, float lift, float swing) {
    // The signs are flipped between the sides, so equal values of lift and swing move both legs of
    // a pair alike.
    if (side == 0)
        f[kLeftLegs[index]].Add(Turn(0, swing, -lift), 1.0f);
    else
        f[kRightLegs[index]].Add(Turn(0, -swing, lift), 1.0f);
}

// Rears up on the back legs with the front legs spread (webs, shots).
void RearUp(Figure& f, const Build& b, float k) {
    for (int side = 0; side < 2; ++side) {
        MoveLeg(f, side, 0, 45.0f * k, 15.0f * k);
        MoveLeg(f, side, 1, 20.0f * k, 5.0f * k);
    }
    f[Head].Add(Turn(-10, 0, 0), k);
    // Tips the body back about a point on the floor behind it; a larger spider, with a higher
    // body, pivots further back.
    f.TurnAbout({0.0f, 0.0f, -b.centre}, -22.0f * k, {1.0f, 0.0f, 0.0f});
}

void Spider(Figure& f, const Reading& r, const PoseInput& in, const Build& b) {
    const float t = in.normalizedTime;
    if (r.action != Action::Dying) {
        const float breath = std::sin(kTau * in.seconds / 2.0f);
        f[Body].shift.y += 0.012f * breath;
        // All eight legs flex by 2 degrees with the breath, so that the standing spider is never
        // rigid.
        for (int i = 0; i < 4; ++i)
            for (int side = 0; side < 2; ++side) MoveLeg(f, side, i, 2.0f * breath, 0.0f);
    }
    switch (r.action) {
        case Action::Walk: {
            const float phase = StridePhase(in);
            for (int i = 0; i < 4; ++i)
                for (int side = 0; side < 2; ++side) {
                    // L1 R2 L3 R4 step together, then the other four.
                    const float legPhase = phase + (((i + side) % 2) ? kPi : 0.0f);
                    // The cosine is positive just while the sine below is growing, so a leg is
                    // raised as it swings forward and stays down as it pushes back.
                    const float lift = 25.0f * in.moveSpeed * std::max(0.0f, std::cos(legPhase));
                    MoveLeg(f, side, i, lift, 22.0f * in.moveSpeed * std::sin(legPhase));
                }
            f.Move({0.0f, 0.02f * in.moveSpeed * std::abs(std::sin(2.0f * phase)), 0.0f});
            break;
        }
        case Action::Attack: {
            // Shots use the rearing pose instead of a bite, and the break leaves the switch, so
            // none of the strike below is added.
            if (r.swing == Swing::Draw) {
                RearUp(f, b, Envelope(in, 0.3f, 0.75f));
                break;
            }
            const SwingWeights w = SwingAt(t);
            for (int side = 0; side < 2; ++side) {
                // The front pair is raised high for the wind-up and stabs down and forward with
                // the blow; the second pair follows more weakly.
                MoveLeg(f, side, 0, 60.0f * w.windUp - 10.0f * w.through, 20.0f * w.through);
                MoveLeg(f, side, 1, 20.0f * w.windUp, 10.0f * w.through);
            }
            f[Body].Add(Turn(-15, 0, 0), w.windUp);
            f[Body].Add(Turn(12, 0, 0), w.through);
            f[Head].Add(Turn(25, 0, 0), w.through);
            float hop = 0.0f;
            if (r.jump) {
                // Takes off at t = 0.15, peaks at about 0.43 one unit up and lands at 0.7. The
                // clamp inside Bump keeps it at zero before and after.
                hop = Bump((t - 0.15f) / 0.55f);
                for (int i = 0; i < 4; ++i)
                    for (int side = 0; side < 2; ++side) MoveLeg(f, side, i, -30.0f * hop, 0.0f);
            }
            f.Move({0.0f, 1.0f * hop, -0.1f * w.windUp + 0.3f * w.through});
            break;
        }
        case Action::Spell: RearUp(f, b, Envelope(in, 0.25f, 0.8f)); break;
        case Action::Damaged: {
            const float e = t < 0.2f ? Smooth(t / 0.2f) : 1.0f - Smooth((t - 0.2f) / 0.8f);
            f[Body].Add(Turn(-12, 0, 0), e);
            for (int i = 0; i < 4; ++i)
                for (int side = 0; side < 2; ++side) MoveLeg(f, side, i, 15.0f * e, 0.0f);
            f.Move({0.0f, 0.0f, -0.12f * e});
            break;
        }
        case Action::Dying: {
            // Flips onto its back and curls its legs.
            const float e = std::min(1.0f, (std::max(t, 0.0f) / 0.75f) * (std::max(t, 0.0f) / 0.75f));
            for (int i = 0; i < 4; ++i)
                for (int side = 0; side < 2; ++side) MoveLeg(f, side, i, -60.0f * e, 0.0f);
            // A half turn about the body's own height, which leaves the body's pivot where it was.
            f.TurnAbout({0.0f, b.centre, 0.0f}, 180.0f * e, {0.0f, 0.0f, 1.0f});
            break;
        }
        case Action::Stunned: {
            const float w = std::sin(kTau * t);
            for (int i = 0; i < 4; ++i)
                for (int side = 0; side < 2; ++side) MoveLeg(f, side, i, -12.0f, 5.0f * w);
            f[Head].Add(Turn(15, 0, 0), 1.0f);
            f.Then(glm::rotate(glm::mat4(1.0f), glm::radians(6.0f * w), {0.0f, 0.0f, 1.0f}));
            f.Move({0.0f, -0.05f, 0.0f});
            break;
        }
        case Action::Shrink: Shrink(f, t); break;
        case Action::Spin: SpinAround(f, Clamp01(t), 3.0f); break;
        default: break;
    }
}

// ---------------------------------------------------------------------------------------------

glm::mat4 LocalOf(const Motion& m, const Vec3& pivot) {
    // Each call multiplies on the right, so the last is applied first: the pivot goes to the
    // origin, then pitch, roll and yaw, then back to the pivot plus the shift. The matrix
    // therefore works on the visual's rest coordinates, and joints can be chained by plain
    // multiplication.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), pivot + m.shift);
    local = glm::rotate(local, glm::radians(m.turn.y), {0.0f, 1.0f, 0.0f});
    local = glm::rotate(local, glm::radians(m.turn.z), {0.0f, 0.0f, 1.0f});
    local = glm::rotate(local, glm::radians(m.turn.x), {1.0f, 0.0f, 0.0f});
    return glm::translate(local, -pivot);
}

// kNoJoint lies past the end of the name table, so it is caught before the lookup. A joint the
// visual does not have gives null as well.
const VisualJoint* Find(const Visual& visual, int joint) {
    return joint == kNoJoint ? nullptr : visual.FindJoint(kJointNames[joint]);
}

// Measures only the left leg. Without a body joint the centre is taken from the legs, 0.56 for
// hips at 0.8, and with neither it keeps its default of 0.6. Pivots below the floor count as 0.
Build BuildOf(const Visual& visual) {
    Build b;
    if (const VisualJoint* leg = Find(visual, LegL)) b.hipHeight = std::max(leg->pivot.y, 0.0f);
    if (const VisualJoint* body = Find(visual, Body))
        b.centre = std::max(body->pivot.y, 0.0f);
    else if (b.hipHeight > 0.0f)
        b.centre = 0.7f * b.hipHeight;
    if (const VisualJoint* head = Find(visual, Head)) b.neck = std::max(head->pivot.y, 0.0f);
    return b;
}

}  // namespace

PoseInput PoseInputFrom(RigKind rig, const AnimationController* controller, float seconds) {
    PoseInput input;
    input.rig = rig;
    input.seconds = seconds;
    // Without a controller just the rig and the clock are filled in, and the rest keeps its
    // defaults.
    if (!controller) return input;
    const AnimatorStateInfo info = controller->CurrentState(0);
    input.state = info.name;
    input.clip = info.clip;
    input.normalizedTime = info.normalizedTime;
    input.loop = info.loop;
    // The clamp bounds every swing that is scaled by the speed. A controller without this
    // parameter gets full stride for names with "walk", "run" or "move" and none otherwise.
    if (controller->HasParameter("MoveSpeed"))
        input.moveSpeed = std::clamp(controller->GetFloat("MoveSpeed"), 0.0f, 1.0f);
    else
        input.moveSpeed = IsWalkName(info.name) ? 1.0f : 0.0f;
    return input;
}

void PoseFor(const Visual& visual, const PoseInput& input, Pose& pose) {
    const size_t count = visual.joints.size();
    // Entries match the visual's joints by index, and every one is written below, so a caller can
    // pass the same Pose again for another visual.
    pose.joints.resize(count);
    pose.root = glm::mat4(1.0f);
    if (input.rig == RigKind::None) {
        // Identity leaves each joint in its rest pose.
        std::fill(pose.joints.begin(), pose.joints.end(), glm::mat4(1.0f));
        return;
    }

    const Reading reading = ReadState(input.state, input.clip);
    const Build build = BuildOf(visual);
    Figure figure;
    switch (input.rig) {
        case RigKind::Humanoid: Humanoid(figure, reading, input, build); break;
        case RigKind::Quadruped: Quadruped(figure, reading, input, build); break;
        case RigKind::Flyer: Flyer(figure, reading, input, build); break;
        case RigKind::Spider: Spider(figure, reading, input, build); break;
        case RigKind::None: break;
    }
    // Handed over separately and not multiplied into the joints.
    pose.root = figure.root;

    // Each joint composes the joints it hangs from; a parent the visual lacks is skipped.
    for (size_t i = 0; i < count; ++i) {
        const VisualJoint& joint = visual.joints[i];
        int role = JointOf(joint.name);
        // A joint with an unknown name follows none of the figure's joints, not even the body's
        // lean.
        if (role == kNoJoint) {
            pose.joints[i] = glm::mat4(1.0f);
            continue;
        }
        // Works from the joint outward: a weapon's matrix becomes body times right arm times
        // weapon, so the wrist turns first and the arm then carries it. If the visual has no right
        // arm, the weapon misses the arm's swing but still follows the body.
        glm::mat4 m = LocalOf(figure[role], joint.pivot);
        for (int up = kParents[role]; up != kNoJoint; up = kParents[up])
            if (const VisualJoint* parent = Find(visual, up)) m = LocalOf(figure[up], parent->pivot) * m;
        pose.joints[i] = m;
    }
}

}  // namespace velmora
