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

    caught.SetError(std::make_exception_ptr(std::runtime_error("flood")));
    EXPECT_EQ(TakeExceptions().size(), 1u);
    EXPECT_NO_THROW(Await(watching));
}

TEST_F(Tasks, TheQueueWorksInOrderAndOutlivesAFailure) {
    const auto queue = std::make_shared<BackgroundWorkerQueue>();
    std::string story;
    const auto work = [&, mainThread = std::this_thread::get_id()](std::any name) {
        EXPECT_NE(std::this_thread::get_id(), mainThread);
        story += std::any_cast<char>(name);
        return name;
    };
    bool isOver = false;
    queue->Enqueue('a', work, [&](std::any result) {
        story += std::any_cast<char>(result) == 'a' ? "A" : "?";
        queue->Enqueue({}, nullptr, [&](std::any none) { isOver = !none.has_value(); });
    });
    queue->Enqueue("not a char", work, [&](std::any) { story += "!"; });
    queue->Enqueue('b', work, nullptr);

    while (!isOver)
        Step();
    EXPECT_EQ(story, "aAb");
    EXPECT_EQ(TakeExceptions().size(), 1u);
}

} // namespace
} // namespace extensions
