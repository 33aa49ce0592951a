/*
 * Translates rig kinds to and from their data names, and looks up joints and part visibility for a
 * visual. Visibility is kept as a list of hidden group names, which ShowGroup edits and IsShown
 * searches, so a group missing from the list is shown.
 */
#include "platform/visual/Visual.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/SceneObject.h"

namespace velmora {

const char* RigKindName(RigKind rig) {
    switch (rig) {
        case RigKind::None: return "none";
        case RigKind::Humanoid: return "humanoid";
        case RigKind::Quadruped: return "quadruped";
        case RigKind::Flyer: return "flyer";
        case RigKind::Spider: return "spider";
    }
    return "none";
}

bool FieldCodec<RigKind>::Load(const DataNode& in, RigKind& value, LoadContext&, std::string& error) {
    if (in.IsString()) {
        // Names come from RigKindName, so loading and saving share one spelling. A new kind needs
        // an entry in this list as well as in that switch, or it could not be loaded.
        for (RigKind r : {RigKind::None, RigKind::Humanoid, RigKind::Quadruped, RigKind::Flyer, RigKind::Spider})
            if (in.AsString() == RigKindName(r)) {
                value = r;
                return true;
            }
    }
    error = "expected " + Kind() + ", got " + in.Text();
    return false;
}

void Visual::OnCreate() {
    for (const VisualPart& part : parts)
        if (!part.joint.empty() && !FindJoint(part.joint)) {
            Log::Warning("visual on '" + Object().Path() + "': part on joint '" + part.joint +
                         "', which the visual does not list; it turns around the object's origin");
            return;
        }
}

void Visual::ShowGroup(std::string_view group, bool shown) {
    if (group.empty()) return;
    const auto it = std::find(hiddenGroups.begin(), hiddenGroups.end(), group);
    if (shown && it != hiddenGroups.end())
        hiddenGroups.erase(it);
    else if (!shown && it == hiddenGroups.end())
        hiddenGroups.emplace_back(group);
}

bool Visual::IsShown(const VisualPart& part) const {
    return part.group.empty() || std::find(hiddenGroups.begin(), hiddenGroups.end(), part.group) == hiddenGroups.end();
}

// The pointer leads into the joints vector, so it is good only until that vector changes. If two
// joints share a name, the first is found.
const VisualJoint* Visual::FindJoint(std::string_view name) const {
    for (const VisualJoint& j : joints)
        if (j.name == name) return &j;
    return nullptr;
}

}  // namespace velmora
