#pragma once
// Small drawing helpers shared by the widget painter and the overlays: colours and text laid
// out in a box (word-wrapped, aligned, with a drop shadow for reading over the 3D view).

#include <imgui.h>

#include <cmath>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Rect.h"
#include "render/HudFonts.h"

namespace velmora {

// `color` with its opacity times `alpha`, packed for a draw list.
ImU32 Packed(const Color& color, float alpha = 1.0f);
// `color` moved toward white (amount > 0) or black (amount < 0), opacity kept.
Color Shaded(const Color& color, float amount);

// A line width in whole pixels, at least one: whole widths are drawn with Dear ImGui's
// textured lines, a third of the triangles of other widths (llvmpipe bins every one).
inline float Stroke(float pixels) { return pixels < 1.5f ? 1.0f : std::floor(pixels + 0.5f); }

inline ImVec2 Min(const Rect& r) { return {r.x, r.y}; }
inline ImVec2 Max(const Rect& r) { return {r.x + r.width, r.y + r.height}; }

// While it lives, fills get no anti-aliased fringe: for shapes whose edge another stroke
// covers (a button's body under its rim), at a third of the triangles.
class SharpFills {
public:
    explicit SharpFills(ImDrawList& list) : draw(list), flags(list.Flags) {
        draw.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    }
    ~SharpFills() { draw.Flags = flags; }
    SharpFills(const SharpFills&) = delete;
    SharpFills& operator=(const SharpFills&) = delete;

private:
    ImDrawList& draw;
    ImDrawListFlags flags;
};

enum class TextAlign { Left, Center };

struct TextStyle {
    FontFace face = FontFace::Regular;
    float pixelSize = 24.0f;
    Color color;
    float alpha = 1.0f;  // times the colour's own opacity
    TextAlign align = TextAlign::Left;
    bool middle = false;        // centred vertically in the box, else from its top
    float shadow = 0.0f;        // drop shadow offset, pixels; 0 draws none
    float lineSpacing = 1.12f;  // line height in font sizes
};

// Draws `text` (UTF-8) inside `box`, wrapped at word boundaries to its width; lines that do not
// fit are clipped at the box's edge (with a little room for descenders).
void DrawTextIn(ImDrawList& draw, const HudFonts& fonts, std::string_view text, const Rect& box,
                const TextStyle& style);

}  // namespace velmora
