/*
 * Rebuilds a snapshot of the scene from one pass over its behaviours. Read clears the old results,
 * sorts each active behaviour by its exact type, hands colliders to ReadCollider for enemies and
 * strikes, then works out the panels and the shots' speeds, which need the finished lists. The
 * queries for buttons and for the hero answer from that snapshot, so Read has to run first in each
 * frame. Between frames only the shots' positions and the time carry over.
 */
#include "app/DriverView.h"

#include <algorithm>
#include <typeinfo>

#include "combat_objects/Arrow.h"
#include "combat_objects/EnemyFireball.h"
#include "combat_objects/EnemyProjectile.h"
#include "combat_objects/SetActiveOnStay.h"
#include "companion/VezevadController.h"
#include "dialogue/DialogueManager.h"
#include "enemies/CombatTags.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/animation/AnimationController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Scene.h"
#include "platform/services/Advertising.h"
#include "platform/ui/Button.h"
#include "platform/ui/VirtualStick.h"
#include "state/MenuScreen.h"

namespace velmora {
namespace {

// Tags of volumes that hurt once when they begin to touch; the second group hurts while the
// touch lasts.
constexpr std::string_view kStrikeTags[] = {Tag::EnemyBasicAttack, Tag::EnemyEliteAttack, Tag::EnemyExplosionAttack,
                                            Tag::FloorTrap};
constexpr std::string_view kLingeringTags[] = {Tag::EnemyFireGroundAttack, Tag::EnemySoulAttack, Tag::Poison};

// The array's length is deduced, so a tag added to either list is searched without further change.
template <std::size_t N>
bool OneOf(std::string_view tag, const std::string_view (&tags)[N]) {
    return std::find(std::begin(tags), std::end(tags), tag) != std::end(tags);
}

bool Calls(const std::vector<OperationBinding>& bindings, std::string_view call) {
    for (const OperationBinding& b : bindings)
        if (b.call == call) return true;
    return false;
}

bool CallsOf(const Button& button, std::string_view call) {
    return Calls(button.onClick, call) || Calls(button.onPress, call);
}

// The top-most object tagged "Enemy" at or above `object` (a bat's collider sits on a child).
SceneObject* EnemyOf(SceneObject& object) {
    SceneObject* found = nullptr;
    for (SceneObject* o = &object; o; o = o->Parent())
        if (o->tag == Tag::Enemy) found = o;
    return found;
}

bool IsShot(const SceneObject& object) {
    return object.Get<EnemyProjectile>() || object.Get<EnemyFireball>() || object.Get<Arrow>();
}

// The enemy plays its dying pose: it is out of the fight even if its collider came back on.
bool ShowsDying(const AnimationController* anim) {
    return anim && anim->HasParameter("IsDying") && anim->GetBool("IsDying");
}

// Matches part of the name, so one word covers a family of states: "Attack" is found in "Attack1"
// as well as in "HeavyAttack".
bool ShowsState(const AnimationController* anim, std::string_view part) {
    if (!anim) return false;
    const std::string_view state = anim->CurrentState().name;
    return state.find(part) != std::string_view::npos;
}

}  // namespace

void DriverView::Read(Scene& scene, double seconds) {
    lastTime = time;
    time = seconds;
    // The previous frame's shots move to `lastShots` before the list is emptied for this one;
    // clearing first would lose the positions the speeds are measured from.
    lastShots.swap(shots);
    shots.clear();
    hero = companion = nullptr;
    controller = nullptr;
    stick = nullptr;
    enemies.clear();
    strikes.clear();
    zones.clear();
    buttons.clear();
    dialogueOpen = false;
    mainMenu = false;
    bool menuScreen = false;
    winNext = deathRetry = pauseResume = nullptr;
    adShowing = Engine::HasCurrent() && Engine::Current().Ads().ShowingCard() != nullptr;

    for (Behaviour* b : scene.AllBehaviours()) {
        // Disabled behaviours still pass here, because each branch below treats them in its own
        // way.
        if (b->IsDestroyed() || b->Object().IsDestroyed() || !b->Object().IsActiveInScene()) continue;
        // An exact type match makes the static_casts below valid; a class derived from one of
        // these would not be recognised.
        const std::type_info& type = typeid(*b);
        if (type == typeid(Collider)) {
            ReadCollider(static_cast<Collider&>(*b));
        } else if (type == typeid(Button)) {
            // Kept even when it cannot be pressed now; CanBePressed is asked wherever a button is
            // picked.
            buttons.push_back(static_cast<Button*>(b));
        } else if (type == typeid(VirtualStick)) {
            if (!stick && b->IsEnabled()) stick = static_cast<VirtualStick*>(b);
        } else if (type == typeid(PlayerController)) {
            if (!controller) {
                controller = static_cast<PlayerController*>(b);
                hero = &b->Object();
            }
        } else if (type == typeid(VezevadController)) {
            if (!companion) companion = &b->Object();
        } else if (type == typeid(SetActiveOnStay)) {
            if (!b->IsEnabled()) continue;
            auto& zone = static_cast<SetActiveOnStay&>(*b);
            SeenZone seen{&zone.Object(), zone.Object().Position(), nullptr};
            // A zone without an interact button is still listed, with a null button.
            if (zone.interactButton) seen.button = zone.interactButton->Get<Button>();
            zones.push_back(seen);
        } else if (type == typeid(DialogueManager)) {
            const auto& manager = static_cast<DialogueManager&>(*b);
            if (manager.anim && manager.anim->GetBool("IsOpen")) dialogueOpen = true;
        } else if (type == typeid(MenuScreen)) {
            menuScreen = true;
        }
    }
    // Decided after the loop, since the hero may come later in the list than the menu screen.
    mainMenu = menuScreen && !hero;

    // The panels, by what their first button does.
    for (Button* button : buttons) {
        if (!button->CanBePressed()) continue;
        // "Play" counts as the win panel's button only with a hero in the scene, so the main
        // menu's own is not mistaken for it. In each of the three lines the first pressable match
        // stays.
        if (!mainMenu && hero && !winNext && CallsOf(*button, "Play")) winNext = button;
        if (!deathRetry && CallsOf(*button, "ReloadScene")) deathRetry = button;
        if (!pauseResume && CallsOf(*button, "Resume")) pauseResume = button;
    }

    // How far each shot went since the last frame.
    const double dt = time - lastTime;
    // Two reads at the same game time would divide by zero; the velocities then stay zero.
    if (dt > 1e-6) {
        std::size_t i = 0;
        for (SeenStrike& strike : strikes) {
            if (!strike.projectile) continue;
            // ReadCollider adds one shot for each projectile strike, in the same order, so `i`
            // keeps both lists in step. Adding to one without the other would pair shots with the
            // wrong strikes.
            const Shot& now = shots[i++];
            for (const Shot& before : lastShots)
                if (before.object == now.object) {
                    // A shot that went from x = 2 to x = 2.5 in 0.05 s gets 10 units per second.
                    // One seen for the first time finds no earlier entry and keeps zero velocity.
                    strike.velocity = (now.position - before.position) / static_cast<float>(dt);
                    break;
                }
        }
    }
}

void DriverView::ReadCollider(Collider& collider) {
    // A trigger that is off hurts nobody, but a solid collider that is off may belong to an enemy
    // still fighting, so it goes on to the test below.
    if (!collider.IsEnabled() && collider.isTrigger) return;
    SceneObject& object = collider.Object();
    if (!collider.isTrigger) {
        SceneObject* enemy = EnemyOf(object);
        if (!enemy) return;
        const auto* anim = enemy->Get<AnimationController>();
        // A collider switched off by a roll going through it comes back; a dying one does not.
        if (ShowsDying(anim) || (!collider.IsEnabled() && !anim)) return;
        // An enemy may carry several solid colliders; it is listed once.
        for (const SeenEnemy& e : enemies)
            if (e.object == enemy) return;
        Vec3 forward = enemy->Forward();
        forward.y = 0.0f;
        // An enemy facing almost straight up or down keeps its tiny flattened vector, as
        // normalising it could divide by zero.
        if (glm::length(forward) > 1e-4f) forward = glm::normalize(forward);
        enemies.push_back({enemy, enemy->Position(), forward, ShowsState(anim, "Attack"), ShowsState(anim, "Damaged"),
                           ShowsState(anim, "Idle")});
        return;
    }
    const bool strike = OneOf(object.tag, kStrikeTags);
    const bool lingering = OneOf(object.tag, kLingeringTags);
    if (!strike && !lingering) return;
    SeenStrike seen;
    seen.object = &object;
    seen.bounds = collider.GetBounds();
    seen.lingering = lingering;
    // Explosions and floor traps hurt once like other strikes, yet are marked here together with
    // everything lingering.
    seen.unrollable = object.tag == Tag::EnemyExplosionAttack || object.tag == Tag::FloorTrap || lingering;
    seen.projectile = IsShot(object);
    // Shots get no owner even when they have a parent; for the rest the search starts at the
    // parent, so a volume at the root has none.
    if (seen.projectile)
        shots.push_back({&object, object.Position()});
    else if (object.Parent())
        seen.owner = EnemyOf(*object.Parent());
    strikes.push_back(seen);
}

Button* DriverView::Shown(std::string_view call) const {
    for (Button* b : buttons)
        if (b->CanBePressed() && CallsOf(*b, call)) return b;
    return nullptr;
}

// Looks at click bindings alone, unlike Shown, and needs the argument to match too, since every
// level button makes the same call.
Button* DriverView::ShownSceneButton(int index) const {
    for (Button* b : buttons) {
        if (!b->CanBePressed()) continue;
        for (const OperationBinding& binding : b->onClick)
            if (binding.call == "MoveScene" && binding.arg == OperationArg(index)) return b;
    }
    return nullptr;
}

// The last two flags are static, shared by the whole game rather than read from this hero.
bool DriverView::HeroCanAct() const {
    return controller && controller->IsActiveAndEnabled() && !PlayerController::stopMoving && !PlayerStatus::isDead;
}

Vec3 DriverView::HeroForward() const {
    if (!hero) return {0.0f, 0.0f, 1.0f};
    Vec3 f = hero->Forward();
    f.y = 0.0f;
    // Without a hero, or with a facing that has no ground part, the answer is +z, so callers can
    // rely on unit length.
    return glm::length(f) > 1e-4f ? glm::normalize(f) : Vec3(0.0f, 0.0f, 1.0f);
}

}  // namespace velmora
