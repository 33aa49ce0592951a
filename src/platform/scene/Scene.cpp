/*
 * Owns a scene's objects and passes each frame phase on to the behaviours that registered for it.
 * A behaviour gets OnCreate once its object is joined and active, then OnActivated, and waits in a
 * queue for OnStart; the physics, frame and late-frame calls reach it only while it is live and
 * started. Copying holds joining back until the fields are filled in. Destroying only queues an
 * object, and EndFrame takes it apart and frees it.
 */
#include "platform/scene/Scene.h"

#include <cassert>
#include <unordered_set>

#include "platform/scene/GameTime.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

// A reference to something outside the copied hierarchy is returned unchanged. When a hero with a
// sword is copied, a field naming the sword leads to the new sword, while one naming a door
// elsewhere keeps that door.
SceneObject* CopyContext::Map(SceneObject* original) const {
    if (!original) return nullptr;
    auto it = objects.find(original);
    return it == objects.end() ? original : it->second;
}

Behaviour* CopyContext::Map(Behaviour* original) const {
    if (!original) return nullptr;
    auto it = behaviours.find(original);
    return it == behaviours.end() ? original : it->second;
}

Scene::Scene(std::string name) : name(std::move(name)) {}

Scene::~Scene() {
    // Routines first (their frames may point at behaviours), then every behaviour leaves its
    // world, then the objects go, and the worlds last.
    routines.Clear();
    for (Behaviour* b : all)
        if (b->live) {
            b->live = false;
            b->OnDeactivated();
        }
    objects.clear();
    // The map holds plain pointers into the list below, so it is emptied first and a lookup made
    // while the worlds are going finds none.
    systemsByType.clear();
    systems.clear();
}

SceneObject& Scene::CreateObject(std::string objectName, SceneObject* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(objectName)));
    SceneObject& o = *objects.back();
    o.parent = parent;
    (parent ? parent->children : roots).push_back(&o);
    // A child follows its parent's state; only a top object looks at the hold. Copy relies on
    // this: its root is created unjoined, and so is the whole tree below it.
    o.joined = parent ? parent->joined : !IsJoiningHeld();
    if (o.joined) o.RefreshActiveInScene(parent ? parent->activeInScene : true);
    return o;
}

void Scene::Register(Behaviour& b) {
    all.push_back(&b);
    const std::uint32_t calls = b.type->callbacks;
    if (calls & kCallsFrame) frameList.push_back(&b);
    if (calls & kCallsPhysicsStep) stepList.push_back(&b);
    if (calls & kCallsLateFrame) lateList.push_back(&b);
    if (calls & kCallsApplication) applicationList.push_back(&b);
    SceneObject& o = b.Object();
    if (o.joined && o.activeInScene) {
        // Set before the call, so that an OnCreate that switches its object off and on again does
        // not get a second call through BecameActive. The enabled state is read afterwards because
        // OnCreate may change it.
        b.created = true;
        b.OnCreate();
        BehaviourLive(b, b.IsActiveAndEnabled());
    }
}

void Scene::Join(SceneObject& root) {
    struct Mark {
        static void Run(SceneObject& o) {
            o.joined = true;
            for (SceneObject* c : o.children) Run(*c);
        }
    };
    if (root.joined) return;
    // The whole tree is marked before the refresh, so an object created under any part of it
    // meanwhile joins at once instead of being left waiting.
    Mark::Run(root);
    root.RefreshActiveInScene(root.parent ? root.parent->activeInScene : true);
}

void Scene::JoinAll() {
    // A copy, since a top object created during a join would grow the list under the loop.
    const std::vector<SceneObject*> top = roots;
    for (SceneObject* root : top) Join(*root);
}

void Scene::BecameActive(SceneObject& object) {
    // Index loop: OnCreate may add behaviours to this object.
    for (std::size_t i = 0; i < object.behaviours.size(); ++i) {
        Behaviour& b = *object.behaviours[i];
        if (b.destroyed) continue;
        if (!b.created) {
            b.created = true;
            b.OnCreate();
        }
        if (!object.activeInScene) return;  // OnCreate deactivated it again
        BehaviourLive(b, b.IsActiveAndEnabled());
    }
}

void Scene::BecameInactive(SceneObject& object) {
    for (std::size_t i = 0; i < object.behaviours.size(); ++i) {
        Behaviour& b = *object.behaviours[i];
        // Routines end before OnDeactivated runs, and activating the object again does not bring
        // them back.
        routines.StopAll(b);
        BehaviourLive(b, false);
    }
}

void Scene::BehaviourLive(Behaviour& b, bool live) {
    if (b.live == live) return;
    b.live = live;
    if (live) {
        // A behaviour switched on, off and on again before its start is queued twice; RunStartups
        // skips the second entry because started is set by then.
        if (!b.started) pendingStart.push_back(&b);
        b.OnActivated();
    } else {
        b.OnDeactivated();
    }
}

SceneObject& Scene::Copy(const SceneObject& original) {
    return Copy(original, original.Position(), original.Rotation());
}

SceneObject& Scene::Copy(const SceneObject& original, const Vec3& position, const Quat& rotation) {
    CopyContext ctx;
    ++joinHold;
    SceneObject& root = CopyTree(original, nullptr, ctx);
    --joinHold;
    // Fields are copied in a second pass because one may refer to an object further along the
    // tree, whose copy has to be in the context first.
    for (const auto& [from, to] : ctx.behaviours) {
        const BehaviourType& type = from->Type();
        const void* source = type.constSelf(from);
        void* target = type.self(to);
        for (const FieldInfo& f : type.fields) f.copy(source, target, ctx);
    }
    // The copy has no parent, so its local placement is its world placement. It is written before
    // Join, so that OnCreate already sees it.
    root.local.position = position;
    root.local.rotation = rotation;
    root.local.scale = original.WorldScale();
    Join(root);
    return root;
}

SceneObject& Scene::CopyTree(const SceneObject& original, SceneObject* parent, CopyContext& ctx) {
    SceneObject& o = CreateObject(original.name, parent);
    o.tag = original.tag;
    o.activeSelf = original.activeSelf;
    o.local = original.local;
    ctx.objects.emplace(&original, &o);
    for (const auto& b : original.behaviours) {
        if (b->destroyed) continue;
        std::unique_ptr<Behaviour> copy = b->type->create();
        // Set before the behaviour is added, so the copy never counts as enabled when the original
        // is not.
        copy->enabled = b->enabled;
        Behaviour& added = o.AddBehaviour(std::move(copy));
        ctx.behaviours.emplace(b.get(), &added);
    }
    for (SceneObject* child : original.children)
        if (!child->destroyed) CopyTree(*child, &o, ctx);
    return o;
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed) return;
    for (SceneObject* o : pendingDestroy)
        if (o == &object) return;
    pendingDestroy.push_back(&object);
}

// For "Hero/Sword" the top object must be named "Hero" and the rest, "Sword", is looked up below
// it. If several top objects share the name, the next one is tried when the first has no such
// child.
SceneObject* Scene::Find(const std::string& path) const {
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* root : roots) {
        if (root->name != first || root->destroyed) continue;
        if (slash == std::string::npos) return root;
        if (SceneObject* found = root->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Scene::RunStartups() {
    // Index loop: a start-up may activate objects whose behaviours start in this same phase.
    for (std::size_t i = 0; i < pendingStart.size(); ++i) {
        Behaviour* b = pendingStart[i];
        // One that was deactivated before its turn is skipped and leaves the queue, but
        // BehaviourLive queues it again on its next activation, since started is still false.
        if (b->started || !b->live) continue;
        b->started = true;
        b->OnStart();
    }
    pendingStart.clear();
}

void Scene::RunPhysicsStep(float seconds) {
    // The count is taken first, so behaviours registered during the loop wait for the next step,
    // and indexing stays valid if the list grows. The worlds step after the behaviours and so see
    // what these have just set.
    const std::size_t n = stepList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = stepList[i];
        if (b->live && b->started) b->OnPhysicsStep();
    }
    for (auto& s : systems) s->PhysicsStep(seconds);
}

void Scene::RunFrameCallbacks() {
    const std::size_t n = frameList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = frameList[i];
        if (b->live && b->started) b->OnFrame();
    }
}

// Waits compute their earliest frame from the same frame counter, so one begun in this frame's
// callbacks is held over to the next frame.
void Scene::RunRoutines() { routines.ResumeDue(GameTime::time, GameTime::frameCount); }

void Scene::RunAfterRoutines(float seconds) {
    for (auto& s : systems) s->AfterRoutines(seconds);
}

void Scene::RunLateFrameCallbacks() {
    const std::size_t n = lateList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = lateList[i];
        if (b->live && b->started) b->OnLateFrame();
    }
}

void Scene::ApplicationPaused(bool paused) {
    const std::size_t n = applicationList.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour* b = applicationList[i];
        // Unlike the frame calls, this does not ask for started, so a behaviour can be told of a
        // pause before its OnStart.
        if (!b->live) continue;
        if (paused)
            b->OnApplicationPause();
        else
            b->OnApplicationResume();
    }
}

void Scene::ApplicationQuit() {
    const std::size_t n = applicationList.size();
    for (std::size_t i = 0; i < n; ++i)
        if (applicationList[i]->live) applicationList[i]->OnApplicationQuit();
}

void Scene::EndFrame() {
    if (!pendingDestroy.empty()) FreeDestroyed();
}

void Scene::FreeDestroyed() {
    // Destroying may be asked for again from the deactivation hooks: take the list first.
    std::vector<SceneObject*> going;
    going.swap(pendingDestroy);
    std::vector<SceneObject*> gone;
    struct Collect {
        static void Run(SceneObject& o, std::vector<SceneObject*>& out) {
            out.push_back(&o);
            for (SceneObject* c : o.children) Run(*c, out);
        }
    };
    for (SceneObject* o : going)
        if (!o->destroyed) Collect::Run(*o, gone);

    // An object queued together with its ancestor is listed twice; the second visit finds it
    // inactive and its routines stopped. Objects that were inactive from the start skip
    // BecameInactive, hence the separate StopAll.
    for (SceneObject* o : gone) {
        o->destroyed = true;
        if (o->activeInScene) {
            o->activeInScene = false;
            BecameInactive(*o);
        }
        for (auto& b : o->behaviours) {
            routines.StopAll(*b);
            b->destroyed = true;
        }
    }
    // Only the queued objects are unlinked, as their descendants go with them. The parent may be
    // going too, but its memory is still there at this point.
    for (SceneObject* o : going) {
        auto& siblings = o->parent ? o->parent->children : roots;
        std::erase(siblings, o);
    }

    // Registered references to what goes become empty, so no field points at freed memory.
    for (Behaviour* b : all) {
        if (b->destroyed) continue;
        for (const FieldInfo& f : b->type->fields) {
            if (!f.forget) continue;
            void* self = b->type->self(b);
            for (SceneObject* o : gone) f.forget(self, *o);
        }
    }

    const auto isGone = [](Behaviour* b) { return b->destroyed; };
    // The lists are filtered before the objects are freed, because the test reads a flag inside
    // behaviours that the objects own.
    std::erase_if(all, isGone);
    std::erase_if(frameList, isGone);
    std::erase_if(stepList, isGone);
    std::erase_if(lateList, isGone);
    std::erase_if(applicationList, isGone);
    std::erase_if(pendingStart, isGone);
    std::erase_if(objects, [](const std::unique_ptr<SceneObject>& o) { return o->destroyed; });
}

}  // namespace velmora
