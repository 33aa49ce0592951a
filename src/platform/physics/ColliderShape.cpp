/*
 * Converts collider shapes to and from their names in scene data, with ColliderShapeName as the
 * one table for both directions.
 */
#include "platform/physics/ColliderShape.h"

namespace velmora {

const char* ColliderShapeName(ColliderShape shape) {
    switch (shape) {
        case ColliderShape::Box: return "box";
        case ColliderShape::Sphere: return "sphere";
        case ColliderShape::Capsule: return "capsule";
    }
    // Reached only by a value outside the enum, such as a bad cast.
    return "?";
}

std::string FieldCodec<ColliderShape>::Kind() { return "\"box\", \"sphere\" or \"capsule\""; }

bool FieldCodec<ColliderShape>::Load(const DataNode& in, ColliderShape& value, LoadContext&, std::string& error) {
    if (in.IsString()) {
        // Comparing with the names Save writes keeps both in step; on no match, value stays
        // untouched.
        for (ColliderShape s : {ColliderShape::Box, ColliderShape::Sphere, ColliderShape::Capsule}) {
            if (in.AsString() == ColliderShapeName(s)) {
                value = s;
                return true;
            }
        }
    }
    error = "expected " + Kind() + ", got " + in.Text();
    return false;
}

void FieldCodec<ColliderShape>::Save(const ColliderShape& value, DataOut out) {
    out.SetString(ColliderShapeName(value));
}

}  // namespace velmora
