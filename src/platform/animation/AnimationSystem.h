#pragma once
// Advances the scene's active animation controllers and clip players once per frame, after the
// routines and the navigation, by the frame's scaled time.

#include <vector>

#include "platform/scene/SceneSystem.h"

namespace velmora {

class Scene;
class AnimationController;
class ClipPlayer;

class AnimationSystem : public SceneSystem {
public:
    explicit AnimationSystem(Scene&) {}

    // Joining twice, or leaving without having joined, does nothing.
    void Add(AnimationController& controller);
    void Remove(AnimationController& controller);
    void Add(ClipPlayer& player);
    void Remove(ClipPlayer& player);

    void AfterRoutines(float seconds) override;
    // After navigation, which moves the characters the clips pose.
    int Order() const override { return 100; }

private:
    // In the order they joined, so runs repeat exactly.
    std::vector<AnimationController*> controllers;
    std::vector<ClipPlayer*> players;
};

}  // namespace velmora
