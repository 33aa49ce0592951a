#pragma once
// The HUD's fonts: DejaVu Sans and DejaVu Sans Bold rasterised by FreeType at a ladder of pixel
// sizes made for the window's scale, so that text is drawn at (or just under) the size its
// glyphs were made at and stays crisp. A face that cannot be read is reported with its path
// and Dear ImGui's built-in font stands in.

#include <string>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace velmora {

enum class FontFace { Regular, Bold };

class HudFonts {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    explicit HudFonts(std::string folder = kDefaultFolder);

    // Refills `atlas` with both faces for `scale` pixels per reference unit and builds it.
    // `warning` names every font file that could not be used ("" when all loaded). False only
    // when not even the built-in font could be built.
    bool Build(ImFontAtlas& atlas, float scale, std::string& warning);
    // The ladder built for `scale` would differ from the one in the atlas.
    bool NeedsRebuild(float scale) const;

    // The font to draw `pixelSize` text with: the smallest size at or above it (drawn a little
    // scaled down), else the largest. Never null after a successful Build.
    ImFont* Pick(FontFace face, float pixelSize) const;
    // The built-in font stands in for a face.
    bool UsesFallback() const { return fallback; }

private:
    struct Sized {
        float pixels;
        ImFont* font;
    };
    // Reads a face's file into `data`; "" when it worked, else what went wrong with which file.
    std::string Read(const char* file, std::vector<char>& data) const;
    static float Quantize(float scale);

    std::string folder;
    // Kept alive here: the atlas reads the files' bytes whenever it builds.
    std::vector<char> regularData;
    std::vector<char> boldData;
    bool triedReading = false;
    bool regularRead = false;
    bool boldRead = false;
    std::string readWarning;
    std::vector<Sized> regular;
    std::vector<Sized> bold;
    float builtScale = 0.0f;
    bool fallback = false;
};

}  // namespace velmora
