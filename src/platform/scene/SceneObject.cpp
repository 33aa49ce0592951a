/*
 * Keeps the tree of scene objects: links to parents and children, placement, active state and
 * behaviours. Only the local placement is stored; world values are worked out by walking up the
 * parents at each call, and world setters convert back into the parent's space. Changes of
 * placement go through the local setters, which raise the counters that readers compare. The
 * active state runs the other way, from an object down to its children, and the Scene is told of
 * each change.
 */
#include "platform/scene/SceneObject.h"

#include <cassert>

#include "platform/scene/Scene.h"

namespace velmora {

// Enters the object in no list: it is neither a root nor a child yet, and it counts as not joined.
SceneObject::SceneObject(Scene& scene, std::string name) : name(std::move(name)), scene(&scene) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    RefreshActiveInScene(parent ? parent->activeInScene : true);
}

void SceneObject::RefreshActiveInScene(bool parentActive) {
    // Before joining, only the own flag counts. Afterwards the walk stops wherever the result is
    // unchanged, since the children depend on nothing else from above.
    if (!joined) return;
    const bool now = parentActive && activeSelf && !destroyed;
    if (now == activeInScene) return;
    activeInScene = now;
    if (now) {
        scene->BecameActive(*this);
    } else {
        scene->BecameInactive(*this);
    }
    for (SceneObject* child : children) child->RefreshActiveInScene(now);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent) return;
    for (SceneObject* p = newParent; p; p = p->parent)
        assert(p != this && "an object cannot become its own descendant");
    // Version and world placement are read while the old parent is still linked; after the
    // relinking they would describe the new place.
    const std::uint64_t versionBefore = PlacementVersion();
    const Vec3 worldPosition = Position();
    const Quat worldRotation = Rotation();
    auto& oldList = parent ? parent->children : scene->roots;
    std::erase(oldList, this);
    parent = newParent;
    (parent ? parent->children : scene->roots).push_back(this);
    // Position and rotation are kept, the local scale is not adjusted: under a parent of another
    // scale the world scale changes.
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
    }
    // One more than before, whatever the old and the new parents' versions add to it (a plain
    // step up could meet the old sum again once the old parent's part is gone).
    placementVersion += versionBefore + 1 - PlacementVersion();
    ++placementChanges;
    RefreshActiveInScene(parent ? parent->activeInScene : true);
}

// Empty parts and "." are skipped, so "" gives the object itself. Each step takes the first living
// child of that name and never goes back: with two children "Arm", a Sword under the second is not
// found.
SceneObject* SceneObject::FindChild(const std::string& relativePath) const {
    const SceneObject* at = this;
    std::size_t start = 0;
    while (start <= relativePath.size()) {
        const std::size_t slash = relativePath.find('/', start);
        const std::string part =
            relativePath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            const SceneObject* next = nullptr;
            for (SceneObject* c : at->children)
                if (c->name == part && !c->destroyed) {
                    next = c;
                    break;
                }
            if (!next) return nullptr;
            at = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
    std::string path;
    AppendPath(path);
    return path;
}

void SceneObject::WritePath(std::string& out) const {
    out.clear();
    AppendPath(out);
}

void SceneObject::AppendPath(std::string& out) const {
    if (parent) {
        parent->AppendPath(out);
        out += '/';
    }
    out += name;
}

void SceneObject::SetLocalPosition(const Vec3& p) {
    local.position = p;
    ++placementVersion;
    ++placementChanges;
}

void SceneObject::SetLocalRotation(const Quat& r) {
    local.rotation = glm::normalize(r);
    ++placementVersion;
    ++placementChanges;
}

void SceneObject::SetLocalScale(const Vec3& s) {
    local.scale = s;
    ++placementVersion;
    ++placementChanges;
}

Vec3 SceneObject::Position() const {
    if (!parent) return local.position;
    // A parent at x = 10 with scale 2 and no rotation puts a child with local x = 1 at 10 + 2 * 1
    // = 12. SetPosition undoes the steps in reverse: (12 - 10) / 2 = 1.
    return parent->Position() + parent->Rotation() * (parent->WorldScale() * local.position);
}

Vec3 SceneObject::WorldScale() const { return parent ? parent->WorldScale() * local.scale : local.scale; }

Quat SceneObject::Rotation() const { return parent ? parent->Rotation() * local.rotation : local.rotation; }

void SceneObject::SetPosition(const Vec3& world) {
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    const Vec3 scale = parent->WorldScale();
    const Vec3 inParent = glm::inverse(parent->Rotation()) * (world - parent->Position());
    // On an axis the parent scales to zero, no local value can reach the wanted place; 0 avoids
    // the division.
    SetLocalPosition(Vec3(scale.x != 0 ? inParent.x / scale.x : 0.0f, scale.y != 0 ? inParent.y / scale.y : 0.0f,
                          scale.z != 0 ? inParent.z / scale.z : 0.0f));
}

void SceneObject::SetRotation(const Quat& world) {
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * world : world);
}

void SceneObject::LookAt(const Vec3& point) {
    const Vec3 direction = point - Position();
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction));
}

void SceneObject::Face(const SceneObject& other) {
    const Vec3 here = Position();
    const Vec3 there = other.Position();
    LookAt(Vec3(there.x, here.y, there.z));
}

// The sum over all parents, so a change higher up shows here without visiting the descendants.
std::uint64_t SceneObject::PlacementVersion() const {
    return parent ? placementVersion + parent->PlacementVersion() : placementVersion;
}

Behaviour& SceneObject::AddBehaviour(std::unique_ptr<Behaviour> behaviour) {
    Behaviour& b = *behaviour;
    b.object = this;
    // Looked up by the object's dynamic type, and set together with the owner before
    // Scene::Register sees the behaviour.
    b.type = TypeRegistry::Of(typeid(b));
    assert(b.type && "register the behaviour's type with TypeRegistry::Register before adding it");
    behaviours.push_back(std::move(behaviour));
    scene->Register(b);
    return b;
}

}  // namespace velmora
