#pragma once
// The spider boss of level 12. It cycles through three phases: two jump attacks ending in a web
// that slows the hero and the companion; a spider phase in which it calls its three spiderlings
// (reviving the fallen ones at their reappearance points), jumps to one of four set points and
// fires three volleys of shots from the general pool; and two melee bites. It shares the boss
// frame: roll-through, health bar, sight, walk and attack-start without hit-stun, damage intake
// with its window and the every-second-elite-hit "Damaged" reaction, and a death that counts one
// kill, stops every routine and never removes the boss.
//
// Scene wiring: `player` (the hero, also the NavigationTargetSetter's target), `vezevad`,
// `weapon` (an inactive child with a tagged trigger volume and its own kinematic body),
// `projectileSpawner` (a child muzzle point), `web` (a top-level inactive object tagged
// "SpiderWeb": a child would ride along with the jumps), `spiderlings` (three inactive
// EnemySpiderling objects), `spiderLocations` and `spiderJumpLocations` (points), `sound`,
// `blood`, `healthbar`, the clips. The agent starts with canMove off; the body is not kinematic
// so that the jump and bite pushes move it.

#include <vector>

#include "platform/animation/AnimationController.h"
#include "platform/audio/SoundClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/navigation/NavigationAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Slider.h"

namespace velmora {

class BossLevel3 : public Behaviour {
public:
    // What the boss does next; written in scenes as its number.
    enum class Phase {
        // Two bites.
        Melee = 0,
        // Jump attacks, then the web (PhaseOne).
        Jump = 1,
        // Spiderlings, the jump to a set point and the volleys (PhaseTwo).
        Spider = 2,
    };

    // The points to which the boss jumps at the start of the spider phase.
    std::vector<SceneObject*> spiderJumpLocations = std::vector<SceneObject*>(4, nullptr);
    // Elite hits taken since the last "Damaged" reaction.
    int damagedNum = 0;
    // Cry played with the "Web" trigger.
    SoundClip bossWeb;
    // Played once when the boss starts.
    SoundClip bossIntro;
    // Voice: [0] or [1] at random on attacks, jumps and volleys; [2] or [3] on "Damaged".
    std::vector<SoundClip> bossSound = std::vector<SoundClip>(4);
    // The boss's sound source (from the scene; not looked up).
    SoundSource* sound = nullptr;
    // [0] bite; [1] or [2] at random each shot; [3] jump; [4] jump impact; [5] web.
    std::vector<SoundClip> attack = std::vector<SoundClip>(6);
    // [0] and [1]: sword-hit sounds, one at random per hit; [2]: the magic-hit sound.
    std::vector<SoundClip> enemyhit = std::vector<SoundClip>(3);
    // The companion, whose slow-down the web's end lifts.
    SceneObject* vezevad = nullptr;
    // The spiderlings have been called once.
    bool isFirstSpiderlings = false;
    // Seconds of scaled time the web stays.
    float webDuration = 0.0f;
    // The roll-through routine runs (the collider is off).
    bool isColliderOnOff = false;
    // Emits 3 particles at every hit.
    ParticleEffect* blood = nullptr;
    // Shows `health` every frame.
    Slider* healthbar = nullptr;
    // The jump phase from start-up on.
    Phase phase = Phase::Melee;
    // The three spiderlings, inactive until first called.
    std::vector<SceneObject*> spiderlings = std::vector<SceneObject*>(3, nullptr);
    // Bites started since the last spider phase.
    int atkNum = 0;
    // The hero.
    SceneObject* player = nullptr;
    // Muzzle point: position and rotation of each shot.
    SceneObject* projectileSpawner = nullptr;
    // Inside the damage window (0.2 s of scaled time after a hit took health).
    bool isDamaged = false;
    // The bite and jump-impact hit volume.
    SceneObject* weapon = nullptr;
    // A bite (Attack) runs.
    bool isAttacking = false;
    // PhaseOne runs.
    bool isPhaseOne = false;
    // PhaseTwo runs.
    bool isPhaseTwo = false;
    // Jump attacks per jump phase; 2 from start-up on.
    int dashNum = 0;
    // The web area, tagged "SpiderWeb".
    SceneObject* web = nullptr;
    // A volley fires projectileNum + 1 shots; 3 from start-up on.
    int projectileNum = 0;
    // Seconds of scaled time before each jump.
    float dashCooldown = 0.0f;
    // Seconds of scaled time the weapon stays on at each jump's impact.
    float dashDuration = 0.0f;
    // The hero has been seen; never cleared.
    bool isPlayerOnSight = false;
    // Health has reached 0 or less.
    bool isDead = false;
    // Bite reach, distance units.
    float attackRadius = 0.0f;
    // Seconds of scaled time the weapon stays on for a bite.
    float attackDuration = 0.0f;
    // Seconds of scaled time of recovery after a bite.
    float nextAttackDuration = 0.0f;
    // Seconds of scaled time of wind-up before a bite.
    float beforeAttackDuration = 0.0f;
    // Where fallen spiderlings reappear, one per spiderling.
    std::vector<SceneObject*> spiderLocations = std::vector<SceneObject*>(3, nullptr);
    // Sight distance, distance units.
    float aggroDist = 0.0f;
    // Hit points; 125 from start-up on.
    float health = 0.0f;
    // Its own body collider, set when it starts.
    Collider* coll = nullptr;
    // Its own physics body, set when it starts: receives the bite lunge and the jump pushes.
    PhysicsBody* rb = nullptr;
    // The boss death rule has run.
    bool isDeadTrigger = false;

    static constexpr float kStartHealth = 125.0f;
    static constexpr int kStartDashNum = 2;
    static constexpr int kStartProjectileNum = 3;
    // Distance units from the hero within which his roll switches the collider off.
    static constexpr float kRollThroughDistance = 3.0f;
    // Seconds of scaled time: damage window, roll-through.
    static constexpr float kDamageWindow = 0.2f;
    static constexpr float kRollThrough = 0.5f;
    // Jump: velocity added per distance unit to the hero (1/s), flight before the impact (s).
    static constexpr float kJumpPushPerDistance = 10.0f;
    static constexpr float kJumpFlight = 0.5f;
    // Seconds of scaled time between the "Web" trigger and the web landing.
    static constexpr float kWebCast = 0.75f;
    // Spider phase, seconds of scaled time: after the jump to a set point, each half of a shot,
    // after each volley.
    static constexpr float kAfterSetPointJump = 1.5f;
    static constexpr float kShotHalf = 0.5f;
    static constexpr float kAfterVolley = 2.0f;
    static constexpr int kVolleys = 3;
    // Units per second added along the forward direction by a bite.
    static constexpr float kBitePush = 20.0f;
    static constexpr int kBloodParticles = 3;

    void OnStart() override;
    void OnFrame() override;
    void OnOverlapBegin(SceneObject& other) override;

    static void Describe(Fields<BossLevel3>& f) {
        f("spiderJumpLocations", &BossLevel3::spiderJumpLocations).Require(ListOf<4>, "a list of 4 points");
        f("damagedNum", &BossLevel3::damagedNum).Require(ZeroOrMore, "a count of 0 or more");
        f("bossWeb", &BossLevel3::bossWeb);
        f("bossIntro", &BossLevel3::bossIntro);
        f("bossSound", &BossLevel3::bossSound).Require(ListOf<4>, "a list of 4 sound clips");
        f("sound", &BossLevel3::sound);
        f("attack", &BossLevel3::attack).Require(ListOf<6>, "a list of 6 sound clips");
        f("enemyhit", &BossLevel3::enemyhit).Require(ListOf<3>, "a list of 3 sound clips");
        f("vezevad", &BossLevel3::vezevad);
        f("isFirstSpiderlings", &BossLevel3::isFirstSpiderlings);
        f("webDuration", &BossLevel3::webDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("isColliderOnOff", &BossLevel3::isColliderOnOff);
        f("blood", &BossLevel3::blood);
        f("healthbar", &BossLevel3::healthbar);
        f("phase", &BossLevel3::phase).Require(Between<0, 2>, "a phase, 0, 1 or 2");
        f("spiderlings", &BossLevel3::spiderlings).Require(ListOf<3>, "a list of 3 spiderlings");
        f("atkNum", &BossLevel3::atkNum).Require(ZeroOrMore, "a count of 0 or more");
        f("player", &BossLevel3::player);
        f("projectileSpawner", &BossLevel3::projectileSpawner);
        f("isDamaged", &BossLevel3::isDamaged);
        f("weapon", &BossLevel3::weapon);
        f("isAttacking", &BossLevel3::isAttacking);
        f("isPhaseOne", &BossLevel3::isPhaseOne);
        f("isPhaseTwo", &BossLevel3::isPhaseTwo);
        f("dashNum", &BossLevel3::dashNum).Require(ZeroOrMore, "a count of 0 or more");
        f("web", &BossLevel3::web);
        f("projectileNum", &BossLevel3::projectileNum).Require(ZeroOrMore, "a count of 0 or more");
        f("dashCooldown", &BossLevel3::dashCooldown).Require(ZeroOrMore, "seconds, 0 or more");
        f("dashDuration", &BossLevel3::dashDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("isPlayerOnSight", &BossLevel3::isPlayerOnSight);
        f("isDead", &BossLevel3::isDead);
        f("attackRadius", &BossLevel3::attackRadius).Require(ZeroOrMore, "a distance, 0 or more");
        f("attackDuration", &BossLevel3::attackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("nextAttackDuration", &BossLevel3::nextAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("beforeAttackDuration", &BossLevel3::beforeAttackDuration).Require(ZeroOrMore, "seconds, 0 or more");
        f("spiderLocations", &BossLevel3::spiderLocations).Require(ListOf<3>, "a list of 3 points");
        f("aggroDist", &BossLevel3::aggroDist).Require(ZeroOrMore, "a distance, 0 or more");
        f("health", &BossLevel3::health).Require(AboveZero, "hit points above 0");
        f("coll", &BossLevel3::coll);
        f("rb", &BossLevel3::rb);
        f("isDeadTrigger", &BossLevel3::isDeadTrigger);
    }

private:
    // False (with one error logged and the behaviour disabled) when a reference is missing.
    bool ReferencesPresent();
    void TakeHit(float damage, bool isElite, const SoundClip& hitSound);
    void DeathCheck();
    void SetCanMove(bool value);
    // Turns toward the hero's horizontal coordinates at the boss's own height.
    void FaceHeroHorizontally();
    const SoundClip& RandomVoice();

    Routine PhaseOne();
    Routine Web();
    Routine PhaseTwo();
    Routine Attack();
    Routine CanBeDamaged();
    Routine ColliderOnOff();

    // The current bite.
    RoutineHandle co;
    AnimationController* anim = nullptr;
    NavigationAgent* agent = nullptr;  // its own
};

}  // namespace velmora
