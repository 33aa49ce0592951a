#include "platform/ui/ScreenNotice.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameTime.h"

namespace velmora {

void ScreenNotice::Show(std::string message) {
    Log::Info("on screen: " + message);
    text = std::move(message);
    shownAt = GameTime::unscaledTime;
    shown = true;
}

bool ScreenNotice::IsShowing() { return Opacity() > 0.0f; }

float ScreenNotice::Opacity() {
    if (!shown) return 0.0f;
    // Real time: a message given in the pause menu fades while the game stands still.
    const double left = kSeconds - (GameTime::unscaledTime - shownAt);
    if (left <= 0.0) return 0.0f;
    return static_cast<float>(std::min(1.0, left / kFadeSeconds));
}

void ScreenNotice::Clear() {
    text.clear();
    shownAt = 0.0;
    shown = false;
}

}  // namespace velmora
