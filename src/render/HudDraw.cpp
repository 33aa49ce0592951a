/*
 * Packs colours for Dear ImGui draw lists and lays out text in a box. DrawTextIn picks a font, has
 * ForEachLine split the text and adds each line to the draw list. Vertically centred text is split
 * twice, once to count its lines and once to draw them; both passes must use the same font, size
 * and width or the block would sit off centre. Nothing is kept between calls.
 */
#include "render/HudDraw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace velmora {
namespace {

// Reads a UTF-8 character's byte count from its lead byte: 0xC3 >> 5 is 6, so "×" takes two bytes.
// A stray continuation byte counts as one, so the caller still advances.
std::size_t CharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// Calls `line(begin, end)` for each line of `text` wrapped to `width` pixels, spaces at the
// ends of wrapped lines left out.
template <class Line>
void ForEachLine(const ImFont& font, float pixelSize, const char* begin, const char* end, float width, Line&& line) {
    const float scale = pixelSize / font.FontSize;
    const char* s = begin;
    while (s < end) {
        const char* eol = font.CalcWordWrapPositionA(scale, s, end, std::max(width, 1.0f));
        // The wrap position can lie beyond a newline, so the first newline before it ends the line
        // instead.
        if (const void* newline = std::memchr(s, '\n', static_cast<std::size_t>(eol - s)))
            eol = static_cast<const char*>(newline);
        // A word wider than the box: at least one character per line, so the loop moves on.
        if (eol == s && *s != '\n') eol = std::min(end, s + CharacterLength(static_cast<unsigned char>(*s)));
        const char* shown = eol;
        while (shown > s && (shown[-1] == ' ' || shown[-1] == '\r')) --shown;
        line(s, shown);
        s = eol;
        // Exactly one newline is consumed per line, so "a\n\nb" gives three lines, the middle one
        // empty. After a soft wrap the spaces are skipped instead, so the next line starts at a
        // word.
        if (s < end && *s == '\n') {
            ++s;
        } else {
            while (s < end && *s == ' ') ++s;
        }
    }
}

}  // namespace

ImU32 Packed(const Color& color, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(std::clamp(color.r, 0.0f, 1.0f), std::clamp(color.g, 0.0f, 1.0f),
                                                 std::clamp(color.b, 0.0f, 1.0f),
                                                 std::clamp(color.a * alpha, 0.0f, 1.0f)));
}

// Moves each channel the fraction |amount| of the way to the target: 0.4 becomes 0.7 at 0.5 and
// 0.2 at -0.5.
Color Shaded(const Color& color, float amount) {
    const float target = amount > 0.0f ? 1.0f : 0.0f;
    const float t = std::clamp(amount < 0.0f ? -amount : amount, 0.0f, 1.0f);
    return {color.r + (target - color.r) * t, color.g + (target - color.g) * t, color.b + (target - color.b) * t,
            color.a};
}

void DrawTextIn(ImDrawList& draw, const HudFonts& fonts, std::string_view text, const Rect& box,
                const TextStyle& style) {
    // The negated comparison turns away a NaN size too.
    if (text.empty() || !(style.pixelSize > 1.0f) || style.color.a * style.alpha <= 0.0f) return;
    ImFont* font = fonts.Pick(style.face, style.pixelSize);
    if (!font) return;
    const char* begin = text.data();
    const char* end = begin + text.size();
    const float size = style.pixelSize;
    const float lineHeight = size * style.lineSpacing;

    float top = box.y;
    if (style.middle) {
        int lines = 0;
        ForEachLine(*font, size, begin, end, box.width, [&](const char*, const char*) { ++lines; });
        // The last line adds only its glyph height: three lines at 20 pixels and spacing 1.12 take
        // 20 + 2 * 22.4 = 64.8.
        const float block = size + lineHeight * static_cast<float>(std::max(lines - 1, 0));
        top = box.y + (box.height - block) * 0.5f;
    }

    // Clipped glyph by glyph: a clip rect of the draw list's own would cut a draw call per label.
    const float slack = size * 0.3f;
    const ImVec4 clip(box.x - slack, box.y - slack, box.x + box.width + slack, box.y + box.height + slack);
    const ImU32 color = Packed(style.color, style.alpha);
    const ImU32 shadow = Packed({0.0f, 0.0f, 0.0f, 0.75f * style.color.a}, style.alpha);
    float y = top;
    ForEachLine(*font, size, begin, end, box.width, [&](const char* s, const char* e) {
        float x = box.x;
        if (style.align == TextAlign::Center) {
            const float width = font->CalcTextSizeA(size, FLT_MAX, 0.0f, s, e).x;
            x = box.x + (box.width - width) * 0.5f;
        }
        // Whole pixels keep the glyphs as sharp as they were rasterised.
        const ImVec2 at(std::floor(x + 0.5f), std::floor(y + 0.5f));
        // The shadow goes in first so that the text covers it.
        if (style.shadow > 0.0f)
            draw.AddText(font, size, ImVec2(at.x + style.shadow, at.y + style.shadow), shadow, s, e, 0.0f, &clip);
        draw.AddText(font, size, at, color, s, e, 0.0f, &clip);
        y += lineHeight;
    });
}

}  // namespace velmora
