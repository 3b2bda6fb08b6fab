// Block names to blocks: the first block of a name keeps it, every name is found again however
// many there are and however the table grew, and a name that is not there is not found.
#include "nimbor/dxf/name_index.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbor::dxf {
namespace {

TEST(NameIndexTest, TheFirstOfANameKeepsIt) {
    NameIndex index;
    EXPECT_TRUE(index.Add("*D1", 0));
    EXPECT_FALSE(index.Add("*D1", 7));
    EXPECT_TRUE(index.Add("*D10", 1));
    EXPECT_TRUE(index.Add("", 2));
    EXPECT_EQ(index.Find("*D1"), 0u);
    EXPECT_EQ(index.Find("*D10"), 1u);
    EXPECT_EQ(index.Find(""), 2u);
    EXPECT_EQ(index.Find("*D"), std::nullopt);
    EXPECT_EQ(index.Find("*D100"), std::nullopt);
    EXPECT_EQ(index.size(), 3u);
}

TEST(NameIndexTest, AnIndexWithNoNamesFindsNone) {
    EXPECT_EQ(NameIndex().Find("A"), std::nullopt);
}

// Names alike but for their last digits, as a drawing's dimension blocks are, into a table
// sized beforehand and into one that grows as they come.
TEST(NameIndexTest, ManyNamesAlikeAreEachFoundWithTheirOwnValue) {
    constexpr size_t kNames = 200000;
    for (const bool reserved : {true, false}) {
        SCOPED_TRACE(reserved ? "reserved" : "grown");
        NameIndex index;
        if (reserved) {
            index.Reserve(kNames);
        }
        for (size_t i = 0; i < kNames; ++i) {
            ASSERT_TRUE(index.Add("*D" + std::to_string(i), i));
        }
        for (size_t i = 0; i < kNames; ++i) {
            ASSERT_EQ(index.Find("*D" + std::to_string(i)), i);
        }
        EXPECT_FALSE(index.Add("*D" + std::to_string(kNames / 2), 0));
        EXPECT_EQ(index.Find("*D" + std::to_string(kNames)), std::nullopt);
        EXPECT_EQ(index.Find("*d1"), std::nullopt);  // callers give upper-case names
    }
}

}  // namespace
}  // namespace nimbor::dxf
