#pragma once
// A trigger volume in front of an enemy that reports whether the hero (an object tagged
// "Player") stands in it. The blocking skeleton reads `isInFront`.

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"

namespace velmora {

class PlayerDetector : public Behaviour {
public:
    // True while an object tagged "Player" overlaps the detector's volume.
    bool isInFront = false;

    void OnStart() override;
    void OnOverlapBegin(SceneObject& other) override;
    void OnOverlapKeep(SceneObject& other) override;
    void OnOverlapEnd(SceneObject& other) override;

    bool GetBool() const { return isInFront; }
    void SetBool(bool isBlocking) { isInFront = isBlocking; }

    static void Describe(Fields<PlayerDetector>& f) {
        f("isInFront", &PlayerDetector::isInFront);
        f.Operation("SetBool", &PlayerDetector::SetBool);
    }
};

}  // namespace velmora
