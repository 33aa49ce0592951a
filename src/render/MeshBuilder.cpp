#include "render/MeshBuilder.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace velmora {

namespace {

// Round shapes: segments around the axis and rings from pole to pole. Few enough to stay
// cheap for a software renderer, enough that the silhouettes read as round.
constexpr int kSegments = 24;
constexpr int kRings = 14;  // even, so that the capsule can split at the equator
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

class Builder {
public:
    std::uint16_t Vertex(glm::vec3 p, glm::vec3 n, float capSign = 0.0f) {
        mesh.vertices.push_back({p, glm::normalize(n), capSign});
        return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
    }
    // Adds the triangle wound so that it faces along its vertices' normals.
    // Triangles of no area (at a pole) are left out.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const auto& v = mesh.vertices;
        const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
        if (glm::dot(face, face) < 1e-12f) return;
        const glm::vec3 outward = v[a].normal + v[b].normal + v[c].normal;
        if (glm::dot(face, outward) < 0.0f) std::swap(b, c);
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // As given: a, b, c, d counter-clockwise seen from outside.
    void RawQuad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
    }
    MeshData Take() { return std::move(mesh); }

private:
    MeshData mesh;
};

glm::vec3 Around(int segment, float radius, float y) {
    const float a = kTau * static_cast<float>(segment) / kSegments;
    return {radius * std::cos(a), y, radius * std::sin(a)};
}

MeshData Box() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = side;
            glm::vec3 u(0.0f), w(0.0f);
            u[(axis + 1) % 3] = 0.5f;
            w[(axis + 2) % 3] = 0.5f;
            const glm::vec3 c = 0.5f * n;
            b.Quad(b.Vertex(c - u - w, n), b.Vertex(c + u - w, n), b.Vertex(c + u + w, n), b.Vertex(c - u + w, n));
        }
    return b.Take();
}

// Rings of a sphere of radius 0.5 from the top pole down; with `split`, the equator is doubled
// and each half marked with its cap's sign.
MeshData Sphere(bool split) {
    Builder b;
    std::vector<std::uint16_t> upper, lower;
    auto ring = [&](int r, float capSign, std::vector<std::uint16_t>& out) {
        out.clear();
        const float polar = std::numbers::pi_v<float> * static_cast<float>(r) / kRings;
        for (int s = 0; s <= kSegments; ++s) {
            const glm::vec3 p = Around(s, 0.5f * std::sin(polar), 0.5f * std::cos(polar));
            out.push_back(b.Vertex(p, p, capSign));
        }
    };
    auto band = [&]() {
        // Next to a pole one triangle of each quad collapses to a point; Triangle skips it.
        for (int s = 0; s < kSegments; ++s) b.Quad(upper[s], upper[s + 1], lower[s + 1], lower[s]);
    };
    const float top = split ? 1.0f : 0.0f;
    ring(0, top, upper);
    for (int r = 1; r <= kRings; ++r) {
        ring(r, split && r > kRings / 2 ? -1.0f : top, lower);
        band();
        if (split && r == kRings / 2) {
            // The equator again, for the bottom cap. The band between the two copies is the
            // capsule's straight side once the caps are pushed apart; at rest it has no area, so
            // it is wound by hand (outward when the top copy is above the bottom one).
            std::swap(upper, lower);
            ring(r, -1.0f, lower);
            for (int s = 0; s < kSegments; ++s) b.RawQuad(upper[s], upper[s + 1], lower[s + 1], lower[s]);
        }
        std::swap(upper, lower);
    }
    return b.Take();
}

MeshData Cylinder() {
    Builder b;
    std::vector<std::uint16_t> top, bottom;
    for (int s = 0; s <= kSegments; ++s) {
        const glm::vec3 n = Around(s, 1.0f, 0.0f);
        top.push_back(b.Vertex(Around(s, 0.5f, 0.5f), n));
        bottom.push_back(b.Vertex(Around(s, 0.5f, -0.5f), n));
    }
    for (int s = 0; s < kSegments; ++s) b.Quad(top[s], top[s + 1], bottom[s + 1], bottom[s]);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 n(0.0f, side, 0.0f);
        const std::uint16_t centre = b.Vertex(glm::vec3(0.0f, 0.5f * side, 0.0f), n);
        std::uint16_t first = b.Vertex(Around(0, 0.5f, 0.5f * side), n), prev = first;
        for (int s = 1; s <= kSegments; ++s) {
            const std::uint16_t next = s == kSegments ? first : b.Vertex(Around(s, 0.5f, 0.5f * side), n);
            b.Triangle(centre, prev, next);
            prev = next;
        }
    }
    return b.Take();
}

MeshData Cone() {
    Builder b;
    // Side normals lean up by radius / height = 0.5.
    for (int s = 0; s < kSegments; ++s) {
        const glm::vec3 n0 = Around(s, 1.0f, 0.5f), n1 = Around(s + 1, 1.0f, 0.5f);
        const glm::vec3 mid = glm::normalize(n0 + n1);
        const std::uint16_t apex = b.Vertex(glm::vec3(0.0f, 0.5f, 0.0f), mid);
        b.Triangle(apex, b.Vertex(Around(s, 0.5f, -0.5f), n0), b.Vertex(Around(s + 1, 0.5f, -0.5f), n1));
    }
    const glm::vec3 down(0.0f, -1.0f, 0.0f);
    const std::uint16_t centre = b.Vertex(glm::vec3(0.0f, -0.5f, 0.0f), down);
    std::uint16_t first = b.Vertex(Around(0, 0.5f, -0.5f), down), prev = first;
    for (int s = 1; s <= kSegments; ++s) {
        const std::uint16_t next = s == kSegments ? first : b.Vertex(Around(s, 0.5f, -0.5f), down);
        b.Triangle(centre, prev, next);
        prev = next;
    }
    return b.Take();
}

// Both sides, so that a plane seen from below is not a hole.
MeshData Plane() {
    Builder b;
    for (float side : {1.0f, -1.0f}) {
        const glm::vec3 n(0.0f, side, 0.0f);
        b.Quad(b.Vertex({-0.5f, 0.0f, -0.5f}, n), b.Vertex({0.5f, 0.0f, -0.5f}, n), b.Vertex({0.5f, 0.0f, 0.5f}, n),
               b.Vertex({-0.5f, 0.0f, 0.5f}, n));
    }
    return b.Take();
}

}  // namespace

MeshData BuildMesh(PartShape shape) {
    switch (shape) {
        case PartShape::Box: return Box();
        case PartShape::Sphere: return Sphere(false);
        case PartShape::Capsule: return Sphere(true);
        case PartShape::Cylinder: return Cylinder();
        case PartShape::Cone: return Cone();
        case PartShape::Plane: return Plane();
    }
    return Box();
}

}  // namespace velmora
