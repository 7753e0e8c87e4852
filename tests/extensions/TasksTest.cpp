/*
 * Checks the helpers for tasks that nobody awaits, and the queue that runs work on another thread
 * and passes results to callbacks frame by frame. A TaskSource lets the test choose when a task
 * ends, and Step() advances the queue.
 */
#include "extensions/tasks/BackgroundWorkerQueue.h"
#include "extensions/tasks/TaskExtensions.h"
#include "support/EngineTest.h"

#include <thread>

namespace extensions {
namespace {

using Tasks = EngineTest;

TEST_F(Tasks, ForgetWarnsWhereCatchErrorsReports) {
    const TaskSource<> cancelled, forgotten, caught;
    cancelled.SetCancelled();
    Forget(cancelled.AsTask());
    Forget(forgotten.AsTask());
    CatchErrors(caught.AsTask());
    const Task<> watching = AsEnumerator(caught.AsTask());
    EXPECT_FALSE(Logged("Fire and forget"));

    forgotten.SetError(std::make_exception_ptr(std::runtime_error("leak")));
    EXPECT_TRUE(Logged("Fire and forget Task threw an exception: leak at "));
    EXPECT_TRUE(TakeExceptions().empty());

    // CatchErrors reports the failure as an exception, where Forget only logged a warning. The
    // watching task ends without throwing, though its source failed.
    caught.SetError(std::make_exception_ptr(std::runtime_error("flood")));
    EXPECT_EQ(TakeExceptions().size(), 1u);
    EXPECT_NO_THROW(Await(watching));
}

// Stepped, as the driver steps the game, each piece is completed in the frame after the one before,
// however long its thread takes.
TEST_F(Tasks, TheQueueWorksInOrderAndOutlivesAFailure) {
    const auto queue = std::make_shared<BackgroundWorkerQueue>();
    std::string story;
    const auto work = [&, mainThread = std::this_thread::get_id()](std::any name) {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        story += std::any_cast<char>(name);
        return name;
    };
    bool isOver = false;
    queue->Enqueue('a', work, [&](std::any result) {
        story += std::any_cast<char>(result) == 'a' ? "A" : "?";
        // This entry is queued from a callback, so it lines up behind the two already waiting.
        // Having no work, it passes on an empty value.
        queue->Enqueue({}, nullptr, [&](std::any none) { isOver = !none.has_value(); });
    });
    // The cast throws on the worker, so "!" is never added and the second step leaves the story at
    // "aA".
    queue->Enqueue("not a char", work, [&](std::any) { story += "!"; });
    queue->Enqueue('b', work, nullptr);

    for (const std::string_view told : {"aA", "aA", "aAb"}) {
        Step();
        EXPECT_EQ(story, told);
        EXPECT_FALSE(isOver);
    }
    Step();
    EXPECT_TRUE(isOver);
    EXPECT_EQ(story, "aAb");
    EXPECT_EQ(TakeExceptions().size(), 1u);
}

} // namespace
} // namespace extensions
