#include "app/AutoplayDriver.h"

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "companion/VezevadStatus.h"
#include "hero/PlayerController.h"
#include "hero/PlayerStatus.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

// Centre-to-centre distance within which a swing of the hero reaches an enemy (the sword's
// volume reaches about 1.5 ahead of him, an enemy's body 0.4 to 0.5 round its centre).
constexpr float kReach = 1.6f;
// The hero turns to an enemy before he swings when it stands further off his facing than this.
constexpr float kAimDegrees = 20.0f;
// Stick push for turning on the spot (walks slowly), and for walking.
constexpr float kNudge = 0.25f;
constexpr float kWalk = 1.0f;
// A swing falls within this far ahead of an enemy and this far to either side of its facing
// (its weapon's reach and the hero's body), distance units; stepping out of it, the hero goes
// on until kSwingClear to the side.
constexpr float kSwingReach = 2.6f;
constexpr float kSwingHalfWidth = 1.15f;
constexpr float kSwingClear = 1.5f;
constexpr float kBodyRadius = 0.45f;
// An enemy that fights through blows and has stood still before the hero this long is about to
// swing, unless it swung less than kRestSeconds ago (it rests after a strike).
constexpr double kPoisedSeconds = 0.1;
constexpr double kRestSeconds = 1.3;
// A wind-up this old is close to its blow: an enemy's weapon goes live about 0.5 s into it.
constexpr double kLateSwingSeconds = 0.3;
// A live volume this close round the hero (his body's radius and a margin) is about to touch.
constexpr float kStrikeMargin = 0.6f;
// A live volume that has been round him this long has touched him: its blow is spent, seconds
// (two physics steps and a frame).
constexpr double kTouchLands = 0.06;
// A shot that passes within this distance, sooner than the look-ahead, is dodged.
constexpr float kShotMiss = 1.1f;
constexpr float kShotLookAhead = 0.6f;
// Block is held this long after the last danger was seen.
constexpr double kBlockLinger = 0.2;
// An enemy this close to the companion is attacking her, and is fought first as if it stood
// this much nearer.
constexpr float kGuardRadius = 3.5f;
constexpr float kGuardPreference = 2.0f;
// Her magic reaches enemies this close to her; spells are cast at most once in this long.
constexpr float kMagicReach = 2.5f;
constexpr double kSpellPause = 1.0;
// The hero guards her from an enemy near her by standing this far from it on her side, unless
// she is already behind him within this angle, seen from the enemy; a spot is reached within
// kSpotWithin.
constexpr float kGuardDistance = 1.4f;
constexpr float kGuardDegrees = 45.0f;
constexpr float kSpotWithin = 0.5f;
// The companion is left behind beyond this, and is rejoined to within the second.
constexpr float kCompanionFar = 8.0f;
constexpr float kCompanionNear = 3.0f;
// An interact zone is used before a fight when it is this much nearer than the nearest enemy,
// which is still this far off.
constexpr float kZoneLead = 2.0f;
constexpr float kZoneQuiet = 5.0f;
// Seconds a player takes to read a panel or a card before tapping it (unscaled).
constexpr double kReadPanel = 1.0;
constexpr double kReadCard = 0.5;
// The walk map is redrawn this often (doors open, gates fall), seconds.
constexpr double kMapRefresh = 3.0;
// The companion's body and the hero's, side by side, with room to pass: distance units.
constexpr float kCompanionBody = 0.9f;
// Held toward a goal this long with less than this progress, the hero is stuck.
constexpr double kStuckSeconds = 1.0;
constexpr float kStuckDistance = 0.3f;
constexpr double kUnstickSeconds = 0.6;

Vec3 Flat(Vec3 v) {
    v.y = 0.0f;
    return v;
}

float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Flat(a - b)); }

Vec3 FlatDirection(const Vec3& v, const Vec3& fallback) {
    const Vec3 f = Flat(v);
    const float l = glm::length(f);
    return l > 1e-4f ? f / l : fallback;
}

}  // namespace

AutoplayDriver::AutoplayDriver(Engine& e, DriverSkills s) : engine(e), skills(s) {}

void AutoplayDriver::Rebind(Scene& scene) {
    boundLoad = engine.SceneLoadCount();
    ++scenesSeen;
    hands.Forget();
    view.Forget();
    foes.Forget();
    map.Build(scene);
    mapBuiltAt = now;
    menuSeenAt = menuPressedAt = winSeenAt = winPressedAt = adSeenAt = -1.0;
    lastThreatAt = lastSpellAt = companionHurtAt = -1.0;
    lastCompanionHealth = VezevadStatus::health;
    target = dodging = nullptr;
    turnFrames = 0;
    unstickUntil = -1.0;
    ResetProgress();
    heroSeen = false;
}

void AutoplayDriver::BeforeFrame() {
    if (!engine.HasScene()) return;
    Scene& scene = engine.GetScene();
    now = GameTime::time;
    unscaledNow = GameTime::unscaledTime;
    if (engine.SceneLoadCount() != boundLoad) Rebind(scene);
    if (now - mapBuiltAt >= kMapRefresh) {
        map.Build(scene);
        mapBuiltAt = now;
    }
    view.Read(scene, now);
    foes.Update(view, now);
    if (view.hero)
        for (const SeenStrike& s : view.strikes) foes.NoteStrike(s.object, StrikeNear(s), now);

    // Her health bar going down.
    if (view.companion && VezevadStatus::health < lastCompanionHealth) companionHurtAt = now;
    lastCompanionHealth = VezevadStatus::health;
    if (view.hero) {
        const Vec3 p = view.hero->Position();
        if (heroSeen) walked += FlatDistance(p, lastHeroPosition);
        lastHeroPosition = p;
        heroSeen = true;
    }

    // The card lies over everything: a player closes it first.
    if (view.adShowing) {
        hands.LetGoOfStick(scene);
        hands.LetGo();
        if (adSeenAt < 0.0) adSeenAt = unscaledNow;
        if (unscaledNow - adSeenAt >= kReadCard) {
            hands.TapAdClose(scene);
            ++adsClosed;
            adSeenAt = -1.0;
        }
        return;
    }
    adSeenAt = -1.0;

    if (view.mainMenu) {
        OnMenu();
        return;
    }
    if (view.pauseResume) {
        hands.Tap(view.pauseResume);
        return;
    }
    if (view.winNext) {
        hands.LetGoOfStick(scene);
        hands.LetGo();
        OnWinPanel();
        return;
    }
    if (view.deathRetry || PlayerStatus::isDead || (view.companion && VezevadStatus::isDead)) {
        // The level is lost: a run that watches it stops here.
        hands.LetGoOfStick(scene);
        hands.LetGo();
        return;
    }
    Play(scene);
}

void AutoplayDriver::OnMenu() {
    // One choice per visit of the menu: the scene it loads ends the visit.
    if (menuPressedAt >= 0.0) return;
    if (menuSeenAt < 0.0) menuSeenAt = unscaledNow;
    if (unscaledNow - menuSeenAt < kReadCard) return;
    Button* choice = nullptr;
    // Play continues where the save left off; the level grid starts any level that is open.
    if (menuLevel <= 0 || (menuLevel == 1 && GameControl::level == 1)) choice = view.Shown("Play");
    if (!choice && menuLevel > 0) choice = view.ShownSceneButton(menuLevel);
    if (hands.Tap(choice)) {
        menuPressedAt = unscaledNow;
        ++menuPresses;
    }
}

void AutoplayDriver::OnWinPanel() {
    if (winSeenAt < 0.0) winSeenAt = unscaledNow;
    if (!advanceOnWin || winPressedAt >= 0.0 || unscaledNow - winSeenAt < kReadPanel) return;
    if (hands.Tap(view.winNext)) {
        winPressedAt = unscaledNow;
        ++menuPresses;
    }
}

void AutoplayDriver::Play(Scene& scene) {
    if (!view.HeroCanAct()) {
        // A dialogue or a cut-scene holds the hero: hands off until he may move again.
        hands.LetGoOfStick(scene);
        hands.LetGo();
        turnFrames = 0;
        ResetProgress();
        return;
    }
    if (Dodge(scene)) return;
    if (hands.IsHolding() && now - lastThreatAt > kBlockLinger) hands.LetGo();
    if (hands.IsHolding()) return;
    CastSpells();

    const SeenEnemy* enemy = ChooseEnemy();
    if (const SeenZone* zone = ChooseZone(enemy)) {
        target = nullptr;
        UseZone(scene, *zone);
        return;
    }
    if (enemy) {
        target = enemy->object;
        Fight(scene, *enemy);
        return;
    }
    target = nullptr;
    Idle(scene);
}

// --- dodging ---

bool AutoplayDriver::InSwingPath(const SeenEnemy& e) const {
    const Vec3 rel = Flat(view.hero->Position() - e.position);
    const float ahead = glm::dot(rel, e.forward);
    const float across = std::abs(glm::dot(rel, Vec3(-e.forward.z, 0.0f, e.forward.x)));
    // Once he steps out of a swing's way he goes on until well clear of it.
    const float half = e.object == dodging ? kSwingClear : kSwingHalfWidth;
    return ahead > -kBodyRadius && ahead < kSwingReach && across < half;
}

bool AutoplayDriver::StrikeNear(const SeenStrike& s) const {
    const Vec3 hero = view.hero->Position();
    const Vec3 lo = s.bounds.Min(), hi = s.bounds.Max();
    return hero.x >= lo.x - kStrikeMargin && hero.x <= hi.x + kStrikeMargin && hero.z >= lo.z - kStrikeMargin &&
           hero.z <= hi.z + kStrikeMargin && lo.y < 1.9f && hi.y > 0.0f;
}

bool AutoplayDriver::Striking(const SeenEnemy& e) const {
    if (e.swinging) return true;
    for (const SeenStrike& s : view.strikes)
        if (s.owner == e.object) return true;
    return false;
}

bool AutoplayDriver::FindThreat(Threat& threat) const {
    const Vec3 hero = view.hero->Position();
    const Vec3 facing = view.HeroForward();
    bool found = false;
    auto take = [&](const Threat& t) {
        // Kinds are listed most urgent first; an immediate one goes before a coming one.
        const auto rank = [](const Threat& x) { return static_cast<int>(x.kind) - (x.immediate ? 10 : 0); };
        if (!found || rank(t) < rank(threat)) threat = t;
        found = true;
    };
    for (const SeenStrike& s : view.strikes) {
        const Vec3 centre = s.bounds.center;
        if (s.projectile && glm::length(Flat(s.velocity)) > 1.0f) {
            const Vec3 v = Flat(s.velocity);
            const Vec3 toHero = Flat(hero - centre);
            const float t = glm::dot(toHero, v) / glm::dot(v, v);
            if (t < -0.05f || t > kShotLookAhead) continue;
            const Vec3 miss = toHero - v * std::max(t, 0.0f);
            if (glm::length(miss) > kShotMiss) continue;
            // Out of the shot's line, to the side the hero already leans to.
            Vec3 side = glm::normalize(Vec3(-v.z, 0.0f, v.x));
            if (glm::dot(side, miss) < 0.0f) side = -side;
            take({.kind = ThreatKind::Shot, .away = side, .immediate = t < 0.15f, .rollable = !s.unrollable});
            continue;
        }
        // A standing volume: does it reach round the hero's body?
        if (!StrikeNear(s)) continue;
        // It touched him a while ago: its blow has landed (or was rolled or blocked), and it
        // cannot land again until it lets go of him.
        if (!s.lingering && foes.TouchingFor(s.object, now) > kTouchLands) continue;
        const Vec3 from = s.owner ? s.owner->Position() : centre;
        const Vec3 away = FlatDirection(hero - from, -facing);
        if (s.lingering)
            take({.kind = ThreatKind::Lingering, .away = away, .rollable = false});
        else
            take({.kind = ThreatKind::Strike, .away = away, .immediate = true, .rollable = !s.unrollable});
    }
    for (const SeenEnemy& e : view.enemies) {
        if (FlatDistance(e.position, hero) > kSwingReach + 0.5f || !InSwingPath(e)) continue;
        bool live = false;
        for (const SeenStrike& s : view.strikes) live = live || s.owner == e.object;
        if (live) continue;
        // Out of the swing's path, to the side he stands on and a little toward the enemy's
        // flank, where his own blows still reach it.
        Vec3 side(-e.forward.z, 0.0f, e.forward.x);
        if (glm::dot(side, Flat(hero - e.position)) < 0.0f) side = -side;
        const Vec3 away = glm::normalize(side - e.forward * 0.4f);
        // A wind-up: the strike is on its way.
        if (e.swinging) {
            take({.kind = ThreatKind::Swing, .away = away, .from = e.object});
            continue;
        }
        // Standing still before him, rested and not one to flinch: it is about to swing.
        if (e.idle && foes.ShrugsOffBlows(e.object, now) && foes.IdleFor(e.object, now) >= kPoisedSeconds &&
            !foes.SwungWithin(e.object, now, kRestSeconds))
            take({.kind = ThreatKind::Poised, .away = away, .from = e.object});
    }
    return found;
}

bool AutoplayDriver::Dodge(Scene& scene) {
    if (PlayerController::isRolling) {
        // Mid-roll nothing else can be done; the stick waits.
        hands.LetGoOfStick(scene);
        turnFrames = 0;
        return true;
    }
    Threat threat;
    if (!FindThreat(threat)) {
        turnFrames = 0;
        dodging = nullptr;
        return false;
    }
    dodging = threat.from;
    const PlayerController& hero = *view.controller;
    Button* block = skills.block ? view.Shown("StartBlocking") : nullptr;
    // With her at his side a roll would leave her where the blow falls, and she would follow
    // him through it: he stands his ground behind the shield if he has one.
    const bool standGround =
        block && view.companion && FlatDistance(view.companion->Position(), view.hero->Position()) < kCompanionNear;
    switch (threat.kind) {
        case ThreatKind::Lingering:
            // Fire and poison hurt while he stands in them: walk out.
            hands.LetGo();
            hands.Steer(scene, threat.away, kWalk);
            return true;
        case ThreatKind::Swing:
        case ThreatKind::Poised:
            // Step out of its path while it winds up; no new blow meanwhile. Caught in the middle
            // of a step, he braces behind the shield for the swing.
            lastThreatAt = now;
            if (!hero.isAttacking) {
                // Still in its way when the blow is about to fall: a roll carries him clear.
                Button* roll = skills.roll ? view.Shown("RollForward") : nullptr;
                const bool late =
                    threat.kind == ThreatKind::Swing && foes.SwingingFor(threat.from, now) >= kLateSwingSeconds;
                if (late && standGround) {
                    if (!hands.IsHolding()) ++blocks;
                    hands.LetGoOfStick(scene);
                    hands.Hold(block);
                    return true;
                }
                if (late && roll && !hero.isRollingOnCooldown && glm::dot(view.HeroForward(), threat.away) > 0.6f) {
                    hands.LetGo();
                    hands.LetGoOfStick(scene);
                    if (hands.Tap(roll)) ++rolls;
                    return true;
                }
                hands.LetGo();
                hands.Steer(scene, threat.away, kWalk);
            } else if (threat.kind == ThreatKind::Swing && block) {
                if (!hands.IsHolding()) ++blocks;
                hands.Hold(block);
            }
            return true;
        case ThreatKind::Strike:
        case ThreatKind::Shot: break;
    }
    Button* roll = skills.roll ? view.Shown("RollForward") : nullptr;
    const bool canRoll = roll && threat.rollable && !hero.isRollingOnCooldown && !hero.isAttacking &&
                         !PlayerController::stopMoving && !(standGround && threat.kind == ThreatKind::Strike);
    if (canRoll) {
        const bool faced = glm::dot(view.HeroForward(), threat.away) > 0.6f;
        if (threat.immediate || faced || turnFrames >= 3) {
            // Blocking refuses the roll: the block is let go first.
            hands.LetGo();
            hands.LetGoOfStick(scene);
            if (hands.Tap(roll)) ++rolls;
            turnFrames = 0;
            lastThreatAt = now;
            return true;
        }
        // Turn away first: the stick turns him in the coming physics step.
        hands.Steer(scene, threat.away, kWalk);
        ++turnFrames;
        lastThreatAt = now;
        return true;
    }
    if (block) {
        if (!hands.IsHolding()) ++blocks;
        hands.LetGoOfStick(scene);
        hands.Hold(block);
        lastThreatAt = now;
        return true;
    }
    return false;
}

// --- spells ---

void AutoplayDriver::CastSpells() {
    if (!skills.spells || (lastSpellAt >= 0.0 && now - lastSpellAt < kSpellPause)) return;
    const Vec3 hero = view.hero->Position();
    int nearHer = 0, closeToHer = 0, nearHim = 0;
    for (const SeenEnemy& e : view.enemies) {
        const float d = view.companion ? FlatDistance(e.position, view.companion->Position()) : 1e9f;
        if (d <= kGuardRadius) ++nearHer;
        if (d <= kMagicReach) ++closeToHer;
        if (FlatDistance(e.position, hero) <= 4.0f) ++nearHim;
    }
    auto cast = [&](const char* call) {
        if (!hands.Tap(view.Shown(call))) return false;
        ++spells;
        lastSpellAt = now;
        return true;
    };
    // Her magic fills a ring round her: worth it when an enemy is at her, or several crowd her.
    if ((closeToHer >= 1 || nearHer >= 2) && cast("MagicSpellButton")) return;
    // The shield covers them both for a while: when she is being hurt, or either of them is low
    // with enemies close.
    const bool low = PlayerStatus::health < 40.0f || (view.companion && VezevadStatus::health < 40.0f);
    if ((companionHurtAt >= 0.0 && now - companionHurtAt < 0.5) || (low && nearHer + nearHim > 0))
        cast("ProtectionSpellButton");
}

// --- goals ---

const SeenEnemy* AutoplayDriver::ChooseEnemy() const {
    const Vec3 hero = view.hero->Position();
    const SeenEnemy* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const SeenEnemy& e : view.enemies) {
        float score = FlatDistance(e.position, hero);
        // One that attacks her comes first; the one he is fighting keeps him unless another is
        // clearly nearer.
        if (view.companion) {
            const float toHer = FlatDistance(e.position, view.companion->Position());
            if (toHer <= kGuardRadius) score = std::min(score, toHer) - kGuardPreference;
        }
        if (e.object == target) score -= 1.5f;
        if (score < bestScore) {
            bestScore = score;
            best = &e;
        }
    }
    return best;
}

const SeenZone* AutoplayDriver::ChooseZone(const SeenEnemy* enemy) const {
    const Vec3 hero = view.hero->Position();
    const SeenZone* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const SeenZone& z : view.zones) {
        const float d = FlatDistance(z.position, hero);
        if (d < bestDistance) {
            bestDistance = d;
            best = &z;
        }
    }
    if (!best || !enemy) return best;
    const float fight = FlatDistance(enemy->position, hero);
    return (bestDistance + kZoneLead < fight && fight > kZoneQuiet) ? best : nullptr;
}

void AutoplayDriver::UseZone(Scene& scene, const SeenZone& zone) {
    if (zone.button && zone.button->CanBePressed()) {
        // Inside: its button shows. It is used once no dialogue is open, so that the story
        // hears it when it listens.
        hands.LetGoOfStick(scene);
        if (!view.dialogueOpen && hands.Tap(zone.button)) ++interacts;
        return;
    }
    WalkTo(scene, zone.position, 0.3f);
}

bool AutoplayDriver::GuardSpot(const SeenEnemy& enemy, Vec3& spot) const {
    if (!view.companion) return false;
    const Vec3 her = view.companion->Position();
    if (FlatDistance(her, enemy.position) > kGuardRadius + 1.0f) return false;
    const Vec3 toHer = FlatDirection(her - enemy.position, view.HeroForward());
    const Vec3 toHero = FlatDirection(view.hero->Position() - enemy.position, -toHer);
    // She stands behind him already: its strikes, aimed at him, fall short of her.
    if (glm::dot(toHer, toHero) >= std::cos(glm::radians(kGuardDegrees))) return false;
    spot = enemy.position + toHer * kGuardDistance;
    return !map.IsBlocked(spot);
}

void AutoplayDriver::Fight(Scene& scene, const SeenEnemy& enemy) {
    const Vec3 hero = view.hero->Position();
    const float d = FlatDistance(enemy.position, hero);
    const PlayerController& controller = *view.controller;
    // Between the enemy and the companion, so that what it swings at him does not reach her;
    // one that flinches under his blows is kept at it where he stands.
    Vec3 spot;
    const bool guard = GuardSpot(enemy, spot);
    if (d > kReach) {
        // While it strikes elsewhere he waits at its flank rather than walk into the blow.
        if (Striking(enemy) && d < kSwingReach + 1.0f) {
            hands.LetGoOfStick(scene);
            ResetProgress();
            return;
        }
        if (guard)
            WalkTo(scene, spot, kSpotWithin);
        else
            WalkTo(scene, enemy.position, kReach);
        return;
    }
    if (guard && !enemy.flinching && !controller.isAttacking && FlatDistance(hero, spot) > kSpotWithin) {
        WalkTo(scene, spot, kSpotWithin);
        return;
    }
    if (!FacingWithin(enemy.position, kAimDegrees)) {
        // A touch of the stick turns him (he steps a little too); no swing meanwhile.
        if (!controller.isAttacking) hands.Steer(scene, enemy.position - hero, kNudge);
        return;
    }
    hands.LetGoOfStick(scene);
    // A blow on its way is not met with one: the push of a combo step would carry him into it.
    // The enemy is hit again once its strike is over, while it rests.
    if (Striking(enemy)) return;
    // The next step of the combo starts as soon as the running one ends; a press during a step
    // does nothing.
    if (skills.attack && !controller.isAttacking && hands.Tap(view.Shown("Attack"))) {
        ++attacks;
        foes.NoteBlowAt(enemy.object, now);
    }
}

void AutoplayDriver::Idle(Scene& scene) {
    if (view.companion && FlatDistance(view.companion->Position(), view.hero->Position()) > kCompanionFar) {
        WalkTo(scene, view.companion->Position(), kCompanionNear);
        return;
    }
    hands.LetGoOfStick(scene);
    ResetProgress();
}

bool AutoplayDriver::WalkTo(Scene& scene, const Vec3& goal, float within) {
    const Vec3 hero = view.hero->Position();
    const float distance = FlatDistance(goal, hero);
    if (distance <= within) {
        hands.LetGoOfStick(scene);
        ResetProgress();
        return true;
    }
    if (now < unstickUntil) {
        hands.Steer(scene, unstickDirection, kWalk);
        return false;
    }
    Vec3 direction = FlatDirection(map.NextStep(hero, goal) - hero, view.HeroForward());
    direction = AroundCompanion(direction);
    // No nearer to the goal for a while: a wall the map does not know, or a body in the way.
    if (FlatDistance(goal, progressGoal) > 1.0f) ResetProgress();
    if (distance < bestDistance - kStuckDistance) {
        bestDistance = distance;
        stuckSince = now;
    } else if (now - stuckSince > kStuckSeconds) {
        const float sign = (++unstickCount % 2 == 0) ? 1.0f : -1.0f;
        unstickDirection = glm::normalize(Vec3(-direction.z * sign, 0.0f, direction.x * sign) - direction * 0.3f);
        unstickUntil = now + kUnstickSeconds;
        stuckSince = now;
        bestDistance = distance;
    }
    progressGoal = goal;
    hands.Steer(scene, direction, kWalk);
    return false;
}

void AutoplayDriver::ResetProgress() {
    bestDistance = std::numeric_limits<float>::max();
    stuckSince = now;
}

Vec3 AutoplayDriver::AroundCompanion(const Vec3& direction) const {
    // She is solid: a way straight through her is a way round her side.
    if (!view.companion) return direction;
    const Vec3 toHer = Flat(view.companion->Position() - view.hero->Position());
    const float ahead = glm::dot(toHer, direction);
    if (ahead <= 0.0f || ahead > kCompanionBody * 2.0f) return direction;
    const Vec3 side(-direction.z, 0.0f, direction.x);
    const float across = glm::dot(toHer, side);
    if (std::abs(across) > kCompanionBody) return direction;
    // Past her on the side she leaves open.
    const Vec3 pass = across > 0.0f ? -side : side;
    return glm::normalize(direction + pass * 1.5f);
}

bool AutoplayDriver::FacingWithin(const Vec3& point, float degrees) const {
    const Vec3 to = FlatDirection(point - view.hero->Position(), view.HeroForward());
    return glm::dot(to, view.HeroForward()) >= std::cos(glm::radians(degrees));
}

nlohmann::json AutoplayDriver::Report() const {
    return {{"attacks", attacks},
            {"rolls", rolls},
            {"blocks", blocks},
            {"spells", spells},
            {"interacts", interacts},
            {"adsClosed", adsClosed},
            {"menuPresses", menuPresses},
            {"scenes", scenesSeen},
            {"heroWalked", walked},
            {"heroHealth", PlayerStatus::health},
            {"companionHealth", VezevadStatus::health}};
}

}  // namespace velmora
