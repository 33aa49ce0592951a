/*
 * Renders the emblem's part table to a straight-alpha RGBA image. Init builds the shader and
 * uploads one instance row per part; Paint then checks the size, creates an offscreen target, has
 * Draw fill it, reads the pixels back and averages them down. Row i of the instance buffer stands
 * for entry i of EmblemParts(), so both functions must walk that table in the same order. Paint
 * refuses to run until Init has succeeded, and both need the GL context current.
 */
#include "render/IconPainter.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/Emblem.h"
#include "render/PartInstance.h"
#include "render/SceneShaders.h"

namespace velmora {

namespace {

// The light of a clear day, from the upper left and in front, so that the shield's dome and
// the blade's ridge show their shape.
constexpr glm::vec3 kSunDirection{0.45f, -0.55f, -0.7f};  // the way the light travels
constexpr glm::vec3 kSunColor{0.7f, 0.66f, 0.6f};
constexpr glm::vec3 kAmbient{0.46f, 0.48f, 0.56f};
constexpr glm::vec3 kEye{0.0f, 0.0f, 6.0f};
// At 1024 the picture is drawn with 4 samples across, so 4096 pixels a side and 64 MiB of RGBA to
// read back.
constexpr int kLargestIcon = 1024;

// The framebuffer of one picture, freed when it goes.
class OffscreenTarget {
public:
    // Leaves the new framebuffer bound. Draw and the glReadPixels in Paint rely on that binding
    // and name no framebuffer themselves.
    OffscreenTarget(int side) {
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        // The alpha channel is needed: AverageDown reads it as the coverage of a sample.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, side, side);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, side, side);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    // Goes back to the default framebuffer, not to whichever one was bound before the target was
    // made.
    ~OffscreenTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(2, buffers);
    }
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    bool Complete() const { return complete; }

private:
    GLuint framebuffer = 0;
    GLuint buffers[2] = {0, 0};
    bool complete = false;
};

// Averages `across` × `across` blocks of the drawn picture (GL's rows, bottom first) into the
// icon (rows top first). The background is clear black, so the drawn colours are already
// weighted by their coverage: the sums divide by the coverage to give the straight colour.
void AverageDown(const std::vector<std::uint8_t>& drawn, int size, int across, RgbaImage& icon) {
    const int side = size * across;
    icon.width = icon.height = size;
    icon.pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
    const int samples = across * across;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < across; ++sy) {
                const std::size_t row = static_cast<std::size_t>(y * across + sy) * side;
                for (int sx = 0; sx < across; ++sx) {
                    const std::uint8_t* p = &drawn[(row + x * across + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            }
            // Flips the rows: for a 64 pixel icon, y = 0 is the bottom of the drawing and lands in
            // row 63.
            std::uint8_t* out = &icon.pixels[(static_cast<std::size_t>(size - 1 - y) * size + x) * 4];
            // An uncovered pixel keeps the zeros from assign, and the division below never sees a
            // zero coverage.
            if (sum[3] == 0) continue;
            // With 4 × 4 samples, half of them covered by red 200, the sums are 1600 for red and
            // 2040 for alpha: red comes out as 200 and alpha as 128, so the edge is not darkened.
            // The largest case, 256 × 256 samples of 255, gives 16711680 * 255 plus the rounding
            // term, about 4.27 billion, which still fits 32 unsigned bits. More samples across
            // would overflow.
            for (int c = 0; c < 3; ++c)
                out[c] = static_cast<std::uint8_t>(std::min(255u, (sum[c] * 255u + sum[3] / 2) / sum[3]));
            out[3] = static_cast<std::uint8_t>((sum[3] + samples / 2) / samples);
        }
}

}  // namespace

IconPainter::~IconPainter() = default;

// Rounds 256 / size up: 48 pixels give 6 samples (288 in all), while 100 pixels would give 3 and
// are raised to 4. The inner max keeps a size of 0 from dividing by zero.
int IconPainter::SamplesAcross(int size) { return std::max(4, (256 + size - 1) / std::max(size, 1)); }

bool IconPainter::Init(std::string& error) {
    // Light worked out per pixel and no point lights: the sheen on the dome and the blade.
    const std::string defines = std::string("#define POINT_LIGHTS 0\n#define PIXEL_LIGHT\n") + shaders::kPartCommon;
    // Fails before any mesh is made, and `ready` stays false, so Paint reports an error instead of
    // drawing.
    if (!shader.Build("icon", shaders::kPartVertex, shaders::kPartFragment, error, defines)) return false;
    meshes.Init();
    std::vector<PartInstance> rows;
    const std::vector<EmblemPart>& parts = EmblemParts();
    rows.reserve(parts.size());
    for (const EmblemPart& part : parts) {
        PartInstance row;
        row.model = EmblemPartMatrix(part);
        row.color = glm::vec4(part.color, 1.0f);
        // The second value is the capsule stretch. At 0 the caps stay together, so a capsule here
        // has the shape of a sphere under its part's matrix.
        row.params = glm::vec4(part.glow, 0.0f, 0.0f, 0.0f);
        rows.push_back(row);
    }
    // The rows are copied into the GL buffer, so the local vector may go when Init returns.
    meshes.UploadInstances(rows.data(), rows.size());
    ready = true;
    return true;
}

void IconPainter::Draw(int side) {
    // Sets the state it depends on rather than trusting what earlier drawing left, and does not
    // restore it. The scissor test and the write masks must be set before glClear, because they
    // limit what a clear touches. Blending is off so that the shader's alpha is stored unchanged.
    glViewport(0, 0, side, side);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float h = kEmblemHalfExtent;
    const glm::mat4 view = glm::lookAt(kEye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    // The same extent both ways suits the square viewport. Seen from z = 6, the depth range of 1
    // to 12 keeps what lies between z = 5 and z = -6; parts outside it are clipped.
    const glm::mat4 viewProjection = glm::ortho(-h, h, -h, h, 1.0f, 12.0f) * view;
    shader.Use();
    glUniformMatrix4fv(shader.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(shader.Uniform("uEye"), 1, glm::value_ptr(kEye));
    // The constant is only roughly of unit length (about 0.997), so it is normalized for the
    // lighting.
    const glm::vec3 sun = glm::normalize(kSunDirection);
    glUniform3fv(shader.Uniform("uSunDirection"), 1, glm::value_ptr(sun));
    glUniform3fv(shader.Uniform("uSunColor"), 1, glm::value_ptr(kSunColor));
    glUniform3fv(shader.Uniform("uAmbient"), 1, glm::value_ptr(kAmbient));
    glUniform3f(shader.Uniform("uFogColor"), 0.0f, 0.0f, 0.0f);
    glUniform2f(shader.Uniform("uFog"), 0.0f, 0.0f);  // no fog
    // One call per part, in the table's order: few parts, and each its own shape.
    const std::vector<EmblemPart>& parts = EmblemParts();
    // The index i is also the part's row in the instance buffer, as uploaded by Init.
    for (std::size_t i = 0; i < parts.size(); ++i) meshes.DrawInstanced(MeshIndex(parts[i].shape), i, 1);
    glBindVertexArray(0);
    glUseProgram(0);
}

// `image` is written in the last step only, so a failed call leaves the caller's picture as it
// was.
bool IconPainter::Paint(int size, RgbaImage& image, std::string& error) {
    if (!ready) {
        error = "the icon painter has no GL context";
        return false;
    }
    if (size < 1 || size > kLargestIcon) {
        error = "an icon is 1 to " + std::to_string(kLargestIcon) + " pixels across, not " + std::to_string(size);
        return false;
    }
    const int across = SamplesAcross(size);
    const int side = size * across;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    // Checked before allocating, since renderbuffer storage larger than this limit is a GL error.
    if (side > largest) {
        error = "the driver draws at most " + std::to_string(largest) + " pixels across, the icon needs " +
                std::to_string(side);
        return false;
    }
    OffscreenTarget target(side);
    if (!target.Complete()) {
        error = "the driver cannot draw into a " + std::to_string(side) + " pixel buffer";
        return false;
    }
    Draw(side);
    std::vector<std::uint8_t> drawn(static_cast<std::size_t>(side) * side * 4);
    // Rows must be tightly packed for AverageDown's indexing. A 37 pixel icon is drawn 259 across,
    // 1036 bytes a row, which an alignment of 8 left by other code would pad to 1040.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, side, side, GL_RGBA, GL_UNSIGNED_BYTE, drawn.data());
    AverageDown(drawn, size, across, image);
    return true;
}

}  // namespace velmora
