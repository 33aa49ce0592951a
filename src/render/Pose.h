#pragma once
// A character's pose for one frame, from what its animation controller plays: the walk cycle
// from how fast it moves, and swings, rolls, blocks, falls, stuns and casts from the state
// that plays and how far into it the state is. The renderer applies the result to the parts of
// the object's Visual: part matrix = object × root × joint[j] × part's own placement.
//
// Joint names each rig poses (a visual may list fewer; joints it lacks are skipped, names the
// rig does not know stay still). Characters face +z with +y up and their right hand at +x.
//   humanoid:  body (hips and torso), head, armL, armR, legL, legR, weapon (hangs from armR),
//              shield (hangs from armL), cape (optional). head, arms and cape hang from body;
//              the legs hang from nothing, so the feet stay put when the torso leans. The hip
//              height is legL's pivot height: a leg is taken to reach from its pivot to the floor.
//   quadruped: body, head, legFL, legFR, legBL, legBR, tail; all but body hang from body.
//   flyer:     body, head, wingL, wingR, legs (optional); all but body hang from body. Wings
//              stretch sideways from their pivots.
//   spider:    body, head, leg1L..leg4L, leg1R..leg4R (1 at the front); all but body hang from
//              body. Legs stretch sideways from their pivots.
// States are read by the keywords of their names (Walk, Run, Attack, Slash, TwoHand, Punch,
// Roll, Block, Damaged, Dying, Stunned, Spell, Magic, Teleport, Dodge, Spin, Dash, Waving, ...),
// so new states of the same kinds pose without code changes; an unknown state poses as idle.

#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/visual/Visual.h"

namespace velmora {

class AnimationController;

struct PoseInput {
    RigKind rig = RigKind::None;
    // The state that layer 0 plays ("" when there is no controller) and how far into it.
    std::string_view state;
    // The clip that state plays: a second source of keywords ("DrawAndShoot", "Spear", "Bite").
    std::string_view clip;
    float normalizedTime = 0.0f;
    // Whether the state loops: a looping state's entry eases in once and then holds.
    bool loop = false;
    // 0 standing .. 1 full speed: the controller's "MoveSpeed" when it has one, otherwise 1 in
    // a walking or running state.
    float moveSpeed = 0.0f;
    // Seconds of game time, for idle breathing and hovering.
    float seconds = 0.0f;
};

struct Pose {
    // Moves the whole character (a roll's tumble, a fall, a hover).
    glm::mat4 root{1.0f};
    // One per joint of the visual, in the order of Visual::joints; each already holds the turn
    // of the joints it hangs from (a weapon follows its arm).
    std::vector<glm::mat4> joints;
};

// What the controller plays now, for PoseFor.
PoseInput PoseInputFrom(RigKind rig, const AnimationController* controller, float seconds);

// Fills `pose` (reusing its storage) for `visual`'s joints.
void PoseFor(const Visual& visual, const PoseInput& input, Pose& pose);

}  // namespace velmora
