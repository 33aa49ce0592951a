/*
 * Maps each anchor to its name and its place on the screen through one table, which the point
 * lookup, the name lookup and scene loading all search.
 */
#include "platform/ui/Anchor.h"

namespace velmora {
namespace {

struct AnchorRow {
    Anchor anchor;
    const char* name;
    float fx, fy;  // fractions of the screen's width and height
};

// A new anchor needs a row here, or Row falls back to TopLeft for it.
constexpr AnchorRow kAnchors[] = {
    {Anchor::TopLeft, "TopLeft", 0.0f, 0.0f},         {Anchor::Top, "Top", 0.5f, 0.0f},
    {Anchor::TopRight, "TopRight", 1.0f, 0.0f},       {Anchor::Left, "Left", 0.0f, 0.5f},
    {Anchor::Center, "Center", 0.5f, 0.5f},           {Anchor::Right, "Right", 1.0f, 0.5f},
    {Anchor::BottomLeft, "BottomLeft", 0.0f, 1.0f},   {Anchor::Bottom, "Bottom", 0.5f, 1.0f},
    {Anchor::BottomRight, "BottomRight", 1.0f, 1.0f},
};

const AnchorRow& Row(Anchor anchor) {
    for (const AnchorRow& row : kAnchors)
        if (row.anchor == anchor) return row;
    return kAnchors[0];
}

}  // namespace

// On a 1920 by 1080 screen, Top gives (960, 0) and BottomRight gives (1920, 1080).
Vec2 AnchorPoint(Anchor anchor, Vec2 screenSize) {
    const AnchorRow& row = Row(anchor);
    return {row.fx * screenSize.x, row.fy * screenSize.y};
}

const char* AnchorName(Anchor anchor) { return Row(anchor).name; }

// Names must match exactly, including case; on failure `value` keeps what it held.
bool FieldCodec<Anchor>::Load(const DataNode& in, Anchor& value, LoadContext&, std::string& error) {
    if (in.IsString()) {
        const std::string name = in.AsString();
        for (const AnchorRow& row : kAnchors)
            if (name == row.name) {
                value = row.anchor;
                return true;
            }
    }
    error = "expected " + Kind() + ", got " + in.Text();
    return false;
}

}  // namespace velmora
