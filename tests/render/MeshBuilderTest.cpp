#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>

#include "render/MeshBuilder.h"

namespace velmora {
namespace {

// The capsule as drawn with its caps pushed apart (a 2:1 capsule), so that its straight side
// has area; the others as built.
glm::vec3 Placed(const MeshVertex& v, PartShape shape) {
    return shape == PartShape::Capsule ? v.position + glm::vec3(0.0f, 0.5f * v.capSign, 0.0f) : v.position;
}

using Key = std::tuple<long, long, long>;
Key KeyOf(const glm::vec3& p) { return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)}; }

TEST(MeshBuilder, EveryShapeIsUnitSizedWoundOutwardAndClosed) {
    struct Case {
        PartShape shape;
        bool closed;
        glm::vec3 extent;  // full size as built (the capsule before its stretch)
    };
    for (const Case c :
         {Case{PartShape::Box, true, glm::vec3(1.0f)}, Case{PartShape::Sphere, true, glm::vec3(1.0f)},
          Case{PartShape::Capsule, true, glm::vec3(1.0f)}, Case{PartShape::Cylinder, true, glm::vec3(1.0f)},
          Case{PartShape::Cone, true, glm::vec3(1.0f)}, Case{PartShape::Plane, false, glm::vec3(1.0f, 0.0f, 1.0f)}}) {
        SCOPED_TRACE(PartShapeName(c.shape));
        const MeshData mesh = BuildMesh(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
            EXPECT_EQ(v.capSign != 0.0f, c.shape == PartShape::Capsule);
        }
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(hi[a] - lo[a], c.extent[a], 1e-5f) << "axis " << a;
        EXPECT_NEAR(glm::length(hi + lo), 0.0f, 1e-5f) << "centred";

        // Each triangle faces the way its normals say and, the shapes being convex, away from the
        // centre; each edge of a closed shape is shared by exactly two triangles.
        std::map<std::pair<Key, Key>, int> edges;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            ASSERT_LT(std::max({mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]}), mesh.vertices.size());
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            const glm::vec3 pa = Placed(a, c.shape), pb = Placed(b, c.shape), pd = Placed(d, c.shape);
            const glm::vec3 face = glm::cross(pb - pa, pd - pa);
            ASSERT_GT(glm::length(face), 1e-7f) << "no triangle without area";
            EXPECT_GT(glm::dot(face, a.normal + b.normal + d.normal), 0.0f) << "triangle " << i / 3;
            if (c.closed) {
                EXPECT_GT(glm::dot(face, pa + pb + pd), 0.0f) << "triangle " << i / 3;
            }
            const Key k[3] = {KeyOf(pa), KeyOf(pb), KeyOf(pd)};
            for (int e = 0; e < 3; ++e) {
                // Directed edges: a closed, consistently wound surface runs each edge once each way.
                ++edges[{k[e], k[(e + 1) % 3]}];
            }
        }
        if (!c.closed) continue;
        for (const auto& [edge, count] : edges) {
            const auto back = edges.find({edge.second, edge.first});
            EXPECT_EQ(count, 1);
            EXPECT_TRUE(back != edges.end() && back->second == 1) << "an open or doubled edge";
        }
    }
}

}  // namespace
}  // namespace velmora
