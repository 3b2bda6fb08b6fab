/*
 * Runs SaveToFile on real files in a scratch directory and checks what is left on disk, what the
 * user is told and what becomes of the calculation's own state. The fixture holds one calculation
 * of three links, marked as changed; a test then alters the calculation, the target path or the
 * file already there, and saves. Where the save succeeds, the written text is compared; where it
 * is refused, the old bytes must still be there, or no file at all, and the calculation must not
 * pass for saved.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "files/calc_file_io.h"
#include "tests/support/chain_builder.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/platform_marks.h"
#include "tests/support/scratch_dir.h"

namespace dimchain {
namespace {

using testing::AddDimensionLink;
using testing::ReadFileBytes;
using testing::ScratchDir;
using testing::WriteFileBytes;

// Keys in store order: the hash of "k1" is 107 * 33 + 49 = 3580, bucket 10; "k2" bucket 11;
// "k3" bucket 12.
class CalcFileSaveTest : public testing::EngineTest {
protected:
    CalcFileSaveTest() {
        // Added with k3 first on purpose: the file must follow the store order k1, k2, k3 and not
        // the order of adding.
        AddDimensionLink(calc, "k3", 0, 30).name = "A3";
        AddDimensionLink(calc, "k1", 0, 10).name = "A1";
        CChainLink& fixed = AddDimensionLink(calc, "k2", 10, 30);
        fixed.name = "A2";
        fixed.quality = "H7";
        fixed.lowerDev = -0.021;
        // Only marked values reach the file as text. Quality and lower deviation are marked here,
        // so the line of k2 reads "A2, #, H7, #, -0.021000", with "#" for the nominal and the
        // upper deviation.
        fixed.fixedMask = kFixedQuality | kFixedLowerDev;
        calc.closingKey = "k1";
        calc.lastIndex = 3;
        // Starts at 1 so that both outcomes can be seen: a successful save sets it to 0, a failed
        // one leaves it at 1.
        calc.modified = 1;
    }

    ScratchDir dir;
    CChainCalc calc;
};

TEST_F(CalcFileSaveTest, NewFileHoldsTheThreeSectionsInOrder) {
    const std::string path = dir.File("shaft.clc");
    ASSERT_TRUE(SaveToFile(calc, path));
    EXPECT_EQ(ReadFileBytes(path),
              "[CHAIN]\n"
              "k1=A1, #, #, #, #\n"
              "k2=A2, #, H7, #, -0.021000\n"
              "k3=A3, #, #, #, #\n"
              "[ENCLOSER]\n"
              "_=k1\n"
              "[OTHER]\n"
              "LAST_INDEX=3\n");
    EXPECT_EQ(calc.modified, 0);
    // The title becomes the file name without its directory.
    EXPECT_EQ(calc.title, "shaft.clc");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(CalcFileSaveTest, RewriteKeepsForeignSectionsAndReplacesTheChain) {
    const std::string path = dir.File("old.clc");
    // The old file ends its lines with CRLF and spells [encloser] in small letters. The rewrite
    // keeps the line ends, finds the section whatever its case, and puts the new [CHAIN] and
    // [ENCLOSER] after the foreign sections. [OTHER] stays in its place: LAST_INDEX goes from 1 to
    // 3 and AUTHOR is kept.
    WriteFileBytes(path,
                   "[OTHER]\r\nLAST_INDEX=1\r\nAUTHOR=Иванов\r\n"
                   "[CHAIN]\r\ngone=A9, #, #, #, #\r\n"
                   "[Notes]\r\ntext=keep me\r\n"
                   "[encloser]\r\n_=gone\r\n");
    // Without a closing key the section is still written, as an empty "_=", so the old key "gone"
    // does not survive.
    calc.closingKey.clear();
    ASSERT_TRUE(SaveToFile(calc, path));
    EXPECT_EQ(ReadFileBytes(path),
              "[OTHER]\r\nLAST_INDEX=3\r\nAUTHOR=Иванов\r\n"
              "[Notes]\r\ntext=keep me\r\n"
              "[CHAIN]\r\n"
              "k1=A1, #, #, #, #\r\n"
              "k2=A2, #, H7, #, -0.021000\r\n"
              "k3=A3, #, #, #, #\r\n"
              "[ENCLOSER]\r\n_=\r\n");
}

TEST_F(CalcFileSaveTest, FailedSaveTellsTheUserAndKeepsTheChangesUnsaved) {
    const std::vector<std::string> unwritable = {
        dir.File("no-such-directory/shaft.clc"),
        dir.Path().string(),  // a directory cannot be replaced by a file
    };
    for (const std::string& path : unwritable) {
        SCOPED_TRACE(path);
        // Messages pile up over the rounds, and the check below expects exactly one.
        prompts.messages.clear();
        calc.title = "before";
        EXPECT_FALSE(SaveToFile(calc, path));
        EXPECT_EQ(calc.modified, 1);
        EXPECT_EQ(calc.title, "before");
        EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kSaveFailed + path});
    }
}

TEST_F(CalcFileSaveTest, WriteProtectedFileIsKeptAndTheUserIsTold) {
    namespace fs = std::filesystem;
    const std::string path = dir.File("protected.clc");
    WriteFileBytes(path, "[CHAIN]\nold=A9, #, #, #, #\n");
    // The directory itself stays writable. On POSIX systems a save that renames a new file over
    // the old one would get past the file's own permissions, hence the check of the bytes below.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_FALSE(SaveToFile(calc, path));
    EXPECT_EQ(ReadFileBytes(path), "[CHAIN]\nold=A9, #, #, #, #\n");
    EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kSaveFailed + path});
    EXPECT_EQ(calc.modified, 1);
}

TEST_F(CalcFileSaveTest, SymbolicLinkIsSavedThrough) {
    DIMCHAIN_POSIX_ONLY("symbolic links");
#ifndef _WIN32
    namespace fs = std::filesystem;
    fs::create_directory(dir.Path() / "store");
    const std::string real = dir.File("store/shaft.clc");
    WriteFileBytes(real, "[CHAIN]\n");
    // The target is relative, so it is resolved from the directory of the link, not from the
    // working directory.
    fs::create_symlink("store/shaft.clc", dir.Path() / "link.clc");
    ASSERT_TRUE(SaveToFile(calc, dir.File("link.clc")));
    // A save that replaced the path itself would leave a plain file here and the old text in
    // store/shaft.clc.
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.clc"));
    EXPECT_NE(ReadFileBytes(real).find("k2=A2, #, H7, #, -0.021000\n"), std::string::npos);
    EXPECT_TRUE(prompts.messages.empty());
#endif
}

TEST_F(CalcFileSaveTest, NameThatCannotBeStoredFailsTheSaveAndKeepsTheOldFile) {
    const std::string path = dir.File("kept.clc");
    ASSERT_TRUE(SaveToFile(calc, path));
    const std::string before = ReadFileBytes(path);
    // The line break would cut the line of k2 in two, and neither half would read back as the
    // link.
    calc.links.Find("k2")->name = "two\nlines";
    // The first save has set this to 0, so it must be raised again for the last check to mean
    // anything.
    calc.modified = 1;
    EXPECT_FALSE(SaveToFile(calc, path));
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(calc.modified, 1);
}

// What cannot be written so that it reads back as it is fails the save with the file's name and
// the reason; the file is not written.
TEST_F(CalcFileSaveTest, CalculationThatWouldNotReadBackIsNotSaved) {
    // The change is a plain function pointer, so its lambda can capture nothing and works on the
    // calculation it is given. The reason is the text expected straight after the path in the
    // message.
    struct Case {
        const char* what;
        void (*change)(CChainCalc&);
        std::string reason;
    };
    const Case cases[] = {
        {"keys differing only in letter case",
         [](CChainCalc& c) { AddDimensionLink(c, "K2", 0, 5).name = "A4"; },
         std::string(msg::kKeysCollide) + "K2, k2"},  // K2 is in bucket 9, before k2
        {"comma in a name", [](CChainCalc& c) { c.links.Find("k3")->name = "Вал, ступень"; },
         std::string(msg::kLinkNotStorable) + "Вал, ступень"},
        {"blank after a name", [](CChainCalc& c) { c.links.Find("k3")->name = "Вал "; },
         std::string(msg::kLinkNotStorable) + "Вал "},
        {"blank before a key", [](CChainCalc& c) { AddDimensionLink(c, " k4", 0, 5).name = "A4"; },
         std::string(msg::kLinkNotStorable) + "A4"},
        {"tolerance field #", [](CChainCalc& c) { c.links.Find("k2")->quality = "#"; },
         std::string(msg::kLinkNotStorable) + "A2"},
        {"fixed nominal without a value",
         [](CChainCalc& c) {
             // The mark matters as much as the missing value: an unmarked nominal is written as
             // "#" and needs no number.
             c.links.Find("k3")->nominal = kNotSet;
             c.links.Find("k3")->fixedMask = kFixedNominal;
         },
         std::string(msg::kLinkNotStorable) + "A3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case changes a copy, so the changes do not add up from one case to the next.
        CChainCalc changed = calc;
        c.change(changed);
        prompts.messages.clear();
        const std::string path = dir.File("refused.clc");
        EXPECT_FALSE(SaveToFile(changed, path));
        EXPECT_FALSE(std::filesystem::exists(path));
        EXPECT_EQ(changed.modified, 1);
        EXPECT_EQ(prompts.messages, std::vector<std::string>{msg::kSaveFailed + path + c.reason});
    }
}

// A file that is no text is no calculation file: saving over it is refused and it stays.
TEST_F(CalcFileSaveTest, FileThatIsNoTextIsNotOverwritten) {
    using namespace std::string_literals;
    const std::string path = dir.File("notes.clc");
    // The s suffix keeps the zero bytes. Taken as a plain C string, the text would end after the
    // "[".
    const std::string utf16 = "\xFF\xFE[\0O\0]\0\r\0\n\0"s;
    WriteFileBytes(path, utf16);
    EXPECT_FALSE(SaveToFile(calc, path));
    EXPECT_EQ(ReadFileBytes(path), utf16);
    EXPECT_EQ(prompts.messages,
              std::vector<std::string>{msg::kSaveFailed + path + msg::kTargetNotText});
}

// A closing key in quotes would lose them when read: it is written in quotes of its own.
TEST_F(CalcFileSaveTest, QuotedClosingKeyIsWrittenSoThatItReadsBack) {
    AddDimensionLink(calc, "'k5'", 0, 5).name = "A5";
    calc.closingKey = "'k5'";
    const std::string path = dir.File("quoted.clc");
    ASSERT_TRUE(SaveToFile(calc, path));
    const std::string bytes = ReadFileBytes(path);
    EXPECT_NE(bytes.find("\n'k5'=A5, #, #, #, #\n"), std::string::npos);
    // Reading drops one pair of enclosing quotes, so a bare 'k5' would come back as k5, which is
    // no link's key. The outer double quotes are the pair that gets dropped. In [CHAIN] the same
    // text stands before the "=" and is written as it is.
    EXPECT_NE(bytes.find("\n_=\"'k5'\"\n"), std::string::npos);
}

}  // namespace
}  // namespace dimchain
