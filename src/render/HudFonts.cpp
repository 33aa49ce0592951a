#include "render/HudFonts.h"

#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace velmora {
namespace {

// Reference units: body text, labels, names, titles. Bold carries the labels and titles.
constexpr float kRegularLadder[] = {14.0f, 18.0f, 24.0f, 32.0f};
constexpr float kBoldLadder[] = {16.0f, 20.0f, 26.0f, 34.0f, 46.0f, 64.0f};
// The atlas is rebuilt when the window's scale moves by more than a step.
constexpr float kScaleStep = 0.125f;
// Above this scale (a 4K screen) the glyphs are made at this scale and drawn larger: the atlas
// would otherwise outgrow what a phone's GPU takes.
constexpr float kLargestScale = 2.0f;
// Reference sizes from here up are titles: Latin-1 only.
constexpr float kTitleSize = 40.0f;

// Latin-1 with its accents, typographic punctuation (dashes, quotes, ellipsis) and a few marks.
constexpr ImWchar kTextGlyphs[] = {
    0x0020, 0x00FF,  // Basic Latin, Latin-1 (× included)
    0x2010, 0x2027,  // dashes, quotes, bullet, ellipsis
    0x2030, 0x203A,  // per mille, angle quotes
    0x2713, 0x2717,  // check and cross marks
    0,
};
constexpr ImWchar kTitleGlyphs[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2026, 0x2026, 0};

}  // namespace

HudFonts::HudFonts(std::string fontFolder) : folder(std::move(fontFolder)) {}

float HudFonts::Quantize(float scale) {
    const float steps = std::round(std::clamp(scale, kScaleStep, kLargestScale) / kScaleStep);
    return steps * kScaleStep;
}

bool HudFonts::NeedsRebuild(float scale) const { return Quantize(scale) != builtScale; }

std::string HudFonts::Read(const char* file, std::vector<char>& data) const {
    const std::string path = folder + "/" + file;
    std::ifstream in(path, std::ios::binary);
    if (in) data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.bad() && !data.empty()) return "";
    data.clear();
    std::error_code ignored;
    const char* reason = !std::filesystem::exists(path, ignored) ? "no such file"
                         : !in.is_open()                         ? "cannot be opened"
                                                                 : "empty or unreadable";
    return "HUD font " + path + " cannot be read (" + reason + ")";
}

bool HudFonts::Build(ImFontAtlas& atlas, float scale, std::string& warning) {
    // The files are read once; a face that is missing stays missing until the game restarts.
    if (!triedReading) {
        triedReading = true;
        const std::string regularError = Read(kRegularFile, regularData);
        const std::string boldError = Read(kBoldFile, boldData);
        regularRead = regularError.empty();
        boldRead = boldError.empty();
        if (!regularRead && !boldRead) {
            readWarning = regularError + "; " + boldError + "; the built-in font stands in";
        } else if (!regularRead) {
            readWarning = regularError + "; the bold face stands in for it";
        } else if (!boldRead) {
            readWarning = boldError + "; the regular face stands in for it";
        }
    }
    warning = readWarning;
    builtScale = Quantize(scale);

    atlas.Clear();
    atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    atlas.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
    atlas.TexDesiredWidth = 2048;
    regular.clear();
    bold.clear();
    fallback = false;

    auto addLadder = [&](const float* ladder, std::size_t count, std::vector<char>& data, std::vector<Sized>& into) {
        for (std::size_t i = 0; i < count; ++i) {
            ImFontConfig config;
            config.FontDataOwnedByAtlas = false;  // the bytes stay in this object
            config.PixelSnapH = true;
            const float pixels = std::max(8.0f, std::round(ladder[i] * builtScale));
            ImFont* font = atlas.AddFontFromMemoryTTF(data.data(), static_cast<int>(data.size()), pixels, &config,
                                                      ladder[i] >= kTitleSize ? kTitleGlyphs : kTextGlyphs);
            if (font) into.push_back({pixels, font});
        }
    };
    if (regularRead) addLadder(kRegularLadder, std::size(kRegularLadder), regularData, regular);
    if (boldRead) addLadder(kBoldLadder, std::size(kBoldLadder), boldData, bold);

    if ((regularRead || boldRead) && atlas.Build()) {
        // One face stands in for the other.
        if (regular.empty()) regular = bold;
        if (bold.empty()) bold = regular;
        return true;
    }
    if (regularRead || boldRead) {
        if (!warning.empty()) warning += "; ";
        warning += "HUD fonts from " + folder + " could not be rasterised, the built-in font stands in";
    }

    atlas.Clear();
    regular.clear();
    bold.clear();
    fallback = true;
    ImFont* builtIn = atlas.AddFontDefault();
    if (!builtIn || !atlas.Build()) return false;
    regular.push_back({builtIn->FontSize, builtIn});
    bold.push_back({builtIn->FontSize, builtIn});
    return true;
}

ImFont* HudFonts::Pick(FontFace face, float pixelSize) const {
    const std::vector<Sized>& ladder = face == FontFace::Bold ? bold : regular;
    if (ladder.empty()) return nullptr;
    // Within a pixel of a built size, that size: drawn 1:1 it stays sharpest.
    for (const Sized& s : ladder)
        if (s.pixels + 1.0f >= pixelSize) return s.font;
    return ladder.back().font;
}

}  // namespace velmora
