/*
 * Translates part shapes to and from their data names, with PartShapeName as the single source of
 * the spelling in both directions.
 */
#include "platform/visual/VisualPart.h"

namespace velmora {

const char* PartShapeName(PartShape shape) {
    switch (shape) {
        case PartShape::Box: return "box";
        case PartShape::Sphere: return "sphere";
        case PartShape::Capsule: return "capsule";
        case PartShape::Cylinder: return "cylinder";
        case PartShape::Cone: return "cone";
        case PartShape::Plane: return "plane";
    }
    return "box";
}

bool FieldCodec<PartShape>::Load(const DataNode& in, PartShape& value, LoadContext&, std::string& error) {
    if (in.IsString()) {
        // A shape left out of this list could be saved but not loaded again. Without a match,
        // value keeps what it held.
        for (PartShape s : {PartShape::Box, PartShape::Sphere, PartShape::Capsule, PartShape::Cylinder, PartShape::Cone,
                            PartShape::Plane})
            if (in.AsString() == PartShapeName(s)) {
                value = s;
                return true;
            }
    }
    error = "expected " + Kind() + ", got " + in.Text();
    return false;
}

}  // namespace velmora
