#pragma once
// The eye the renderer draws the scene from: the object's position looking along its forward
// direction. The first active camera in the scene is used. It also holds the air of the scene:
// sky colour, ambient light and fog.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Color.h"

namespace velmora {

class Camera : public Behaviour {
public:
    // Vertical field of view in degrees.
    float fieldOfView = 50.0f;
    // Degrees the drawn view looks above the object's forward direction: a followed hero then
    // sits below the middle of the screen, and what stands ahead of him keeps room under the
    // top edge, where the HUD's bars are.
    float lookAbove = 0.0f;
    float nearPlane = 0.1f;
    float farPlane = 200.0f;
    Color background{0.42f, 0.55f, 0.68f, 1.0f};
    // Light that reaches every surface, whatever the lights do.
    Color ambient{0.32f, 0.34f, 0.40f, 1.0f};
    Color fogColor{0.42f, 0.55f, 0.68f, 1.0f};
    // Distances from the eye where fog begins and where it hides everything.
    float fogStart = 25.0f;
    float fogEnd = 90.0f;
    // What the camera looks at: scenery standing between the eye and it turns see-through while
    // it is in the way. The camera follower sets it each late frame; none: nothing fades.
    SceneObject* lookTarget = nullptr;

    static void Describe(Fields<Camera>& f) {
        f("fieldOfView", &Camera::fieldOfView).Require(AboveZero, "an angle above 0 degrees");
        f("lookAbove", &Camera::lookAbove).Require(Between<-30, 30>, "an angle from -30 to 30 degrees");
        f("nearPlane", &Camera::nearPlane).Require(AboveZero, "a distance above 0");
        f("farPlane", &Camera::farPlane).Require(AboveZero, "a distance above 0");
        f("background", &Camera::background);
        f("ambient", &Camera::ambient);
        f("fogColor", &Camera::fogColor);
        f("fogStart", &Camera::fogStart).Require(ZeroOrMore, "a distance, 0 or more");
        f("fogEnd", &Camera::fogEnd).Require(AboveZero, "a distance above 0");
        f("lookTarget", &Camera::lookTarget);
    }

    // Warns about a far plane not beyond the near one and fog that ends before it starts.
    void OnCreate() override;
};

}  // namespace velmora
