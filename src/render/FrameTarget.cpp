/*
 * Keeps one offscreen colour texture and depth renderbuffer at a requested size and stretches the
 * colour over the window's framebuffer. Init comes first, with a GL context current; then the
 * order is EnsureSize, Bind, the caller's drawing, ScaleToScreen. The stored size and result let a
 * repeated request for the same size return without touching GL.
 */
#include "render/FrameTarget.h"

namespace velmora {

namespace {

// Needs no vertex buffer: ids 0 to 3 give corners (0,0), (1,0), (0,1) and (1,1), which become clip
// positions from -1 to 1.
const char* const kScaleVertex = R"(
out vec2 vUv;

void main() {
    // A screen-sized rectangle as a strip of two triangles, which a software renderer
    // recognises and fills by its fast path.
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kScaleFragment = R"(
precision highp float;

in vec2 vUv;

uniform sampler2D uImage;

layout(location = 0) out vec4 fragColor;

void main() {
    fragColor = texture(uImage, vUv);
}
)";

}  // namespace

FrameTarget::~FrameTarget() {
    Release();
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
}

bool FrameTarget::Init(std::string& error) {
    if (!shader.Build("scale", kScaleVertex, kScaleFragment, error)) return false;
    shader.Use();
    // The program remembers the sampler's unit, so once is enough; it must match GL_TEXTURE0 in
    // ScaleToScreen.
    glUniform1i(shader.Uniform("uImage"), 0);
    glUseProgram(0);
    // A core profile refuses to draw without a bound vertex array, even when the shader reads no
    // attributes.
    glGenVertexArrays(1, &emptyVao);
    return true;
}

void FrameTarget::Release() {
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (color) glDeleteTextures(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    framebuffer = color = depth = 0;
    size = glm::ivec2(0);
    complete = false;
}

bool FrameTarget::EnsureSize(glm::ivec2 wanted) {
    // A size that failed stays failed: the stored answer comes back without another try until the
    // size changes.
    if (wanted == size && framebuffer) return complete;
    Release();
    size = wanted;
    glGenTextures(1, &color);
    glBindTexture(GL_TEXTURE_2D, color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void FrameTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

// Leaves depth testing, blending, culling and depth writes off and the viewport changed. Until
// depth writes are on again, a depth clear has no effect either.
void FrameTarget::ScaleToScreen(glm::ivec2 drawableSize) const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    // Every pixel is written: nothing to test, blend or keep.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    shader.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace velmora
