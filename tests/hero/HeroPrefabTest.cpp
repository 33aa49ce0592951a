// The hero's and the controls' prefabs as a level places them: the parts the rest of the game
// relies on, the animation contract, the controls' wiring, and bad scene values refused with a
// message that names the field.

#include <gtest/gtest.h>

#include <string>

#include "hero/HeroScene.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Slider.h"
#include "state/GameControl.h"

namespace velmora {
namespace {

class HeroPrefab : public test::HeroScene {};

TEST_F(HeroPrefab, TheHeroCarriesHisVolumesWithTheirTagsAndHisControllerFindsThem) {
    LoadHero();
    EXPECT_EQ(hero->tag, "Player");
    EXPECT_FALSE(body->isKinematic) << "rolls and attack pushes move him by velocity";
    EXPECT_TRUE(body->freezeRotation);

    // The hero has two colliders under the tag "Player": a trigger on this child and the solid one
    // on his root. The controller must hold the root's, hence the pointer comparison below.
    SceneObject* hitVolume = world.scene().Find("Hero/HitVolume");
    ASSERT_NE(hitVolume, nullptr);
    EXPECT_EQ(hitVolume->tag, "Player");
    EXPECT_TRUE(hitVolume->Get<Collider>()->isTrigger);
    EXPECT_EQ(controller->coll, hero->Get<Collider>());
    EXPECT_FALSE(controller->coll->isTrigger) << "his own collider is the solid one";

    // The index is both the slot in the controller's slashes and the number in the object's name:
    // slot 2 must hold Hero/Slash2, tagged as the elite attack.
    struct Row {
        int index;
        const char* tag;
    } volumes[] = {{0, "PlayerBasicAttack"}, {1, "PlayerBasicAttack"}, {2, "PlayerEliteAttack"}};
    for (const Row& row : volumes) {
        SceneObject* slash = controller->slashes[row.index];
        ASSERT_NE(slash, nullptr) << row.index;
        // Comparing the full path catches slots filled in the wrong order, and a volume of the
        // same name that belongs to another object.
        EXPECT_EQ(slash->Path(), "Hero/Slash" + std::to_string(row.index));
        EXPECT_EQ(slash->tag, row.tag);
        EXPECT_FALSE(slash->IsActiveSelf()) << "inactive at start";
        EXPECT_TRUE(slash->Get<Collider>()->isTrigger);
    }
    for (const char* part : {"Hero/Sword", "Hero/Shield"}) EXPECT_NE(world.scene().Find(part), nullptr) << part;

    // The bar and the death menu are asserted because the lines after them dereference the
    // pointers; the references below are only compared with null.
    ASSERT_NE(status->healthbar, nullptr);
    EXPECT_EQ(status->healthbar->minValue, 0.0f);
    EXPECT_EQ(status->healthbar->maxValue, 100.0f);
    ASSERT_NE(status->deathMenu, nullptr);
    EXPECT_FALSE(status->deathMenu->IsActiveSelf());
    EXPECT_NE(status->deathMenu->Get<Panel>(), nullptr);
    EXPECT_NE(status->blood, nullptr);
    EXPECT_NE(status->sound, nullptr);
    // Exact comparison is fine for these durations, since 0.5, 3 and 10 have exact float values.
    EXPECT_EQ(status->getHitDuration, 0.5f);
    EXPECT_EQ(status->protectionDuration, 3.0f);
    EXPECT_EQ(status->protectionCooldown, 10.0f);
}

TEST_F(HeroPrefab, TheHerosAnimatorHasEveryParameterAndTwoHandClipTheGameNames) {
    LoadHero();
    // HasParameter is asked by name, so a parameter renamed in the animator fails here with its
    // name in the message.
    for (const char* name : {"MoveSpeed",     "IsBlocking",     "IsBlockingTwoHand",
                             "RollForward",   "Punch1",         "Punch2",
                             "Punch3",        "Slash1",         "Slash2",
                             "Slash3",        "TwoHandSlash1",  "TwoHandSlash2",
                             "TwoHandSlash3", "TwoHandSlash4",  "TwoHandSlash5",
                             "TwoHandSlash6", "TwoHandSlash7",  "IsDying",
                             "IsWalking",     "IsHoldingTorch", "IsSad"})
        EXPECT_TRUE(anim->HasParameter(name)) << name;
    // Clips are matched by exact name, from RirerTwoHandSlash1 to RirerTwoHandSlash7, wherever
    // they stand in the animator's list. Seven is also the number of two-hand clips and triggers
    // that the load errors below insist on.
    for (int n = 1; n <= 7; ++n) {
        const std::string clip = "RirerTwoHandSlash" + std::to_string(n);
        bool found = false;
        for (const AnimationClip& c : anim->Clips()) found = found || c.name == clip;
        EXPECT_TRUE(found) << clip;
    }
}

TEST_F(HeroPrefab, TheInteractButtonLocksInteractionAndTheUnwiredPauseButtonDoesNothing) {
    LoadHero();
    // The flag is read with no frame in between, so the click has to take effect within Click
    // itself.
    ControlButton("InteractButton").Click();
    EXPECT_TRUE(GameControl::isInteracting);
    ControlButton("PauseButton").Click();
    // The frame gives a pause that waits for the next update the chance to show; a scale still at
    // 1 means that time was not stopped.
    world.Frame();
    EXPECT_EQ(GameTime::scale, 1.0f);
}

TEST_F(HeroPrefab, BadSceneValuesFailTheLoadNamingTheFieldAndTheSceneStays) {
    LoadHero();
    // The address of the running scene is kept so that each refused load can be shown to have left
    // that very scene in place.
    Scene* before = &world.scene();
    struct Row {
        const char* set;  // an entry of the hero instance's "set"
        const char* field;
        // This is a fragment looked for anywhere in the error text, while the field has to match
        // in full. The wording around the fragment can therefore change without breaking the test.
        const char* message;
    } rows[] = {
        {R"("PlayerController.movementSpeed": 0)", "PlayerController.movementSpeed", "above 0"},
        {R"("PlayerController.rollingDistance": -557)", "PlayerController.rollingDistance", "above 0"},
        {R"("PlayerController.movementSpeed": "fast")", "PlayerController.movementSpeed", ""},
        {R"("PlayerController.attackCombo": -1)", "PlayerController.attackCombo", "0 or more"},
        {R"("PlayerController.slashes": ["Slash1", "Slash2"])", "PlayerController.slashes", "3 attack volumes"},
        {R"("PlayerController.punch": ["punch1"])", "PlayerController.punch", "2 punch clips"},
        {R"("PlayerController.twohandsword": ["a", "b", "c"])", "PlayerController.twohandsword", "7 two-hand"},
        {R"("PlayerController.attackList2": [0.45, 0, 0.62])", "PlayerController.attackList2", "above 0"},
        {R"("PlayerController.animList3": ["TwoHandSlash1"])", "PlayerController.animList3", "7 trigger names"},
        {R"("PlayerStatus.getHitDuration": 0)", "PlayerStatus.getHitDuration", "seconds above 0"},
        {R"("PlayerStatus.protectionCooldown": -10)", "PlayerStatus.protectionCooldown", "seconds above 0"},
    };
    // The rows cover single numbers, a wrong type and lists. In attackList2 only the middle of
    // three values is 0, so a check of the first entry alone would miss it.
    for (const Row& row : rows) {
        // The row's text is pasted into the "set" of a hero instance, giving for example
        // {"objects": [{"prefab": "hero", "set": {"PlayerController.attackCombo": -1}}]}.
        auto error = world.engine().LoadSceneText(
            std::string(R"({"objects": [{"prefab": "hero", "set": {)") + row.set + "}}]}", "bad.json");
        // A returned error means the load was refused. It is asserted first because the lines
        // below read through it.
        ASSERT_TRUE(error) << row.set;
        EXPECT_EQ(error->file, "bad.json") << row.set;
        // The instance gives no name of its own, so the path in the error comes from the prefab's
        // root, Hero.
        EXPECT_EQ(error->objectPath, "Hero") << row.set;
        EXPECT_EQ(error->field, row.field) << row.set;
        EXPECT_NE(error->message.find(row.message), std::string::npos) << row.set << ": " << error->message;
        EXPECT_EQ(&world.scene(), before) << row.set;
    }
    // The same refusal is expected for a component written straight into a scene object, not only
    // for values that override a prefab: a time of 0 is rejected.
    auto error = world.engine().LoadSceneText(R"({"objects": [{"name": "Wave", "components": [
        {"type": "PlayerAttackSpawner", "time": 0}]}]})",
                                              "bad.json");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->field, "PlayerAttackSpawner.time");
}

}  // namespace
}  // namespace velmora
