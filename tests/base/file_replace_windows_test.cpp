// What a save guards against on Windows: the read-only mark, a file another program holds open
// without sharing, a temporary a killed save left, and names in Cyrillic letters.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "base/file_replace.h"
#include "base/platform.h"
#include "tests/support/scratch_dir.h"

namespace dimchain::base {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// The two texts differ in length, 13 and 39 bytes, so a save that kept the old size or left part
// of the old text behind would not compare equal.
const std::string kOld = "old contents\n";
const std::string kNew = "new contents, longer than the old ones\n";

// The paths here are UTF-8 strings while the W functions of Windows take UTF-16. Going through
// u8path keeps the conversion independent of the ANSI code page.
std::wstring Wide(const std::string& utf8) {
    return fs::u8path(utf8).wstring();
}

// Puts the bytes down directly, without the code under test. It has to return void because of
// ASSERT_NE, and a failed assertion leaves only this function, not the calling test. Binary mode
// keeps "\n" from becoming "\r\n".
void Write(const std::string& path, const std::string& bytes) {
    std::FILE* file = OpenFile(path, "wb");
    ASSERT_NE(file, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A file that cannot be opened gives "<missing>", which a comparison can tell from an empty file
// and which reads well in a failure message.
std::string Read(const std::string& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        return "<missing>";
    }
    std::string bytes;
    char buffer[4096];
    // Only the n bytes just read are appended, as the last block is normally shorter than the
    // buffer; fread returns 0 at the end and stops the loop.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        bytes.append(buffer, n);
    }
    std::fclose(file);
    return bytes;
}

bool Replace(const std::string& path, std::string_view bytes) {
    return ReplaceFileContents(path, bytes, InPlaceRewrite::kWhereNoFileCanBeMade);
}

class FileReplaceWindowsTest : public ::testing::Test {
protected:
    // Must stay the first member: folder and path are initialised from it in the order of
    // declaration.
    ScratchDir dir;
    const std::string folder = dir.Path().u8string();
    const std::string path = folder + "\\DimChain.cfg";
};

TEST_F(FileReplaceWindowsTest, ReplacesAndCreatesFilesLeavingNothingBeside) {
    ASSERT_TRUE(Replace(path, kOld));
    EXPECT_EQ(Read(path), kOld);
    ASSERT_TRUE(Replace(path, kNew));
    EXPECT_EQ(Read(path), kNew);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"});
}

TEST_F(FileReplaceWindowsTest, AReadOnlyFileIsKept) {
    Write(path, kOld);
    ASSERT_TRUE(SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_READONLY));
    // errno is cleared first, so the EACCES seen below comes from this save and not from an
    // earlier call.
    errno = 0;
    EXPECT_FALSE(Replace(path, kNew));
    EXPECT_EQ(errno, EACCES);
    EXPECT_EQ(Read(path), kOld);
    // DeleteFile refuses a file with the read-only mark, so the mark is taken off before the test
    // ends.
    SetFileAttributesW(Wide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"});
}

// Another program holds the file open and shares nothing: the save fails and takes its
// temporary away again; the old contents stay.
TEST_F(FileReplaceWindowsTest, AFileLockedByAnotherProgramIsKept) {
    Write(path, kOld);
    // A share mode of 0 makes other attempts to open the file fail until the handle is closed.
    HANDLE holder = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    errno = 0;
    // Called directly because the Replace helper passes a different InPlaceRewrite value.
    EXPECT_FALSE(ReplaceFileContents(path, kNew, InPlaceRewrite::kNever));
    EXPECT_EQ(errno, EACCES);
    // The handle has to go before Read, which would otherwise get "<missing>" for a file that is
    // still there.
    CloseHandle(holder);
    EXPECT_EQ(Read(path), kOld);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"});
}

// A temporary nobody holds was left by a killed save and goes; one a running save holds stays.
TEST_F(FileReplaceWindowsTest, NextSaveRemovesOnlyAbandonedTemporaries) {
    Write(path, kOld);
    const std::string abandoned = folder + "\\" + TemporaryPrefixFor("DimChain.cfg") + "Ab12Cd";
    const std::string held = folder + "\\" + TemporaryPrefixFor("DimChain.cfg") + "Zz99zZ";
    // This ending has eight characters where the two above have six. Nobody holds the file, yet it
    // must survive: the prefix alone does not make a file a temporary of a save.
    const std::string unrelated = folder + "\\" + TemporaryPrefixFor("DimChain.cfg") + "toolong1";
    Write(abandoned, "cut");
    Write(held, "in use");
    Write(unrelated, "not ours");
    HANDLE holder = CreateFileW(Wide(held).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(Replace(path, kNew));
    CloseHandle(holder);
    EXPECT_EQ(Read(path), kNew);
    // The held and the unrelated file remain and only Ab12Cd is gone. The expected names stand in
    // byte order: '.' before 'D', and 'Z' before 't'.
    EXPECT_EQ(dir.Entries(),
              (std::vector<std::string>{".DimChain.cfg.tmp-Zz99zZ", ".DimChain.cfg.tmp-toolong1",
                                        "DimChain.cfg"}));
}

TEST_F(FileReplaceWindowsTest, CyrillicNamesAndBothSeparatorsWork) {
    const std::string russian = folder + "/Расчеты\\цепь 1.clc";
    ASSERT_TRUE(fs::create_directory(fs::u8path(folder + "/Расчеты")));
    ASSERT_TRUE(Replace(russian, kOld));
    ASSERT_TRUE(Replace(russian, kNew));
    EXPECT_EQ(Read(russian), kNew);
    // The path is built again from its parts, so a name written in the wrong encoding, or a
    // separator taken as part of a name, would not be found.
    EXPECT_TRUE(fs::exists(fs::u8path(folder) / fs::u8path("Расчеты") / fs::u8path("цепь 1.clc")));
    FileFacts facts;
    ASSERT_TRUE(ReadFileFacts(russian, facts));
    EXPECT_TRUE(facts.regular);
    EXPECT_EQ(facts.size, kNew.size());
}

TEST_F(FileReplaceWindowsTest, AFolderIsNoFileToReplace) {
    // The two refusals are told apart by errno, which is cleared before each: an existing folder
    // gives EISDIR, a file whose parent folder does not exist gives ENOENT.
    errno = 0;
    EXPECT_FALSE(Replace(folder, kNew));
    EXPECT_EQ(errno, EISDIR);
    errno = 0;
    EXPECT_FALSE(Replace(folder + "\\missing\\DimChain.cfg", kNew));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace dimchain::base
