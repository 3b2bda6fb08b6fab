#include "engine/keyed_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dimchain {
namespace {

struct HashCase {
    std::string key;
    uint32_t hash;
};

TEST(KeyedTableTest, HashIsTimes33PlusByteWithUnsignedBytes) {
    const std::vector<HashCase> cases = {
        {"", 0},
        {"A", 65},
        {"AB", 65 * 33 + 66},
        {"\xC0", 192},  // bytes of 128 and more count as unsigned
        // a link key: the arithmetic wraps modulo 2^32
        {"0f8fad5b-d9cb-469f-a165-70af6b2ce8a3", 731116152u},
    };
    for (const HashCase& c : cases) {
        EXPECT_EQ(KeyedTable<int>::Hash(c.key), c.hash) << c.key;
    }
}

std::vector<std::string> Order(const KeyedTable<int>& table) {
    return table.Keys();
}

// Buckets: "a" 97 % 17 = 12; "A" 65 % 17 = 14 and "R" 82 % 17 = 14 collide; "1" 49 % 17 = 15;
// "AB" 2211 % 17 = 1.
TEST(KeyedTableTest, StoreOrderFollowsBucketsAndFrontInsertion) {
    KeyedTable<int> table;
    for (const char* key : {"A", "1", "a", "R", "AB"}) {
        table.FindOrCreate(key) = 1;
    }
    EXPECT_EQ(Order(table), (std::vector<std::string>{"AB", "a", "R", "A", "1"}));
    EXPECT_EQ(table.Size(), 5u);

    table.Remove("R");
    EXPECT_EQ(Order(table), (std::vector<std::string>{"AB", "a", "A", "1"}));
    table.FindOrCreate("R");  // comes back at the front of its bucket
    EXPECT_EQ(Order(table), (std::vector<std::string>{"AB", "a", "R", "A", "1"}));
}

TEST(KeyedTableTest, KeysCompareByteForByteAndCaseSensitively) {
    KeyedTable<int> table;
    table.FindOrCreate("key") = 1;
    table.FindOrCreate("KEY") = 2;
    table.FindOrCreate(std::string("k\0y", 3)) = 3;
    EXPECT_EQ(*table.Find("key"), 1);
    EXPECT_EQ(*table.Find("KEY"), 2);
    EXPECT_EQ(*table.Find(std::string("k\0y", 3)), 3);
    EXPECT_EQ(table.Find("Key"), nullptr);
    EXPECT_FALSE(table.Remove("kEy"));
    EXPECT_EQ(table.Size(), 3u);
}

TEST(KeyedTableTest, FindOrCreateKeepsAnExistingValueAndPosition) {
    KeyedTable<int> table;
    table.FindOrCreate("A") = 7;
    table.FindOrCreate("R") = 8;
    table.FindOrCreate("A") += 1;
    EXPECT_EQ(*table.Find("A"), 8);
    EXPECT_EQ(Order(table), (std::vector<std::string>{"R", "A"}));
}

// Copies, moves, removals and clearing must leave every entry findable by its key and nothing
// else: a look-up that reached into another table, or a removed entry, would be a wrong link.
TEST(KeyedTableTest, LookUpsStayTrueThroughCopiesMovesRemovalsAndClearing) {
    KeyedTable<int> original;
    for (int i = 0; i < 200; ++i) {
        original.FindOrCreate("key-" + std::to_string(i)) = i;
    }
    KeyedTable<int> copy = original;
    copy.Remove("key-7");
    *copy.Find("key-8") = -8;
    EXPECT_EQ(*original.Find("key-7"), 7);
    EXPECT_EQ(*original.Find("key-8"), 8);
    EXPECT_EQ(copy.Find("key-7"), nullptr);

    KeyedTable<int> assigned;
    assigned.FindOrCreate("gone") = 1;
    assigned = copy;
    EXPECT_EQ(assigned.Find("gone"), nullptr);
    EXPECT_EQ(*assigned.Find("key-8"), -8);
    EXPECT_EQ(Order(assigned), Order(copy));

    KeyedTable<int> moved = std::move(copy);
    moved.FindOrCreate("key-7") = 70;  // back at the front of its bucket
    EXPECT_EQ(*moved.Find("key-7"), 70);
    EXPECT_EQ(moved.Size(), 200u);
    for (int i = 0; i < 200; ++i) {
        const std::string key = "key-" + std::to_string(i);
        ASSERT_TRUE(moved.Remove(key)) << key;
        EXPECT_EQ(moved.Find(key), nullptr) << key;
        EXPECT_FALSE(moved.Remove(key)) << key;
    }
    EXPECT_TRUE(moved.Empty());

    original.Clear();
    EXPECT_EQ(original.Find("key-1"), nullptr);
    original.FindOrCreate("key-1") = 11;
    EXPECT_EQ(*original.Find("key-1"), 11);
    EXPECT_EQ(Order(original), (std::vector<std::string>{"key-1"}));
}

}  // namespace
}  // namespace dimchain
