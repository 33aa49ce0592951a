#pragma once
// One coloured piece of an object's look: a procedural shape placed in the object's own space,
// or in the space of one joint of its rig so that the character's pose swings it.

#include <string>

#include "platform/scene/Fields.h"
#include "platform/scene/Placement.h"
#include "platform/ui/Color.h"

namespace velmora {

enum class PartShape { Box, Sphere, Capsule, Cylinder, Cone, Plane };

const char* PartShapeName(PartShape shape);

template <>
struct FieldCodec<PartShape> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() {
        return "shape (\"box\", \"sphere\", \"capsule\", \"cylinder\", \"cone\" or \"plane\")";
    }
    static bool Load(const DataNode& in, PartShape& value, LoadContext& ctx, std::string& error);
    static void Save(const PartShape& value, DataOut out) { out.SetString(PartShapeName(value)); }
    static void Copy(const PartShape& source, PartShape& target, const CopyContext&) { target = source; }
};

struct VisualPart {
    PartShape shape = PartShape::Box;
    // Alpha below 1 draws the part see-through (shields, magic, webs).
    Color color;
    // Centre of the shape in the object's space (before the object's scale), or, with a joint,
    // in the object's space at rest: the joint's turn moves it around the joint's pivot.
    Vec3 position{0.0f};
    // Euler angles in degrees, applied x, then y, then z.
    Vec3 rotation{0.0f};
    // Full extents along x, y, z: a box's sides; a sphere's, capsule's, cylinder's and cone's
    // width, height and depth (their axis is y); a plane's width and depth (y ignored).
    Vec3 size{1.0f};
    // The rig joint that carries the part ("" = the object itself).
    std::string joint;
    // 0..1: how much the part shines by itself (fire, magic, eyes), unlit and unshadowed at 1.
    float glow = 0.0f;
    // Parts of one group are shown and hidden together (the hero's sword, his great sword);
    // "" is always shown.
    std::string group;

    static void Describe(Fields<VisualPart>& f) {
        f("shape", &VisualPart::shape);
        f("color", &VisualPart::color);
        f("position", &VisualPart::position).AnyNumber();
        f("rotation", &VisualPart::rotation).AnyNumber();
        f("size", &VisualPart::size).Require(EachZeroOrMore, "extents, each 0 or more");
        f("joint", &VisualPart::joint);
        f("glow", &VisualPart::glow).Require(ZeroToOne, "a share, 0..1");
        f("group", &VisualPart::group);
    }
};

// Where a joint of the rig turns, in the object's space at rest.
struct VisualJoint {
    std::string name;
    Vec3 pivot{0.0f};

    static void Describe(Fields<VisualJoint>& f) {
        f("name", &VisualJoint::name);
        f("pivot", &VisualJoint::pivot).AnyNumber();
    }
};

}  // namespace velmora
