#pragma once
// The sun's shadow map: a square depth texture the casters are drawn into from the sun, read
// back in the part shader with hardware comparison (bilinear percentage-closer filtering).

#include <epoxy/gl.h>

namespace velmora {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Makes the map `size` texels square (remade only when the size changes); false when the
    // driver cannot draw into it.
    bool EnsureSize(int size);
    // Binds it as the draw target, with its viewport, cleared.
    void BeginDrawing() const;
    GLuint Texture() const { return texture; }
    int Size() const { return size; }

private:
    void Release();

    GLuint texture = 0;
    GLuint framebuffer = 0;
    int size = 0;
    bool complete = false;
};

}  // namespace velmora
