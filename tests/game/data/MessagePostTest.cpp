/*
 * Checks how MessagePost matches a broadcast to its handlers by message and payload type, and how
 * listens end, by a one-off mark, an unlisten or a clearing. The listens are shared static state,
 * and one Ear writes what it hears into a single list, so each test reads both the calls and their
 * order from it.
 */
#include "game/data/messages/MessagePost.h"

#include "support/EngineTest.h"

using namespace game;
using testing::ElementsAre;

namespace {

constexpr MessageIDs MESSAGE = MessageIDs::OnEggHatched;

class Ear final : public Object {
public:
    void HearPlain() { heard.emplace_back("plain"); }
    void HearText(const std::string& text) { heard.push_back(text); }
    // Leaves a fixed word whatever the value, so a call by mistake shows in the list.
    void HearFlag(bool) { heard.emplace_back("flag"); }
    void ClearTheBus() { MessagePost::ClearAllListens(); }

    std::vector<std::string> heard;
};

class MessagePostTest : public EngineTest {
protected:
    std::shared_ptr<Ear> ear = std::make_shared<Ear>();
};

TEST_F(MessagePostTest, AHandlerHearsOnlyItsOwnMessageAndPayloadAndOnlyOnce) {
    // The second round repeats the same listens, which must not make a handler hear twice.
    for (int twice = 0; twice < 2; ++twice) {
        MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearPlain);
        MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearText);
        MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearFlag);
    }
    MessagePost::Broadcast(MESSAGE, "001");
    // No handler takes an int, and the number must not be converted to reach HearFlag.
    MessagePost::Broadcast(MESSAGE, 1);
    MessagePost::Broadcast(MessageIDs::OnEggCreated);
    MessagePost::Broadcast(MESSAGE);
    EXPECT_THAT(ear->heard, ElementsAre("001", "plain"));
}

TEST_F(MessagePostTest, AOneOffMarkLastsUntilABroadcastOrAnUnlisten) {
    MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearText, true);
    // Listening again without the mark leaves the handler one-off, so "too late" goes unheard.
    MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearText);
    MessagePost::Broadcast(MESSAGE, "heard");
    MessagePost::Broadcast(MESSAGE, "too late");

    MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearText, true);
    // Unlisten drops the mark with the handler, so the plain listen after it hears both
    // broadcasts.
    MessagePost::Unlisten(MESSAGE, ear.get(), &Ear::HearText);
    MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearText);
    MessagePost::Broadcast(MESSAGE, "one");
    MessagePost::Broadcast(MESSAGE, "two");
    EXPECT_THAT(ear->heard, ElementsAre("heard", "one", "two"));
}

TEST_F(MessagePostTest, ClearingInsideABroadcastFinishesItAndEmptiesEveryBus) {
    // Registered first, so the bus is cleared before HearPlain has had its turn in the same
    // broadcast.
    MessagePost::Listen(MESSAGE, ear.get(), &Ear::ClearTheBus);
    MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearPlain);
    MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearText);
    MessagePost::Broadcast(MESSAGE);
    MessagePost::Broadcast(MESSAGE);
    // The text handler took no part in the clearing broadcast, yet it must be gone too.
    MessagePost::Broadcast(MESSAGE, "unheard");
    EXPECT_THAT(ear->heard, ElementsAre("plain"));
}

TEST_F(MessagePostTest, EveryClearingRunsTheCleanUpActionsOnceAndEmptiesABusUsedSince) {
    std::vector<std::string> ran;
    MessagePost::RegisterCleanUpAction([&] { ran.emplace_back("first"); });
    MessagePost::RegisterCleanUpAction([&] { ran.emplace_back("second"); });
    MessagePost::ClearAllListens();
    // The second clearing finds no actions left to run.
    MessagePost::ClearAllListens();
    EXPECT_THAT(ran, ElementsAre("first", "second"));

    // Two rounds, because a bus filled again after a clearing must be emptied by the next one as
    // well.
    for (const char* round : {"one", "two"}) {
        MessagePost::Listen(MESSAGE, ear.get(), &Ear::HearText);
        MessagePost::Broadcast(MESSAGE, round);
        MessagePost::ClearAllListens();
        MessagePost::Broadcast(MESSAGE, "unheard");
    }
    EXPECT_THAT(ear->heard, ElementsAre("one", "two"));
}

} // namespace
