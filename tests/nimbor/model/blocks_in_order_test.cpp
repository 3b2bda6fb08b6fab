// Results made in several threads reach the caller once each, in item order, from the calling
// thread; a failure in any thread reaches the caller.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "nimbor/model/blocks_in_order.h"

namespace nimbor::model {
namespace {

class BlocksInOrderTest : public ::testing::TestWithParam<size_t> {};

TEST_P(BlocksInOrderTest, EveryResultArrivesOnceInOrderInTheCallingThread) {
    const size_t count = GetParam();
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<size_t> taken;
    MakeInBlocksTakeInOrder<size_t>(
        count, [](size_t i) { return i * 3 + 1; },
        [&](size_t i, size_t result) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            EXPECT_EQ(result, i * 3 + 1);
            taken.push_back(i);
        });
    ASSERT_EQ(taken.size(), count);
    for (size_t i = 0; i < count; ++i) {
        ASSERT_EQ(taken[i], i);
    }
}

// Around one block, and around a round of blocks for as many threads as there may be.
INSTANTIATE_TEST_SUITE_P(Counts, BlocksInOrderTest,
                         ::testing::Values(0, 1, kItemsPerBlock - 1, kItemsPerBlock,
                                           kItemsPerBlock + 1, kItemsPerBlock * 8 - 1,
                                           kItemsPerBlock * 8, kItemsPerBlock * 8 + 1,
                                           kItemsPerBlock * 19 + 7));

TEST(BlocksInOrderFailure, AFailureInAnyBlockReachesTheCallerAfterTheEarlierResults) {
    for (const size_t failing : {size_t{0}, kItemsPerBlock * 3 + 5, kItemsPerBlock * 12}) {
        size_t taken = 0;
        EXPECT_THROW(MakeInBlocksTakeInOrder<int>(
                         kItemsPerBlock * 16,
                         [&](size_t i) {
                             if (i == failing) {
                                 throw std::runtime_error("unreadable");
                             }
                             return 0;
                         },
                         [&](size_t, int) { ++taken; }),
                     std::runtime_error)
            << failing;
        // The round that failed hands on nothing; earlier rounds were handed on whole.
        EXPECT_EQ(taken % kItemsPerBlock, 0u) << failing;
        EXPECT_LE(taken, failing) << failing;
    }
}

}  // namespace
}  // namespace nimbor::model
