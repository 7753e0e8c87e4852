/*
 * Checks a pool that works the indices below a count, either in one call through ForEach or in
 * stages through Start, Await and Finish. Each test builds the pool both with no threads, where
 * the caller does all the work, and with some, where calls may overlap. Counters touched by the
 * work are therefore atomics, and the order of the calls is checked only where there are no
 * threads.
 */
#include "engine/task/WorkerThreads.h"

#include "support/EngineTest.h"

#include <atomic>

using namespace engine;

TEST(WorkerThreadsTest, EveryIndexIsWorkedOnceOnTheThreadsNamed) {
    for (const int threads : {0, 1, 3}) {
        WorkerThreads workers(threads);
        for (const size_t count : {size_t{0}, size_t{1}, size_t{1000}}) {
            std::vector<std::atomic<int>> calls(count);
            // One slot for the caller, which is worker 0, and one for each thread: 3 threads give
            // the numbers 0 to 3. The at() below throws on a number outside that range.
            std::vector<std::atomic<int>> byWorker(threads + 1);
            std::vector<size_t> order;
            workers.ForEach(count, [&](size_t index, int worker) {
                calls[index].fetch_add(1);
                byWorker.at(worker).fetch_add(1);
                if (threads == 0)
                    order.push_back(index);
            });
            for (size_t i = 0; i < count; ++i)
                EXPECT_EQ(calls[i].load(), 1) << threads << " threads, index " << i << " of " << count;
            int total = 0;
            for (const std::atomic<int>& worked : byWorker)
                total += worked.load();
            EXPECT_EQ(total, static_cast<int>(count));
            // Alone, the caller works them in order.
            if (threads == 0)
                EXPECT_TRUE(std::ranges::is_sorted(order)) << count;
        }
    }
}

TEST(WorkerThreadsTest, AFailureIsThrownToTheCallerAndTheThreadsGoOn) {
    for (const int threads : {0, 2}) {
        WorkerThreads workers(threads);
        std::atomic<int> after = 0;
        EXPECT_THROW(workers.ForEach(100,
                                     [&](size_t index, int) {
                                         if (index == 10)
                                             throw std::runtime_error("broken");
                                         if (index > 10)
                                             after.fetch_add(1);
                                     }),
                     std::runtime_error);
        // Alone, the caller begins nothing after the failure; threads may have taken a few meanwhile.
        if (threads == 0)
            EXPECT_EQ(after.load(), 0);
        // The same pool takes a new batch after the failure and works all 50 of it.
        std::atomic<int> calls = 0;
        workers.ForEach(50, [&](size_t, int) { calls.fetch_add(1); });
        EXPECT_EQ(calls.load(), 50);
    }
}

TEST(WorkerThreadsTest, TheCallerAwaitsEachIndexInTurnWhileTheThreadsTakeThem) {
    for (const int threads : {0, 3}) {
        WorkerThreads workers(threads);
        // Finish with nothing started must simply return.
        workers.Finish();
        constexpr size_t COUNT = 300;
        std::vector<std::atomic<int>> calls(COUNT);
        std::atomic<int> onCaller = 0;
        // Kept in a named object that outlives Finish, since Start comes back while indices are
        // still to be worked.
        const std::function<void(size_t, int)> work = [&](size_t index, int worker) {
            // Long enough for the threads to run ahead of the caller, and behind it.
            volatile int sum = 0;
            for (int i = 0; i < 2000; ++i)
                sum = sum + i;
            onCaller.fetch_add(worker == 0 ? 1 : 0);
            calls[index].fetch_add(1);
        };
        workers.Start(COUNT, work);
        for (size_t i = 0; i < COUNT; ++i) {
            // Once Await returns, index i has been worked exactly once, whoever did it, though
            // later ones may still be under way.
            workers.Await(i);
            ASSERT_EQ(calls[i].load(), 1) << threads << " threads, index " << i;
        }
        workers.Finish();
        for (size_t i = 0; i < COUNT; ++i)
            EXPECT_EQ(calls[i].load(), 1) << i;
        // Alone, the caller makes each as it awaits it.
        if (threads == 0)
            EXPECT_EQ(onCaller.load(), static_cast<int>(COUNT));
        // After Finish there is no batch left to wait for, so even index 0 is out of range.
        EXPECT_THROW(workers.Await(0), std::out_of_range);
    }
}

TEST(WorkerThreadsTest, AnIndexAwaitedAfterAFailureIsLeftOutAndFinishThrows) {
    for (const int threads : {0, 2}) {
        WorkerThreads workers(threads);
        std::atomic<int> calls = 0;
        const std::function<void(size_t, int)> work = [&](size_t index, int) {
            calls.fetch_add(1);
            if (index == 0)
                throw std::runtime_error("broken");
        };
        workers.Start(100, work);
        // Await returns normally even for the index that threw; the failure is kept for Finish.
        workers.Await(0);
        // An index left out after the failure must not keep its caller waiting for ever.
        workers.Await(99);
        EXPECT_THROW(workers.Finish(), std::runtime_error);
        EXPECT_LT(calls.load(), 100);
        std::atomic<int> after = 0;
        workers.ForEach(50, [&](size_t, int) { after.fetch_add(1); });
        EXPECT_EQ(after.load(), 50);
    }
}
