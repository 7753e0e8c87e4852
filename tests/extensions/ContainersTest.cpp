/*
 * Checks a priority queue that serves the smallest number first, and a view that shows a list of
 * one pointer type as a list of another while working on the same storage.
 */
#include "extensions/containers/CastedList.h"
#include "extensions/containers/PriorityQueue.h"

#include <gmock/gmock.h>

namespace extensions {
namespace {

struct Job {
    int priority = 0;
    int Priority() const { return priority; }
    std::string ToString() const { return std::to_string(priority); }
};

TEST(PriorityQueue, ServesTheLowestFirst) {
    PriorityQueue<Job> queue;
    for (int priority : {5, -1, 3})
        queue.Enqueue(std::make_shared<Job>(priority));
    EXPECT_EQ(queue.Peek()->priority, -1);
    EXPECT_EQ(queue.Dequeue()->priority, -1);
    // Dequeue took the -1 out, while Peek before it did not. The rest is printed in serving order.
    EXPECT_EQ(queue.ToString(), "3 5 count = 2");

    queue.Clear();
    EXPECT_THROW(queue.Dequeue(), std::logic_error);
    EXPECT_THROW(queue.Peek(), std::logic_error);
}

struct Animal {
    // A virtual member makes the type polymorphic, which a checked downcast from Animal to Newt
    // needs.
    virtual ~Animal() = default;
};
struct Newt : Animal {};

TEST(CastedList, IsALiveViewThatTurnsStrangersIntoNull) {
    const auto newts = std::make_shared<std::vector<std::shared_ptr<Newt>>>();
    auto animals = CastList<Animal>(newts);
    const auto newt = std::make_shared<Newt>();
    animals.Add(newt);
    // A plain Animal is no Newt, so the underlying list receives null in its place.
    animals.Insert(0, std::make_shared<Animal>());
    EXPECT_THAT(*newts, testing::ElementsAre(nullptr, newt));

    // Erasing from the source list shows in the view at once, as the view keeps no copy.
    newts->erase(newts->begin());
    std::vector<std::shared_ptr<Animal>> seen;
    std::ranges::copy(animals, std::back_inserter(seen));
    EXPECT_THAT(seen, testing::ElementsAre(newt));
    EXPECT_THROW(animals.RemoveAt(1), std::out_of_range);
    // One item does not fit into a destination of size one when copying starts at index 1.
    EXPECT_THROW(animals.CopyTo(seen, 1), std::out_of_range);
    EXPECT_TRUE(animals.Remove(newt));
    EXPECT_TRUE(newts->empty());
}

} // namespace
} // namespace extensions
