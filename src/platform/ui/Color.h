#pragma once
// A colour with opacity, each channel 0..1. Scene data writes it as [r, g, b] or [r, g, b, a].

#include <string>

#include "platform/scene/Fields.h"

namespace velmora {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;  // 1: opaque

    bool operator==(const Color&) const = default;
};

template <>
struct FieldCodec<Color> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() { return "colour [r, g, b] or [r, g, b, a], each 0..1"; }
    static bool Load(const DataNode& in, Color& value, LoadContext& ctx, std::string& error);
    static void Save(const Color& value, DataOut out);
    static void Copy(const Color& source, Color& target, const CopyContext&) { target = source; }
};

}  // namespace velmora
