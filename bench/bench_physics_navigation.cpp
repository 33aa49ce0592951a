// Physics and navigation of a 60 x 60 level, through the engine's scene objects ("ours") and
// through the libraries driven by hand ("raw"), in the same run.
//
// The level: walkable ground 60 x 60 inside border walls, six inner walls (two of them turned),
// two walls with a doorway each, shut by a door, 24 pillars (boxes and round columns) and 16
// trigger volumes; 30 navigation agents (solid capsules with a physics body, an agent and a
// target setter) chasing a target that walks a circle; 64 projectiles (small trigger spheres with
// a body and a velocity) launched afresh whenever they leave the level, so 64 are always in
// flight; 64 sight-line rays per physics step from the agents' eyes to the target, seeing solid
// colliders only. Frames of 1/60 s, physics steps of 1/50 s taken from them as the engine does.
//
// Ours: the level is scene JSON run by Engine::RunFrame. A physics step is Scene::RunPhysicsStep
// (the per-step callbacks, projectiles and sight lines through Physics::RayCast, then the physics
// world); a navigation frame is Navigation::AfterRoutines (target setters, agents, crowd).
// Raw: the same shapes in a btDiscreteDynamicsWorld (static rigid bodies for the level, static
// no-contact-response objects for the triggers, dynamic capsules without rotation for the agents,
// placed where the crowd put them every frame, dynamic no-contact-response spheres for the
// projectiles), stepped by stepSimulation, with the 64 rays through rayTest and a walk over the
// contact manifolds; and a dtCrowd of the same agents, with the parameters the engine's crowd
// binding gives them, on a navigation mesh of the same level (tiles built by the engine's
// RecastBuild, put in a dtNavMesh of our own), updated by dtCrowd::update. The raw chase asks for
// a fresh path once the target has gone 2 units from the last one asked for, 4 agents a frame at
// most; ours also slides the end of every path along with the target each frame. The two runs
// drift apart (their crowds do not walk quite alike), so their sight lines differ a little; and
// the first sight line of each of our steps also brings the agents that navigation moved into
// the physics library, which the raw world does inside stepSimulation.
//
// Sight lines on the same world (SightLineRays): the level as loaded, in the engine and in a raw
// world with every agent and projectile where the engine has it, neither stepped, so the two
// broadphases hold the same shapes in the same places. Each measured step moves the agents a
// little on both sides (the raw side brings their bounds up to date by hand) and casts the 64
// sight lines, ours and raw in turn: the difference is our layer's cost alone.
//
// Heap allocations are counted by the counting allocator (CountingAllocator.h), which sees every
// allocation of the process, the physics and navigation libraries' own included.
//
// Build:
//   cmake -S . -B /tmp/bench-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF -DVELMORA_BENCH=ON
//   cmake --build /tmp/bench-rel
// Time (medians and 99th percentiles of every step and frame, ours and raw interleaved frame by
// frame; the mesh build; door rescans), with a summary table printed at the end:
//   /tmp/bench-rel/bench_physics_navigation --benchmark_filter='PhysicsNavigation|SightLineRays|NavigationBuild|NavigationRescan'
// Instructions: ours and raw in separate callgrind runs of 600 frames (500 steps) after the same
// warm-up, collection switched on for those frames only:
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/tmp/velmora-pn-ours.out /tmp/bench-rel/bench_physics_navigation --benchmark_filter=^Instructions/ours
//   valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file=/tmp/velmora-pn-raw.out /tmp/bench-rel/bench_physics_navigation --benchmark_filter=^Instructions/raw
//   callgrind_annotate --inclusive=yes /tmp/velmora-pn-ours.out | grep -E 'Scene::RunPhysicsStep|Navigation::AfterRoutines'
//   callgrind_annotate --inclusive=yes /tmp/velmora-pn-raw.out | grep -E 'RawPhysicsStep|RawNavigationFrame'
// and divide each function's inclusive Ir by the steps or frames the run printed; the same for
// 2000 steps' sight lines on the same world with --benchmark_filter=^SightLineInstructions/ours
// (or /raw) and OursSightLines (or RawSightLines), divided by 2000 x 64; or run
//   bench/callgrind_physics_navigation.sh /tmp/bench-rel
// which does all of that and prints the ratios.

#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <btBulletDynamicsCommon.h>

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "CountingAllocator.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationGeometry.h"
#include "platform/navigation/NavigationMeshSettings.h"
#include "platform/navigation/RecastBuild.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneSystem.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

// --- the level, one description for both sides ---

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 1.0f / 50.0f;
// Frames and steps in integer ticks of 1/300 s, the way the engine's accumulator comes out.
constexpr int kFrameTicks = 5;
constexpr int kStepTicks = 6;

constexpr float kLevelHalf = 30.0f;  // the ground runs from -30 to 30 on x and z
constexpr int kAgents = 30;
constexpr int kProjectiles = 64;
constexpr int kSightLines = 64;
constexpr float kAgentRadius = 0.4f;
constexpr float kAgentHeight = 2.0f;
constexpr float kEyeHeight = 1.6f;
constexpr float kProjectileRadius = 0.15f;
constexpr float kPillarRadius = 0.5f;
constexpr float kWallHeight = 3.0f;
// The target walks a circle of this radius about the centre in this many seconds (2.8 units/s).
constexpr float kTargetCircle = 18.0f;
constexpr float kTargetPeriod = 40.0f;
// Heights on the target that the sight lines aim at, by ray index / kAgents.
constexpr float kSightHeights[3] = {1.2f, 0.5f, 1.7f};

// Agents, as the engine's crowd binding sets them up.
constexpr float kAgentSpeed = 3.5f;
constexpr float kAgentAcceleration = 8.0f;
constexpr int kCrowdCapacity = 32;  // the engine's first crowd capacity
// Raw chasing: a fresh path when the target has gone this far from the last one asked for, a few
// agents a frame (the engine's own numbers for the same thing).
constexpr float kRawReplanDistance = 2.0f;
constexpr int kRawPlansPerFrame = 4;

struct Block {
    std::string name;
    Vec3 center{0.0f};
    Vec3 size{1.0f};
    float yaw = 0.0f;  // degrees
};

struct Pillar {
    Vec3 position{0.0f};  // foot, on the ground
    bool round = false;   // a capsule; otherwise a box
};

struct Level {
    Block ground;
    std::vector<Block> walls;  // doors included
    std::vector<Pillar> pillars;
    std::vector<Block> triggers;
    std::vector<Vec3> agentStarts;
};

Block Wall(const std::string& name, float x, float z, float sizeX, float sizeZ, float yaw = 0.0f) {
    return {name, Vec3(x, kWallHeight * 0.5f, z), Vec3(sizeX, kWallHeight, sizeZ), yaw};
}

// The point lies within `margin` of the block across the ground plane (a turned block is taken
// at its longest side all round).
bool NearBlock(const Vec3& p, const Block& b, float margin) {
    const float reach = b.yaw != 0.0f ? 0.5f * std::max(b.size.x, b.size.z) : 0.0f;
    const float hx = (b.yaw != 0.0f ? reach : 0.5f * b.size.x) + margin;
    const float hz = (b.yaw != 0.0f ? reach : 0.5f * b.size.z) + margin;
    return std::abs(p.x - b.center.x) <= hx && std::abs(p.z - b.center.z) <= hz;
}

Level MakeLevel() {
    Level level;
    level.ground = {"Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(60.0f, 1.0f, 60.0f), 0.0f};
    const float edge = kLevelHalf - 0.3f;
    level.walls = {
        Wall("BorderNorth", 0.0f, edge, 60.0f, 0.6f),
        Wall("BorderSouth", 0.0f, -edge, 60.0f, 0.6f),
        Wall("BorderEast", edge, 0.0f, 0.6f, 58.8f),
        Wall("BorderWest", -edge, 0.0f, 0.6f, 58.8f),
        Wall("WallSouthWest", -7.5f, -10.0f, 25.0f, 0.6f),
        Wall("WallNorthEast", 7.5f, 10.0f, 25.0f, 0.6f),
        Wall("WallWest", -15.0f, 11.0f, 0.6f, 22.0f),
        Wall("WallEast", 15.0f, -11.0f, 0.6f, 22.0f),
        Wall("WallTurnedWest", -20.0f, -20.0f, 10.0f, 0.6f, 45.0f),
        Wall("WallTurnedEast", 21.0f, -21.0f, 10.0f, 0.6f, -45.0f),
        // A doorway in the middle of a navigation tile (its rescan rebuilds one tile)...
        Wall("WallNorthDoorSouth", 2.4f, 18.5f, 0.6f, 9.0f),
        Wall("DoorNorth", 2.4f, 24.0f, 0.6f, 2.0f),
        Wall("WallNorthDoorNorth", 2.4f, 27.2f, 0.6f, 4.4f),
        // ...and one across a corner of four tiles (its rescan rebuilds all four).
        Wall("WallSouthDoorWest", -6.1f, -22.8f, 7.8f, 0.6f),
        Wall("DoorSouth", -1.2f, -22.8f, 2.0f, 0.6f),
        Wall("WallSouthDoorEast", 4.9f, -22.8f, 10.2f, 0.6f),
    };
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 6; ++column)
            level.agentStarts.push_back(Vec3(19.0f + 1.6f * column, 0.0f, -4.0f + 1.6f * row));

    // Pillars on a grid, kept clear of the walls, the agents' start and the target's circle,
    // then 24 picked evenly.
    std::vector<Vec3> free;
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 11; ++j) {
            const Vec3 p(-25.0f + 5.0f * i, 0.0f, -25.0f + 5.0f * j);
            bool clear = std::abs(std::hypot(p.x, p.z) - kTargetCircle) > 2.0f;
            for (const Block& w : level.walls) clear = clear && !NearBlock(p, w, 1.5f);
            clear = clear && !(p.x > 16.0f && p.z > -7.0f && p.z < 5.0f);
            if (clear) free.push_back(p);
        }
    const int pillars = std::min<int>(24, static_cast<int>(free.size()));
    for (int k = 0; k < pillars; ++k)
        level.pillars.push_back({free[static_cast<std::size_t>(k) * free.size() / pillars], k % 2 == 1});

    const float spots[4] = {-22.5f, -7.5f, 7.5f, 22.5f};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            level.triggers.push_back(
                {"Trigger" + std::to_string(i * 4 + j), Vec3(spots[i], 1.0f, spots[j]), Vec3(3.0f, 2.0f, 3.0f), 0.0f});
    return level;
}

Vec3 TargetAt(long frame) {
    const float t = static_cast<float>(frame) * kFrame;
    const float a = 1.5707963f + 6.2831853f * t / kTargetPeriod;
    return Vec3(kTargetCircle * std::cos(a), 0.0f, kTargetCircle * std::sin(a));
}

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float Unit(std::uint32_t h) { return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000); }

struct Flight {
    Vec3 position;
    Vec3 velocity;
};

// Projectile `index`'s `generation`th flight: from just inside the border across the level, past
// the centre. The first flights start part of the way along, so they do not all leave at once.
Flight FlightOf(int index, int generation) {
    const std::uint32_t h =
        Hash(static_cast<std::uint32_t>(index) * 7919u + static_cast<std::uint32_t>(generation) * 104729u + 1u);
    const float angle = 6.2831853f * Unit(h);
    const Vec3 start(27.0f * std::cos(angle), 1.2f, 27.0f * std::sin(angle));
    const Vec3 aim(20.0f * (Unit(Hash(h)) - 0.5f), 1.2f, 20.0f * (Unit(Hash(h + 1u)) - 0.5f));
    const float speed = 10.0f + 6.0f * Unit(Hash(h + 2u));
    const Vec3 velocity = glm::normalize(aim - start) * speed;
    const float along = generation == 0 ? 50.0f * static_cast<float>(index) / kProjectiles : 0.0f;
    return {start + glm::normalize(velocity) * along, velocity};
}

bool LeftLevel(const Vec3& p) { return std::abs(p.x) > kLevelHalf + 0.5f || std::abs(p.z) > kLevelHalf + 0.5f; }

// --- measuring ---

long AllocationCount() { return bench::allocations.load(std::memory_order_relaxed); }

// Durations (nanoseconds) and heap allocations of one kind of region (a step, a frame).
struct Samples {
    std::vector<double> durations;
    long allocations = 0;
    Clock::time_point start;
    long allocationsAtStart = 0;

    void Begin() {
        allocationsAtStart = AllocationCount();
        start = Clock::now();
    }
    void End() {
        const auto end = Clock::now();
        allocations += AllocationCount() - allocationsAtStart;
        durations.push_back(std::chrono::duration<double, std::nano>(end - start).count());
    }
    void Clear(std::size_t expected) {
        durations.clear();
        durations.reserve(expected);
        allocations = 0;
    }
    long Count() const { return static_cast<long>(durations.size()); }
    // The q-quantile (0..1), nearest rank.
    double Quantile(double q) const {
        if (durations.empty()) return 0.0;
        std::vector<double> sorted = durations;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }
    double Median() const { return Quantile(0.5); }
    double P99() const { return Quantile(0.99); }
    double AllocationsPer() const { return durations.empty() ? 0.0 : static_cast<double>(allocations) / Count(); }
};

// What each side records: ours by the clocks and behaviours below, raw by its frame driver.
struct Meters {
    Samples step, navigation, rays;
    long blockedSightLines = 0;
    long sightLines = 0;
};
Meters ours, raw;

// --- our side: the level as scene objects ---

// Marks the start of a physics step; it sits on the scene's first object, so its per-step
// callback is the step's first.
class StepClock : public Behaviour {
public:
    void OnPhysicsStep() override { ours.step.Begin(); }
};

// The physics step's end: after the physics world, which runs at order 0.
class StepEndClock : public SceneSystem {
public:
    explicit StepEndClock(Scene&) {}
    void PhysicsStep(float) override { ours.step.End(); }
    int Order() const override { return 1000; }
};

// Navigation runs at order -100: these bracket it.
class NavigationClock : public SceneSystem {
public:
    explicit NavigationClock(Scene&) {}
    void AfterRoutines(float) override { ours.navigation.Begin(); }
    int Order() const override { return -1000; }
};

class NavigationEndClock : public SceneSystem {
public:
    explicit NavigationEndClock(Scene&) {}
    void AfterRoutines(float) override { ours.navigation.End(); }
    int Order() const override { return -99; }
};

// A projectile: flies with its body's velocity and is launched again when it leaves the level.
class Projectile : public Behaviour {
public:
    int index = 0;

    static void Describe(Fields<Projectile>& f) { f("index", &Projectile::index); }

    void OnStart() override {
        body = Object().Get<PhysicsBody>();
        Launch();
    }
    void OnPhysicsStep() override {
        if (!LeftLevel(Object().Position())) return;
        ++generation;
        Launch();
    }

private:
    void Launch() {
        const Flight f = FlightOf(index, generation);
        Object().SetPosition(f.position);
        body->SetVelocity(f.velocity);
    }

    PhysicsBody* body = nullptr;
    int generation = 0;
};

// One physics step's sight lines from the agents' eyes to the target, through Physics::RayCast;
// how many of them are blocked.
[[gnu::noinline]] int OursSightLines(Scene& scene, const std::vector<SceneObject*>& agents, const Vec3& target) {
    int blocked = 0;
    for (int k = 0; k < kSightLines; ++k) {
        const Vec3 eye = agents[k % kAgents]->Position() + Vec3(0.0f, kEyeHeight, 0.0f);
        const Vec3 to = target + Vec3(0.0f, kSightHeights[std::min(k / kAgents, 2)], 0.0f);
        const Vec3 line = to - eye;
        if (Physics::RayCast(scene, eye, line, glm::length(line))) ++blocked;
    }
    return blocked;
}

// The sight lines of every agent to the target, on the target's object.
class SightLines : public Behaviour {
public:
    void OnStart() override {
        for (int i = 0; i < kAgents; ++i) agents.push_back(GetScene().Find(AgentName(i)));
    }
    void OnPhysicsStep() override {
        ours.rays.Begin();
        ours.blockedSightLines += OursSightLines(GetScene(), agents, Object().Position());
        ours.sightLines += kSightLines;
        ours.rays.End();
    }

    static std::string AgentName(int i) { return "Agent" + std::to_string(100 + i).substr(1); }

private:
    std::vector<SceneObject*> agents;
};

std::string Json(const Vec3& v) {
    std::ostringstream out;
    out << "[" << v.x << ", " << v.y << ", " << v.z << "]";
    return out.str();
}

std::string BlockObject(const Block& b, const std::string& colliderFields) {
    std::string text = R"({"name": ")" + b.name + R"(", "position": )" + Json(b.center);
    if (b.yaw != 0.0f) text += R"(, "rotation": )" + Json(Vec3(0.0f, b.yaw, 0.0f));
    text += R"(, "components": [{"type": "Collider", "size": )" + Json(b.size);
    if (!colliderFields.empty()) text += ", " + colliderFields;
    return text + "}]}";
}

std::string LevelJson(const Level& level) {
    std::vector<std::string> objects;
    objects.push_back(R"({"name": "Clock", "components": [{"type": "StepClock"}]})");
    objects.push_back(BlockObject(level.ground, R"("walkable": true)"));
    for (const Block& w : level.walls) objects.push_back(BlockObject(w, ""));
    for (std::size_t i = 0; i < level.pillars.size(); ++i) {
        const Pillar& p = level.pillars[i];
        const std::string name = "Pillar" + std::to_string(i);
        const Vec3 center = p.position + Vec3(0.0f, kWallHeight * 0.5f, 0.0f);
        if (p.round) {
            objects.push_back(R"({"name": ")" + name + R"(", "position": )" + Json(center) +
                              R"(, "components": [{"type": "Collider", "shape": "capsule", "radius": )" +
                              std::to_string(kPillarRadius) + R"(, "height": )" + std::to_string(kWallHeight) + "}]}");
        } else {
            objects.push_back(BlockObject({name, center, Vec3(1.0f, kWallHeight, 1.0f), 0.0f}, ""));
        }
    }
    for (const Block& t : level.triggers) objects.push_back(BlockObject(t, R"("isTrigger": true)"));
    objects.push_back(R"({"name": "Target", "position": )" + Json(TargetAt(0)) +
                      R"(, "components": [{"type": "SightLines"}]})");
    for (int i = 0; i < kAgents; ++i) {
        std::ostringstream o;
        o << R"({"name": ")" << SightLines::AgentName(i) << R"(", "position": )" << Json(level.agentStarts[i])
          << R"(, "components": [)"
          << R"({"type": "PhysicsBody", "useGravity": false, "freezeRotation": true, "linearDamping": 8}, )"
          << R"({"type": "Collider", "shape": "capsule", "center": [0, 1, 0], "radius": )" << kAgentRadius
          << R"(, "height": )" << kAgentHeight << "}, "
          << R"({"type": "NavigationAgent", "maxSpeed": )" << kAgentSpeed << R"(, "acceleration": )"
          << kAgentAcceleration << R"(, "angularSpeed": 540}, )"
          << R"({"type": "NavigationTargetSetter", "target": "Target"}]})";
        objects.push_back(o.str());
    }
    for (int i = 0; i < kProjectiles; ++i) {
        std::ostringstream o;
        o << R"({"name": "Projectile)" << i << R"(", "position": )" << Json(FlightOf(i, 0).position)
          << R"(, "components": [)"
          << R"({"type": "PhysicsBody", "useGravity": false, "freezeRotation": true}, )"
          << R"({"type": "Collider", "shape": "sphere", "radius": )" << kProjectileRadius << R"(, "isTrigger": true}, )"
          << R"({"type": "Projectile", "index": )" << i << "}]}";
        objects.push_back(o.str());
    }
    std::string text = R"({"objects": [)";
    for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? ",\n" : "\n") + objects[i];
    return text + "\n]}";
}

// The engine with the level loaded, clocks in place.
struct OursLevel {
    explicit OursLevel(const Level& level) {
        Log::SetLevel(LogLevel::Error);
        TypeRegistry::Register<StepClock>("StepClock");
        TypeRegistry::Register<Projectile>("Projectile");
        TypeRegistry::Register<SightLines>("SightLines");
        EngineSettings settings;
        settings.dataDir = VELMORA_SOURCE_DATA_DIR;
        settings.saveDir = "/tmp/velmora-bench-save";
        engine = std::make_unique<Engine>(settings);
        if (auto error = engine->LoadSceneText(LevelJson(level), "bench_level")) {
            std::fprintf(stderr, "level not loaded: %s\n", error->Text().c_str());
            std::abort();
        }
        Scene& scene = engine->GetScene();
        scene.System<StepEndClock>();
        scene.System<NavigationClock>();
        scene.System<NavigationEndClock>();
        target = scene.Find("Target");
    }
    // One engine frame of 1/60 s, the target where it is in frame `frame`.
    void Frame(long frame) {
        target->SetPosition(TargetAt(frame));
        engine->RunFrame(kFrame);
    }
    Scene& GetScene() { return engine->GetScene(); }

    std::unique_ptr<Engine> engine;
    SceneObject* target = nullptr;
};

// --- the raw side ---

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }

struct SightCallback : btCollisionWorld::ClosestRayResultCallback {
    SightCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self)
        : ClosestRayResultCallback(from, to), self(self) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o != self && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    const btCollisionObject* self;
};

struct RawWorld {
    explicit RawWorld(const Level& level) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        const auto addStatic = [this](btCollisionShape* shape, const Vec3& center, const Quat& rotation) {
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape);
            info.m_startWorldTransform = btTransform(Bt(rotation), Bt(center));
            statics.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(statics.back().get());
        };
        const auto box = [this](const Vec3& size) {
            shapes.push_back(std::make_unique<btBoxShape>(Bt(size * 0.5f)));
            return shapes.back().get();
        };
        addStatic(box(level.ground.size), level.ground.center, Quat(1, 0, 0, 0));
        for (const Block& w : level.walls) addStatic(box(w.size), w.center, YawRotation(w.yaw));
        shapes.push_back(std::make_unique<btCapsuleShape>(kPillarRadius, kWallHeight - 2.0f * kPillarRadius));
        btCollisionShape* column = shapes.back().get();
        btCollisionShape* pillarBox = box(Vec3(1.0f, kWallHeight, 1.0f));
        for (const Pillar& p : level.pillars)
            addStatic(p.round ? column : pillarBox, p.position + Vec3(0.0f, kWallHeight * 0.5f, 0.0f),
                      Quat(1, 0, 0, 0));

        for (const Block& t : level.triggers) {
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(box(t.size));
            o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(t.center)));
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            triggers.push_back(std::move(o));
        }

        shapes.push_back(std::make_unique<btCapsuleShape>(kAgentRadius, kAgentHeight - 2.0f * kAgentRadius));
        btCollisionShape* capsule = shapes.back().get();
        for (const Vec3& start : level.agentStarts) {
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, capsule);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(start + Vec3(0.0f, 1.0f, 0.0f)));
            info.m_linearDamping = 0.9f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(0.0f);
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            agents.push_back(std::move(body));
        }

        shapes.push_back(std::make_unique<btSphereShape>(kProjectileRadius));
        btCollisionShape* sphere = shapes.back().get();
        for (int i = 0; i < kProjectiles; ++i) {
            const Flight f = FlightOf(i, 0);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, sphere);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(f.position));
            auto body = std::make_unique<btRigidBody>(info);
            body->setAngularFactor(0.0f);
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setLinearVelocity(Bt(f.velocity));
            world.addRigidBody(body.get());
            projectiles.push_back(std::move(body));
            generations.push_back(0);
        }
    }
    ~RawWorld() {
        for (int i = world.getNumCollisionObjects() - 1; i >= 0; --i)
            world.removeCollisionObject(world.getCollisionObjectArray()[i]);
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::vector<std::unique_ptr<btCollisionObject>> triggers;
    std::vector<std::unique_ptr<btRigidBody>> agents;
    std::vector<std::unique_ptr<btRigidBody>> projectiles;
    std::vector<int> generations;
    long touchingPairs = 0;
    Vec3 target{0.0f};
};

struct RawCrowd {
    // The navigation mesh of `scene`'s level (its static colliders as the engine gathers them),
    // tiled as the engine tiles it, and a crowd of the level's agents on it.
    RawCrowd(const Level& level, const Scene& scene) {
        const NavigationMeshSettings settings;
        const RecastBuild builder(settings);
        NavigationGeometry geometry;
        geometry.Gather(scene);
        Bounds ground;
        if (!geometry.GroundBounds(ground)) std::abort();
        const float cs = settings.cellSize;
        const Vec3 origin(std::floor(ground.Min().x / cs) * cs, 0.0f, std::floor(ground.Min().z / cs) * cs);
        const float width = builder.TileWidth();
        const float border = builder.BorderWidth();

        mesh = dtAllocNavMesh();
        dtNavMeshParams params;
        std::memset(&params, 0, sizeof params);
        params.orig[0] = origin.x;
        params.orig[2] = origin.z;
        params.tileWidth = width;
        params.tileHeight = width;
        params.maxTiles = 1 << 12;
        params.maxPolys = 1 << 10;
        if (dtStatusFailed(mesh->init(&params))) std::abort();
        const int tiles = static_cast<int>(std::floor((ground.Max().x - origin.x) / width));
        std::vector<NavigationSolid> solids;
        std::vector<unsigned char> data;
        std::string error;
        for (int tz = 0; tz <= tiles; ++tz)
            for (int tx = 0; tx <= tiles; ++tx) {
                const Vec3 min(origin.x + tx * width - border, 0.0f, origin.z + tz * width - border);
                const Vec3 max(min.x + width + 2.0f * border, 0.0f, min.z + width + 2.0f * border);
                geometry.Overlapping(Bounds::FromMinMax(min, max), solids);
                if (!builder.BuildTile(origin, tx, tz, solids, {}, data, error)) std::abort();
                if (data.empty()) continue;
                auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
                std::memcpy(copy, data.data(), data.size());
                if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA, 0, nullptr)))
                    std::abort();
            }
        query = dtAllocNavMeshQuery();
        if (dtStatusFailed(query->init(mesh, 2048))) std::abort();

        crowd = dtAllocCrowd();
        if (!crowd->init(kCrowdCapacity, settings.agentRadius, mesh)) std::abort();
        dtObstacleAvoidanceParams avoid;
        std::memcpy(&avoid, crowd->getObstacleAvoidanceParams(0), sizeof avoid);
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = 5;
        avoid.adaptiveRings = 2;
        avoid.adaptiveDepth = 1;
        crowd->setObstacleAvoidanceParams(0, &avoid);

        dtCrowdAgentParams p;
        std::memset(&p, 0, sizeof p);
        p.radius = settings.agentRadius;
        p.height = settings.agentHeight;
        p.maxAcceleration = kAgentAcceleration;
        p.maxSpeed = kAgentSpeed;
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        for (const Vec3& start : level.agentStarts) {
            float onMesh[3];
            dtPolyRef ref = 0;
            const float at[3] = {start.x, start.y, start.z};
            query->findNearestPoly(at, kSearchExtents, &filter, &ref, onMesh);
            ids.push_back(crowd->addAgent(onMesh, &p));
            requested.push_back(Vec3(0.0f));
            hasRequest.push_back(false);
        }
    }
    ~RawCrowd() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }

    static constexpr float kSearchExtents[3] = {1.0f, 2.0f, 1.0f};
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<int> ids;
    std::vector<Vec3> requested;
    std::vector<char> hasRequest;
};

// The sight lines of one physics step in the raw world, through rayTest; how many are blocked.
[[gnu::noinline]] int RawSightLines(const RawWorld& w) {
    int blocked = 0;
    for (int k = 0; k < kSightLines; ++k) {
        const btRigidBody& agent = *w.agents[k % kAgents];
        const btVector3 eye = agent.getWorldTransform().getOrigin() + btVector3(0.0f, kEyeHeight - 1.0f, 0.0f);
        const btVector3 to = Bt(w.target) + btVector3(0.0f, kSightHeights[std::min(k / kAgents, 2)], 0.0f);
        SightCallback callback(eye, to, &agent);
        w.world.rayTest(eye, to, callback);
        if (callback.hasHit()) ++blocked;
    }
    return blocked;
}

// One physics step of the raw world: projectiles that left are launched again, the sight lines
// are cast, the world steps, and the contact manifolds are read as a game reads its overlaps.
[[gnu::noinline]] void RawPhysicsStep(RawWorld& w) {
    for (int i = 0; i < kProjectiles; ++i) {
        btRigidBody& body = *w.projectiles[i];
        const btVector3& p = body.getWorldTransform().getOrigin();
        if (!LeftLevel(Vec3(p.x(), p.y(), p.z()))) continue;
        const Flight f = FlightOf(i, ++w.generations[i]);
        const btTransform t(btQuaternion::getIdentity(), Bt(f.position));
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        body.setLinearVelocity(Bt(f.velocity));
    }

    raw.rays.Begin();
    raw.blockedSightLines += RawSightLines(w);
    raw.sightLines += kSightLines;
    raw.rays.End();

    w.world.stepSimulation(kStep, 0);

    btDispatcher& d = *w.world.getDispatcher();
    for (int i = 0; i < d.getNumManifolds(); ++i)
        if (d.getManifoldByIndexInternal(i)->getNumContacts() > 0) ++w.touchingPairs;
}

// One navigation frame of the raw crowd: a fresh path toward the target for the agents that have
// none or whose path leads to where the target was some way back (a few a frame), the crowd's
// update, and the agents' bodies placed where the crowd put them.
[[gnu::noinline]] void RawNavigationFrame(RawCrowd& c, RawWorld& w, float seconds) {
    float onMesh[3];
    dtPolyRef ref = 0;
    const float at[3] = {w.target.x, w.target.y, w.target.z};
    c.query->findNearestPoly(at, RawCrowd::kSearchExtents, &c.filter, &ref, onMesh);
    if (ref) {
        const Vec3 point(onMesh[0], onMesh[1], onMesh[2]);
        int plans = kRawPlansPerFrame;
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            const bool first = !c.hasRequest[i];
            if (!first && (plans == 0 || glm::distance(c.requested[i], point) <= kRawReplanDistance)) continue;
            if (!first) --plans;
            c.crowd->requestMoveTarget(c.ids[i], ref, onMesh);
            c.requested[i] = point;
            c.hasRequest[i] = true;
        }
    }
    // The same avoidance switch as the engine's crowd binding: on while others are near.
    for (int i = 0; i < c.crowd->getAgentCount(); ++i) {
        dtCrowdAgent* ag = c.crowd->getEditableAgent(i);
        if (!ag->active) continue;
        if (ag->nneis > 0)
            ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        else
            ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    c.crowd->update(seconds, nullptr);
    for (std::size_t i = 0; i < c.ids.size(); ++i) {
        const float* p = c.crowd->getAgent(c.ids[i])->npos;
        const btTransform t(btQuaternion::getIdentity(), btVector3(p[0], p[1] + 1.0f, p[2]));
        btRigidBody& body = *w.agents[i];
        body.setWorldTransform(t);
        body.setInterpolationWorldTransform(t);
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    }
}

struct RawLevel {
    RawLevel(const Level& level, const Scene& scene) : world(level), crowd(level, scene) {}
    // One frame of 1/60 s: the physics steps that fall in it, then navigation, as the engine does.
    void Frame(long frame, bool measure) {
        world.target = TargetAt(frame);
        ticks += kFrameTicks;
        while (ticks >= kStepTicks) {
            ticks -= kStepTicks;
            if (measure) raw.step.Begin();
            RawPhysicsStep(world);
            if (measure) raw.step.End();
        }
        if (measure) raw.navigation.Begin();
        RawNavigationFrame(crowd, world, kFrame);
        if (measure) raw.navigation.End();
    }

    RawWorld world;
    RawCrowd crowd;
    int ticks = 0;
};

// --- benchmarks ---

constexpr long kWarmUpFrames = 300;     // 5 s: the crowd has set off, every pool has grown
constexpr long kMeasuredFrames = 3000;  // 50 s: more than one lap of the target
constexpr long kInstructionFrames = 600;
constexpr long kRayIterations = 2000;  // physics steps' worth of sight lines

// The last run's figures, for the table printed at the end.
struct Summary {
    bool ran = false;
    double oursStep[2], rawStep[2], oursNav[2], rawNav[2], oursRays, rawRays;
    double oursStepAllocations, rawStepAllocations, oursNavAllocations, rawNavAllocations;
    long steps = 0, frames = 0;
    double oursBlocked = 0, rawBlocked = 0;
    double oursDistance = 0, rawDistance = 0;
    long stepAllocations[2] = {0, 0}, navAllocations[2] = {0, 0};
    bool buildRan = false;
    double build[2];
    int tiles = 0;
    bool rescanRan[2] = {false, false};
    double rescan[2][4];  // opening median and p99, shutting median and p99
    int rescanTiles[2] = {0, 0};
    bool raysRan = false;
    double rayMedian[2], rayP99[2], rayBlocked[2];  // ours, raw: one sight line on the same world
} summary;

double Micro(double ns) { return ns / 1000.0; }

// Ours and raw, frame after frame in turn, timing every physics step and navigation frame.
void PhysicsNavigation(benchmark::State& state) {
    const Level level = MakeLevel();
    OursLevel oursLevel(level);
    RawLevel rawLevel(level, oursLevel.GetScene());
    long frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        oursLevel.Frame(frame);
        rawLevel.Frame(frame, false);
    }
    for (Samples* s : {&ours.step, &ours.navigation, &ours.rays, &raw.step, &raw.navigation, &raw.rays})
        s->Clear(kMeasuredFrames + 16);
    ours.blockedSightLines = ours.sightLines = raw.blockedSightLines = raw.sightLines = 0;
    // Both crowds should be doing the same chase: their mean distance to the target, once a second.
    std::vector<SceneObject*> oursAgents;
    for (int i = 0; i < kAgents; ++i) oursAgents.push_back(oursLevel.GetScene().Find(SightLines::AgentName(i)));
    double distance[2] = {0.0, 0.0};
    long distanceSamples = 0;
    for (auto _ : state) {
        bench::WatchAllocations(true);
        oursLevel.Frame(frame);
        rawLevel.Frame(frame, true);
        bench::WatchAllocations(false);
        if (frame % 60 == 0) {
            const Vec3 target = TargetAt(frame);
            for (int i = 0; i < kAgents; ++i) {
                const Vec3 o = oursAgents[i]->Position();
                const float* r = rawLevel.crowd.crowd->getAgent(rawLevel.crowd.ids[i])->npos;
                distance[0] += std::hypot(o.x - target.x, o.z - target.z) / kAgents;
                distance[1] += std::hypot(r[0] - target.x, r[2] - target.z) / kAgents;
            }
            ++distanceSamples;
        }
        ++frame;
    }

    Summary& s = summary;
    s.ran = true;
    s.oursStep[0] = ours.step.Median();
    s.oursStep[1] = ours.step.P99();
    s.rawStep[0] = raw.step.Median();
    s.rawStep[1] = raw.step.P99();
    s.oursNav[0] = ours.navigation.Median();
    s.oursNav[1] = ours.navigation.P99();
    s.rawNav[0] = raw.navigation.Median();
    s.rawNav[1] = raw.navigation.P99();
    s.oursRays = ours.rays.Median() / kSightLines;
    s.rawRays = raw.rays.Median() / kSightLines;
    s.oursStepAllocations = ours.step.AllocationsPer();
    s.rawStepAllocations = raw.step.AllocationsPer();
    s.oursNavAllocations = ours.navigation.AllocationsPer();
    s.rawNavAllocations = raw.navigation.AllocationsPer();
    s.steps = ours.step.Count();
    s.frames = ours.navigation.Count();
    s.oursBlocked = ours.sightLines ? static_cast<double>(ours.blockedSightLines) / ours.sightLines : 0.0;
    s.rawBlocked = raw.sightLines ? static_cast<double>(raw.blockedSightLines) / raw.sightLines : 0.0;
    s.oursDistance = distanceSamples ? distance[0] / distanceSamples : 0.0;
    s.rawDistance = distanceSamples ? distance[1] / distanceSamples : 0.0;
    s.stepAllocations[0] = ours.step.allocations;
    s.stepAllocations[1] = raw.step.allocations;
    s.navAllocations[0] = ours.navigation.allocations;
    s.navAllocations[1] = raw.navigation.allocations;

    auto& c = state.counters;
    c["ours_step_med_us"] = Micro(s.oursStep[0]);
    c["ours_step_p99_us"] = Micro(s.oursStep[1]);
    c["raw_step_med_us"] = Micro(s.rawStep[0]);
    c["raw_step_p99_us"] = Micro(s.rawStep[1]);
    c["step_ratio"] = s.oursStep[0] / s.rawStep[0];
    c["ours_nav_med_us"] = Micro(s.oursNav[0]);
    c["ours_nav_p99_us"] = Micro(s.oursNav[1]);
    c["raw_nav_med_us"] = Micro(s.rawNav[0]);
    c["raw_nav_p99_us"] = Micro(s.rawNav[1]);
    c["nav_ratio"] = s.oursNav[0] / s.rawNav[0];
    c["ours_step_allocs"] = s.oursStepAllocations;
    c["ours_nav_allocs"] = s.oursNavAllocations;
    c["raw_step_allocs"] = s.rawStepAllocations;
    c["raw_nav_allocs"] = s.rawNavAllocations;
    c["steps"] = static_cast<double>(s.steps);
}
BENCHMARK(PhysicsNavigation)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// A fixed number of frames of one side, for callgrind: collection is on only for them.
void Instructions(benchmark::State& state, bool oursSide) {
    // The clocks still run; room for all their samples keeps them from allocating.
    for (Samples* s : {&ours.step, &ours.navigation, &ours.rays, &raw.step, &raw.navigation, &raw.rays})
        s->Clear(kWarmUpFrames + kInstructionFrames + 16);
    const Level level = MakeLevel();
    OursLevel oursLevel(level);
    std::optional<RawLevel> rawLevel;
    if (!oursSide) rawLevel.emplace(level, oursLevel.GetScene());
    long frame = 0;
    for (; frame < kWarmUpFrames; ++frame) {
        if (oursSide)
            oursLevel.Frame(frame);
        else
            rawLevel->Frame(frame, false);
    }
    long steps = 0;
    int ticks = 0;
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        if (oursSide)
            oursLevel.Frame(frame);
        else
            rawLevel->Frame(frame, false);
        ticks += kFrameTicks;
        while (ticks >= kStepTicks) {
            ticks -= kStepTicks;
            ++steps;
        }
        ++frame;
    }
    CALLGRIND_TOGGLE_COLLECT;
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["frames"] = static_cast<double>(state.iterations());
}
BENCHMARK_CAPTURE(Instructions, ours, true)->Iterations(kInstructionFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Instructions, raw, false)->Iterations(kInstructionFrames)->Unit(benchmark::kMillisecond);

// The level as loaded, twice over: in the engine, and in a raw world whose agents and projectiles
// stand where the engine's do. The same shapes at the same places, entered into the library in
// the same order and never stepped, so that the two broadphases are alike, the two sides cast
// the same sight lines at the same world, and they see the same walls. The agents stand spread
// round the level (on a circle, clear of the walls), so that some see the target and some not.
struct SameWorld {
    SameWorld() : level(MakeLevel()), oursLevel(level), rawWorld(level) {
        Scene& scene = oursLevel.GetScene();
        for (int i = 0; i < kAgents; ++i) {
            agents.push_back(scene.Find(SightLines::AgentName(i)));
            starts.push_back(SpotClearOfWalls(6.2831853f * (static_cast<float>(i) + 0.5f) / kAgents));
        }
        for (int i = 0; i < kProjectiles; ++i)
            Place(*rawWorld.projectiles[i], scene.Find("Projectile" + std::to_string(i))->Position());
        rawWorld.target = oursLevel.target->Position();
        MoveAgents(0, true);
        MoveAgents(0, false);
    }

    // Every agent a few centimetres from where it stood, the other way at the next call: the
    // crowd moves the agents between two steps, and a step's first ray finds them moved.
    void MoveAgents(long call, bool oursSide) {
        const Vec3 offset(call % 2 == 1 ? 0.05f : 0.0f, 0.0f, 0.0f);
        for (int i = 0; i < kAgents; ++i) {
            if (oursSide)
                agents[i]->SetPosition(starts[i] + offset);
            else
                Place(*rawWorld.agents[i], starts[i] + offset + Vec3(0.0f, 1.0f, 0.0f));
        }
    }

    // On a circle of 14 about the centre at `angle` (radians) or a little further round, away
    // from every wall.
    Vec3 SpotClearOfWalls(float angle) const {
        Vec3 p(0.0f);
        for (int tries = 0; tries < 300; ++tries, angle += 0.02f) {
            p = Vec3(14.0f * std::cos(angle), 0.0f, 14.0f * std::sin(angle));
            bool clear = true;
            for (const Block& w : level.walls) clear = clear && !NearBlock(p, w, 1.0f);
            for (const Pillar& pillar : level.pillars) clear = clear && glm::distance(p, pillar.position) > 1.5f;
            if (clear) break;
        }
        return p;
    }

    // Where the raw world's rays see it, bounds included (a body's bounds take in where it was
    // before, its interpolation placement, as well).
    void Place(btCollisionObject& o, const Vec3& p) {
        const btTransform t(btQuaternion::getIdentity(), Bt(p));
        o.setWorldTransform(t);
        o.setInterpolationWorldTransform(t);
        rawWorld.world.updateSingleAabb(&o);
    }

    Level level;
    OursLevel oursLevel;
    RawWorld rawWorld;
    std::vector<SceneObject*> agents;
    std::vector<Vec3> starts;
};

// A physics step's 64 sight lines on the same world, after the agents have moved: ours through
// Physics::RayCast (the first ray of the step brings the moved agents into the physics library),
// raw through rayTest (the moved agents' bounds brought up to date by hand first).
int SameWorldSightLines(SameWorld& world, long call, bool oursSide) {
    world.MoveAgents(call, oursSide);
    return oursSide ? OursSightLines(world.oursLevel.GetScene(), world.agents, world.rawWorld.target)
                    : RawSightLines(world.rawWorld);
}

// Time: ours and raw in turn, each step's batch timed on its own, the side that goes first
// changing from step to step. Reported: the median and 99th percentile of one sight line (a
// batch's time over its 64), the ratio of the medians, and the share blocked (the same on both
// sides, or the worlds differ).
void SightLineRays(benchmark::State& state) {
    SameWorld world;
    Samples batches[2];  // ours, raw
    for (Samples& b : batches) b.Clear(kRayIterations);
    long calls = 0, blocked[2] = {0, 0};
    for (auto _ : state) {
        ++calls;
        for (int turn = 0; turn < 2; ++turn) {
            const int side = (turn + calls) % 2;
            batches[side].Begin();
            blocked[side] += SameWorldSightLines(world, calls, side == 0);
            batches[side].End();
        }
    }
    const double rays = static_cast<double>(calls) * kSightLines;
    for (int side = 0; side < 2; ++side) {
        summary.rayMedian[side] = batches[side].Median() / kSightLines;
        summary.rayP99[side] = batches[side].P99() / kSightLines;
        summary.rayBlocked[side] = rays > 0.0 ? static_cast<double>(blocked[side]) / rays : 0.0;
    }
    summary.raysRan = true;
    auto& c = state.counters;
    c["ours_ray_med_us"] = Micro(summary.rayMedian[0]);
    c["ours_ray_p99_us"] = Micro(summary.rayP99[0]);
    c["raw_ray_med_us"] = Micro(summary.rayMedian[1]);
    c["raw_ray_p99_us"] = Micro(summary.rayP99[1]);
    c["ray_ratio"] = summary.rayMedian[0] / summary.rayMedian[1];
    c["ours_blocked"] = summary.rayBlocked[0];
    c["raw_blocked"] = summary.rayBlocked[1];
}
BENCHMARK(SightLineRays)->Iterations(kRayIterations)->Unit(benchmark::kMicrosecond);

// Instructions: one side's batches alone, for callgrind (collection is on only for them).
void SightLineInstructions(benchmark::State& state, bool oursSide) {
    SameWorld world;
    long calls = 0;
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) benchmark::DoNotOptimize(SameWorldSightLines(world, ++calls, oursSide));
    CALLGRIND_TOGGLE_COLLECT;
}
BENCHMARK_CAPTURE(SightLineInstructions, ours, true)->Iterations(kRayIterations)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SightLineInstructions, raw, false)->Iterations(kRayIterations)->Unit(benchmark::kMicrosecond);

// How many times each tile of the level has been built, sampled at the tiles' centres.
std::vector<int> TileBuildCounts(const Navigation& navigation) {
    const float width = navigation.Settings().TileWidth();
    const int perSide = static_cast<int>(std::ceil(2.0f * kLevelHalf / width));
    std::vector<int> counts;
    for (int j = 0; j < perSide; ++j)
        for (int i = 0; i < perSide; ++i)
            counts.push_back(navigation.TileBuildCount(
                Vec3(-kLevelHalf + (i + 0.5f) * width, 0.0f, -kLevelHalf + (j + 0.5f) * width)));
    return counts;
}

// The whole navigation mesh of the level, from its colliders.
void NavigationBuild(benchmark::State& state) {
    const Level level = MakeLevel();
    OursLevel oursLevel(level);
    Navigation& navigation = oursLevel.GetScene().System<Navigation>();
    Samples build;
    for (auto _ : state) {
        build.Begin();
        navigation.Build();
        build.End();
    }
    int tiles = 0;
    for (const int count : TileBuildCounts(navigation)) tiles += count > 0;
    summary.buildRan = true;
    summary.build[0] = build.Median();
    summary.build[1] = build.P99();
    summary.tiles = tiles;
    state.counters["build_med_ms"] = build.Median() / 1e6;
    state.counters["build_p99_ms"] = build.P99() / 1e6;
    state.counters["tiles"] = tiles;
}
BENCHMARK(NavigationBuild)->Unit(benchmark::kMillisecond);

// A rescan of a door's box after the door opens or shuts (in turn): 0 is the door in the middle
// of a tile, 1 the door across the corner of four tiles.
void NavigationRescan(benchmark::State& state) {
    const int which = static_cast<int>(state.range(0));
    const Level level = MakeLevel();
    OursLevel oursLevel(level);
    Scene& scene = oursLevel.GetScene();
    Navigation& navigation = scene.System<Navigation>();
    navigation.Build();
    Collider& door = *scene.Find(which == 0 ? "DoorNorth" : "DoorSouth")->Get<Collider>();
    const Bounds bounds = door.GetBounds();

    // How many tiles one rescan rebuilds.
    const std::vector<int> before = TileBuildCounts(navigation);
    navigation.RescanBounds(bounds);
    const std::vector<int> after = TileBuildCounts(navigation);
    int rebuilt = 0;
    for (std::size_t i = 0; i < after.size(); ++i) rebuilt += after[i] != before[i];

    // Opening (the door's collider off, the doorway walkable) and shutting, timed apart.
    Samples opening, shutting;
    for (auto _ : state) {
        door.SetEnabled(!door.IsEnabled());
        Samples& samples = door.IsEnabled() ? shutting : opening;
        samples.Begin();
        navigation.RescanBounds(bounds);
        samples.End();
    }
    summary.rescanRan[which] = true;
    summary.rescan[which][0] = opening.Median();
    summary.rescan[which][1] = opening.P99();
    summary.rescan[which][2] = shutting.Median();
    summary.rescan[which][3] = shutting.P99();
    summary.rescanTiles[which] = rebuilt;
    state.counters["open_med_ms"] = opening.Median() / 1e6;
    state.counters["open_p99_ms"] = opening.P99() / 1e6;
    state.counters["shut_med_ms"] = shutting.Median() / 1e6;
    state.counters["shut_p99_ms"] = shutting.P99() / 1e6;
    state.counters["tiles"] = rebuilt;
}
BENCHMARK(NavigationRescan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PrintSummary() {
    const Summary& s = summary;
    if (s.ran) {
        std::printf("\nPhysics step and navigation frame (%ld steps, %ld frames; medians and 99th percentiles)\n",
                    s.steps, s.frames);
        std::printf("  %-22s %12s %12s %12s %12s %10s %10s\n", "", "ours med", "ours p99", "raw med", "raw p99",
                    "ratio med", "ratio p99");
        std::printf("  %-22s %9.1f us %9.1f us %9.1f us %9.1f us %10.2f %10.2f\n", "physics step", Micro(s.oursStep[0]),
                    Micro(s.oursStep[1]), Micro(s.rawStep[0]), Micro(s.rawStep[1]), s.oursStep[0] / s.rawStep[0],
                    s.oursStep[1] / s.rawStep[1]);
        std::printf("  %-22s %9.1f us %9.1f us %9.1f us %9.1f us %10.2f %10.2f\n", "navigation frame",
                    Micro(s.oursNav[0]), Micro(s.oursNav[1]), Micro(s.rawNav[0]), Micro(s.rawNav[1]),
                    s.oursNav[0] / s.rawNav[0], s.oursNav[1] / s.rawNav[1]);
        std::printf("  %-22s %9.2f us %12s %9.2f us %12s %10.2f\n", "a step's sight line", Micro(s.oursRays), "",
                    Micro(s.rawRays), "", s.oursRays / s.rawRays);
        std::printf(
            "  heap allocations in all steps: ours %ld, raw %ld (per step %.4f, %.4f); in all navigation "
            "frames: ours %ld, raw %ld\n",
            s.stepAllocations[0], s.stepAllocations[1], s.oursStepAllocations, s.rawStepAllocations,
            s.navAllocations[0], s.navAllocations[1]);
        std::printf(
            "  sight lines blocked: ours %.1f%%, raw %.1f%%; agents' mean distance to the target: ours %.1f, "
            "raw %.1f\n",
            100.0 * s.oursBlocked, 100.0 * s.rawBlocked, s.oursDistance, s.rawDistance);
    }
    if (s.raysRan)
        std::printf(
            "One sight line on the same world (a step's 64 after the agents moved): median ours %.2f us, raw "
            "%.2f us, ratio %.2f; p99 ours %.2f us, raw %.2f us; blocked ours %.1f%%, raw %.1f%%\n",
            Micro(s.rayMedian[0]), Micro(s.rayMedian[1]), s.rayMedian[0] / s.rayMedian[1], Micro(s.rayP99[0]),
            Micro(s.rayP99[1]), 100.0 * s.rayBlocked[0], 100.0 * s.rayBlocked[1]);
    if (s.buildRan)
        std::printf("Navigation mesh build: median %.2f ms, p99 %.2f ms (%d tiles with ground)\n", s.build[0] / 1e6,
                    s.build[1] / 1e6, s.tiles);
    for (int i = 0; i < 2; ++i)
        if (s.rescanRan[i])
            std::printf(
                "Door rescan, %s (%d tiles rebuilt): opening median %.3f ms, p99 %.3f ms; shutting median "
                "%.3f ms, p99 %.3f ms\n",
                i == 0 ? "door inside one tile" : "door across four tiles", s.rescanTiles[i], s.rescan[i][0] / 1e6,
                s.rescan[i][1] / 1e6, s.rescan[i][2] / 1e6, s.rescan[i][3] / 1e6);
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    velmora::PrintSummary();
    return 0;
}
