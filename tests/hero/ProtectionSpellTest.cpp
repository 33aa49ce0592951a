// The protection button: both shields for the protection's length, the cast sound, the cooldown
// image and the refusals, with the hero's and the companion's protection called by the same
// button.

#include <gtest/gtest.h>

#include <string>

#include "companion/PartyScene.h"
#include "companion/VezevadStatus.h"
#include "hero/ProtectionSpell.h"
#include "hero/PlayerStatus.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

using test::Companion;
using test::Ground;
using test::Hero;
using test::Point;
using test::SceneWith;
using test::SpellButtons;

// Presses the protection button in a small scene with the hero and his companion, then steps game
// time and compares the shields, the sound count, the cooldown image and the three protection
// flags. SetUp loads the scene and runs one frame before it looks anything up, then clears the
// sounds so that counts start at the test's own presses. Press stores the moment of the click and
// StepTo measures from it, so a StepTo needs a Press before it.
class ProtectionSpellTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.Load(SceneWith({Ground(), Hero(Vec3(0.0f, 0.0f, 3.0f)), Point("VezevadTarget", Vec3(0.0f)),
                              Companion(Vec3(0.0f)), SpellButtons()}));
        world.Frame();
        button = world.scene().Find("SpellButtons/ProtectionButton")->Get<Button>();
        spell = world.scene().Find("SpellButtons/ProtectionButton")->Get<ProtectionSpell>();
        image = world.scene().Find("SpellButtons/ProtectionButton/CooldownImage")->Get<Image>();
        rirerShield = world.scene().Find("Hero/RirerShield");
        vezevadShield = world.scene().Find("Vezevad/VezevadShield");
        hero = world.scene().Find("Hero")->Get<PlayerStatus>();
        her = world.scene().Find("Vezevad")->Get<VezevadStatus>();
        Sounds().Clear();
    }
    // Restarts the clock that StepTo uses, whether or not the spell accepts the click. A press
    // that is expected to be refused in the middle of a timeline therefore calls button->Click()
    // directly.
    void Press() {
        button->Click();
        pressedAt = GameTime::time;
    }
    // Runs frames until `seconds` of game time after the last press.
    void StepTo(double seconds) {
        // Targets are absolute, not added up: StepTo(3.05) after StepTo(2.95) runs only about 0.1
        // s. The budget keeps the loop finite, and running out of it returns without a failure,
        // leaving the checks that follow to notice.
        for (int budget = world.Frames(seconds) + 2; budget > 0; --budget) {
            if (GameTime::time >= pressedAt + seconds - 1e-9) return;
            world.Frame();
        }
    }
    // Not the opposite of ShieldsDown: with only one shield showing both are false, which is why
    // the tests check the two together.
    bool ShieldsUp() const { return rirerShield->IsActiveInScene() && vezevadShield->IsActiveInScene(); }
    bool ShieldsDown() const { return !rirerShield->IsActiveInScene() && !vezevadShield->IsActiveInScene(); }
    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }

    test::TestWorld world;
    Button* button = nullptr;
    ProtectionSpell* spell = nullptr;
    Image* image = nullptr;
    SceneObject* rirerShield = nullptr;
    SceneObject* vezevadShield = nullptr;
    PlayerStatus* hero = nullptr;
    VezevadStatus* her = nullptr;
    double pressedAt = 0.0;
};

TEST_F(ProtectionSpellTest, APressRaisesBothShieldsAtOnceForThreeSecondsAndProtectsHeroAndCompanion) {
    ASSERT_TRUE(ShieldsDown());
    Press();
    EXPECT_TRUE(ShieldsUp());
    EXPECT_TRUE(spell->isProtectionSpell);
    EXPECT_EQ(Sounds().PlayCount("protectionspell"), 1);
    EXPECT_TRUE(hero->isProtectionSpell) << "the hero's own protection";
    EXPECT_TRUE(her->isProtectionSpell) << "the companion's own protection";
    StepTo(2.95);
    EXPECT_TRUE(ShieldsUp());
    StepTo(3.05);
    EXPECT_TRUE(ShieldsDown());
    EXPECT_FALSE(spell->isProtectionSpell);
    EXPECT_FALSE(her->isProtectionSpell);
    EXPECT_FALSE(hero->isProtectionSpell);
}

TEST_F(ProtectionSpellTest, TheCooldownImageEmptiesOverTenSecondsFromThePressAndPressesWaitForIt) {
    Press();
    struct Check {
        double at;
        bool press;  // press here, before looking
        float fill;
        bool shields;
        bool cooling;
    } checks[] = {
        {1.0 / 60.0, false, 1.0f, true, true}, {1.0, true, 0.9f, true, true},  // shields up: refused
        {3.5, false, 0.65f, false, true},                                      // the first shields fell on time
        {5.0, true, 0.5f, false, true},                                        // cooling down: refused
        {9.9, true, 0.01f, false, true},       {10.05, false, 0.0f, false, false},
    };
    for (const Check& c : checks) {
        StepTo(c.at);
        if (c.press) button->Click();
        EXPECT_NEAR(image->FillAmount(), c.fill, 0.01f) << "at " << c.at;
        EXPECT_EQ(ShieldsUp(), c.shields) << "at " << c.at;
        EXPECT_EQ(ShieldsDown(), !c.shields) << "at " << c.at;
        EXPECT_EQ(spell->isProtectionOnCooldown, c.cooling) << "at " << c.at;
    }
    // The clicks at 1, 5 and 9.9 s were refused, so they played nothing; only the first press has
    // sounded.
    EXPECT_EQ(Sounds().PlayCount("protectionspell"), 1);
    EXPECT_EQ(spell->protectionCooldown, 10.0f);
    Press();
    EXPECT_TRUE(ShieldsUp());
    EXPECT_EQ(Sounds().PlayCount("protectionspell"), 2);
    world.Frame();
    EXPECT_NEAR(image->FillAmount(), 1.0f, 0.01f);
}

// One button calls several protections, and each applies its own conditions: the dead companion
// refuses hers without stopping the shields or the hero's.
TEST_F(ProtectionSpellTest, WithTheCompanionDeadTheShieldsStillShowButHerPoseIsRefused) {
    VezevadStatus::isDead = true;
    Press();
    EXPECT_TRUE(ShieldsUp());
    EXPECT_FALSE(her->isProtectionSpell);
    EXPECT_TRUE(hero->isProtectionSpell) << "the hero's own rules let him";
}

// Zero is refused as well as a negative, for each field on its own: six loads, each in a new
// world. The message must hold both the field's name and the limit, so that a bad scene can be
// traced to its entry.
TEST(ProtectionSpellData, DurationsThatAreNotAboveZeroFailTheLoadNamingTheField) {
    for (const char* field : {"protectionDuration", "protectionCooldownTime", "protectionCooldown"}) {
        for (const char* value : {"0", "-3"}) {
            test::TestWorld world;
            const std::string scene = std::string(R"({"objects": [{"name": "ProtectionButton", "components": [)") +
                                      R"({"type": "ProtectionSpell", ")" + field + "\": " + value + "}]}]}";
            auto error = world.engine().LoadSceneText(scene, "bad protection button");
            ASSERT_TRUE(error) << field << " " << value;
            EXPECT_NE(error->Text().find(field), std::string::npos) << error->Text();
            EXPECT_NE(error->Text().find("above 0"), std::string::npos) << error->Text();
        }
    }
}

}  // namespace
}  // namespace velmora
