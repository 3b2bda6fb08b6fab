#include "nimbor/dxf/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace nimbor::dxf {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n0\nEOF\n";
const std::string kNew = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nWALLS\n0\nENDSEC\n0\nEOF\n";

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Exits only if the system did not kill the save when it wrote past 64 KiB.
void SaveUnderSizeLimitThatKills(const std::string& path, const std::string& bytes) {
    const rlimit noCore{0, 0};
    const rlimit small{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(SIGXFSZ, SIG_DFL);
    ::setrlimit(RLIMIT_FSIZE, &small);
    ReplaceFileContents(path, bytes);
    std::_Exit(0);
}

class FileReplaceTest : public ::testing::Test {
protected:
    FileReplaceTest()
        : dir(fs::temp_directory_path() /
              ("nimbor-replace-" + std::to_string(std::random_device{}()))),
          path((dir / "drawing.dxf").string()) {
        fs::create_directories(dir);
    }
    ~FileReplaceTest() override {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::vector<std::string> Entries(const fs::path& where) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    const fs::path dir;
    const std::string path;
};

struct ModeCase {
    unsigned mode;
    bool replaced;
};

class FileReplaceModeTest : public FileReplaceTest,
                            public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FileReplaceModeTest, ReplacesOnlyDrawingsThatMayBeWritten) {
    const ModeCase& c = GetParam();
    Write(path, kOld);
    fs::permissions(path, static_cast<fs::perms>(c.mode));
    errno = 0;
    EXPECT_EQ(ReplaceFileContents(path, kNew), c.replaced);
    EXPECT_EQ(Read(path), c.replaced ? kNew : kOld);
    EXPECT_EQ(static_cast<unsigned>(fs::status(path).permissions()), c.mode);
    if (!c.replaced) {
        EXPECT_EQ(errno, EACCES);
    }
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"drawing.dxf"});
}

INSTANTIATE_TEST_SUITE_P(Modes, FileReplaceModeTest,
                         ::testing::Values(ModeCase{0444, false}, ModeCase{0400, false},
                                           ModeCase{0000, false}, ModeCase{0644, true},
                                           ModeCase{0600, true}));

TEST_F(FileReplaceTest, SymbolicLinksStayAndTheirTargetIsReplaced) {
    const fs::path drawings = dir / "drawings";
    fs::create_directory(drawings);
    Write(drawings / "plan.dxf", kOld);
    fs::create_symlink("drawings/plan.dxf", dir / "middle.dxf");
    fs::create_symlink(dir / "middle.dxf", dir / "drawing.dxf");  // absolute, then relative
    ASSERT_TRUE(ReplaceFileContents((dir / "drawing.dxf").string(), kNew));
    EXPECT_EQ(Read(drawings / "plan.dxf"), kNew);
    EXPECT_EQ(fs::read_symlink(dir / "drawing.dxf"), dir / "middle.dxf");
    EXPECT_EQ(fs::read_symlink(dir / "middle.dxf"), "drawings/plan.dxf");
    EXPECT_EQ(Entries(drawings), std::vector<std::string>{"plan.dxf"});
}

TEST_F(FileReplaceTest, NextSaveRemovesOnlyAbandonedTemporariesOfTheSameDrawing) {
    const std::string prefix = TemporaryPrefixFor("drawing.dxf");
    Write(dir / (prefix + "k1ll3d"), std::string(5000, 'x'));
    const std::vector<std::string> kept = {TemporaryPrefixFor("other.dxf") + "k1ll3d",
                                           prefix + "k1ll3d0", ".drawing.dxf.bak"};
    for (const auto& name : kept) {
        Write(dir / name, "user's");
    }
    const std::string inUse = prefix + "InUse0";
    Write(dir / inUse, "being written");
    const int holder = ::open((dir / inUse).c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);
    ASSERT_TRUE(ReplaceFileContents(path, kNew));
    ::close(holder);
    std::vector<std::string> expected = kept;
    expected.push_back("drawing.dxf");
    expected.push_back(inUse);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries(dir), expected);
}

TEST_F(FileReplaceTest, SaveKilledHalfWayLeavesTheOldDrawingAndNothingElse) {
    Write(path, kOld);
    const std::string big(1 << 20, 'b');
    EXPECT_EXIT(SaveUnderSizeLimitThatKills(path, big), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(Read(path), kOld);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"drawing.dxf"});
}

}  // namespace
}  // namespace nimbor::dxf
