#pragma once
// The scene's sounds in space: the listener (the engine puts it at the scene's camera) and the
// sound sources whose sounds are still heard, so that a source that moves, or a listener that
// turns, moves its sounds between the speakers while they play. Without a listener every sound
// is heard from the centre at full level.

#include <optional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/SoundListener.h"
#include "platform/scene/SceneSystem.h"

namespace velmora {

class Scene;
class SoundSource;

class SoundSpace : public SceneSystem {
public:
    // A place that moved less than this, in pan and in gain, is not sent again.
    static constexpr float kPlaceStep = 0.01f;

    explicit SoundSpace(Scene& scene);

    void SetListener(const SoundListener& listener) { ears = listener; }
    void ClearListener() { ears.reset(); }
    const std::optional<SoundListener>& Listener() const { return ears; }

    // Where a sound at `position` is heard from now.
    SoundPlace PlaceOf(const Vec3& position) const { return ears ? ears->Place(position) : SoundPlace{}; }

    // Sources tell the space when their sounds begin and end being heard.
    void Track(SoundSource& source);
    void Untrack(SoundSource& source);
    int TrackedCount() const { return static_cast<int>(sounding.size()); }

    // Every source still heard follows its own place and the listener's; the ones whose
    // sounds are over are let go.
    void Update();

private:
    std::optional<SoundListener> ears;
    std::vector<SoundSource*> sounding;
};

}  // namespace velmora
