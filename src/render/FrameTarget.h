#pragma once
// An offscreen colour and depth buffer the 3D view is drawn into at a reduced resolution, then
// scaled up over the window with linear filtering. The scaling is a textured triangle of its
// own rather than a framebuffer blit: a software renderer runs the plain textured shader on its
// fast path, the blit on a slow general one.

#include <epoxy/gl.h>

#include <string>

#include <glm/vec2.hpp>

#include "render/GlShader.h"

namespace velmora {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    bool Init(std::string& error);
    // Makes the buffers `size` pixels (remade only when the size changes); false when the driver
    // cannot draw into them.
    bool EnsureSize(glm::ivec2 size);
    void Bind() const;
    // Draws the picture over the whole default framebuffer of `drawableSize`.
    void ScaleToScreen(glm::ivec2 drawableSize) const;
    glm::ivec2 Size() const { return size; }

private:
    void Release();

    GlShader shader;
    GLuint emptyVao = 0;
    GLuint framebuffer = 0;
    GLuint color = 0;  // texture
    GLuint depth = 0;  // renderbuffer
    glm::ivec2 size{0};
    bool complete = false;
};

}  // namespace velmora
