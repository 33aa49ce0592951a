#pragma once
// The procedural shapes on the GPU, one vertex array each, built once. Every array also reads
// per-instance rows (PartInstance) from one shared instance buffer, so a pass draws all parts
// of a shape with one instanced call.

#include <epoxy/gl.h>

#include <array>
#include <cstddef>

#include "platform/visual/VisualPart.h"
#include "render/MeshBuilder.h"

namespace velmora {

class MeshLibrary {
public:
    MeshLibrary() = default;
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // Uploads every shape; needs a current GL context.
    void Init();

    // Draws `count` instances of `mesh`, reading rows from `firstInstance` of the instance
    // buffer, which must hold them (see UploadInstances).
    void DrawInstanced(int mesh, std::size_t firstInstance, std::size_t count) const;
    // Replaces the instance buffer's contents (grows it when needed).
    void UploadInstances(const void* rows, std::size_t count);

    // Vertex attribute locations the shaders declare.
    static constexpr GLuint kPosition = 0, kNormal = 1, kCapSign = 2, kModel = 3 /* .. 6 */, kColor = 7, kParams = 8;

private:
    struct Mesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    std::array<Mesh, kMeshShapeCount> meshes{};
    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
};

}  // namespace velmora
