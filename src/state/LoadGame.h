#pragma once
// Reads the saved progress into the game state when the first scene is created.

#include "platform/scene/Behaviour.h"

namespace velmora {

class LoadGame : public Behaviour {
public:
    void OnCreate() override;
};

}  // namespace velmora
