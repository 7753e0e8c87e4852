#include "engine/render/Application.h"

#include "engine/render/Screen.h"

#include <SDL.h>
#include <gmock/gmock.h>

using namespace engine;

namespace {

SDL_Event WindowEvent(SDL_WindowEventID kind) {
    SDL_Event event{};
    event.window.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

TEST(ApplicationTest, ReportsEachChangeOfStateOnceAndPausesBeforeItCloses) {
    Application application({.offscreen = true});
    std::vector<std::string> heard;
    const Subscription listeners[] = {
        application.GetLoop().OnFocus.Subscribe([&](bool on) { heard.push_back(on ? "focus" : "blur"); }),
        application.GetLoop().OnPause.Subscribe([&](bool on) { heard.push_back(on ? "pause" : "resume"); }),
        application.OnClosing.Subscribe([&] { heard.push_back("close"); })};

    for (const auto kind : {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_MINIMIZED,
                            SDL_WINDOWEVENT_MAXIMIZED}) {
        application.HandleEvent(WindowEvent(kind));
    }
    application.HandleEvent({.type = SDL_QUIT});
    application.HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    application.Close();
    EXPECT_THAT(heard, testing::ElementsAre("pause", "resume", "blur", "pause", "close"));
}

TEST(ApplicationTest, StartsNoVideoUntilItDrawsAndThenRunsUntilClosed) {
    Application application({.size = {320, 240}, .offscreen = true});
    application.Step();
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    EXPECT_EQ(application.Screenshot().Size(), Vec2Int(320, 240));

    const Subscription quitter = application.GetLoop().On(Phase::Update).Subscribe([] {
        SDL_Event quit{.type = SDL_QUIT};
        SDL_PushEvent(&quit);
    });
    application.Run();
    EXPECT_TRUE(application.IsClosed());
}

// A window drawn without a display, as the driver's is, is laid out and drawn whole at the last size that
// it was given: before its first frame, and after it at a size taller than the one it opened with, where
// the rows above that size were once left undrawn.
TEST(ApplicationTest, AWindowWithoutADisplayTakesEachNewSizeWhole) {
    Application application({.size = {320, 240}, .offscreen = true});
    application.ResizeWindow({400, 300});
    application.Step();
    EXPECT_EQ(Screen::Size(), Vec2(400, 300));
    EXPECT_EQ(application.Screenshot().Size(), Vec2Int(400, 300));

    application.ResizeWindow({300, 480});
    application.Step();
    EXPECT_EQ(Screen::Size(), Vec2(300, 480));
    const Bitmap shot = application.Screenshot();
    ASSERT_EQ(shot.Size(), Vec2Int(300, 480));
    for (const int y : {0, 100, 479})
        EXPECT_EQ(shot.At(150, y), Pixel::From(Color::Black())) << "row " << y;
}

// Neither pace may spin: a loop that does not wait for its frame's time would step thousands of times.
// A busy machine may manage fewer frames, as few as the one each run begins with, and never more.
TEST(ApplicationTest, RunsAtSixtyFramesASecondAndSlowerWhilePaused) {
    Application application({.size = {320, 240}, .offscreen = true});
    const auto framesIn = [&](double seconds) {
        const int64_t before = Time::FrameCount();
        application.Run(seconds);
        return Time::FrameCount() - before;
    };
    EXPECT_THAT(framesIn(0.5), testing::AllOf(testing::Ge(1), testing::Le(32)));
    application.SetPaused(true);
    EXPECT_THAT(framesIn(0.5), testing::AllOf(testing::Ge(1), testing::Le(6)));
    EXPECT_FALSE(application.IsClosed());
}

} // namespace
