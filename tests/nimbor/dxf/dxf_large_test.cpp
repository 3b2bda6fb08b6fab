// A drawing large enough to be read in parts at once (records, their place in the structure and
// their handles): every record keeps its own groups, line, handle and section, whichever part
// it fell in, as in a drawing read in one piece.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "dxf_test_support.h"

namespace nimbor::dxf::testing {
namespace {

constexpr int kBlocks = 3000;
constexpr int kEntities = 150000;

// Blocks and entities of varying lengths (some with XDATA, some with application groups), the
// handles of the blocks after those of the entities so that the handles are not in file order,
// and one handle given twice.
std::string LargeDrawing() {
    std::string out =
        "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n1000000\n"
        "  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n";
    for (int b = 0; b < kBlocks; ++b) {
        char handle[16];
        std::snprintf(handle, sizeof handle, "%X", 0x200000 + b);
        out += "  0\nBLOCK\n  5\n" + std::string(handle) + "\n  2\nb" + std::to_string(b) +
               "\n 10\n0\n 20\n0\n";
        for (int e = 0; e < b % 4; ++e) {
            out += "  0\nPOINT\n 10\n" + std::to_string(e) + "\n 20\n0\n";
        }
        out += "  0\nENDBLK\n";
    }
    out += "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
    for (int i = 0; i < kEntities; ++i) {
        char handle[16];
        std::snprintf(handle, sizeof handle, "%X", 0x100 + (i == kEntities - 1 ? 0 : i));
        out += "  0\nLINE\n  5\n" + std::string(handle) + "\n";
        if (i % 5 == 0) {
            out += "102\n{ACAD_REACTORS\n330\n1F\n102\n}\n";
        }
        out += "  8\n0\n 10\n" + std::to_string(i) + "\n 20\n0\n 11\n" + std::to_string(i + 1) +
               "\n 21\n" + std::to_string(i % 13) + "\n";
        if (i % 7 == 0) {
            out += "1001\nDIMCHAIN\n1000\nx" + std::to_string(i) + "\n";
        }
    }
    return out + "  0\nENDSEC\n  0\nEOF\n";
}

TEST(DxfLargeDrawingTest, EveryRecordKeepsItsOwnGroupsLineAndHandleWhicheverPartItFellIn) {
    const std::string bytes = LargeDrawing();
    const auto doc = ParseOrFail(bytes);
    ASSERT_EQ(doc->Entities().size(), static_cast<size_t>(kEntities));
    ASSERT_EQ(doc->BlockNames().size(), static_cast<size_t>(kBlocks));

    // Against the file's records as plain line pairing sees them.
    const std::vector<RawRecord> raw = SplitRawRecords(bytes);
    std::map<size_t, const RawRecord*> byLine;
    for (const RawRecord& record : raw) {
        byLine[record.line] = &record;
    }
    for (int i = 0; i < kEntities; ++i) {
        SCOPED_TRACE("entity " + std::to_string(i));
        const RecordId id = doc->Entities()[static_cast<size_t>(i)];
        ASSERT_EQ(doc->Type(id), "LINE");
        const auto found = byLine.find(doc->LineNumber(id));
        ASSERT_NE(found, byLine.end());
        size_t pairs = 0;
        for (char c : found->second->bytes) {
            pairs += c == '\n' ? 1 : 0;
        }
        ASSERT_EQ(doc->GroupCount(id), pairs / 2);
        ASSERT_EQ(doc->Double(id, 10), static_cast<double>(i));
        ASSERT_EQ(doc->Double(id, 21), static_cast<double>(i % 13));
        ASSERT_EQ(doc->XData(id, "DIMCHAIN").has_value(), i % 7 == 0);
    }
    for (int b = 0; b < kBlocks; b += 7) {
        SCOPED_TRACE("block " + std::to_string(b));
        const std::string name = "B" + std::to_string(b);  // names compare without case
        const auto* entities = doc->BlockEntities(name);
        ASSERT_NE(entities, nullptr);
        EXPECT_EQ(entities->size(), static_cast<size_t>(b % 4));
        char handle[16];
        std::snprintf(handle, sizeof handle, "%X", 0x200000 + b);
        EXPECT_EQ(doc->FindByHandle(handle), doc->BlockHead(name));
    }
    // The last entity has the first one's handle: the first keeps it.
    const RecordId first = doc->Entities().front();
    const RecordId last = doc->Entities().back();
    EXPECT_EQ(doc->FindByHandle("100"), first);
    EXPECT_TRUE(doc->HasDuplicateHandle(last));
    EXPECT_FALSE(doc->HasDuplicateHandle(first));
    EXPECT_EQ(doc->FindByHandle("101"), doc->Entities()[1]);
    EXPECT_EQ(doc->Serialize(), bytes);
}

}  // namespace
}  // namespace nimbor::dxf::testing
