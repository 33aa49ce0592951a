#pragma once
// What the autoplay driver remembers of each enemy from one frame to the next, as a player
// does who watches a fight: since when it stands idle, when it last swung, and whether it has
// ever flinched under the hero's blows (some enemies never do, and must be dodged, not out-hit);
// and since when each live weapon has been touching the hero (a blow lands when the touch
// begins, so one that has touched him a while is spent). Enemies and weapons are known by
// their objects' addresses, compared only and never followed; a new scene forgets them all.

#include <vector>

#include "app/DriverView.h"

namespace velmora {

class FoeMemory {
public:
    void Forget() {
        foes.clear();
        touches.clear();
    }
    // After the view was read: notes what each enemy in it does now; enemies no longer in it
    // are forgotten.
    void Update(const DriverView& view, double now);
    // Live volumes round the hero now (`near` true) or not; a volume away from him is forgotten.
    void NoteStrike(const SceneObject* strike, bool near, double now);
    // Seconds the volume has been round the hero without a break.
    double TouchingFor(const SceneObject* strike, double now) const;
    // The hero swung at `enemy` at `now` (a combo step began with it in reach).
    void NoteBlowAt(const SceneObject* enemy, double now);

    // Seconds it has stood idle without a break; 0 when it is not idle.
    double IdleFor(const SceneObject* enemy, double now) const;
    // Seconds since its current swing began; 0 when it is not swinging.
    double SwingingFor(const SceneObject* enemy, double now) const;
    // It swung less than `seconds` ago (and rests now after its strike).
    bool SwungWithin(const SceneObject* enemy, double now, double seconds) const;
    // A blow has had time to land on it, and none has ever made it flinch: it fights on
    // through them.
    bool ShrugsOffBlows(const SceneObject* enemy, double now) const;

private:
    struct Foe {
        const SceneObject* key = nullptr;
        double idleSince = -1.0;
        double lastSwing = -1e9;
        double swingSince = -1.0;
        bool flinched = false;
        double firstBlow = -1.0;
    };
    const Foe* Find(const SceneObject* enemy) const;

    struct Touch {
        const SceneObject* key = nullptr;
        double since = 0.0;
        double seen = 0.0;
    };

    std::vector<Foe> foes, last;
    std::vector<Touch> touches;
};

}  // namespace velmora
