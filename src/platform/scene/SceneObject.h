#pragma once
// A scene object: name, tag, active flag, placement, children and behaviours.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Placement.h"

namespace velmora {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";

    // Own flag; the object is active in the scene when it and all its parents are.
    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInScene() const { return activeInScene; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent; }
    const std::vector<SceneObject*>& Children() const { return children; }
    // Keeps the world placement when `keepWorld`, else the local one.
    void SetParent(SceneObject* newParent, bool keepWorld = true);
    // The child at a relative path such as "Arm/Sword"; nullptr when there is none.
    SceneObject* FindChild(const std::string& relativePath) const;
    // "Hero/Sword": names from the top of the scene down to this object.
    std::string Path() const;
    // The same, written into `out` (its room is kept, so a reused text allocates nothing).
    void WritePath(std::string& out) const;

    // Placement relative to the parent.
    const Placement& Local() const { return local; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalScale(const Vec3& s);

    // Placement in the world.
    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 Forward() const { return Rotation() * kWorldForward; }
    Vec3 Up() const { return Rotation() * kWorldUp; }
    Vec3 Right() const { return Rotation() * kWorldRight; }
    // Product of the scales from the top of the scene down to this object.
    Vec3 WorldScale() const;
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    // Turns the forward direction toward `point`, keeping the world's up.
    void LookAt(const Vec3& point);
    // Faces `other` as a character does: turns about the vertical axis only, staying upright
    // whatever the height between them. Nothing when they stand at one place.
    void Face(const SceneObject& other);
    // Rises whenever this object's placement, or a parent's, changes.
    std::uint64_t PlacementVersion() const;
    // Rises whenever the placement of any object changes, in any scene: a reader that finds the
    // count it saw before knows that nothing has moved since.
    static std::uint64_t PlacementChanges() { return placementChanges; }

    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours; }
    // The first behaviour of type T (or derived from it); nullptr when there is none.
    template <class T>
    T* Get() const {
        for (const auto& b : behaviours)
            if (auto* t = dynamic_cast<T*>(b.get()); t && !b->destroyed) return t;
        return nullptr;
    }
    // The first behaviour of type T on this object or its descendants, active or not.
    template <class T>
    T* GetInChildren() const {
        if (T* t = Get<T>()) return t;
        for (SceneObject* c : children)
            if (T* t = c->GetInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T& Add();
    Behaviour& AddBehaviour(std::unique_ptr<Behaviour> behaviour);

    Scene& GetScene() const { return *scene; }
    bool IsDestroyed() const { return destroyed; }

private:
    friend class Scene;

    void AppendPath(std::string& out) const;
    void RefreshActiveInScene(bool parentActive);

    Scene* scene;
    SceneObject* parent = nullptr;
    std::vector<SceneObject*> children;
    std::vector<std::unique_ptr<Behaviour>> behaviours;
    Placement local;
    std::uint64_t placementVersion = 0;
    static inline std::uint64_t placementChanges = 0;
    bool activeSelf = true;
    bool activeInScene = false;  // set once the object joins the scene
    bool joined = false;         // its behaviours have been told they are in the scene
    bool destroyed = false;
};

}  // namespace velmora

#include "platform/scene/TypeRegistry.h"

namespace velmora {

template <class T>
T& SceneObject::Add() {
    auto behaviour = std::make_unique<T>();
    T& ref = *behaviour;
    AddBehaviour(std::move(behaviour));
    return ref;
}

}  // namespace velmora
