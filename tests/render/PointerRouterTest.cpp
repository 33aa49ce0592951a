/*
 * Plays pointer events into a router over the sandbox scene and reads the outcome from the
 * widgets, the input axes and the hero. A press goes down, may move, and then goes up or is
 * cancelled under one pointer id, and the router remembers for that id which widget took it.
 * Positions are window pixels, so the window size goes along with the down, move and up events.
 * The axes and the walking and blocking flags are static and not tied to one scene, which matters
 * where a test loads a second one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "dialogue/DialogueTrigger.h"
#include "hero/PlayerController.h"
#include "platform/input/Input.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/services/InterstitialAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VirtualStick.h"
#include "render/HudOverlayLayout.h"
#include "render/HudScene.h"
#include "render/PointerRouter.h"
#include "render/WidgetList.h"
#include "support/PointersOnControls.h"

namespace velmora {
namespace {

// The same size as the reference layout, so on this window one reference unit is one pixel.
constexpr glm::vec2 kScreen{1280.0f, 720.0f};
// The knob's rest in the sandbox's controls, reference units (its rect's centre).
constexpr glm::vec2 kStickRest{160.0f, 560.0f};

// The sandbox with its controls wired to the hero, driven through the router as the window
// loop drives it: pointer ids, pixel positions on a window of `kScreen`.
class PointerRouterTest : public test::PointersOnControls {
protected:
    void SetUp() override {
        // The base fixture is set up first, and only then does the sandbox replace the scene; the
        // hero is looked up last, since the pointer has to come from the scene the test will use.
        PointersOnControls::SetUp();
        world.Load(test::SandboxWithDialogueBox("Stay close, Rirer."));
        world.Frame();
        hero = world.scene().Find("Hero")->Get<PlayerController>();
    }
    glm::vec2 Centre(const char* path, glm::vec2 screen = kScreen) {
        // Asks the widget list for the rectangle on this window, so the tests press where the
        // layout really puts a widget instead of repeating its numbers.
        return WidgetList::ScreenRectOf(At(path), screen).Center();
    }
    // Down and up at one point with no frame between them, so whatever a tap causes has to happen
    // within these two calls.
    void Tap(int id, glm::vec2 point, glm::vec2 screen = kScreen) {
        router.PointerDown(id, point, screen, world.scene());
        router.PointerUp(id, point, screen, world.scene());
    }
    static float Horizontal() { return Input::GetAxis(VirtualStick::kHorizontalAxis); }
    static float Vertical() { return Input::GetAxis(VirtualStick::kVerticalAxis); }

    PlayerController* hero = nullptr;
};

TEST_F(PointerRouterTest, ATapOnTheAttackButtonStartsTheHerosAttack) {
    ASSERT_FALSE(hero->isAttacking);
    const glm::vec2 attack = Centre("Controls/AttackButton");
    router.PointerDown(1, attack, kScreen, world.scene());
    EXPECT_TRUE(At<Button>("Controls/AttackButton").IsHeld());
    EXPECT_FALSE(hero->isAttacking) << "the attack is bound to the click, which comes on release";
    router.PointerUp(1, attack, kScreen, world.scene());
    EXPECT_TRUE(hero->isAttacking);
    EXPECT_FALSE(At<Button>("Controls/AttackButton").IsHeld());
    // A release must also forget the id, or the count of held pointers would grow with each tap.
    EXPECT_EQ(router.HeldPointers(), 0);
}

TEST_F(PointerRouterTest, LettingGoOffTheButtonGivesNoClick) {
    router.PointerDown(1, Centre("Controls/AttackButton"), kScreen, world.scene());
    // The pointer stays held by the button while it moves off; only where it is let go decides
    // against the click.
    router.PointerMove(1, {640.0f, 300.0f}, kScreen, world.scene());
    router.PointerUp(1, {640.0f, 300.0f}, kScreen, world.scene());
    // One frame runs before the check, so an attack that started a frame late would be seen as
    // well.
    world.Frame();
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_FALSE(At<Button>("Controls/AttackButton").IsHeld());
}

TEST_F(PointerRouterTest, TheBlockButtonHoldsWhileThePointerStaysDown) {
    // Blocking follows the press and the release, not the click. So unlike the attack button, a
    // release far away still has to reach the button, or the hero would go on blocking.
    struct Row {
        const char* what;
        glm::vec2 upAt;
    } rows[] = {
        {"let go on the button", Centre("Controls/BlockButton")},
        {"dragged off and let go elsewhere", {300.0f, 200.0f}},
    };
    for (const Row& row : rows) {
        router.PointerDown(3, Centre("Controls/BlockButton"), kScreen, world.scene());
        EXPECT_TRUE(PlayerController::isBlocking) << row.what;
        // Half a second passes with no pointer event, to show that the hold does not run out by
        // itself.
        world.Step(0.5);
        router.PointerMove(3, row.upAt, kScreen, world.scene());
        EXPECT_TRUE(PlayerController::isBlocking) << row.what << ": held for as long as the pointer is down";
        router.PointerUp(3, row.upAt, kScreen, world.scene());
        EXPECT_FALSE(PlayerController::isBlocking) << row.what;
        world.Frame();
    }
}

TEST_F(PointerRouterTest, DraggingTheStickSetsTheAxesYUpAndLettingGoZeroesThem) {
    router.PointerDown(1, kStickRest, kScreen, world.scene());
    EXPECT_FALSE(VirtualStick::isWalking) << "a touch that only goes down changes nothing";
    EXPECT_EQ(Vertical(), 0.0f);

    struct Row {
        const char* what;
        glm::vec2 move;  // pixels from rest, y down
        float horizontal, vertical;
    } rows[] = {
        {"half up the screen", {0.0f, -25.0f}, 0.0f, 0.5f},
        {"right", {50.0f, 0.0f}, 1.0f, 0.0f},
        {"right and down", {30.0f, 40.0f}, 0.6f, -0.8f},
        {"far left: held at the range", {-200.0f, 0.0f}, -1.0f, 0.0f},
    };
    // Each row is an offset from the rest position, not from the row before. 50 pixels are the
    // full range and y is flipped: (0, -25) gives 0.5 up, and (30, 40), exactly 50 long, gives 0.6
    // and -0.8. A drag of 200 is held at -1.
    for (const Row& row : rows) {
        router.PointerMove(1, kStickRest + row.move, kScreen, world.scene());
        EXPECT_TRUE(VirtualStick::isWalking) << row.what;
        EXPECT_NEAR(Horizontal(), row.horizontal, 1e-5f) << row.what;
        EXPECT_NEAR(Vertical(), row.vertical, 1e-5f) << row.what;
    }
    // Let go at the far left, so the zeros below come from the release and not from a return to
    // rest.
    router.PointerUp(1, kStickRest + glm::vec2(-200.0f, 0.0f), kScreen, world.scene());
    EXPECT_EQ(Horizontal(), 0.0f);
    EXPECT_EQ(Vertical(), 0.0f);
    EXPECT_FALSE(VirtualStick::isWalking);

    // The ring around the knob takes a thumb too, and the hero walks off on it.
    const Vec3 before = world.scene().Find("Hero")->Position();
    router.PointerDown(2, kStickRest + glm::vec2(0.0f, -70.0f), kScreen, world.scene());
    // The press landed 70 units above the knob's centre, yet the knob is the widget that holds it.
    EXPECT_EQ(router.Holding(2), &At("Controls/Stick/Knob"));
    // The move is needed, since a press alone leaves the axes at zero.
    router.PointerMove(2, kStickRest + glm::vec2(0.0f, -80.0f), kScreen, world.scene());
    world.Step(0.5);
    EXPECT_GT(world.scene().Find("Hero")->Position().z, before.z + 0.5f) << "stick up walks toward +z";
}

TEST_F(PointerRouterTest, TwoPointersWorkTheStickAndTheButtonsIndependently) {
    // Ids are arbitrary labels that need not start at zero or follow each other; 10, 11, 12 and
    // the mouse's own id are in play at once here.
    router.PointerDown(10, kStickRest, kScreen, world.scene());
    router.PointerMove(10, kStickRest + glm::vec2(0.0f, -50.0f), kScreen, world.scene());
    ASSERT_NEAR(Vertical(), 1.0f, 1e-5f);

    // A second finger taps attack while the first holds the stick.
    Tap(11, Centre("Controls/AttackButton"));
    EXPECT_TRUE(hero->isAttacking);
    EXPECT_NEAR(Vertical(), 1.0f, 1e-5f) << "the other finger's release is not the stick's";
    EXPECT_TRUE(VirtualStick::isWalking);

    // The mouse is one more pointer: it holds block while the finger steers on.
    router.PointerDown(PointerRouter::kMousePointer, Centre("Controls/BlockButton"), kScreen, world.scene());
    EXPECT_TRUE(PlayerController::isBlocking);
    // Back down from the top to the right: the vertical axis must return to zero, as the offset
    // counts from rest and does not add up.
    router.PointerMove(10, kStickRest + glm::vec2(50.0f, 0.0f), kScreen, world.scene());
    EXPECT_NEAR(Horizontal(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vertical(), 0.0f, 1e-5f);
    // A finger that lands on a stick another one holds does not take it over.
    router.PointerDown(12, kStickRest, kScreen, world.scene());
    router.PointerMove(12, kStickRest + glm::vec2(-50.0f, 0.0f), kScreen, world.scene());
    EXPECT_NEAR(Horizontal(), 1.0f, 1e-5f);
    // The late finger never held the stick, so its release must not zero the axes of the one that
    // does.
    router.PointerUp(12, kStickRest, kScreen, world.scene());
    EXPECT_TRUE(VirtualStick::isWalking);

    // Only the id that took the stick ends the walk, and it leaves the mouse's hold on the block
    // button alone.
    router.PointerUp(10, kStickRest, kScreen, world.scene());
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_TRUE(PlayerController::isBlocking) << "the mouse still holds block";
    router.PointerUp(PointerRouter::kMousePointer, Centre("Controls/BlockButton"), kScreen, world.scene());
    EXPECT_FALSE(PlayerController::isBlocking);
}

TEST_F(PointerRouterTest, AHiddenDisabledOrUnpressableButtonIgnoresThePointer) {
    struct Row {
        const char* what;
        // Plain function pointers suffice, as these lambdas capture nothing. The undo flag is also
        // the value set: false hides, disables or locks the button, true brings it back.
        void (*change)(SceneObject& object, Button& button, bool undo);
    } rows[] = {
        {"hidden", [](SceneObject& o, Button&, bool undo) { o.SetActive(undo); }},
        {"disabled", [](SceneObject&, Button& b, bool undo) { b.SetEnabled(undo); }},
        {"not pressable", [](SceneObject&, Button& b, bool undo) { b.pressable = undo; }},
    };
    SceneObject& object = *world.scene().Find("Controls/AttackButton");
    Button& button = At<Button>("Controls/AttackButton");
    // Measured once while the button is shown, so the rows press the same spot whatever state it
    // is in.
    const glm::vec2 attack = Centre("Controls/AttackButton");
    for (const Row& row : rows) {
        row.change(object, button, false);
        router.PointerDown(1, attack, kScreen, world.scene());
        EXPECT_FALSE(button.IsHeld()) << row.what;
        // No other widget may take the press either: with the button out of play, this spot holds
        // nothing.
        EXPECT_EQ(router.Holding(1), nullptr) << row.what;
        router.PointerUp(1, attack, kScreen, world.scene());
        world.Frame();
        EXPECT_FALSE(hero->isAttacking) << row.what;
        // Undone before the next row, so that each row tests one reason alone and the last tap
        // finds the button whole.
        row.change(object, button, true);
    }
    Tap(1, attack);
    EXPECT_TRUE(hero->isAttacking) << "shown, enabled and pressable again";
}

TEST_F(PointerRouterTest, TheDeathMenuBlocksTheStickAndTheButtonsUnderIt) {
    // The menu is a child of the hero and lies over the controls; switching it on is enough for
    // the presses below to stop reaching them.
    world.scene().Find("Hero/DeathMenu")->SetActive(true);
    router.PointerDown(1, kStickRest, kScreen, world.scene());
    router.PointerMove(1, kStickRest + glm::vec2(0.0f, -50.0f), kScreen, world.scene());
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_EQ(Vertical(), 0.0f);
    router.PointerUp(1, kStickRest, kScreen, world.scene());

    Tap(2, Centre("Controls/AttackButton"));
    EXPECT_FALSE(hero->isAttacking);

    // Its own buttons take the pointer.
    router.PointerDown(3, Centre("Hero/DeathMenu/Restart"), kScreen, world.scene());
    // The menu stops pointers from going through it, but its own buttons lie above its backdrop
    // and must still be found first.
    EXPECT_EQ(router.Holding(3), &At("Hero/DeathMenu/Restart"));
    EXPECT_TRUE(At<Button>("Hero/DeathMenu/Restart").IsHeld());
    router.PointerUp(3, Centre("Hero/DeathMenu/Restart"), kScreen, world.scene());
}

TEST_F(PointerRouterTest, TheSameReferencePointHitsTheSameWidgetOnAnyWindow) {
    // Reference points of the sandbox's controls; the attack button keeps its distance to the
    // bottom right corner, the stick to the bottom left, both scaled by height / 720.
    const glm::vec2 attack{1145.0f, 585.0f};
    struct Row {
        const char* what;
        glm::vec2 screen;
    } rows[] = {
        {"1280 x 720", {1280.0f, 720.0f}},
        {"1920 x 1080", {1920.0f, 1080.0f}},
        {"2560 x 1080, wider than 16:9", {2560.0f, 1080.0f}},
        {"1024 x 768, narrower", {1024.0f, 768.0f}},
    };
    for (const Row& row : rows) {
        // Only the height sets the scale; extra width just moves the right-hand controls outward.
        const float s = row.screen.y / 720.0f;
        // Measured back from the bottom right corner. At 1920 x 1080 the scale is 1.5 and the
        // button's 135 units to either edge become 202.5 pixels, so the point is (1717.5, 877.5);
        // at 2560 x 1080 only x changes, to 2357.5.
        const glm::vec2 attackPixel{row.screen.x - (1280.0f - attack.x) * s, row.screen.y - (720.0f - attack.y) * s};
        router.PointerDown(1, attackPixel, row.screen, world.scene());
        EXPECT_EQ(router.Holding(1), &At("Controls/AttackButton")) << row.what;
        // A cancel carries no position, as there is no place where the pointer was let go; the
        // button must still stop being held.
        router.PointerCancel(1);
        EXPECT_FALSE(At<Button>("Controls/AttackButton").IsHeld()) << row.what;

        // The stick reads the drag in reference units: 25 units up is half way.
        const glm::vec2 restPixel{kStickRest.x * s, row.screen.y - (720.0f - kStickRest.y) * s};
        // The stick keeps to the left edge, so x is simply scaled while y counts from the bottom:
        // (240, 840) at 1920 x 1080.
        router.PointerDown(2, restPixel, row.screen, world.scene());
        // 25 units at scale 1.5 are 37.5 pixels. If the drag were read in pixels, the axis would
        // show 0.75 and not 0.5.
        router.PointerMove(2, restPixel + glm::vec2(0.0f, -25.0f * s), row.screen, world.scene());
        EXPECT_NEAR(Vertical(), 0.5f, 1e-4f) << row.what;
        EXPECT_NEAR(Horizontal(), 0.0f, 1e-4f) << row.what;
        router.PointerUp(2, restPixel, row.screen, world.scene());
    }
    // The death menu's backdrop covers every window, whatever its shape.
    world.scene().Find("Hero/DeathMenu")->SetActive(true);
    router.PointerDown(1, {5.0f, 1075.0f}, {2560.0f, 1080.0f}, world.scene());
    router.PointerMove(1, {5.0f, 1000.0f}, {2560.0f, 1080.0f}, world.scene());
    EXPECT_FALSE(VirtualStick::isWalking);
}

TEST_F(PointerRouterTest, TheAdCardAndTheAchievementsScreenTakeEveryPointerAndCloseOnTheirCross) {
    InterstitialAd ad(world.engine().Ads(), "velmora-interstitial");
    GameServices& services = world.engine().Services();
    // The achievements screen belongs to the game services, so they are configured, activated and
    // signed in before it is asked for.
    services.InitializeInstance(services.BuildDefaultConfiguration());
    services.Activate();
    services.AuthenticateLocalUser(nullptr);
    ad.Load();
    // The world runs on for 1.2 seconds between the load and the first Show, which has to succeed.
    world.Step(1.2);

    // These rows need std::function because their lambdas capture the ad, the services and the
    // world. The crosses come from the same layout functions as the cards, given this window's
    // size.
    struct Row {
        const char* what;
        std::function<void()> show;
        std::function<bool()> showing;
        glm::vec2 cross;
    } rows[] = {
        {"the house ad", [&] { ASSERT_TRUE(ad.Show()); }, [&] { return world.engine().Ads().ShowingCard() != nullptr; },
         AdCardLayout(kScreen).close.Center()},
        {"the achievements screen", [&] { services.ShowAchievementsUI(); },
         [&] { return services.IsAchievementsUIShowing(); }, AchievementsLayout(kScreen, 1).close.Center()},
    };
    for (const Row& row : rows) {
        row.show();
        // Checked here as well, because a failed assertion inside a row's lambda leaves only the
        // lambda and not the test.
        ASSERT_TRUE(row.showing()) << row.what;
        Tap(1, Centre("Controls/AttackButton"));
        // A frame is played before the check, so that an attack starting late would show too.
        world.Frame();
        EXPECT_FALSE(hero->isAttacking) << row.what << " lies over the controls";
        router.PointerDown(2, kStickRest, kScreen, world.scene());
        router.PointerMove(2, kStickRest + glm::vec2(0.0f, -50.0f), kScreen, world.scene());
        EXPECT_FALSE(VirtualStick::isWalking) << row.what;
        router.PointerUp(2, kStickRest, kScreen, world.scene());

        // Down on the cross and off it again: the press is taken back.
        router.PointerDown(3, row.cross, kScreen, world.scene());
        // The middle of the window is off the cross; a card closes on a full click, just as a
        // button does.
        router.PointerUp(3, {640.0f, 360.0f}, kScreen, world.scene());
        EXPECT_TRUE(row.showing()) << row.what;
        Tap(3, row.cross);
        EXPECT_FALSE(row.showing()) << row.what;
    }
    // Both cards are closed by now, so the very tap that did nothing while each was up must reach
    // the button.
    Tap(1, Centre("Controls/AttackButton"));
    EXPECT_TRUE(hero->isAttacking) << "the controls take pointers again";
}

TEST_F(PointerRouterTest, TheDialogueBoxTakesPointersOnlyWhileOpen) {
    const glm::vec2 box = Centre("DialogueBox");
    WidgetList list;
    // The list is a snapshot of what is shown at this moment, so it has to be gathered again once
    // the box has opened.
    list.Gather(world.scene());
    EXPECT_EQ(PointerRouter::TargetAt(list.Widgets(), box, kScreen), nullptr) << "closed, it is not there";

    world.scene().Find("Talk")->Get<DialogueTrigger>()->TriggerDialogue();
    // Half a second gives the box time to open before the second gathering.
    world.Step(0.5);
    list.Gather(world.scene());
    const ShownWidget* target = PointerRouter::TargetAt(list.Widgets(), box, kScreen);
    // Must stop here on null, since the next check reads through the pointer.
    ASSERT_NE(target, nullptr);
    // The button over the box, whose tap reads the dialogue on.
    EXPECT_EQ(target->widget, &At<Button>("DialogueBox/Skip"));
}

TEST_F(PointerRouterTest, AToggleFlipsOnClickOnly) {
    // This replaces the sandbox, so the hero found during set-up is gone and must not be used in
    // this test.
    world.Load(R"({"objects": [{"name": "Sound", "components": [
        {"type": "Toggle", "rect": [600, 100, 80, 40], "anchor": "Top", "isOn": true}]}]})");
    world.Frame();
    Toggle& toggle = At<Toggle>("Sound");
    const glm::vec2 on = Centre("Sound");
    // The state starts on and goes off with this tap. The press let go 200 pixels below changes
    // nothing, as the toggle is only 40 high, and the last tap turns it on again.
    Tap(1, on);
    EXPECT_FALSE(toggle.IsOn());
    router.PointerDown(1, on, kScreen, world.scene());
    EXPECT_FALSE(toggle.IsOn()) << "not on the way down";
    router.PointerUp(1, on + glm::vec2(0.0f, 200.0f), kScreen, world.scene());
    EXPECT_FALSE(toggle.IsOn()) << "let go off it";
    Tap(1, on);
    EXPECT_TRUE(toggle.IsOn());
}

TEST_F(PointerRouterTest, PointersHeldAcrossASceneLoadLeaveTheNewSceneAlone) {
    router.PointerDown(1, kStickRest, kScreen, world.scene());
    router.PointerMove(1, kStickRest + glm::vec2(0.0f, -50.0f), kScreen, world.scene());
    router.PointerDown(2, Centre("Controls/BlockButton"), kScreen, world.scene());
    ASSERT_TRUE(PlayerController::isBlocking);

    // Loaded while pointers 1 and 2 are still down, so the router remembers widgets that no longer
    // exist.
    world.Load(test::SandboxWithDialogueBox("Again."));
    // The axes and the walking flag outlive the old scene, so they are cleared by hand; anything
    // they show afterwards must come from the router.
    Input::Reset();
    VirtualStick::isWalking = false;
    world.Frame();
    ASSERT_FALSE(PlayerController::isBlocking) << "the new hero starts unblocked";
    // The old scene's widgets are gone: the router must not touch them, nor the new ones.
    router.PointerMove(1, kStickRest + glm::vec2(50.0f, 0.0f), kScreen, world.scene());
    EXPECT_FALSE(VirtualStick::isWalking);
    EXPECT_EQ(Horizontal(), 0.0f);
    // The old ids still have to be let go of properly: the releases go to no widget, even with the
    // pointer over the new block button, yet the count of held pointers returns to zero.
    router.PointerUp(1, kStickRest, kScreen, world.scene());
    router.PointerUp(2, Centre("Controls/BlockButton"), kScreen, world.scene());
    EXPECT_FALSE(At<Button>("Controls/BlockButton").IsHeld());
    EXPECT_EQ(router.HeldPointers(), 0);

    // And they work on the new scene as on the old.
    Tap(3, Centre("Controls/AttackButton"));
    // The hero is looked up anew, because the fixture's pointer belongs to the scene that was
    // replaced.
    EXPECT_TRUE(world.scene().Find("Hero")->Get<PlayerController>()->isAttacking);
}

}  // namespace
}  // namespace velmora
