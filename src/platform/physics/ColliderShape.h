#pragma once
// The shapes a collider can take, written "box", "sphere" or "capsule" in scene data.

#include <string>

#include "platform/scene/Fields.h"

namespace velmora {

enum class ColliderShape { Box, Sphere, Capsule };

const char* ColliderShapeName(ColliderShape shape);

template <>
struct FieldCodec<ColliderShape> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind();
    static bool Load(const DataNode& in, ColliderShape& value, LoadContext& ctx, std::string& error);
    static void Save(const ColliderShape& value, DataOut out);
    static void Copy(const ColliderShape& source, ColliderShape& target, const CopyContext&) { target = source; }
};

}  // namespace velmora
