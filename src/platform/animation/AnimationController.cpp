/*
 * Puts a behaviour's interface around the state machine that plays an object's clips. Calls reach
 * the machine through Graph(), which first makes sure it belongs to the current asset; calls it
 * refuses end in a warning. Activation joins the scene's animation system, whose per-frame Advance
 * moves the machine and then calls the clip events it passed.
 */
#include "platform/animation/AnimationController.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {

AnimatorGraph& AnimationController::Graph() const {
    // Assets are compared by address. A new one replaces the whole graph, so the states and
    // parameter values reached so far are lost, and even a const getter can cause this.
    if (graph.Asset() != controller.asset.get()) graph = AnimatorGraph(controller.asset);
    return graph;
}

void AnimationController::WarnOnce(std::string_view kind, std::string_view name) const {
    // The name alone is the key, not its kind: after a warning about a float "Speed", a missing
    // trigger "Speed" stays silent.
    if (warned.find(name) != warned.end()) return;
    warned.emplace(name);
    std::string text = "animation controller on '" + Object().Path() + "'";
    if (controller.asset)
        text += " (" + controller.name + "): no " + std::string(kind) + " '" + std::string(name) + "'";
    else
        text += " has no asset: '" + std::string(name) + "' is ignored";
    Log::Warning(text);
}

void AnimationController::SetFloat(std::string_view name, float value) {
    if (!Graph().SetFloat(name, value)) WarnOnce("float parameter", name);
}

void AnimationController::SetBool(std::string_view name, bool value) {
    if (!Graph().SetBool(name, value)) WarnOnce("bool parameter", name);
}

void AnimationController::SetTrigger(std::string_view name) {
    if (!Graph().SetTrigger(name)) WarnOnce("trigger", name);
}

void AnimationController::ResetTrigger(std::string_view name) {
    if (!Graph().ResetTrigger(name)) WarnOnce("trigger", name);
}

float AnimationController::GetFloat(std::string_view name) const {
    if (auto v = Graph().GetFloat(name)) return *v;
    WarnOnce("float parameter", name);
    return 0.0f;
}

bool AnimationController::GetBool(std::string_view name) const {
    if (auto v = Graph().GetBool(name)) return *v;
    WarnOnce("bool parameter", name);
    return false;
}

bool AnimationController::HasParameter(std::string_view name) const { return Graph().HasParameter(name); }

bool AnimationController::HasState(std::string_view stateName, int layer) const {
    return Graph().HasState(stateName, layer);
}

void AnimationController::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (Graph().Play(stateName, layer, normalizedTime)) return;
    // A refusal has two causes. With two layers, layer 2 is reported as a missing layer; with
    // layer 0 the state name is what was not found.
    if (layer < 0 || layer >= LayerCount())
        WarnOnce("layer", std::to_string(layer));
    else
        WarnOnce("state in layer " + std::to_string(layer) + " named", stateName);
}

AnimatorStateInfo AnimationController::CurrentState(int layer) const { return Graph().CurrentState(layer); }

int AnimationController::LayerCount() const { return Graph().LayerCount(); }

const std::vector<AnimationClip>& AnimationController::Clips() const {
    // Static, so the reference returned without an asset stays valid after the call.
    static const std::vector<AnimationClip> none;
    const AnimatorAsset* asset = Graph().Asset();
    return asset ? asset->Clips() : none;
}

void AnimationController::Advance(float seconds) {
    // Events are gathered while the graph moves and called after it has finished, so an operation
    // that sets a parameter or calls Play meets a completed step.
    fired.clear();
    Graph().Advance(seconds, &fired);
    for (const AnimatorAsset::Event* e : fired) CallEvent(e->call);
}

void AnimationController::CallEvent(const std::string& call) {
    bool heard = false;
    for (const auto& b : Object().Behaviours()) {
        if (!b->IsEnabled() || b->IsDestroyed()) continue;
        const OperationInfo* op = b->Type().FindOperation(call);
        // A clip event carries no argument, so an operation of the same name that wants one is
        // passed over and does not count as heard.
        if (!op || op->arg != OperationArgKind::None) continue;
        op->call(b->Type().self(b.get()), OperationArg{});
        heard = true;
    }
    if (!heard) WarnOnce("behaviour with the clip event's operation", call);
}

void AnimationController::OnActivated() { GetScene().System<AnimationSystem>().Add(*this); }

void AnimationController::OnDeactivated() {
    // May run while the scene goes: the system is looked up, never made.
    if (auto* system = GetScene().FindSystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace velmora
