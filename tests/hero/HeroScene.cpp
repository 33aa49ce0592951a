/*
 * Loads the hero and his on-screen controls into a headless scene and turns test calls into stick
 * events, button lookups, key presses and frames. SetUp registers component types by name, so it
 * has to come before LoadHero, whose JSON refers to them. LoadHero then fills the pointers the
 * helpers use, and calling it again within a test starts over. Drag, ReleaseStick and the volume
 * moves run no frame themselves, so a test follows them with RunSteps, RunFor or a world frame.
 */
#include "hero/HeroScene.h"

#include <cmath>

#include "app/GameTypes.h"
#include "hero/HeroTypes.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"

namespace velmora::test {
namespace {

// Volume repeats this distance as a literal in its JSON, so the two have to change together.
constexpr float kFarAway = 1000.0f;

}  // namespace

void HeroScene::SetUp() {
    RegisterPhysicsTypes();
    RegisterNavigationTypes();
    RegisterHeroTypes();
    TypeRegistry::Register<StepCounter>("StepCounter");
}

void HeroScene::LoadHero(const std::string& heroSet, const std::string& extraObjects) {
    // Static state outlives a scene, so it is reset before the load; resetting afterwards could
    // wipe what the new components have set.
    ResetGameGlobals();
    PlayerController::ResetGlobals();
    PlayerStatus::ResetGlobals();
    StepCounter::steps = 0;
    world.Load(R"({"objects": [
        {"name": "GameControl", "components": [{"type": "GameControl"}]},
        {"name": "Clock", "components": [{"type": "StepCounter"}]},
        {"prefab": "hero", "set": {"PlayerController.rollCooldownImage": "Controls/RollButton/Cooldown")" +
               heroSet + R"(}},
        {"prefab": "controls", "set": {
            "AttackButton/Button.onClick": [{"object": "Hero", "call": "Attack"}],
            "RollButton/Button.onClick": [{"object": "Hero", "call": "RollForward"}],
            "BlockButton/Button.onPress": [{"object": "Hero", "call": "StartBlocking"}],
            "BlockButton/Button.onRelease": [{"object": "Hero", "call": "StopBlocking"}],
            "InteractButton/Button.onClick": [{"object": "GameControl", "call": "Interact"}]}})" +
               extraObjects + "]}");
    hero = world.scene().Find("Hero");
    ASSERT_NE(hero, nullptr);
    controller = hero->Get<PlayerController>();
    status = hero->Get<PlayerStatus>();
    anim = hero->Get<AnimationController>();
    body = hero->Get<PhysicsBody>();
    knob = world.scene().Find("Controls/Stick/Knob")->Get<VirtualStick>();
    audio = &static_cast<SilentAudioBackend&>(Audio::Backend());
    world.Frame();  // everything starts
    // Drops the sounds made while starting, so Plays counts from here.
    audio->Clear();
}

void HeroScene::Drag(float dx, float dy) {
    const Vec2 rest = knob->RestPosition();
    // The y axis is flipped: the knob's coordinate falls as the drag goes up, so Drag(0, 50) asks
    // for rest.y - 50.
    knob->OnDrag({rest.x + dx, rest.y - dy});
}

void HeroScene::ReleaseStick() { knob->OnRelease(); }

Button& HeroScene::ControlButton(const char* name) {
    SceneObject* o = world.scene().Find(std::string("Controls/") + name);
    EXPECT_NE(o, nullptr) << name;
    return *o->Get<Button>();
}

void HeroScene::PressKey(velmora::Key key) {
    Input::PressKey(key);
    world.Frame();
    Input::ReleaseKey(key);
}

void HeroScene::RunSteps(int n, float frame) {
    const int until = StepCounter::steps + n;
    // Frames enough for `n` steps at full speed, and two over; physics that stands still (a time
    // scale of 0) fails the test instead of holding it.
    const int framesPerStep = static_cast<int>(std::ceil(GameTime::fixedStep / frame)) + 1;
    // With a 0.02 s step and 1/60 s frames, framesPerStep is ceil(1.2) + 1 = 3, so five steps get
    // 17 frames. A frame longer than the step can take several steps, so the loop may end past
    // `until`.
    for (int budget = n * framesPerStep + 2; StepCounter::steps < until; --budget) {
        if (budget == 0) {
            ADD_FAILURE() << "physics stood still: " << n - (until - StepCounter::steps) << " of " << n
                          << " steps (time scale " << GameTime::scale << ")";
            return;
        }
        world.engine().RunFrame(frame);
    }
}

void HeroScene::RunFor(double seconds, float frame) {
    for (long i = std::lround(seconds / frame); i > 0; --i) world.engine().RunFrame(frame);
}

std::string HeroScene::Volume(const std::string& name, const std::string& tag) {
    return R"(, {"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": [1000, 0, 0], "components": [
        {"type": "Collider", "size": [2, 2, 2], "center": [0, 1, 0], "isTrigger": true}]})";
}

void HeroScene::MoveOnto(const char* path) { world.scene().Find(path)->SetPosition(hero->Position()); }

void HeroScene::MoveAway(const char* path) { world.scene().Find(path)->SetPosition({kFarAway, 0.0f, 0.0f}); }

int HeroScene::Plays(const char* clip) const { return audio->PlayCount(clip); }

std::string HeroScene::State() const { return std::string(anim->CurrentState().name); }

}  // namespace velmora::test
