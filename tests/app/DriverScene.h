#pragma once
// A small headless scene for the autoplay driver: ground, game control, the hero with his
// controller on, the on-screen controls wired as a level wires them, and what the test adds.
// The driver is the only one who touches the controls.

#include <functional>
#include <string>

#include "app/AutoplayDriver.h"
#include "platform/scene/SceneObject.h"
#include "support/TestWorld.h"

namespace velmora::test {

class DriverScene {
public:
    // `objects`: JSON scene objects added to the scene, comma first. `heroSet`: entries added to
    // the hero instance's "set", comma first. The hero stands at the origin facing +z.
    void Load(const std::string& objects, const std::string& heroSet = "");

    // Runs frames of 1/60 s with `driver` giving the input, until `done` holds after a frame
    // or `seconds` have passed; true when `done` held. `each` runs before every frame.
    bool Play(AutoplayDriver& driver, double seconds, const std::function<bool()>& done = {},
              const std::function<void()>& each = {});

    SceneObject& Find(const std::string& path);

    TestWorld world;
    SceneObject* hero = nullptr;
};

}  // namespace velmora::test
