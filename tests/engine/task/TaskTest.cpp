/*
 * Checks how coroutine tasks wait, resume, fail and are cancelled over the frames of a test loop,
 * and how events treat listeners that change during a raise. Tasks write to a shared list of
 * steps, whose order is the evidence, while Worker::Hear collects the values an event delivers. A
 * task runs up to its first unfinished wait when called; after that it mostly takes a Step, RunFor
 * or Await to move it on, so each test starts its tasks first and then advances time.
 */
#include "support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;

namespace {

class Worker final : public Object {
public:
    Task<int> Twice(int value) { co_return 2 * value; }

    Task<int64_t> SumOfTwice(int count) {
        int64_t sum = 0;
        for (int i = 0; i < count; ++i)
            sum += co_await Twice(1);
        co_return sum;
    }

    // "tidied" is written whenever the coroutine's locals are destroyed, on a normal end as on an
    // unwinding, so "began", "tidied" without the note between them means the wait never returned.
    // The note is read from the object after the wait, which therefore has to be in memory still.
    Task<> Work(Task<> wait, std::shared_ptr<std::vector<std::string>> steps) {
        const ScopeExit tidy([&] { steps->push_back("tidied"); });
        steps->push_back("began");
        co_await wait;
        steps->push_back(note);
    }

    Task<> Touch(Ref<Worker> other) {
        co_await NextFrame();
        other->note = "touched";
    }

    // The lap is counted only if the code behind the first wait runs. The test that tears down a
    // context expects 0, so RanToEnd must not carry the task on once its object has ended.
    Task<> Stubborn(std::shared_ptr<int> laps) {
        co_await RanToEnd(Delay(100));
        ++*laps;
        co_await Delay(100);
    }

    void Hear(int value) { heard.push_back(value); }

    std::string note = "ended";
    std::vector<int> heard;
};

Task<> FailAfter(float seconds) {
    co_await Delay(seconds);
    throw std::runtime_error("broken");
}

Task<> Note(Task<> wait, std::shared_ptr<std::vector<std::string>> steps, std::string text) {
    co_await wait;
    steps->push_back(text);
}

class TaskTest : public EngineTest {
protected:
    std::shared_ptr<std::vector<std::string>> steps = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Worker> worker = std::make_shared<Worker>();
};

TEST_F(TaskTest, AMillionFinishedAwaitsNeedNoFrameAndNoStack) {
    EXPECT_EQ(worker->SumOfTwice(1'000'000).Result(), 2'000'000);
}

TEST_F(TaskTest, WaitsResumeInTheOrderOfTheFrame) {
    // Started in another order than they resume in, so the result shows the phases of the frame
    // and not the order of starting.
    Note(EndOfFrame(), steps, "end").Forget();
    Note(Delay(0), steps, "delay").Forget();
    Note(WaitUntil([] { return true; }), steps, "until").Forget();
    Note(NextFrame(), steps, "next").Forget();
    EXPECT_TRUE(steps->empty());
    Step();
    EXPECT_THAT(*steps, ElementsAre("next", "delay", "until", "end"));
}

TEST_F(TaskTest, ScaledDelaysFollowTheTimeScaleAndUnscaledOnesSkippedTime) {
    Time::SetScale(0.5f);
    const Task<> scaled = Delay(1), unscaled = DelayUnscaled(600);
    loop.Skip(600);
    // At half speed one scaled second takes two real ones, 120 frames here, so after 119 the
    // scaled delay is one short. The skipped 600 seconds complete the unscaled delay, and with
    // those two seconds make the 602 below.
    Step(119);
    EXPECT_TRUE(unscaled.IsDone());
    EXPECT_FALSE(scaled.IsDone());
    Step();
    EXPECT_TRUE(scaled.IsDone());
    EXPECT_EQ(Clock::UnixSeconds(), START_TIME + 602);
}

TEST_F(TaskTest, ATaskKeepsItsDestroyedObjectInMemoryUntilItEnds) {
    const std::weak_ptr<Worker> watch = worker;
    const Ref<Worker> ref = worker;
    worker->Work(Delay(1), steps).Forget();
    // Gives up the test's own hold on the worker, leaving the waiting task to keep it in memory.
    // The Ref turns empty at once all the same, as it tells whether the object is destroyed, not
    // whether it is freed.
    std::exchange(worker, nullptr)->Destroy();
    EXPECT_FALSE(ref);
    Step();
    EXPECT_THROW(ref->Hear(1), MissingReference);
    EXPECT_FALSE(watch.expired());
    RunFor(1);
    EXPECT_THAT(*steps, ElementsAre("began", "ended", "tidied"));
    EXPECT_TRUE(watch.expired());
}

TEST_F(TaskTest, TheAwaitersOfATaskResumeInTheOrderTheyCameThoughTheFirstWithdrew) {
    auto context = std::make_shared<Context>();
    Root().Nest(context);
    context->Bind<Worker>();
    const TaskSource<> source;
    context->Resolve<Worker>()->Work(source.AsTask(), steps).Forget();
    Note(source.AsTask(), steps, "second").Forget();
    // Ends the first awaiter while "second" still waits behind it. The two added afterwards must
    // not take the vacated place ahead of "second".
    std::exchange(context, nullptr)->Destroy();
    Step();
    Note(source.AsTask(), steps, "third").Forget();
    Note(source.AsTask(), steps, "fourth").Forget();
    source.SetResult();
    EXPECT_THAT(*steps, ElementsAre("began", "tidied", "second", "third", "fourth"));
}

TEST_F(TaskTest, ACancelledWaitUnwindsOnALaterTurnAndSilently) {
    CancellationSource source;
    // The token in the middle is a temporary that is gone after this statement, yet the cancelling
    // has to pass through it from the source to the wait.
    const CancellationToken throughDroppedLinks =
        (source.Token() | CancellationToken()) | CancellationToken();
    worker->Work(Delay(100, throughDroppedLinks), steps).Forget();
    source.Cancel();
    EXPECT_THAT(*steps, ElementsAre("began"));
    Step();
    EXPECT_THAT(*steps, ElementsAre("began", "tidied"));
}

TEST_F(TaskTest, AWaitSeesItsTokenCancelledAfterFramesInWhichNothingOrSomethingElseWas) {
    CancellationSource parent;
    const CancellationSource linked = CancellationSource::Linked({parent.Token()});
    CancellationSource early;
    early.Cancel();
    const auto later = std::make_shared<std::vector<std::string>>();
    const auto already = std::make_shared<std::vector<std::string>>();
    worker->Work(Delay(100, linked.Token()), later).Forget();
    worker->Work(Delay(100, early.Token()), already).Forget();
    // Nothing is cancelled in these frames; the token cancelled before its wait began still ends it.
    Step(3);
    EXPECT_THAT(*already, ElementsAre("began", "tidied"));
    EXPECT_THAT(*later, ElementsAre("began"));
    CancellationSource().Cancel();
    Step(2);
    EXPECT_THAT(*later, ElementsAre("began"));
    // Through the link, after frames in which its token was seen standing.
    parent.Cancel();
    Step();
    EXPECT_THAT(*later, ElementsAre("began", "tidied"));
}

TEST_F(TaskTest, TearingAContextDownUnwindsItsTasksAndFreesItsObjects) {
    auto context = std::make_shared<Context>();
    Root().Nest(context);
    context->Bind<Worker>();
    const std::weak_ptr<Worker> service = context->Resolve<Worker>().Lock();
    const TaskSource<> never;
    const auto laps = std::make_shared<int>();
    service.lock()->Work(never.AsTask(), steps).Forget();
    // The inner Note is a free function with no object of its own, but must stop with the task
    // that awaits it. Awaiting the outsider for a second gives it time to write its line if it
    // were still running.
    service.lock()->Work(Note(Delay(1), steps, "callee went on"), steps).Forget();
    service.lock()->Stubborn(laps).Forget();
    const Task<> outsider = worker->Work(Delay(1), std::make_shared<std::vector<std::string>>());

    std::exchange(context, nullptr)->Destroy();
    Step();
    EXPECT_TRUE(service.expired());
    Await(outsider);
    never.SetResult();
    EXPECT_THAT(*steps, ElementsAre("began", "began", "tidied", "tidied"));
    EXPECT_EQ(*laps, 0);
}

TEST_F(TaskTest, AnErrorGoesToTheAwaiterOrElseToTheLog) {
    EXPECT_THROW(Await(WhenAll({Delay(100), FailAfter(0.1f)})), std::runtime_error);
    EXPECT_TRUE(TakeExceptions().empty());
    FailAfter(0).Forget();
    Step();
    EXPECT_THAT(TakeExceptions(), ElementsAre("broken"));
}

TEST_F(TaskTest, AMissingReferenceIsAnErrorOnlyForALivingObject) {
    auto destroyed = std::make_shared<Worker>();
    worker->Touch(destroyed).Forget();
    // Both calls fail on the same destroyed object in the next frame. Only the first runs on a
    // living worker, so one message is logged; the second belongs to the destroyed object itself
    // and ends silently.
    destroyed->Touch(destroyed).Forget();
    destroyed->DestroyNow();
    Step();
    EXPECT_THAT(TakeExceptions(), ElementsAre("Missing reference: the Worker has been destroyed"));
}

TEST_F(TaskTest, WhenAnyStopsTestingTheConditionsThatLost) {
    int tests = 0;
    // The condition can't come true and counts its own tests. It is tested in two frames before
    // the delay, at index 1, wins, and five further frames must leave the count at 2.
    const Task<int> first = WhenAny({WaitUntil([&] { return ++tests < 0; }), DelayFrames(3)});
    EXPECT_EQ(Await(first), 1);
    Step(5);
    EXPECT_EQ(tests, 2);
}

TEST_F(TaskTest, FinallyWaitsForItsCleanUpAndKeepsTheError) {
    EXPECT_THROW(Await(Finally(FailAfter(0), [&] { return Note(Delay(1), steps, "cleaned"); })),
                 std::runtime_error);
    EXPECT_THAT(*steps, ElementsAre("cleaned"));
}

TEST_F(TaskTest, ARaiseCallsRemovedListenersButNotDestroyedOrNewOnes) {
    auto event = std::make_unique<Event<int>>();
    auto destroyed = std::make_shared<Worker>(), freed = std::make_shared<Worker>(),
         late = std::make_shared<Worker>();
    // Subscribed first, so that its changes are made before the raise reaches the others. It also
    // frees the event itself, so the raise has to go on without it.
    const Subscription meddler = event->Subscribe([&] {
        event->Remove(worker.get(), &Worker::Hear);
        event->Add(late.get(), &Worker::Hear);
        destroyed->Destroy();
        freed.reset();
        event.reset();
    });
    for (Worker* listener : {worker.get(), destroyed.get(), freed.get()})
        event->Add(listener, &Worker::Hear);
    event->Raise(7);
    EXPECT_THAT(worker->heard, ElementsAre(7));
    EXPECT_TRUE(destroyed->heard.empty() && late->heard.empty());
}

TEST_F(TaskTest, ARaiseWithinARaiseLeavesTheOuterOneItsListeners) {
    Event<int> outer, inner;
    int depth = 0;
    // Raise(1) nests Raise(11), which nests Raise(21), where the depth of 3 stops it. Each level
    // raises inner before outer goes on to the worker, so each value is heard twice, innermost
    // first: 21, 21, 11, 11, 1, 1.
    const Subscription nester = outer.Subscribe([&](int value) {
        if (++depth < 3)
            outer.Raise(value + 10);
        inner.Raise(value);
    });
    outer.Add(worker.get(), &Worker::Hear);
    inner.Add(worker.get(), &Worker::Hear);
    outer.Raise(1);
    EXPECT_THAT(worker->heard, ElementsAre(21, 21, 11, 11, 1, 1));
}

/// What a raise changes of its own event holds from the next raise on, all of it, while the raise itself and
/// one within it go on with the listeners as they were.
TEST_F(TaskTest, ChangesMadeDuringARaiseHoldForTheNext) {
    Event<int> event;
    const auto second = std::make_shared<Worker>(), third = std::make_shared<Worker>();
    bool changed = false;
    const Subscription changer = event.Subscribe([&](int value) {
        // Makes the changes happen once. Without it the raise inside this listener would call it
        // again without end.
        if (std::exchange(changed, true))
            return;
        event.Remove(worker.get(), &Worker::Hear);
        event.Raise(value + 1);
        event.Add(second.get(), &Worker::Hear);
        event.Add(third.get(), &Worker::Hear);
        event.Remove(second.get(), &Worker::Hear);
    });
    event.Add(worker.get(), &Worker::Hear);
    event.Raise(1);
    event.Raise(3);
    EXPECT_THAT(worker->heard, ElementsAre(1));
    EXPECT_TRUE(second->heard.empty());
    EXPECT_THAT(third->heard, ElementsAre(3));
}

/// An owner held by nothing but what its own listener lets go of lives until the call returns, and is not
/// called again.
TEST_F(TaskTest, AListenerThatLetsGoOfItsOwnFinishesItsCall) {
    class Holder final : public Object {
    public:
        void Hear(int value) {
            // Drops the last owner in the middle of the call; the next line still writes to the
            // object. The count is kept outside it, so the test can read it afterwards.
            self.reset();
            heard.push_back(value);
            *calls = static_cast<int>(heard.size());
        }
        std::shared_ptr<Holder> self;
        std::vector<int> heard;
        int* calls = nullptr;
    };
    Event<int> event;
    int calls = 0;
    auto holder = std::make_shared<Holder>();
    Holder* const held = holder.get();
    held->calls = &calls;
    event.Add(held, &Holder::Hear);
    held->self = std::move(holder);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(calls, 1);
}

/// What a closure keeps is one thing, also once a change during a raise has copied the list.
TEST_F(TaskTest, AClosureKeepsItsStateWhenARaiseCopiesTheList) {
    Event<int> event;
    int laps = 0;
    // Were the count copied along with the list, the second raise would find 0 again, add the
    // worker twice and leave laps at 1.
    const Subscription counter = event.Subscribe([&, count = 0](int) mutable {
        if (count == 0)
            event.Add(worker.get(), &Worker::Hear);
        laps = ++count;
    });
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(laps, 2);
    EXPECT_THAT(worker->heard, ElementsAre(2));
}

TEST_F(TaskTest, RemovingTakesOneOfTwoEqualListeners) {
    Event<int> event;
    event.Add(worker.get(), &Worker::Hear);
    event.Add(worker.get(), &Worker::Hear);
    const Task<> next = event.Next();
    event.Raise(1);
    EXPECT_TRUE(next.IsDone());
    event.Remove(worker.get(), &Worker::Hear);
    event.Raise(2);
    // Both entries hear 1; one removal leaves the other to hear 2.
    EXPECT_THAT(worker->heard, ElementsAre(1, 1, 2));
}

} // namespace
