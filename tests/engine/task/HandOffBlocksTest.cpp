#include "engine/task/HandOffBlocks.h"

#include "support/EngineTest.h"

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

using namespace engine;

namespace {

constexpr size_t RECORD = 1000;

/// Fills a record with its number.
void Stamp(const HandOffBlocks::Record& record, uint32_t number) {
    for (size_t offset = 0; offset + sizeof(number) <= RECORD; offset += sizeof(number))
        std::memcpy(record.start + offset, &number, sizeof(number));
}

bool Holds(const HandOffBlocks::Record& record, uint32_t number) {
    for (size_t offset = 0; offset + sizeof(number) <= RECORD; offset += sizeof(number))
        if (std::memcmp(record.start + offset, &number, sizeof(number)) != 0)
            return false;
    return true;
}

bool IsIn(const HandOffBlocks::Record& record, const HandOffBlocks::Record& first) {
    return record.read == first.read;
}

} // namespace

/// A block is laid over only once every record in it has been read; until then a record that is still to be
/// read keeps what was written, however many come after it. A record larger than a block has one of its own,
/// and after a restart the frame begins again in the blocks there are.
TEST(HandOffBlocksTest, ABlockIsUsedAgainOnlyOnceAllOfItHasBeenRead) {
    HandOffBlocks blocks;
    std::vector<HandOffBlocks::Record> first;
    uint32_t number = 0;
    HandOffBlocks::Record record = blocks.Make(RECORD);
    for (; first.empty() || IsIn(record, first.front()); record = blocks.Make(RECORD)) {
        Stamp(record, number++);
        first.push_back(record);
    }
    ASSERT_GT(first.size(), 10u);
    Stamp(record, number++);
    EXPECT_EQ(blocks.Blocks(), 2u);

    // All of the first block read but one: the blocks that follow are new ones.
    for (size_t i = 1; i < first.size(); ++i)
        first[i].Read();
    for (size_t i = 0; i < 3 * first.size(); ++i) {
        record = blocks.Make(RECORD);
        Stamp(record, number++);
        EXPECT_FALSE(IsIn(record, first.front()));
    }
    EXPECT_EQ(blocks.Blocks(), 5u);
    EXPECT_TRUE(Holds(first.front(), 0));

    // Once that one is read too, the first block is the next one filled, from its start.
    first.front().Read();
    for (const HandOffBlocks::Record filling = record; IsIn(record, filling);)
        record = blocks.Make(RECORD);
    EXPECT_TRUE(IsIn(record, first.front()));
    EXPECT_EQ(record.start, first.front().start);
    EXPECT_EQ(blocks.Blocks(), 5u);

    const HandOffBlocks::Record large = blocks.Make(2 * HandOffBlocks::BLOCK_BYTES);
    std::memset(large.start, 1, 2 * HandOffBlocks::BLOCK_BYTES);
    EXPECT_EQ(blocks.Blocks(), 6u);

    // A restart frees them all, unread or not.
    blocks.Restart();
    for (size_t i = 0; i < 5 * first.size(); ++i)
        Stamp(blocks.Make(RECORD), 0);
    EXPECT_EQ(blocks.Blocks(), 6u);
}

/// One thread writes records and hands them over in order; the other reads each once, a little later, and
/// finds what was written in every one, while the writer keeps to a few blocks.
TEST(HandOffBlocksTest, RecordsHandedToAnotherThreadAreReadAsTheyWereWritten) {
    constexpr uint32_t COUNT = 20000;
    HandOffBlocks blocks;
    std::mutex mutex;
    std::condition_variable handed;
    std::deque<std::pair<HandOffBlocks::Record, uint32_t>> waiting;
    std::jthread writer([&] {
        for (uint32_t number = 0; number < COUNT; ++number) {
            const HandOffBlocks::Record record = blocks.Make(RECORD);
            Stamp(record, number);
            {
                const std::scoped_lock lock(mutex);
                waiting.emplace_back(record, number);
            }
            handed.notify_one();
        }
    });
    uint32_t intact = 0;
    for (uint32_t read = 0; read < COUNT; ++read) {
        std::unique_lock lock(mutex);
        handed.wait(lock, [&] { return !waiting.empty(); });
        const auto [record, number] = waiting.front();
        waiting.pop_front();
        lock.unlock();
        intact += Holds(record, number) ? 1 : 0;
        record.Read();
    }
    writer.join();
    EXPECT_EQ(intact, COUNT);
    // 20 MB of records, in far fewer blocks than that many.
    EXPECT_LT(blocks.Blocks() * HandOffBlocks::BLOCK_BYTES, size_t{COUNT} * RECORD);
}
