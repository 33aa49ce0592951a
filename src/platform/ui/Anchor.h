#pragma once
// The point of the screen a widget keeps its distance to when the screen is not 16:9 (a
// corner button stays in its corner). Scene data writes the name: "TopLeft", "Center", ...

#include <string>

#include "platform/scene/Fields.h"
#include "platform/scene/Placement.h"

namespace velmora {

enum class Anchor { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// The anchor's point on a screen of `screenSize`: (0, 0) top left to `screenSize` bottom right.
Vec2 AnchorPoint(Anchor anchor, Vec2 screenSize);
const char* AnchorName(Anchor anchor);

template <>
struct FieldCodec<Anchor> {
    static constexpr bool kHoldsReferences = false;
    static std::string Kind() {
        return "anchor (TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)";
    }
    static bool Load(const DataNode& in, Anchor& value, LoadContext& ctx, std::string& error);
    static void Save(const Anchor& value, DataOut out) { out.SetString(AnchorName(value)); }
    static void Copy(const Anchor& source, Anchor& target, const CopyContext&) { target = source; }
};

}  // namespace velmora
