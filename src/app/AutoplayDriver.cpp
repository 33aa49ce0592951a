#include "app/AutoplayDriver.h"

#include <cmath>

#include "companion/VezevadController.h"
#include "companion/VezevadStatus.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/OnScreenControls.h"
#include "platform/ui/VirtualStick.h"

namespace velmora {
namespace {

// Seconds of game time between presses of each kind.
constexpr double kAttackEvery = 1.2;
constexpr double kRollEvery = 4.5;
constexpr double kSpellEvery = 9.0;
constexpr double kBlockSeconds = 0.8;
// A waypoint counts as reached within this distance.
constexpr float kReach = 0.8f;

}  // namespace

AutoplayDriver::AutoplayDriver(Scene& s) : scene(s) {
    if (auto* controller = scene.FindObjectOfType<PlayerController>()) hero = &controller->Object();
    if (auto* vezevad = scene.FindObjectOfType<VezevadController>()) companion = &vezevad->Object();
    stick = scene.FindObjectOfType<VirtualStick>();
    attack = FindButton("Attack");
    roll = FindButton("RollForward");
    block = FindButton("StartBlocking");
    protection = FindButton("ProtectionSpellButton");
    magic = FindButton("MagicSpellButton");
    if (hero) {
        // A square of 6 units around the start, then back through the middle.
        const Vec3 o = hero->Position();
        waypoints = {o + Vec3(0, 0, 6), o + Vec3(6, 0, 6), o + Vec3(6, 0, -6), o + Vec3(-6, 0, -6),
                     o + Vec3(-6, 0, 6), o};
        lastHeroPosition = o;
    }
}

Button* AutoplayDriver::FindButton(const char* call) const { return OnScreenControls::FindButton(scene, call); }

void AutoplayDriver::Tap(Button* button, int& counter) {
    if (!button || !button->CanBePressed()) return;
    button->Click();
    ++counter;
}

void AutoplayDriver::Steer() {
    if (!stick || !hero || waypoints.empty()) return;
    const Vec3 to = waypoints[next] - hero->Position();
    const float distance = std::sqrt(to.x * to.x + to.z * to.z);
    if (distance < kReach) {
        ++waypointsReached;
        next = (next + 1) % waypoints.size();
        return;
    }
    // Stick up walks +z and stick right walks +x; the screen's y grows downward.
    const float range = static_cast<float>(stick->movementRange);
    const Vec2 rest = stick->RestPosition();
    stick->OnDrag({rest.x + to.x / distance * range, rest.y - to.z / distance * range});
}

void AutoplayDriver::BeforeFrame(double t) {
    if (!hero) return;
    const Vec3 p = hero->Position();
    walked += glm::length(p - lastHeroPosition);
    lastHeroPosition = p;

    // Block now and then: the stick lets go while the block is held, as a thumb would.
    if (block && blockUntil >= 0.0 && t >= blockUntil) {
        block->Release();
        blockUntil = -1.0;
    }
    if (blockUntil < 0.0) Steer();
    else if (stick) stick->OnRelease();

    if (t - lastAttack >= kAttackEvery) {
        lastAttack = t;
        Tap(attack, attacks);
    }
    if (t - lastRoll >= kRollEvery) {
        lastRoll = t;
        Tap(roll, rolls);
        if (block && block->CanBePressed() && blockUntil < 0.0 && rolls % 2 == 0) {
            block->Press();
            blockUntil = t + kBlockSeconds;
            ++blocks;
        }
    }
    if (t - lastSpell >= kSpellEvery) {
        lastSpell = t;
        Tap(spells % 2 == 0 ? protection : magic, spells);
    }
}

nlohmann::json AutoplayDriver::Report() const {
    nlohmann::json r = {{"attacks", attacks},     {"rolls", rolls},
                        {"blocks", blocks},       {"spells", spells},
                        {"waypointsReached", waypointsReached},
                        {"heroWalked", walked},
                        {"heroHealth", PlayerStatus::health},
                        {"companionHealth", VezevadStatus::health}};
    if (hero && companion)
        r["companionDistance"] = glm::length(hero->Position() - companion->Position());
    std::string outcome = "playing";
    if (PlayerStatus::isDead) outcome = "heroDied";
    else if (VezevadStatus::isDead) outcome = "companionDied";
    r["outcome"] = outcome;
    return r;
}

}  // namespace velmora
