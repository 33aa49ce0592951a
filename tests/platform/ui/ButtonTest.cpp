/*
 * Checks how buttons and toggles call the operations bound to them in scene data, and how a load
 * reports widget data it cannot accept. The fixture loads a small scene in which a button and a
 * toggle are bound to a Receiver, so each test acts on a widget and then reads the Receiver's
 * counters. The last test needs no such scene: it loads one faulty widget at a time and looks at
 * the error that comes back.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTypes.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

// What buttons and toggles call: counts its calls and keeps the last bool it was given.
class Receiver : public Behaviour {
public:
    int clicks = 0;
    // Goes up on press and down on release, so 0 means that each hold which began has also ended.
    int holds = 0;
    std::vector<bool> flags;

    void Count() { ++clicks; }
    void Hold() { ++holds; }
    void LetGo() { --holds; }
    void SetFlag(bool on) { flags.push_back(on); }

    // The names given here are the ones the scene's "call" entries use to reach these methods.
    static void Describe(Fields<Receiver>& f) {
        f.Operation("Count", &Receiver::Count);
        f.Operation("Hold", &Receiver::Hold);
        f.Operation("LetGo", &Receiver::LetGo);
        f.Operation("SetFlag", &Receiver::SetFlag);
    }
};

class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations come before the load, because the scene text names its components by
        // these types.
        RegisterUiTypes();
        TypeRegistry::Register<Receiver>("Receiver");
        world.Load(R"({"objects": [
            {"name": "Hero", "components": [{"type": "Receiver"}]},
            {"name": "Canvas", "children": [
                {"name": "Block", "components": [{"type": "Button", "rect": [1000, 500, 120, 120],
                    "onClick": [{"object": "Hero", "call": "Count"}, {"object": "Hero", "call": "Count"}],
                    "onPress": [{"object": "Hero", "call": "Hold"}],
                    "onRelease": [{"object": "Hero", "call": "LetGo"}]}]},
                {"name": "Sound", "components": [{"type": "Toggle", "isOn": true,
                    "onValueChanged": [{"object": "Hero", "call": "SetFlag"}]}]}]}]})");
        hero = world.scene().Find("Hero")->Get<Receiver>();
        block = world.scene().Find("Canvas/Block")->Get<Button>();
        sound = world.scene().Find("Canvas/Sound")->Get<Toggle>();
        world.Frame();
    }

    test::TestWorld world;
    Receiver* hero = nullptr;
    Button* block = nullptr;
    Toggle* sound = nullptr;
};

// One click gives 2 clicks because onClick binds Count twice, so the row also shows that every
// binding in the list runs. A widget that must not react leaves the count at 0.
TEST_F(WidgetTest, AButtonCallsItsBindingsOnlyWhenActiveEnabledAndPressable) {
    struct Row {
        const char* what;
        bool pressable, canvasActive, enabled;
        int clicks;  // after one click
    } rows[] = {
        {"pressable, shown and enabled", true, true, true, 2},
        {"not pressable", false, true, true, 0},
        {"on a hidden canvas", true, false, true, 0},
        {"disabled", true, true, false, 0},
    };
    SceneObject* canvas = world.scene().Find("Canvas");
    for (const Row& row : rows) {
        hero->clicks = 0;
        hero->holds = 0;
        block->pressable = row.pressable;
        canvas->SetActive(row.canvasActive);
        block->SetEnabled(row.enabled);
        block->Click();
        block->Press();
        EXPECT_EQ(hero->clicks, row.clicks) << row.what;
        // Press goes through the same conditions as Click but has one binding: 2 / 2 = 1 hold when
        // the button works, 0 / 2 = 0 when it does not.
        EXPECT_EQ(hero->holds, row.clicks / 2) << row.what;
        // Everything is switched back on before the release, so that the next row starts from a
        // working button with no hold. In the rows where the press was refused, the release must
        // not take holds below 0.
        block->pressable = true;
        canvas->SetActive(true);
        block->SetEnabled(true);
        block->Release();
        EXPECT_EQ(hero->holds, 0) << row.what;
    }
}

TEST_F(WidgetTest, AHeldButtonIsReleasedEvenAfterItWasHidden) {
    block->Press();
    block->Press();  // a second finger
    EXPECT_EQ(hero->holds, 1);
    EXPECT_TRUE(block->IsHeld());
    world.scene().Find("Canvas")->SetActive(false);
    block->Release();
    EXPECT_EQ(hero->holds, 0) << "the hold ends, so the hero does not block for ever";
    block->Release();
    EXPECT_EQ(hero->holds, 0) << "no release without a press";
}

// The toggle loads as on, so SetIsOn(true) changes nothing. The first SetIsOn(false) reports false
// and the second is no change. SetIsOnWithoutNotify(true) turns it on silently, and the click then
// turns it off and reports false, which makes two entries, both false.
TEST_F(WidgetTest, AToggleReportsItsNewStateOnlyWhenItChanges) {
    sound->SetIsOn(true);
    EXPECT_TRUE(hero->flags.empty());
    sound->SetIsOn(false);
    sound->SetIsOn(false);
    sound->SetIsOnWithoutNotify(true);
    sound->Click();
    EXPECT_EQ(hero->flags, (std::vector<bool>{false, false}));
    EXPECT_FALSE(sound->IsOn());
    world.scene().Find("Canvas")->SetActive(false);
    sound->Click();
    EXPECT_FALSE(sound->IsOn()) << "a hidden toggle cannot be clicked";
    EXPECT_EQ(hero->flags.size(), 2u);
}

TEST(WidgetData, BadWidgetDataFailsTheLoadNamingTheField) {
    RegisterUiTypes();
    test::TestWorld world;
    struct Row {
        const char* component;
        const char* field;
        const char* message;
    } rows[] = {
        {R"({"type": "Button", "rect": [0, 0, 10]})", "Button.rect", "expected [x, y, width, height]"},
        {R"({"type": "Panel", "rect": [0, 0, -5, 10]})", "Panel.rect", "width and height must be 0 or more"},
        {R"({"type": "Image", "color": [1, 0.5, 2]})", "Image.color", "each channel 0..1"},
        {R"({"type": "TextLabel", "anchor": "Middle"})", "TextLabel.anchor", "expected anchor (TopLeft"},
        {R"({"type": "VirtualStick", "axes": "Diagonal"})", "VirtualStick.axes",
         "\"Both\", \"Horizontal\" or \"Vertical\""},
        {R"({"type": "Button", "onClick": [{"object": "Nobody", "call": "Count"}]})", "Button.onClick",
         "no object at path 'Nobody'"},
    };
    for (const Row& row : rows) {
        // Each component is wrapped in the same one-object scene, so the row's component is what
        // makes the load fail.
        auto error = world.engine().LoadSceneText(
            std::string(R"({"objects": [{"name": "Widget", "components": [)") + row.component + "]}]}", "hud");
        // A load that succeeds returns no error, and the lines below read through it, so the test
        // has to stop here in that case.
        ASSERT_TRUE(error) << row.component;
        EXPECT_EQ(error->field, row.field);
        EXPECT_NE(error->message.find(row.message), std::string::npos) << error->Text();
    }
}

}  // namespace
}  // namespace velmora
