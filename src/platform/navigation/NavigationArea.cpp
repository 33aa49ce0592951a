/*
 * Ties a box on a scene object to the scene's Navigation system. Activation looks the system up
 * and joins it, deactivation leaves it, and Footprint works out the box afresh from the object's
 * current placement. The serial given at construction stays with the area through any number of
 * joins.
 */
#include "platform/navigation/NavigationArea.h"

#include <cmath>

#include "platform/navigation/Navigation.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

namespace velmora {
namespace {

// Plain ground costs 1; paths search right only with costs of 1 or more.
bool CostOfOneOrMore(const DataNode& in) { return !in.IsNumber() || in.AsNumber() >= 1.0; }

int nextSerial = 0;

// The object's axis across the ground, or `fallback` when it stands on end.
Vec2 AcrossGround(const Vec3& axis, const Vec2& fallback) {
    const Vec2 flat(axis.x, axis.z);
    const float length = glm::length(flat);
    // An axis standing on end flattens to almost no length, and dividing by that would give no
    // usable direction.
    return length > 1e-4f ? flat / length : fallback;
}

}  // namespace

NavigationArea::NavigationArea() : serial(++nextSerial) {}

NavigationFootprint NavigationArea::Footprint() const {
    const SceneObject& o = Object();
    const Vec3 scale = o.WorldScale();
    // The offset is scaled before it is turned: a center of (1, 0, 0) at scale 2 lies 2 units
    // along the object's own x axis.
    const Vec3 middle = o.Position() + o.Rotation() * (center * scale);
    NavigationFootprint f;
    f.center = Vec2(middle.x, middle.z);
    f.axis = AcrossGround(o.Right(), Vec2(1.0f, 0.0f));
    // A mirrored scale must not give a negative half size, which Contains could not match: size 3
    // at scale -2 gives 3.
    f.half = 0.5f * Vec2(std::abs(size.x * scale.x), std::abs(size.z * scale.z));
    const float halfHeight = 0.5f * std::abs(size.y * scale.y);
    f.bottom = middle.y - halfHeight;
    f.top = middle.y + halfHeight;
    return f;
}

void NavigationArea::Describe(Fields<NavigationArea>& f) {
    f("center", &NavigationArea::center).AnyNumber();
    f("size", &NavigationArea::size).Require(EachZeroOrMore, "sizes of 0 or more");
    f("cost", &NavigationArea::cost).Require(CostOfOneOrMore, "a cost of 1 or more (plain ground costs 1)");
}

void NavigationArea::OnActivated() {
    navigation = &GetScene().System<Navigation>();
    navigation->Join(*this);
}

void NavigationArea::OnDeactivated() {
    if (navigation) navigation->Leave(*this);
    navigation = nullptr;
}

}  // namespace velmora
