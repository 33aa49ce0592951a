#pragma once
// The procedural shapes parts are drawn with, built on the CPU once: unit size (they fit the
// box from -0.5 to 0.5 on each axis), round shapes around the y axis, outward normals, and
// triangles wound counter-clockwise seen from outside.
//
// The capsule is a sphere cut at its equator: each vertex says which cap it belongs to (+1 top,
// -1 bottom), and the shader pushes the caps apart by the instance's stretch, so one mesh serves
// every height-to-width ratio with round caps.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/visual/VisualPart.h"

namespace velmora {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    float capSign;  // capsule: +1 top cap, -1 bottom cap; 0 for every other shape
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

inline constexpr int kMeshShapeCount = 6;

inline int MeshIndex(PartShape shape) { return static_cast<int>(shape); }

MeshData BuildMesh(PartShape shape);

}  // namespace velmora
