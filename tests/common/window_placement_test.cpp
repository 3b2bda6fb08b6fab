#include "common/window_placement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "common/profile_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

namespace dimchain {
namespace {

using testing::ReadFileBytes;
using testing::ScratchDir;
using testing::WriteFileBytes;

// Fields in stored order: 44, 0, 1, -1, -1, -1, -1, 10, 20, 810, 620.
const char kStoredRecord[] =
    "2C000000"
    "00000000"
    "01000000"
    "FFFFFFFF"
    "FFFFFFFF"
    "FFFFFFFF"
    "FFFFFFFF"
    "0A000000"
    "14000000"
    "2A030000"
    "6C020000"
    "D6";

WindowPlacement SampleRecord() {
    WindowPlacement wp;
    wp.length = 44;
    wp.showCmd = 1;
    wp.minX = wp.minY = wp.maxX = wp.maxY = -1;
    wp.normalLeft = 10;
    wp.normalTop = 20;
    wp.normalRight = 810;
    wp.normalBottom = 620;
    return wp;
}

class WindowPlacementTest : public ::testing::Test {
protected:
    ScratchDir dir;
    const std::string path = SettingsFilePath(dir.Path().string());

    std::string StoredValue() const {
        ProfileFile file;
        file.Load(path);
        return file.GetValue("Tune", "wp").value_or("<missing>");
    }
};

TEST_F(WindowPlacementTest, WritesElevenLittleEndianFields) {
    ASSERT_TRUE(WritePlacement(path, SampleRecord()));
    EXPECT_EQ(StoredValue(), kStoredRecord);
    const auto read = ReadPlacement(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->showCmd, 1);
    EXPECT_EQ(read->minY, -1);
    EXPECT_EQ(read->normalTop, 20);
    EXPECT_EQ(read->normalBottom, 620);
}

TEST_F(WindowPlacementTest, WriteForcesLengthAndKeepsOtherKeys) {
    WriteFileBytes(path, "[Tune]\ndt=0800000008\n");
    WindowPlacement wp = SampleRecord();
    wp.length = 0;
    ASSERT_TRUE(WritePlacement(path, wp));
    EXPECT_EQ(StoredValue(), kStoredRecord);
    EXPECT_EQ(ReadFileBytes(path),
              std::string("[Tune]\ndt=0800000008\nwp=") + kStoredRecord + "\n");
}

const ScreenRect kScreen{0, 0, 1280, 1024};
const ScreenRect kRightScreen{1280, 0, 1920, 1080};

struct RectCase {
    const char* what;
    int32_t left, top, right, bottom;
    std::vector<ScreenRect> displays;
    bool apply;
};

// A hand-edited or stale rectangle is applied only where the window can be seen and handled.
TEST_F(WindowPlacementTest, StoredRectangleIsUsedOnlyWhereItCanBeSeen) {
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    const RectCase cases[] = {
        {"on the screen", 10, 20, 810, 620, {kScreen}, true},
        {"partly off the left edge", -700, 100, 100, 700, {kScreen}, true},
        {"on the second display", 1400, 100, 2000, 700, {kScreen, kRightScreen}, true},
        {"largest side there is", 0, 0, 32767, 600, {kScreen}, true},
        {"whole 32-bit range", kMin, kMin, kMax, kMax, {kScreen}, false},
        {"far off every display", 5000, 5000, 5800, 5600, {kScreen}, false},
        {"only touching the edge", 1280, 0, 1880, 600, {kScreen}, false},
        {"right of a display that is gone", 1400, 100, 2000, 700, {kScreen}, false},
        {"wider than a window can be", 0, 0, 100000, 600, {kScreen}, false},
        {"right before left", 800, 20, 10, 620, {kScreen}, false},
        {"no area", 10, 20, 10, 620, {kScreen}, false},
        {"near the lowest coordinate", kMin, 0, kMin + 500, 500, {kScreen}, false},
        {"no display known", 10, 20, 810, 620, {}, false},
    };
    for (const RectCase& c : cases) {
        WindowPlacement wp = SampleRecord();
        wp.showCmd = 3;
        wp.normalLeft = c.left;
        wp.normalTop = c.top;
        wp.normalRight = c.right;
        wp.normalBottom = c.bottom;
        ASSERT_TRUE(WritePlacement(path, wp));
        const PlacementRestore plan = PlanPlacementRestore(path, c.displays);
        EXPECT_EQ(plan.applyStored, c.apply) << c.what;
        if (c.apply) {
            EXPECT_EQ(plan.normalRect.x, c.left) << c.what;
            EXPECT_EQ(plan.normalRect.y, c.top) << c.what;
            EXPECT_EQ(int64_t{plan.normalRect.width}, int64_t{c.right} - c.left) << c.what;
            EXPECT_EQ(int64_t{plan.normalRect.height}, int64_t{c.bottom} - c.top) << c.what;
        }
    }
}

struct RestoreCase {
    const char* what;
    std::string stored;  // empty: no wp key
    bool apply;
    int32_t normalRight;
};

TEST_F(WindowPlacementTest, RestorePlanForcesLengthAndFlags) {
    std::string zeroShow = kStoredRecord;
    zeroShow.replace(16, 8, "00000000");
    zeroShow.replace(88, 2, "D5");
    // Stored length 0 and flags 7: both are overridden.
    std::string oddHeader = kStoredRecord;
    oddHeader.replace(0, 16, "0000000007000000");
    oddHeader.replace(88, 2, "B1");
    const RestoreCase cases[] = {
        {"stored record", kStoredRecord, true, 810},
        {"show command zero", zeroShow, false, 810},
        {"odd length and flags", oddHeader, true, 810},
        {"missing", "", false, 0},
        {"bad checksum", std::string(kStoredRecord, 88) + "00", false, 0},
        {"too short", std::string(kStoredRecord, 80), false, 0},
    };
    for (const auto& c : cases) {
        WriteFileBytes(path, c.stored.empty() ? "[Tune]\n" : "[Tune]\nwp=" + c.stored + "\n");
        const PlacementRestore plan = PlanPlacementRestore(path, {kScreen});
        EXPECT_EQ(plan.applyStored, c.apply) << c.what;
        EXPECT_EQ(plan.placement.length, 44) << c.what;
        EXPECT_EQ(plan.placement.flags, 1) << c.what;
        EXPECT_EQ(plan.placement.normalRight, c.normalRight) << c.what;
    }
}

TEST_F(WindowPlacementTest, PackAndUnpackAreInverse) {
    WindowPlacement wp = SampleRecord();
    wp.flags = 0x01020304;
    wp.maxX = -123456;
    const WindowPlacement back = UnpackPlacement(PackPlacement(wp));
    EXPECT_EQ(back.flags, 0x01020304);
    EXPECT_EQ(back.maxX, -123456);
    EXPECT_EQ(back.normalRight, 810);
    EXPECT_EQ(PackPlacement(wp)[4], 0x04);
}

}  // namespace
}  // namespace dimchain
