// The HUD health bars of the hero and the companion flash when a hit lands on them: a discrete
// hit, blocked or not, stamps the flash on the bar; a roll or the protection that avoids the hit
// and damage over time do not. Real overlaps of tagged trigger volumes in headless scenes.

#include <gtest/gtest.h>

#include <string>

#include "companion/PartyScene.h"
#include "companion/VezevadStatus.h"
#include "hero/HeroScene.h"
#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "support/TestWorld.h"

namespace velmora {
namespace {

class HeroBarFlash : public test::HeroScene {
protected:
    const Slider& Bar() { return *world.scene().Find("Hero/HealthBar")->Get<Slider>(); }
};

TEST_F(HeroBarFlash, TheBarFlashesForEveryHitThatLandsAndForNothingElse) {
    enum class Stance { Standing, Blocking, Rolling, Protected };
    struct Row {
        const char* what;
        const char* tag;
        Stance stance;
        bool flashes;
    } rows[] = {
        {"a basic hit", "EnemyBasicAttack", Stance::Standing, true},
        {"a blocked elite hit", "EnemyEliteAttack", Stance::Blocking, true},
        {"a basic hit rolled through", "EnemyBasicAttack", Stance::Rolling, false},
        {"an explosion under the protection", "EnemyExplosionAttack", Stance::Protected, false},
        {"poison, damage over time", "Poison", Stance::Standing, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LoadHero("", Volume("Hazard", row.tag));
        ASSERT_FALSE(HasFatalFailure());
        if (row.stance == Stance::Blocking) ControlButton("BlockButton").Press();
        if (row.stance == Stance::Rolling) ControlButton("RollButton").Click();
        if (row.stance == Stance::Protected) status->ProtectionSpell();
        const double before = GameTime::time;
        const float health = PlayerStatus::health;
        MoveOnto("Hazard");
        RunSteps(1);
        EXPECT_EQ(Bar().hitFlash.at > before, row.flashes);
        if (row.flashes) EXPECT_LT(PlayerStatus::health, health);
    }
}

TEST(VezevadBarFlash, HerBarFlashesForAHitButNotForPoison) {
    for (const bool poison : {false, true}) {
        SCOPED_TRACE(poison ? "poison" : "a basic hit");
        test::TestWorld world;
        const Vec3 farAway(15.0f, 0.5f, 15.0f);
        world.Load(test::SceneWith({test::Ground(), test::HeroPoint(Vec3(0.0f, 0.0f, 4.0f)),
                                    test::Point("VezevadTarget", Vec3(0.0f)), test::Companion(Vec3(0.0f)),
                                    test::TaggedVolume("Hazard", poison ? "Poison" : "EnemyBasicAttack", farAway)}));
        world.Frame();
        SceneObject& vezevad = *world.scene().Find("Vezevad");
        const Slider& bar = *world.scene().Find("Vezevad/HealthBar")->Get<Slider>();
        const double before = GameTime::time;
        world.scene().Find("Hazard")->SetPosition(vezevad.Position() + Vec3(0.0f, 0.8f, 0.0f));
        world.Step(0.1);
        EXPECT_LT(VezevadStatus::health, 100.0f) << "she was hurt either way";
        EXPECT_EQ(bar.hitFlash.at > before, !poison);
    }
}

}  // namespace
}  // namespace velmora
