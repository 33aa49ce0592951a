#pragma once
// What an object looks like: coloured procedural parts, and for characters the rig whose joints
// the renderer turns from the object's animation controller (walk cycle, swings, rolls, falls).
// Objects without a Visual are not drawn, except static solid colliders, which the renderer
// shows as plain stone so that level geometry needs no look of its own.

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/HitFlash.h"
#include "platform/visual/HealthShown.h"
#include "platform/visual/VisualPart.h"

namespace velmora {

// How the renderer poses the joints: a two-legged walker, a four-legged one, a flyer with
// wings, an eight-legged spider, or nothing (props).
enum class RigKind { None, Humanoid, Quadruped, Flyer, Spider };

const char* RigKindName(RigKind rig);

template <>
struct FieldCodec<RigKind> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() { return "rig (\"none\", \"humanoid\", \"quadruped\", \"flyer\" or \"spider\")"; }
    static bool Load(const DataNode& in, RigKind& value, LoadContext& ctx, std::string& error);
    static void Save(const RigKind& value, DataOut out) { out.SetString(RigKindName(value)); }
    static void Copy(const RigKind& source, RigKind& target, const CopyContext&) { target = source; }
};

class Visual : public Behaviour {
public:
    RigKind rig = RigKind::None;
    std::vector<VisualJoint> joints;
    std::vector<VisualPart> parts;
    bool castShadows = true;
    // Part groups not drawn.
    std::vector<std::string> hiddenGroups;

    // What the game writes about the hits this object takes, for the renderer alone (never
    // loaded, saved or copied): the last one, for a short bright tint of every part, and the
    // health it left, for the small bar over the head.
    HitFlash hitFlash;
    HealthShown healthShown;

    static void Describe(Fields<Visual>& f) {
        f("rig", &Visual::rig);
        f("joints", &Visual::joints);
        f("parts", &Visual::parts);
        f("castShadows", &Visual::castShadows);
        f("hiddenGroups", &Visual::hiddenGroups);
    }

    // Shows or hides every part of `group` ("" is always shown).
    void ShowGroup(std::string_view group, bool shown);
    bool IsShown(const VisualPart& part) const;

    // Warns once about parts whose joint the visual does not list.
    void OnCreate() override;

    // The joint of that name, or nullptr.
    const VisualJoint* FindJoint(std::string_view name) const;
};

}  // namespace velmora
