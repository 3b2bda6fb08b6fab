// Records by handle: the first record of a handle keeps it, later ones are reported, handles
// given out later are found beside those read.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "nimbor/dxf/handle_index.h"

namespace nimbor::dxf {
namespace {

constexpr unsigned long long kLargest = std::numeric_limits<unsigned long long>::max();

struct IndexCase {
    const char* name;
    std::vector<HandleIndex::Entry> read;  // in file order
    std::vector<HandleIndex::Entry> found;
    std::vector<uint32_t> later;
    std::vector<unsigned long long> absent;
};

class HandleIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(HandleIndexTest, FindsTheFirstRecordOfEachHandle) {
    HandleIndex index;
    std::vector<uint32_t> later = index.Build(GetParam().read);
    std::sort(later.begin(), later.end());
    EXPECT_EQ(later, GetParam().later);
    for (const HandleIndex::Entry& entry : GetParam().found) {
        EXPECT_EQ(index.Find(entry.handle), entry.record) << entry.handle;
    }
    for (unsigned long long handle : GetParam().absent) {
        EXPECT_FALSE(index.Contains(handle)) << handle;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandleIndexTest,
    ::testing::Values(IndexCase{"Empty", {}, {}, {}, {0, 1, kLargest}},
                      IndexCase{"InHandleOrder",
                                {{0x10, 0}, {0x11, 1}, {0x2F, 2}},
                                {{0x10, 0}, {0x11, 1}, {0x2F, 2}},
                                {},
                                {0x0F, 0x12, 0x30}},
                      IndexCase{"OutOfOrder",
                                {{0x50, 0}, {0x3, 1}, {0xFFFF, 2}, {0x4, 3}},
                                {{0x3, 1}, {0x4, 3}, {0x50, 0}, {0xFFFF, 2}},
                                {},
                                {0x5, 0x51}},
                      IndexCase{"DuplicatesStayWithTheFirst",
                                {{0x20, 0}, {0x21, 1}, {0x20, 2}, {0x5, 3}, {0x20, 4}, {0x5, 5}},
                                {{0x20, 0}, {0x21, 1}, {0x5, 3}},
                                {2, 4, 5},
                                {0x22}},
                      IndexCase{"ExtremeHandles",
                                {{kLargest, 0}, {0, 1}, {kLargest, 2}},
                                {{kLargest, 0}, {0, 1}},
                                {2},
                                {1, kLargest - 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HandleIndexSet, PointsReadAndNewHandlesAtTheirRecords) {
    HandleIndex index;
    index.Build({{0x10, 0}, {0x12, 1}});
    index.Set(0x12, 7);      // a handle of the file, now another record's
    index.Set(0x11, 8);      // a new handle between two read ones
    index.Set(kLargest, 9);  // a new handle past them
    EXPECT_EQ(index.Find(0x10), 0u);
    EXPECT_EQ(index.Find(0x12), 7u);
    EXPECT_EQ(index.Find(0x11), 8u);
    EXPECT_EQ(index.Find(kLargest), 9u);
    index.Set(0x11, 10);
    EXPECT_EQ(index.Find(0x11), 10u);
    EXPECT_FALSE(index.Contains(0x13));
}

}  // namespace
}  // namespace nimbor::dxf
