#include "engine/data/OrderedSet.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// What is worked out from a set is kept while its stamp stays: the stamp must change with every change of
// what the set holds, and go with its items when they are copied or moved.
TEST(OrderedSetTest, AStampStaysOnlyWhileTheSameItemsDo) {
    OrderedSet<int> rooms;
    EXPECT_EQ(rooms.Stamp(), OrderedSet<int>().Stamp());
    std::vector<uint64_t> seen{rooms.Stamp()};
    const auto changed = [&](bool expected) {
        const bool fresh = std::ranges::find(seen, rooms.Stamp()) == seen.end();
        seen.push_back(rooms.Stamp());
        return fresh == expected;
    };
    rooms.insert(3);
    EXPECT_TRUE(changed(true));
    rooms.insert(3);
    EXPECT_TRUE(changed(false)) << "it was there already";
    rooms.insert(5);
    EXPECT_TRUE(changed(true));
    rooms.erase(7);
    EXPECT_TRUE(changed(false)) << "it was never there";
    rooms.erase(3);
    EXPECT_TRUE(changed(true));
    rooms.insert(3);
    EXPECT_TRUE(changed(true)) << "the same items in another order";

    const OrderedSet<int> copy = rooms;
    EXPECT_EQ(copy.Stamp(), rooms.Stamp());
    OrderedSet<int> moved = std::move(rooms);
    EXPECT_EQ(moved.Stamp(), copy.Stamp());
    EXPECT_TRUE(rooms.empty());
    EXPECT_EQ(rooms.Stamp(), OrderedSet<int>().Stamp()) << "an emptied set has the stamp of an empty one";
    moved.clear();
    EXPECT_NE(moved.Stamp(), copy.Stamp());
    EXPECT_EQ(moved, OrderedSet<int>());
}

} // namespace
