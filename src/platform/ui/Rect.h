#pragma once
// A rectangle on the reference screen (1280 × 720 units, origin at the top left, y growing
// downward). Scene data writes it as [x, y, width, height].

#include <string>

#include "platform/scene/Fields.h"
#include "platform/scene/Placement.h"

namespace velmora {

struct Rect {
    float x = 0.0f;  // left edge
    float y = 0.0f;  // top edge
    float width = 0.0f;
    float height = 0.0f;

    Vec2 Position() const { return {x, y}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Moves the rectangle, keeping its size.
    void SetCenter(Vec2 center) {
        x = center.x - width * 0.5f;
        y = center.y - height * 0.5f;
    }
    // Edges included.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
};

template <>
struct FieldCodec<Rect> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() { return "[x, y, width, height] in reference-screen units"; }
    static bool Load(const DataNode& in, Rect& value, LoadContext& ctx, std::string& error);
    static void Save(const Rect& value, DataOut out);
    static void Copy(const Rect& source, Rect& target, const CopyContext&) { target = source; }
};

}  // namespace velmora
