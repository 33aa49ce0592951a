/*
 * Renders the HUD into a window over a cleared green frame, reads the pixels back and checks
 * single points or counts of bright or changed pixels. A test opens the fixture, alters widgets or
 * services, runs the world where time must pass, then draws and probes the image. Probe points
 * come mostly from the widgets' own screen rectangles, with fixed pixel offsets from them that
 * hold at the test's window size. The checks are loose bounds on colour and brightness, not
 * comparisons with stored pictures. Without a display the tests are skipped.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dialogue/DialogueTrigger.h"
#include "platform/scene/Scene.h"
#include "platform/services/GameServices.h"
#include "platform/services/InterstitialAd.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Widget.h"
#include "render/Hud.h"
#include "render/HudOverlayLayout.h"
#include "render/HudScene.h"
#include "render/Screenshot.h"
#include "render/WidgetList.h"
#include "support/DisplayWindow.h"

namespace velmora {
namespace {

// The cleared background the HUD is drawn over: a grassy green no widget uses.
constexpr float kBackground[3] = {0.30f, 0.42f, 0.30f};

struct Rgb {
    // Kept as int rather than bytes, so that the tests can subtract channels into negative numbers
    // and add them up to 765.
    int r, g, b;
};

// Cuts fractions off rather than rounding: a probe at (384.25, 37.625) reads column 384, row 37.
// The point has to lie inside the image.
Rgb PixelAt(const RgbImage& image, glm::vec2 point) {
    std::uint8_t rgb[3];
    image.At(static_cast<int>(point.x), static_cast<int>(point.y), rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

// A plain sum from 0 to 765, which the tests use as their scale: white is 765 and the cleared
// ground is 77 + 107 + 77 = 261.
int Brightness(Rgb c) { return c.r + c.g + c.b; }

bool IsBackground(Rgb c, int tolerance = 6) {
    // The wanted channel is rounded to a byte, so 0.30 becomes 77 and 0.42 becomes 107. With the
    // usual tolerance of 6, red and blue from 71 to 83 and green from 101 to 113 pass, which
    // absorbs the rounding of the frame buffer.
    auto near = [&](int v, float want) { return std::abs(v - static_cast<int>(want * 255.0f + 0.5f)) <= tolerance; };
    return near(c.r, kBackground[0]) && near(c.g, kBackground[1]) && near(c.b, kBackground[2]);
}

// Pixels of `rect` that are not the background / that are near white (text).
int CountNotBackground(const RgbImage& image, const Rect& rect) {
    int count = 0;
    // The edges are cut to whole pixels, and the right and bottom ones are left out. A rectangle
    // from (0, 0) of 1280 by 720 therefore visits 921600 pixels, each once, which the ad card's
    // test relies on for its exact count.
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
            if (!IsBackground(PixelAt(image, {x, y}))) ++count;
    return count;
}
// The limit itself does not count, only sums above it. At 600 near-white letters pass while the
// ground's 261 does not; callers go down to 450 where the text may be dimmer or smaller.
int CountBright(const RgbImage& image, const Rect& rect, int above = 600) {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x)
            if (Brightness(PixelAt(image, {x, y})) > above) ++count;
    return count;
}

// The sandbox's HUD drawn by a real Hud into a real window over a cleared frame.
class HudDisplayTest : public ::testing::Test {
protected:
    void Open(glm::ivec2 size, HudSettings settings = {}) {
        window = test::OpenTestWindow(size.x, size.y);
        // The skip returns from Open alone, not from the test that called it. That is why each
        // test looks at `window` straight after Open and returns when it is null; going on would
        // use a Hud that was never made.
        if (!window) GTEST_SKIP() << "no display: set DISPLAY or run under xvfb-run";
        drawable = window->DrawableSize();
        hud = std::make_unique<Hud>(settings);
        std::string error;
        ASSERT_TRUE(hud->Init(error)) << error;
        world.Load(
            test::SandboxWithDialogueBox("The forest has gone quiet, Rirer. Keep your sword close "
                                         "and stay beside me until we reach the gate."));
        // One frame runs before the first drawing, so that the objects just loaded have been
        // updated once.
        world.Frame();
    }
    void TearDown() override {
        // The Hud is null when the test was skipped. Otherwise it is shut down here, while the
        // window and its GL context still exist.
        if (hud) hud->Shutdown();
    }

    // Clears, renders and reads back in one go, so each image shows only the state at this call;
    // world time does not move. The picture is also written under /tmp for a look by eye, and a
    // later drawing with the same name replaces it.
    RgbImage Draw(const char* png) {
        glViewport(0, 0, drawable.x, drawable.y);
        glClearColor(kBackground[0], kBackground[1], kBackground[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        hud->Render(world.scene(), drawable);
        RgbImage image = ReadFrameBuffer(drawable.x, drawable.y);
        std::string error;
        EXPECT_TRUE(WritePng(image, std::string("/tmp/") + png, error)) << error;
        return image;
    }
    template <class W = Widget>
    W& At(const char* path) {
        // Both lookups are dereferenced unchecked, so the path has to name an object of the loaded
        // scene that carries a W. Left at Widget, it serves ScreenRect for widgets of differing
        // kinds.
        return *world.scene().Find(path)->Get<W>();
    }
    Rect ScreenRect(const char* path) { return WidgetList::ScreenRectOf(At(path), Screen()); }
    glm::vec2 Screen() const { return {static_cast<float>(drawable.x), static_cast<float>(drawable.y)}; }

    test::TestWorld world;
    std::unique_ptr<GameWindow> window;
    // Declared after the window, and so destroyed before it.
    std::unique_ptr<Hud> hud;
    glm::ivec2 drawable{0};
};

TEST_F(HudDisplayTest, TheSandboxHudShowsItsBarsStickAndButtons) {
    Open({1280, 720});
    if (!window) return;
    const RgbImage image = Draw("hud_sandbox.png");

    // The hero's full health bar: red along its middle.
    const Rect bar = ScreenRect("Hero/HealthBar");
    for (float f : {0.1f, 0.5f, 0.9f}) {
        const Rgb c = PixelAt(image, {bar.x + bar.width * f, bar.y + bar.height * 0.55f});
        EXPECT_GT(c.r, 170) << "at " << f;
        EXPECT_LT(c.g, 90) << "at " << f;
        EXPECT_LT(c.b, 90) << "at " << f;
    }
    // The companion's bar in a health green, not a mana blue; each bar with its owner's name.
    const Rect herBar = ScreenRect("Vezevad/HealthBar");
    const Rgb green = PixelAt(image, herBar.Center());
    EXPECT_GT(green.g, green.r + 60);
    EXPECT_GT(green.g, green.b + 40);
    EXPECT_GT(CountBright(image, ScreenRect("Hero/HealthBar/Name")), 20) << "Rirer";
    EXPECT_GT(CountBright(image, ScreenRect("Vezevad/HealthBar/Name")), 20) << "Vezevad";

    // The stick: the ring darkens the ground around the knob, the knob is light.
    const glm::vec2 rest = ScreenRect("Controls/Stick/Knob").Center();
    const Rgb ring = PixelAt(image, rest + glm::vec2(0.0f, -62.0f));
    // The limit is 261 - 30 = 231, so the ring has to be visibly darker than bare ground 62 pixels
    // above the knob's centre.
    EXPECT_LT(Brightness(ring), Brightness({77, 107, 77}) - 30);
    EXPECT_GT(Brightness(PixelAt(image, rest + glm::vec2(-20.0f, 0.0f))), 500);

    // Every button shows over the background, with its label.
    for (const char* path :
         {"Controls/AttackButton", "Controls/RollButton", "Controls/BlockButton", "Controls/InteractButton",
          "Controls/PauseButton", "SpellButtons/ProtectionButton", "SpellButtons/MagicButton"}) {
        const Rect r = ScreenRect(path);
        // 85 % of the way down is still on the round button, while two pixels in from the bottom
        // right corner of its rectangle is outside the circle.
        EXPECT_FALSE(IsBackground(PixelAt(image, {r.x + r.width * 0.5f, r.y + r.height * 0.85f}))) << path;
        EXPECT_GT(CountBright(image, r), 20) << path << ": its label";
        EXPECT_TRUE(IsBackground(PixelAt(image, {r.x + r.width - 2.0f, r.y + r.height - 2.0f})))
            << path << ": round, its corner is clear";
    }
    // The closed dialogue box and the hidden death menus draw nothing.
    EXPECT_EQ(CountNotBackground(image, ScreenRect("DialogueBox")), 0);
    EXPECT_TRUE(IsBackground(PixelAt(image, {640.0f, 250.0f})));
}

TEST_F(HudDisplayTest, HeldLockedAndCoolingButtonsLookSo) {
    Open({1280, 720});
    if (!window) return;
    const Rect block = ScreenRect("Controls/BlockButton");
    const glm::vec2 body{block.x + block.width * 0.5f, block.y + block.height * 0.8f};
    const Rgb idle = PixelAt(Draw("hud_idle.png"), body);

    // The changes in this test are drawn with no world frame between, so the look has to follow
    // from the widget's state at the moment of drawing. The button is released again before it is
    // locked, to keep the two looks apart.
    At<Button>("Controls/BlockButton").Press();
    const Rgb held = PixelAt(Draw("hud_held.png"), body);
    At<Button>("Controls/BlockButton").Release();
    EXPECT_GT(Brightness(held), Brightness(idle) + 40) << "lighter while held";

    At<Button>("Controls/BlockButton").pressable = false;
    const RgbImage locked = Draw("hud_locked.png");
    const Rgb grey = PixelAt(locked, body);
    EXPECT_LT(std::abs(grey.r - grey.b), 12) << "greyed";
    EXPECT_LT(CountBright(locked, block), 5) << "its label dimmed";

    // Half the roll's cooldown left: the sweep from twelve o'clock covers the right half.
    At<Image>("Controls/RollButton/Cooldown").SetFillAmount(0.5f);
    const RgbImage cooling = Draw("hud_cooldown.png");
    const glm::vec2 roll = ScreenRect("Controls/RollButton").Center();
    // The two points mirror each other about the button's centre, so the sweep is what sets them
    // apart: the right one has to be darker by more than 15.
    const Rgb right = PixelAt(cooling, roll + glm::vec2(30.0f, 20.0f));
    const Rgb left = PixelAt(cooling, roll + glm::vec2(-30.0f, 20.0f));
    EXPECT_LT(Brightness(right) + 15, Brightness(left));
}

TEST_F(HudDisplayTest, ALostPartOfAHealthBarEmptiesAndStaysLitAMoment) {
    Open({1280, 720});
    if (!window) return;
    const Rect bar = ScreenRect("Hero/HealthBar");
    // The full bar is rendered once before the loss, so this Hud has drawn the old value before it
    // meets the new one.
    Draw("hud_full.png");
    At<Slider>("Hero/HealthBar").SetValue(40.0f);
    const RgbImage hit = Draw("hud_hit.png");
    // The probes at 70 % and 20 % of the length stand for lost and kept health, which holds as
    // long as 40 fills the bar to somewhere between them.
    const glm::vec2 lost{bar.x + bar.width * 0.7f, bar.y + bar.height * 0.55f};
    const glm::vec2 kept{bar.x + bar.width * 0.2f, bar.y + bar.height * 0.55f};
    EXPECT_GT(PixelAt(hit, kept).r, 170);
    const Rgb lit = PixelAt(hit, lost);
    EXPECT_GT(lit.g, 150) << "the part just lost is lit, not red";

    // Some seconds on, it is the bar's dark back.
    for (int i = 0; i < 90; ++i) world.Frame();
    const Rgb drained = PixelAt(Draw("hud_drained.png"), lost);
    // The limit of 150 lies well under the ground's 261, so a bar that vanished altogether would
    // fail here too.
    EXPECT_LT(Brightness(drained), 150);
}

TEST_F(HudDisplayTest, AnOpenDialogueBoxShowsTheSpeakerAndTheTypedSentence) {
    Open({1280, 720});
    if (!window) return;
    world.scene().Find("Talk")->Get<DialogueTrigger>()->TriggerDialogue();
    // Gives the box time to open and the sentence time to be typed out; the letters are counted
    // only afterwards.
    world.Step(2.0);
    const RgbImage image = Draw("hud_dialogue.png");
    const Rect box = ScreenRect("DialogueBox");
    const Rgb panel = PixelAt(image, {box.x + box.width - 12.0f, box.y + box.height * 0.5f});
    EXPECT_LT(Brightness(panel), 90) << "the box's dark panel";
    EXPECT_GT(CountBright(image, ScreenRect("DialogueBox/Text")), 400) << "the sentence's letters";
    // The speaker's name in gold, from the left.
    const Rect name = ScreenRect("DialogueBox/Name");
    int gold = 0;
    for (int y = static_cast<int>(name.y); y < static_cast<int>(name.y + name.height); ++y)
        for (int x = static_cast<int>(name.x); x < static_cast<int>(name.x + 200.0f); ++x) {
            const Rgb c = PixelAt(image, {x, y});
            // White letters fail on blue, which has to stay under 150, so only a yellowish colour
            // is counted.
            if (c.r > 200 && c.g > 150 && c.b < 150) ++gold;
        }
    EXPECT_GT(gold, 60);
}

TEST_F(HudDisplayTest, TheAdCardAndTheAchievementsScreenCoverTheGame) {
    Open({1280, 720});
    if (!window) return;
    GameServices& services = world.engine().Services();
    // The services are configured, activated and signed in, and a frame is run, before the screen
    // is asked for; the assertion below stops the test if it did not open.
    services.InitializeInstance(services.BuildDefaultConfiguration());
    services.Activate();
    services.AuthenticateLocalUser(nullptr);
    world.Frame();
    services.ShowAchievementsUI();
    ASSERT_TRUE(services.IsAchievementsUIShowing());
    const RgbImage achievements = Draw("hud_achievements.png");
    const OverlayLayout panel = AchievementsLayout(Screen(), 1);
    EXPECT_GT(CountBright(achievements, panel.card, 450), 800) << "its title and rows";
    EXPECT_GT(CountBright(achievements, panel.close), 40) << "its cross";
    EXPECT_LT(Brightness(PixelAt(achievements, {8.0f, 700.0f})), Brightness({77, 107, 77}) - 60) << "the game dimmed";
    // Closed before the ad is shown, so that the next image holds the card alone.
    services.CloseAchievementsUI();

    InterstitialAd ad(world.engine().Ads(), "velmora-interstitial");
    ad.Load();
    // Loading takes world time, so the ad is stepped forward before Show, which has to succeed for
    // the card to be drawn.
    world.Step(1.2);
    ASSERT_TRUE(ad.Show());
    const RgbImage card = Draw("hud_ad.png");
    EXPECT_EQ(CountNotBackground(card, {0.0f, 0.0f, Screen().x, Screen().y}), drawable.x * drawable.y)
        << "the card hides the whole game";
    EXPECT_GT(CountBright(card, AdCardLayout(Screen()).close), 40) << "its cross";
    ad.Close();
}

TEST_F(HudDisplayTest, ALargerWindowScalesTheHudByItsHeight) {
    Open({1600, 900});
    if (!window) return;
    // The positions below are worked out by hand for exactly this size, so another drawable size
    // ends the test here.
    ASSERT_EQ(drawable, glm::ivec2(1600, 900));
    const RgbImage image = Draw("hud_1600.png");
    // 1.25 pixels per reference unit: the health bar at (130, 22.5), 282.5 long.
    const Rgb c = PixelAt(image, {130.0f + 282.5f * 0.9f, 22.5f + 27.5f * 0.55f});
    EXPECT_GT(c.r, 170);
    EXPECT_LT(c.g, 90);
    EXPECT_TRUE(IsBackground(PixelAt(image, {130.0f + 282.5f * 0.9f, 22.5f + 27.5f + 8.0f}))) << "under it";
    // The companion's, (130, 66.25), 237.5 long.
    EXPECT_FALSE(IsBackground(PixelAt(image, {130.0f + 237.5f * 0.9f, 66.25f + 11.0f})));
    EXPECT_TRUE(IsBackground(PixelAt(image, {130.0f + 237.5f + 8.0f, 66.25f + 11.0f})));
    // The attack button keeps its distance to the bottom right corner.
    const glm::vec2 attack{1600.0f - (1280.0f - 1145.0f) * 1.25f, 900.0f - (720.0f - 585.0f) * 1.25f};
    // The scale is 900 / 720 = 1.25, which puts the button's centre at (1431.25, 731.25). Its
    // lower edge has to fall between 70 and 106 pixels below that, or 56 to 84.8 reference units.
    EXPECT_FALSE(IsBackground(PixelAt(image, attack + glm::vec2(0.0f, 70.0f))));
    EXPECT_TRUE(IsBackground(PixelAt(image, attack + glm::vec2(0.0f, 106.0f))));
}

TEST_F(HudDisplayTest, AToggleShowsItsStateAsASwitch) {
    Open({1280, 720});
    if (!window) return;
    // Replaces the sandbox scene that Open loaded, so the paths used there no longer apply in this
    // test.
    world.Load(R"({"objects": [{"name": "Sound", "components": [
        {"type": "Toggle", "rect": [600, 300, 80, 40], "anchor": "Center", "isOn": true}]}]})");
    world.Frame();
    const Rect r = ScreenRect("Sound");
    // A quarter of the 80 unit width to either side of the middle: one point falls on the knob and
    // the other on the bare track, and they swap when the state does.
    const glm::vec2 left{r.x + r.width * 0.5f - 20.0f, r.y + r.height * 0.5f};
    const glm::vec2 right{r.x + r.width * 0.5f + 20.0f, r.y + r.height * 0.5f};
    const RgbImage on = Draw("hud_toggle_on.png");
    EXPECT_GT(Brightness(PixelAt(on, right)), 700) << "the knob at the right";
    EXPECT_GT(PixelAt(on, left).g, PixelAt(on, left).r + 60) << "a green track";
    At<Toggle>("Sound").SetIsOnWithoutNotify(false);
    const RgbImage off = Draw("hud_toggle_off.png");
    EXPECT_GT(Brightness(PixelAt(off, left)), 700) << "the knob at the left";
    const Rgb track = PixelAt(off, right);
    EXPECT_LT(std::abs(track.g - track.r), 20) << "a grey track";
}

TEST_F(HudDisplayTest, FontFilesThatCannotBeUsedAreNamedAndAnotherFontStandsIn) {
    Open({1280, 720});
    if (!window) return;
    const std::filesystem::path folder = world.saveDir() / "fonts";
    std::filesystem::create_directories(folder / "junk");
    std::filesystem::create_directories(folder / "regular-only");
    std::ofstream(folder / "junk" / HudFonts::kRegularFile) << "not a font";
    std::ofstream(folder / "junk" / HudFonts::kBoldFile) << "not a font either";
    // Copies the real regular face, so the default font folder has to hold it; copy_file throws
    // when the source is missing or the target already exists.
    std::filesystem::copy_file(std::string(HudFonts::kDefaultFolder) + "/" + HudFonts::kRegularFile,
                               folder / "regular-only" / HudFonts::kRegularFile);
    struct Row {
        std::string folder;
        std::vector<std::string> named;  // in the warning
    } rows[] = {
        {"/nonexistent/fonts",
         {"/nonexistent/fonts/DejaVuSans.ttf", "/nonexistent/fonts/DejaVuSans-Bold.ttf", "built-in font"}},
        {(folder / "junk").string(), {(folder / "junk").string(), "could not be rasterised", "built-in font"}},
        {(folder / "regular-only").string(), {"regular-only/DejaVuSans-Bold.ttf", "regular face stands in"}},
    };
    // The dialogue is opened once, ahead of the loop, so every font folder has the same typed
    // sentence to draw.
    world.scene().Find("Talk")->Get<DialogueTrigger>()->TriggerDialogue();
    world.Step(2.0);
    for (const Row& row : rows) {
        // The old Hud is shut down by hand first, because the assignment builds the new one before
        // it destroys the old.
        hud->Shutdown();
        hud = std::make_unique<Hud>(HudSettings{row.folder});
        std::string error;
        // Unusable fonts must not make Init fail; they are reported through FontWarning, which is
        // searched for each fragment of the row.
        ASSERT_TRUE(hud->Init(error)) << row.folder << ": " << error;
        for (const std::string& part : row.named)
            EXPECT_NE(hud->FontWarning().find(part), std::string::npos) << hud->FontWarning();
        const RgbImage image = Draw("hud_fallback.png");
        EXPECT_GT(CountBright(image, ScreenRect("DialogueBox/Text")), 200) << row.folder << ": text is still drawn";
        EXPECT_GT(CountBright(image, ScreenRect("Controls/AttackButton"), 450), 20) << row.folder << ": labels too";
    }
}

}  // namespace
}  // namespace velmora
