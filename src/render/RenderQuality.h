#pragma once
// What each graphics quality level costs and shows. The renderer reads the level every frame,
// so a change in the settings menu takes effect on the next frame.

namespace velmora {

struct RenderQuality {
    // Share of the drawable's width and height the 3D view is drawn at before it is scaled up.
    float renderScale = 1.0f;
    // Texels per side of the sun's shadow map; 0 draws no shadows.
    int shadowMapSize = 0;
    // Share of the particles asked for that are made.
    float particleBudget = 1.0f;
    // Point lights that light a frame at most (the nearest to where the camera looks).
    int pointLights = 8;

    bool Shadows() const { return shadowMapSize > 0; }
};

// The preset of a level (0 low, 1 medium, 2 high); levels outside are clamped.
const RenderQuality& RenderQualityFor(int level);

}  // namespace velmora
