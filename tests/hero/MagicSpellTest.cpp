// The magic button: the area after a wind-up, the cast sound, the cooldown image and the
// refusals, with the companion's pose called by the same button.

#include <gtest/gtest.h>

#include <string>

#include "companion/PartyScene.h"
#include "companion/VezevadStatus.h"
#include "hero/MagicSpell.h"
#include "platform/scene/TypeRegistry.h"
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
using test::TaggedVolume;

// Counts the overlaps that magic areas begin with it.
class MagicProbe : public Behaviour {
public:
    int magicBegins = 0;
    void OnOverlapBegin(SceneObject& other) override {
        if (other.tag == "PlayerMagic") ++magicBegins;
    }
};

class MagicSpellTest : public ::testing::Test {
protected:
    void SetUp() override { TypeRegistry::Register<MagicProbe>("MagicProbe"); }
    // The companion at the origin on her target; an enemy blade inside the magic area's reach
    // but clear of her own trigger volume.
    void Load(const std::string& set = "") {
        // The blade is 0.4 wide and centred at x = 2.5, so it spans 2.3 to 2.7 from the companion
        // at the origin. `set` goes to the spell buttons, which lets a test alter their scene
        // values.
        world.Load(SceneWith({Ground(), Hero(Vec3(0.0f, 0.0f, 3.0f)), Point("VezevadTarget", Vec3(0.0f)),
                              Companion(Vec3(0.0f)), SpellButtons(set),
                              R"({"name": "Blade", "tag": "EnemyBasicAttack", "position": [2.5, 0.8, 0], "components": [
                                  {"type": "Collider", "size": [0.4, 0.4, 0.4], "isTrigger": true,
                                   "blocksNavigation": false},
                                  {"type": "MagicProbe"}]})"}));
        world.Frame();
        button = world.scene().Find("SpellButtons/MagicButton")->Get<Button>();
        spell = world.scene().Find("SpellButtons/MagicButton")->Get<MagicSpell>();
        image = world.scene().Find("SpellButtons/MagicButton/CooldownImage")->Get<Image>();
        area = world.scene().Find("Vezevad/VezevadMagic");
        probe = world.scene().Find("Blade")->Get<MagicProbe>();
        her = world.scene().Find("Vezevad")->Get<VezevadStatus>();
        Sounds().Clear();
    }
    // Marks the press as time zero for StepTo. Presses expected to be refused call button->Click()
    // directly, so they leave that mark alone.
    void Press() {
        button->Click();
        pressedAt = GameTime::time;
    }
    // Runs frames until `seconds` of game time after the last press.
    void StepTo(double seconds) {
        // The budget ends the loop if game time stands still, and the 1e-9 absorbs rounding in the
        // summed frame times, which could otherwise cost one frame more. A time already passed
        // returns at once, so successive calls need rising times.
        for (int budget = world.Frames(seconds) + 2; budget > 0; --budget) {
            if (GameTime::time >= pressedAt + seconds - 1e-9) return;
            world.Frame();
        }
    }
    // Casting a reference throws std::bad_cast if another backend is active, so a wrong set-up
    // stops the test here.
    SilentAudioBackend& Sounds() { return dynamic_cast<SilentAudioBackend&>(Audio::Backend()); }

    test::TestWorld world;
    Button* button = nullptr;
    MagicSpell* spell = nullptr;
    Image* image = nullptr;
    SceneObject* area = nullptr;
    MagicProbe* probe = nullptr;
    VezevadStatus* her = nullptr;
    double pressedAt = 0.0;
};

TEST_F(MagicSpellTest, TheAreaComesOnHalfASecondAfterThePressForMagicDurationAndHitsWhatItReaches) {
    Load();
    Press();
    EXPECT_TRUE(spell->isMagicSpell);
    EXPECT_TRUE(her->isMagicSpell) << "the same button starts her casting pose";
    // The rows sit 0.05 s either side of two edges: on at 0.5 s, and off at 0.5 + 2 = 2.5 s. The
    // casting flag rises with the press and falls with the area, while the sound and probe counts
    // stay at 1, so neither repeats during the cast.
    struct Check {
        double at;
        bool area;
        int sounds;
        int probeBegins;
        bool casting;
    } checks[] = {{0.45, false, 0, 0, true},
                  {0.55, true, 1, 1, true},
                  {2.45, true, 1, 1, true},
                  {2.55, false, 1, 1, false},
                  {4.0, false, 1, 1, false}};
    for (const Check& c : checks) {
        StepTo(c.at);
        EXPECT_EQ(area->IsActiveInScene(), c.area) << "at " << c.at;
        EXPECT_EQ(Sounds().PlayCount("magicspell"), c.sounds) << "at " << c.at;
        EXPECT_EQ(probe->magicBegins, c.probeBegins) << "at " << c.at;
        EXPECT_EQ(spell->isMagicSpell, c.casting) << "at " << c.at;
    }
    // The blade touched only her magic area, which reports to no one but itself.
    EXPECT_EQ(VezevadStatus::health, 100.0f);
}

TEST_F(MagicSpellTest, TheCooldownImageEmptiesFromFullOverTheCooldownAndPressesWaitForIt) {
    // The scene asks for a full image; the check right after loading shows that start-up empties
    // it.
    Load(R"("MagicButton/CooldownImage/Image.fillAmount": 1)");
    EXPECT_EQ(image->FillAmount(), 0.0f) << "empty from the start";
    Press();
    // The expected fill is 1 - at / 8, for example 1 - 1.5 / 8 = 0.8125. Had the press at 0.2 s
    // restarted the cast, the area would be on from 0.7 to 2.7 s and the row at 2.6 s would fail.
    struct Check {
        double at;
        bool press;  // press here, before looking
        float fill;
        bool area;
        bool cooling;
    } checks[] = {
        {1.0 / 60.0, false, 1.0f, false, true}, {0.2, true, 0.975f, false, true},  // during the wind-up: refused
        {1.5, true, 0.8125f, true, true},                                          // during the cast: refused
        {2.6, false, 0.675f, false, true},                                         // the first cast ended on time
        {4.0, true, 0.5f, false, true},                                            // cooling down: refused
        {7.9, true, 0.0125f, false, true},      {8.05, false, 0.0f, false, false},
    };
    for (const Check& c : checks) {
        StepTo(c.at);
        // Clicking before the checks lets this row show a refused press that refilled the image.
        if (c.press) button->Click();
        EXPECT_NEAR(image->FillAmount(), c.fill, 0.01f) << "at " << c.at;
        EXPECT_EQ(area->IsActiveInScene(), c.area) << "at " << c.at;
        EXPECT_EQ(spell->isMagicOnCooldown, c.cooling) << "at " << c.at;
    }
    EXPECT_EQ(Sounds().PlayCount("magicspell"), 1);
    // The remaining time is back at the full length, ready for the next cast.
    EXPECT_EQ(spell->magicCooldown, 8.0f);
    // Ready again: a new cast with a full cooldown.
    Press();
    StepTo(0.55);
    EXPECT_TRUE(area->IsActiveInScene());
    EXPECT_EQ(Sounds().PlayCount("magicspell"), 2);
    EXPECT_NEAR(image->FillAmount(), 1.0f - 0.55f / 8.0f, 0.01f);
}

TEST_F(MagicSpellTest, TheFirstCooldownCountsFromTheScenesRemainingValueAndLaterOnesFromTheLength) {
    // The remaining value 4 is measured against the length 8, so the image starts at 4 / 8 = 0.5.
    // The second cast starts from 8 / 8 = 1, because the end of the first cooldown puts the full
    // length back.
    Load(R"("MagicButton/MagicSpell.magicCooldown": 4)");
    Press();
    world.Frame();
    EXPECT_NEAR(image->FillAmount(), 0.5f, 0.01f);
    StepTo(8.05);
    EXPECT_EQ(image->FillAmount(), 0.0f);
    Press();
    world.Frame();
    EXPECT_NEAR(image->FillAmount(), 1.0f, 0.01f);
}

TEST(MagicSpellData, DurationsThatAreNotAboveZeroFailTheLoadNamingTheField) {
    // This makes six loads, with 0 as the boundary that must itself be refused. A new world for
    // each load keeps one failure from affecting the next.
    for (const char* field : {"magicDuration", "magicCooldownTime", "magicCooldown"}) {
        for (const char* value : {"0", "-2"}) {
            test::TestWorld world;
            const std::string scene = std::string(R"({"objects": [{"name": "MagicButton", "components": [)") +
                                      R"({"type": "MagicSpell", ")" + field + "\": " + value + "}]}]}";
            auto error = world.engine().LoadSceneText(scene, "bad magic button");
            ASSERT_TRUE(error) << field << " " << value;
            // The text is searched for two fragments rather than compared whole, so its wording
            // may change around the field name and the bound.
            EXPECT_NE(error->Text().find(field), std::string::npos) << error->Text();
            EXPECT_NE(error->Text().find("above 0"), std::string::npos) << error->Text();
        }
    }
}

}  // namespace
}  // namespace velmora
