/*
 * Checks that the leaderboards bound by PlatformSocialInitializer report themselves not ready and
 * take a score without posting it.
 */
#include "foundation/social/PlatformSocialFeatures.h"
#include "support/EngineTest.h"

namespace foundation {
namespace {

using PlatformSocial = EngineTest;

TEST_F(PlatformSocial, TheDummyIsNeverReadyAndNothingIsPosted) {
    Root().Bind<PlatformSocialInitializer>();
    const auto leaderboards = Root().Create<PlatformLeaderboardManager>();
    std::vector<bool> answers;
    // The task is already done on return, and the callback has run exactly once, with false.
    EXPECT_TRUE(leaderboards->SetupAsync([&](bool isReady) { answers.push_back(isReady); }).IsDone());
    EXPECT_THAT(answers, testing::ElementsAre(false));

    EXPECT_TRUE(leaderboards->UpdateScoreAsync("l001", 3).IsDone());
    EXPECT_FALSE(Logged("[Leaderboards]"));
}

} // namespace
} // namespace foundation
