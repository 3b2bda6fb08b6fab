// A file read in one to eight parts at once gives its bytes exactly; a file that holds fewer
// bytes than asked for is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "nimbor/dxf/file_bytes.h"

namespace nimbor::dxf {
namespace {

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = (std::filesystem::temp_directory_path() /
                 ("nimbor_file_bytes_" + std::to_string(::getpid()) + ".dxf"))
                    .string();
        for (int i = 0; i < 5000; ++i) {
            bytes_ += static_cast<char>((i * 131 + i / 7) % 256);
        }
        std::ofstream(path_, std::ios::binary) << bytes_;
    }
    void TearDown() override { std::filesystem::remove(path_); }

    std::string path_;
    std::string bytes_;
};

TEST_F(FileBytesTest, EveryNumberOfPartsGivesTheFileExactly) {
    for (size_t parts = 1; parts <= 9; ++parts) {
        FileBytes file;
        std::string error;
        ASSERT_TRUE(file.Read(path_, bytes_.size(), &error, bytes_.size() / parts)) << error;
        EXPECT_EQ(file.View(), bytes_) << parts << " parts";
    }
}

TEST_F(FileBytesTest, AFileShorterThanAskedForIsRefusedInEveryNumberOfParts) {
    for (size_t parts = 1; parts <= 8; ++parts) {
        FileBytes file;
        std::string error;
        EXPECT_FALSE(file.Read(path_, bytes_.size() + 100, &error, bytes_.size() / parts));
        EXPECT_EQ(error, "Не удалось прочитать " + path_);
        EXPECT_TRUE(file.View().empty());
    }
}

}  // namespace
}  // namespace nimbor::dxf
