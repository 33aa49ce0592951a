// Pausing and resuming by Escape and by clicks, through SDL's queue as a player's keyboard and
// mouse fill it: every click acts, the one right after a pause or a resume included, also when
// a key and the click after it reach the game in the same batch of events (a slow frame).
#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/GameTime.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "support/GameInWindow.h"

namespace velmora {
namespace {

enum class Act { Escape, ClickResume, ClickPause };

// What the player does before the game takes its events, and whether it is paused after.
struct Batch {
    std::vector<Act> acts;
    bool paused;
};

struct Row {
    const char* name;
    const char* scene;
    std::vector<Batch> batches;
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

const std::vector<Batch> kOneAtATime = {
    {{Act::Escape}, true},       {{Act::ClickResume}, false}, {{Act::ClickPause}, true},
    {{Act::ClickResume}, false}, {{Act::ClickPause}, true},   {{Act::ClickResume}, false},
};

class PauseClick : public ::testing::TestWithParam<Row>, protected test::GameInWindow {
protected:
    void Do(Act act) {
        switch (act) {
            case Act::Escape:
                Key(SDLK_ESCAPE, true);
                Key(SDLK_ESCAPE, false);
                break;
            case Act::ClickResume: ClickNow(ButtonAt("GameMenu/PausePanel/Resume")); break;
            case Act::ClickPause: ClickNow(ButtonAt("Controls/PauseButton")); break;
        }
    }
    // Down and up at the button's centre, not yet taken by the game.
    void ClickNow(const Button& button) {
        const glm::vec2 at = CentreOf(button);
        MouseMove(at);
        Mouse(at, true);
        Mouse(at, false);
    }
};

TEST_P(PauseClick, EveryEscapeAndClickActsInTurn) {
    if (!Start(GetParam().scene)) GTEST_SKIP() << "no display";
    Frames(5);
    ASSERT_FALSE(Paused());
    int step = 0;
    for (const Batch& batch : GetParam().batches) {
        for (Act act : batch.acts) Do(act);
        Frames(2);
        ASSERT_EQ(Paused(), batch.paused) << "after batch " << step << ": a key or a click was swallowed";
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, PauseClick,
                         ::testing::Values(Row{"OneAtATimeInTheSandbox", "sandbox", kOneAtATime},
                                           Row{"OneAtATimeInLevel1", "1", kOneAtATime},
                                           // Keys act where they come among the clicks: the click after Escape finds
                                           // the pause menu open.
                                           Row{"KeyAndClicksInOneBatch",
                                               "sandbox",
                                               {{{Act::Escape, Act::ClickResume}, false},
                                                {{Act::ClickPause, Act::ClickResume}, false},
                                                {{Act::Escape, Act::ClickResume, Act::ClickPause}, true}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora
