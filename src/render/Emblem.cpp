#include "render/Emblem.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace velmora {

namespace {

// The sword lies along the diagonal from the lower left (pommel) to the upper right (point),
// above the shield's dome; `along` is the distance from the centre on that diagonal.
constexpr float kSwordTurn = -45.0f;  // the round shapes' axis, y, turned to the upper right
constexpr float kSwordDepth = 0.32f;

glm::vec3 OnSword(float along, float depth = kSwordDepth) {
    const float d = along * std::sqrt(0.5f);
    return {d, d, depth};
}

// The hero's own colours (data/prefabs/hero.json: his sword, his shield, his cape).
constexpr glm::vec3 kSteel{0.86f, 0.89f, 0.94f};
constexpr glm::vec3 kGold{0.85f, 0.7f, 0.25f};
constexpr glm::vec3 kLeather{0.35f, 0.22f, 0.12f};
constexpr glm::vec3 kRim{0.72f, 0.74f, 0.8f};
constexpr glm::vec3 kShieldFace{0.16f, 0.26f, 0.6f};
constexpr glm::vec3 kCapeRed{0.72f, 0.1f, 0.1f};
// A dark edge round the rim keeps the shield apart from a light panel behind the icon.
constexpr glm::vec3 kEdge{0.08f, 0.1f, 0.18f};

}  // namespace

const std::vector<EmblemPart>& EmblemParts() {
    // A disc facing the viewer is a cylinder turned so that its axis points along +z.
    static const std::vector<EmblemPart> parts = {
        {.shape = PartShape::Cylinder,
         .color = kEdge,
         .position = {0.0f, 0.0f, -0.06f},
         .rotation = {90.0f, 0.0f, 0.0f},
         .size = {1.98f, 0.1f, 1.98f}},
        {.shape = PartShape::Cylinder,
         .color = kRim,
         .position = {0.0f, 0.0f, 0.0f},
         .rotation = {90.0f, 0.0f, 0.0f},
         .size = {1.9f, 0.12f, 1.9f}},
        // The face bulges a little, so that the light runs over it.
        {.shape = PartShape::Sphere,
         .color = kShieldFace,
         .position = {0.0f, 0.0f, 0.02f},
         .size = {1.68f, 1.68f, 0.34f}},
        {.shape = PartShape::Sphere, .color = kGold, .position = OnSword(-1.2f), .size = {0.2f, 0.2f, 0.2f}},
        {.shape = PartShape::Cylinder,
         .color = kLeather,
         .position = OnSword(-0.88f),
         .rotation = {0.0f, 0.0f, kSwordTurn},
         .size = {0.11f, 0.44f, 0.11f}},
        {.shape = PartShape::Box,
         .color = kGold,
         .position = OnSword(-0.6f),
         .rotation = {0.0f, 0.0f, kSwordTurn},
         .size = {0.8f, 0.13f, 0.13f}},
        {.shape = PartShape::Sphere, .color = kCapeRed, .position = OnSword(-0.6f, 0.4f), .size = {0.1f, 0.1f, 0.1f}},
        // The blade stands on its edge to the viewer: a ridge down the middle, one side lit, one
        // in shade.
        {.shape = PartShape::Box,
         .color = kSteel,
         .position = OnSword(0.22f),
         .rotation = {0.0f, 45.0f, kSwordTurn},
         .size = {0.17f, 1.5f, 0.17f},
         .glow = 0.08f},
        {.shape = PartShape::Cone,
         .color = kSteel,
         .position = OnSword(1.12f),
         .rotation = {0.0f, 45.0f, kSwordTurn},
         .size = {0.24f, 0.3f, 0.24f},
         .glow = 0.08f},
    };
    return parts;
}

glm::mat4 EmblemPartMatrix(const EmblemPart& part) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), part.position);
    m = glm::rotate(m, glm::radians(part.rotation.z), glm::vec3(0.0f, 0.0f, 1.0f));
    m = glm::rotate(m, glm::radians(part.rotation.y), glm::vec3(0.0f, 1.0f, 0.0f));
    m = glm::rotate(m, glm::radians(part.rotation.x), glm::vec3(1.0f, 0.0f, 0.0f));
    return glm::scale(m, part.size);
}

}  // namespace velmora
