#pragma once
// The game's emblem, as its icon shows it: Rirer's sword laid over his round shield, in the
// colours he carries them in (a steel blade, gold guard and pommel, a leather grip; a steel rim
// round a blue face). It lies in the xy plane, faces +z, and fits the square
// from -1 to 1 with the sword's point at the upper right.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/visual/VisualPart.h"

namespace velmora {

struct EmblemPart {
    PartShape shape = PartShape::Box;
    glm::vec3 color{1.0f};
    glm::vec3 position{0.0f};
    // Euler angles in degrees, applied x, then y, then z, as a look's parts are turned.
    glm::vec3 rotation{0.0f};
    // Full extents, as a look's parts have them (the round shapes' axis is y).
    glm::vec3 size{1.0f};
    float glow = 0.0f;
};

// Back to front: the shield's edge first, the sword last.
const std::vector<EmblemPart>& EmblemParts();

// The part's matrix for the part shader: placement × turn × size.
glm::mat4 EmblemPartMatrix(const EmblemPart& part);

// Half the side of the square the icon shows: the emblem and a narrow margin round it.
inline constexpr float kEmblemHalfExtent = 1.04f;

}  // namespace velmora
