#include "state/MenuScreen.h"

#include <cassert>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/services/GameServices.h"
#include "platform/ui/ScreenNotice.h"
#include "state/GameControl.h"

namespace velmora {

void MenuScreen::OnStart() {
    // Once per run; later visits to the main menu only sign in again.
    if (!platform) SetUpPlatform();
    SignIn();
    UnlockLevelButtons();
}

void MenuScreen::SetUpPlatform() {
    GameServices& sdk = Engine::Current().Services();
    sdk.InitializeInstance(sdk.BuildDefaultConfiguration());
    sdk.EnableDebugLog(true);
    sdk.Activate();
    platform = &sdk;
}

void MenuScreen::SignIn() {
    // The callbacks only log: they may come frames later, when this menu may be gone.
    if (GameServices* active = GameServices::ActiveSocialPlatform())
        active->AuthenticateLocalUser([](bool success) { Log::Info(success ? kSignedIn : kSignInFailed); });
    platform->Authenticate(SignInInteractivity::CanPromptOnce, [](SignInStatus) {});
}

void MenuScreen::UnlockLevelButtons() {
    // Only ever unlocks: a button the scene left pressable stays so.
    for (int n = 1; n <= GameControl::kLevelCount; ++n) {
        Button* button = LevelButton(n + 1);
        if (!button) continue;
        if (GameControl::IsLevelClear(n)) button->pressable = true;
        // What a locked one shows, and says when it is pressed.
        if (button->lockedText.empty()) button->lockedText = "Win level " + std::to_string(n) + " to unlock";
    }
}

void MenuScreen::ShowAchievements() {
    if (!platform) return;
    platform->ShowAchievementsUI();
    if (!platform->IsAchievementsUIShowing())
        ScreenNotice::Show("The achievements cannot be shown: no player is signed in");
}

void MenuScreen::Instagram() { Engine::Current().OpenLink(ProfileLink()); }

Button* MenuScreen::LevelButton(int n) const {
    Button* const buttons[] = {level2,  level3,  level4,  level5,  level6,  level7,  level8, level9,
                               level10, level11, level12, level13, level14, level15, level16};
    assert(n >= 2 && n <= 16 && "level buttons are numbered 2 to 16");
    return buttons[n - 2];
}

std::string MenuScreen::ProfileLink() const { return "instagram://user?username=" + instagramAccount; }

}  // namespace velmora
