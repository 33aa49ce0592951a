/*
 * Checks that a requested quality level is clamped to 0 through 2, so -4 gives 0 and 7 gives 2,
 * and that a forced level hides later choices without losing them.
 */
#include <gtest/gtest.h>

#include "platform/scene/Graphics.h"

namespace velmora {
namespace {

TEST(Graphics, LevelsStayInRangeAndAForcedLevelHoldsOverTheMenusChoice) {
    Graphics::Reset();
    EXPECT_EQ(Graphics::QualityLevel(), 1);
    const std::pair<int, int> rows[] = {{0, 0}, {2, 2}, {-4, 0}, {7, 2}, {1, 1}};
    for (const auto& [asked, applied] : rows) {
        Graphics::SetQualityLevel(asked);
        EXPECT_EQ(Graphics::QualityLevel(), applied) << asked;
    }
    Graphics::ForceQualityLevel(2);
    Graphics::SetQualityLevel(0);
    EXPECT_EQ(Graphics::QualityLevel(), 2) << "the command line's level holds";
    // A negative level lifts the force; the 0 asked for meanwhile was remembered.
    Graphics::ForceQualityLevel(-1);
    EXPECT_EQ(Graphics::QualityLevel(), 0) << "lifted, the menu's last choice shows";
    Graphics::Reset();
}

}  // namespace
}  // namespace velmora
