// The engine's part in the sound: the listener at the scene's camera, once a frame after the
// camera has moved, and the music loop.
#include "platform/audio/Audio.h"
#include "platform/audio/SoundSpace.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/visual/Camera.h"

#include <typeinfo>

namespace velmora {
namespace {

// The camera the scene is seen through: the first active one, as the renderer takes it.
const Camera* ListeningCamera(const Scene& scene) {
    for (Behaviour* b : scene.AllBehaviours())
        if (typeid(*b) == typeid(Camera) && b->IsActiveAndEnabled()) return static_cast<const Camera*>(b);
    return nullptr;
}

}  // namespace

void Engine::UpdateSound() {
    if (scene) {
        SoundSpace& space = scene->System<SoundSpace>();
        if (const Camera* camera = ListeningCamera(*scene))
            space.SetListener({camera->Object().Position(), camera->Object().Rotation()});
        else
            space.ClearListener();
        space.Update();
    }
    Audio::Update();
}

}  // namespace velmora
