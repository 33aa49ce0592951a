#pragma once
// Draws the game's emblem (Emblem.h) as an icon: the procedural shapes and the part shader of
// the 3D view, lit by a sun from the upper left, seen straight on through an orthographic lens,
// into an offscreen buffer with a clear background. Small icons would alias at one sample a
// pixel, so the picture is drawn several times larger and averaged down.

#include <string>

#include <epoxy/gl.h>

#include "render/GlShader.h"
#include "render/MeshLibrary.h"
#include "render/Screenshot.h"

namespace velmora {

class IconPainter {
public:
    IconPainter() = default;
    ~IconPainter();
    IconPainter(const IconPainter&) = delete;
    IconPainter& operator=(const IconPainter&) = delete;

    // Builds the shader and the meshes; a GL 3.3 context must be current.
    bool Init(std::string& error);
    // `size` × `size` pixels (1 to 1024); false with `error` when the driver cannot draw it.
    bool Paint(int size, RgbaImage& image, std::string& error);

    // How many samples across each icon pixel is drawn with: at least 4, and at least 256
    // samples across the whole icon.
    static int SamplesAcross(int size);

private:
    void Draw(int side);

    GlShader shader;
    MeshLibrary meshes;
    bool ready = false;
};

}  // namespace velmora
