#pragma once
// The main menu: signs the player in to the game services, unlocks the level buttons from the
// saved cleared flags, opens the achievements screen and the game's profile page.

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Fields.h"
#include "platform/ui/Button.h"

namespace velmora {

class GameServices;

class MenuScreen : public Behaviour {
public:
    // The game-services SDK once the first main menu has set it up; null before. Lives for the
    // whole run.
    static inline GameServices* platform = nullptr;

    // Level buttons 2 to 16: button N can be pressed once level N - 1 is cleared. The level 1
    // button is never locked, so it has no field. Each gets "Win level N - 1 to unlock" as the
    // text it shows while locked, unless the scene gave one.
    Button *level2 = nullptr, *level3 = nullptr, *level4 = nullptr, *level5 = nullptr, *level6 = nullptr,
           *level7 = nullptr, *level8 = nullptr, *level9 = nullptr, *level10 = nullptr, *level11 = nullptr,
           *level12 = nullptr, *level13 = nullptr, *level14 = nullptr, *level15 = nullptr, *level16 = nullptr;
    // The game's account on the photo-sharing app, for the profile link.
    std::string instagramAccount = "velmoraquest";

    static void ResetGlobals() { platform = nullptr; }

    void OnStart() override;

    // Opens the game services' achievements screen; says on screen when it cannot (no player is
    // signed in).
    void ShowAchievements();
    // Opens the game's page in the photo-sharing app.
    void Instagram();

    // The button of level n (2 to 16), or null when the scene gave none.
    Button* LevelButton(int n) const;
    // "instagram://user?username=<account>".
    std::string ProfileLink() const;

    static void Describe(Fields<MenuScreen>& f) {
        f("level2", &MenuScreen::level2);
        f("level3", &MenuScreen::level3);
        f("level4", &MenuScreen::level4);
        f("level5", &MenuScreen::level5);
        f("level6", &MenuScreen::level6);
        f("level7", &MenuScreen::level7);
        f("level8", &MenuScreen::level8);
        f("level9", &MenuScreen::level9);
        f("level10", &MenuScreen::level10);
        f("level11", &MenuScreen::level11);
        f("level12", &MenuScreen::level12);
        f("level13", &MenuScreen::level13);
        f("level14", &MenuScreen::level14);
        f("level15", &MenuScreen::level15);
        f("level16", &MenuScreen::level16);
        f("instagramAccount", &MenuScreen::instagramAccount);
        f.Operation("ShowAchievements", &MenuScreen::ShowAchievements);
        f.Operation("Instagram", &MenuScreen::Instagram);
    }

    static constexpr const char* kSignedIn = "Logged in successfully!";
    static constexpr const char* kSignInFailed = "FAILED TO LOGIN";

private:
    void SetUpPlatform();
    void SignIn();
    void UnlockLevelButtons();
};

}  // namespace velmora
