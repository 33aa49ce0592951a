/*
 * Holds one vertex array for each shape and a single instance buffer that they all share. Init
 * comes first, then UploadInstances fills the buffer, and DrawInstanced picks a range of its rows.
 * The per-instance attributes are enabled in Init but get their pointers at each draw, because the
 * first row changes from call to call.
 */
#include "render/MeshLibrary.h"

#include <algorithm>

#include "render/PartInstance.h"

namespace velmora {

namespace {

// With a buffer bound, GL takes the pointer argument as a byte offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// A library whose Init never ran holds only zero names and makes no GL call here; otherwise the
// context must still be current.
MeshLibrary::~MeshLibrary() {
    for (Mesh& m : meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vertices) glDeleteBuffers(1, &m.vertices);
        if (m.indices) glDeleteBuffers(1, &m.indices);
    }
    if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
}

void MeshLibrary::Init() {
    glGenBuffers(1, &instanceBuffer);
    // The slot number is the PartShape value, which is what MeshIndex returns, so the enum must
    // run from 0 without gaps up to kMeshShapeCount.
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const MeshData data = BuildMesh(static_cast<PartShape>(i));
        Mesh& m = meshes[i];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.indices);
        // The vertex array records this binding, so it must be made while `m.vao` is bound;
        // DrawInstanced never binds the indices itself.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(data.indices.size());
        constexpr GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(kPosition);
        glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(kNormal);
        glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(kCapSign);
        glVertexAttribPointer(kCapSign, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, capSign)));
        // Locations 3 to 8: the matrix takes four, one per column, then come colour and params. A
        // divisor of 1 advances them once per instance instead of once per vertex.
        for (GLuint a = kModel; a <= kParams; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

void MeshLibrary::UploadInstances(const void* rows, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Grows by half again, so that a scene that fills up does not reallocate every frame.
    if (count > instanceCapacity) instanceCapacity = std::max(count + count / 2, std::size_t{256});
    // Orphans last frame's storage, so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(PartInstance)), nullptr,
                 GL_STREAM_DRAW);
    if (count) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(PartInstance)), rows);
}

void MeshLibrary::DrawInstanced(int mesh, std::size_t firstInstance, std::size_t count) const {
    if (count == 0 || mesh < 0 || mesh >= kMeshShapeCount) return;
    const Mesh& m = meshes[mesh];
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // GL 3.3 has no base instance: the rows' start is set in the attribute pointers instead.
    constexpr GLsizei stride = sizeof(PartInstance);
    // A row is 96 bytes, so firstInstance 5 starts at byte 480; its third matrix column is at 512
    // and its colour at 544.
    const std::size_t base = firstInstance * sizeof(PartInstance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(PartInstance, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(PartInstance, color)));
    glVertexAttribPointer(kParams, 4, GL_FLOAT, GL_FALSE, stride, Offset(base + offsetof(PartInstance, params)));
    glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
}

}  // namespace velmora
