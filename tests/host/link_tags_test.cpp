// Finding a link's object by its tag: the search of one key and the index a calculation file is
// opened with must agree on every drawing.
#include "host/link_tags.h"

#include <gtest/gtest.h>

#include "tests/host/drawing_fixture.h"

namespace dimchain {
namespace {

class LinkTagsTest : public testing::DrawingTest {
protected:
    // Adds a segment at a height of its own and tags it with the key. The link is only a scratch
    // argument for TagObject; what the tests look for is the tag left in the drawing.
    int Tagged(const std::string& key) {
        const int ref = AddSegment(0, next, 10, next);
        next += 1;
        CChainLink link;
        TagObject(link, ref, key);
        return ref;
    }
    double next = 0;
};

struct LookUpCase {
    const char* key;
    int expected;  // the object, 0 for none
};

TEST_F(LinkTagsTest, IndexFindsWhatTheSearchFinds) {
    const int first = Tagged("k-1");
    const int second = Tagged("k-2");
    const int duplicate = Tagged("k-1");  // a copied object: the first tag still wins
    const int foreign = AddSegment(0, 50, 10, 50);
    // The same kind of text under another attribute type is not a tag, so "k-3" has to stay
    // unknown to both ways of looking.
    drawing->AddAttribute(foreign, kTagTypeNumber + 1, {"k-3"});
    const int untagged = AddSegment(0, 60, 10, 60);
    ASSERT_NE(duplicate, first);
    ASSERT_NE(untagged, 0);

    LinkTagIndex index;
    index.Read();
    // Keys match whole and by case: neither "K-1" nor the prefix "k-" finds anything, and the
    // empty key does not fall back to the untagged segment.
    const LookUpCase cases[] = {
        {"k-1", first}, {"k-2", second}, {"K-1", 0}, {"k-3", 0}, {"", 0}, {"k-", 0},
    };
    for (const LookUpCase& c : cases) {
        SCOPED_TRACE(c.key);
        CChainLink searched;
        searched.valid = 1;
        // A reference that belongs to no expected object: after a miss hostRef has to be 0, so a
        // lookup that merely left the link alone would be noticed.
        searched.hostRef = 99;
        CChainLink indexed = searched;
        EXPECT_EQ(FindTaggedObject(searched, c.key), c.expected != 0);
        EXPECT_EQ(index.Find(indexed, c.key), c.expected != 0);
        EXPECT_EQ(index.ObjectOf(c.key), c.expected);
        EXPECT_EQ(indexed.hostRef, c.expected);
        // Both ways must also leave the link in the same state, not just return the same answer.
        EXPECT_EQ(searched.hostRef, indexed.hostRef);
        EXPECT_EQ(searched.valid, indexed.valid);
    }
}

TEST_F(LinkTagsTest, IndexReadAgainFollowsTagsAddedAndRemoved) {
    const int first = Tagged("k-1");
    const int second = Tagged("k-2");
    LinkTagIndex index;
    index.Read();
    const int third = Tagged("k-3");
    EXPECT_EQ(index.ObjectOf("k-3"), 0) << "what was read is what the drawing had then";

    ASSERT_TRUE(drawing->RemoveObject(first));
    // A second Read on the same index has to drop the removed object as well as pick up the new
    // one; entries kept from the first Read would still answer for "k-1".
    index.Read();
    EXPECT_EQ(index.ObjectOf("k-1"), 0);
    EXPECT_EQ(index.ObjectOf("k-2"), second);
    EXPECT_EQ(index.ObjectOf("k-3"), third);

    // The key is free again after the removal, so a new object may carry it and is the one found,
    // by the index and by the search alike.
    const int again = Tagged("k-1");
    index.Read();
    EXPECT_EQ(index.ObjectOf("k-1"), again);
    CChainLink link;
    EXPECT_TRUE(FindTaggedObject(link, "k-1"));
    EXPECT_EQ(link.hostRef, again);
}

}  // namespace
}  // namespace dimchain
