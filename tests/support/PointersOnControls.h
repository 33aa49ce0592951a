#pragma once
// The on-screen controls reached through a PointerRouter as the window loop reaches them, with
// the input and the stick back at rest before and after each test.

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/VirtualStick.h"
#include "platform/ui/Widget.h"
#include "render/PointerRouter.h"
#include "support/TestWorld.h"

namespace velmora::test {

class PointersOnControls : public ::testing::Test {
protected:
    // A fixture's own SetUp calls this one first, then loads its scene.
    void SetUp() override {
        Input::Reset();
        VirtualStick::isWalking = false;
    }
    void TearDown() override {
        router.CancelAll();
        Input::Reset();
        VirtualStick::isWalking = false;
    }
    template <class W = Widget>
    W& At(const char* path) {
        SceneObject* object = world.scene().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->Get<W>();
    }

    TestWorld world;
    PointerRouter router;
};

}  // namespace velmora::test
