/*
 * Saves over files in a scratch folder, then checks the contents, the mode, the links and the
 * names left in the folder, so that a stray temporary file fails a test just as wrong contents do.
 * Most tests go through Replace, which allows rewriting in place; the in-place cases call
 * ReplaceFileContents to try both rules. Saves that need another user run through RunUnprivileged,
 * and the one that must be killed runs in a death test's child. Where a test changes the umask,
 * the size limit or a signal handler of its own process, it puts them back before checking the
 * save's result.
 */
#include "base/file_replace.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tests/support/platform_marks.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/unprivileged.h"

namespace dimchain::base {
namespace {

namespace fs = std::filesystem;
using testing::ReadFileBytes;
using testing::RunUnprivileged;
using testing::ScratchDir;
using testing::WriteFileBytes;

const std::string kOld = "old contents\n";
const std::string kNew = "new contents, longer than the old ones\n";

#ifndef _WIN32
fs::perms Mode(unsigned bits) {
    return static_cast<fs::perms>(bits);
}

// The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits.
unsigned ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Settings and calculation files: rewritten in place where nothing can be made beside them.
bool Replace(const std::string& path, std::string_view bytes) {
    return ReplaceFileContents(path, bytes, InPlaceRewrite::kWhereNoFileCanBeMade);
}

// Exits only if the system did not kill the save when it wrote past 64 KiB.
void SaveUnderSizeLimitThatKills(const std::string& path, const std::string& bytes) {
    // SIGXFSZ dumps core by default; a zero limit keeps a core file from appearing among the
    // folder's entries.
    const rlimit noCore{0, 0};
    // These limits cannot be undone by an ordinary process, as the hard limit is lowered too, so
    // this function may only run in a child that is about to end.
    const rlimit small{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_CORE, &noCore);
    ::signal(SIGXFSZ, SIG_DFL);
    ::setrlimit(RLIMIT_FSIZE, &small);
    Replace(path, bytes);
    // Reaching this line means the save survived. Exit code 0 is not a death by signal, so the
    // death test fails; _Exit also skips the destructors and exit handlers copied from the parent.
    std::_Exit(0);
}
#endif

class FileReplaceTest : public ::testing::Test {
protected:
    // Must stay declared before `path`, whose initializer calls dir.File: members are initialized
    // in the order of declaration.
    ScratchDir dir;
    const std::string path = dir.File("DimChain.cfg");
};

struct ModeCase {
    const char* what;
    unsigned mode;
    bool replaced;
};

class FileReplaceModeTest : public FileReplaceTest,
                            public ::testing::WithParamInterface<ModeCase> {};

// The mode is that of the existing file; a file nobody may write is the user's protection,
// which holds for a superuser too.
TEST_P(FileReplaceModeTest, ReplacesOnlyFilesThatMayBeWritten) {
    DIMCHAIN_POSIX_ONLY("POSIX file modes and owners");
#ifndef _WIN32
    const ModeCase& c = GetParam();
    WriteFileBytes(path, kOld);
    fs::permissions(path, Mode(c.mode));
    // Cleared so that an EACCES seen below comes from the save and not from an earlier call.
    errno = 0;
    EXPECT_EQ(Replace(path, kNew), c.replaced) << c.what;
    EXPECT_EQ(ReadFileBytes(path), c.replaced ? kNew : kOld) << c.what;
    // The mode must survive the replacement. A freshly created file would not have it by itself:
    // with a umask of 022, for example, 0666 would turn into 0644.
    EXPECT_EQ(ModeOf(path), c.mode) << c.what;
    if (!c.replaced) {
        EXPECT_EQ(errno, EACCES) << c.what;
    }
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"}) << c.what;
#endif
}

INSTANTIATE_TEST_SUITE_P(Cases, FileReplaceModeTest,
                         ::testing::Values(ModeCase{"read-only for all", 0444, false},
                                           ModeCase{"read-only for its owner", 0400, false},
                                           ModeCase{"no rights at all", 0000, false},
                                           ModeCase{"owner may write", 0640, true},
                                           ModeCase{"everyone may write", 0666, true}));

TEST_F(FileReplaceTest, NewFileGetsTheRightsOfTheProcessMask) {
    DIMCHAIN_POSIX_ONLY("the process mask (umask)");
#ifndef _WIN32
    // A new file asks for 0666, and 0666 without the bits of 027 leaves 0640. The old mask is
    // restored before the first assertion, since a failing ASSERT returns at once and would leave
    // later tests with this mask.
    const mode_t previous = ::umask(027);
    const bool written = Replace(path, kNew);
    ::umask(previous);
    ASSERT_TRUE(written);
    EXPECT_EQ(ReadFileBytes(path), kNew);
    EXPECT_EQ(ModeOf(path), 0640u);
#endif
}

TEST_F(FileReplaceTest, FileOfAnotherUserThatThisUserMayNotWriteIsKept) {
    DIMCHAIN_POSIX_ONLY("another user (setuid)");
#ifndef _WIN32
    WriteFileBytes(path, kOld);
    fs::permissions(path, Mode(0644));
    // The save's answer comes back as a number, 0 for refused and 1 for saved. Mode 0644 gives
    // write access to the owner only, so the other user must be refused.
    EXPECT_EQ(RunUnprivileged([&] { return Replace(path, kNew); }), 0);
    EXPECT_EQ(ReadFileBytes(path), kOld);
#endif
}

// A folder the user may not write, holding a file the user may write: no temporary file can be
// made, so a settings file is rewritten where it is, and a drawing is not saved at all.
struct InPlaceCase {
    InPlaceRewrite inPlace;
    int saved;
};

class FileReplaceInPlaceTest : public FileReplaceTest,
                               public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(FileReplaceInPlaceTest, UnwritableFolderWithWritableFile) {
    DIMCHAIN_POSIX_ONLY("POSIX folder modes");
#ifndef _WIN32
    const InPlaceCase& c = GetParam();
    // Longer than kNew on purpose: a rewrite in place that did not cut the file to its new length
    // would leave a tail of x's, and the comparison would fail.
    const std::string old(4096, 'x');
    WriteFileBytes(path, old);
    fs::permissions(path, Mode(0666));
    // Without write permission on the folder no entry can be made, renamed or removed in it, while
    // the file's own 0666 still lets its contents be written.
    fs::permissions(dir.Path(), Mode(0555));
    EXPECT_EQ(RunUnprivileged([&] { return ReplaceFileContents(path, kNew, c.inPlace); }), c.saved);
    EXPECT_EQ(ReadFileBytes(path), c.saved == 1 ? kNew : old);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"});
#endif
}

INSTANTIATE_TEST_SUITE_P(Rules, FileReplaceInPlaceTest,
                         ::testing::Values(InPlaceCase{InPlaceRewrite::kWhereNoFileCanBeMade, 1},
                                           InPlaceCase{InPlaceRewrite::kNever, 0}));

TEST_F(FileReplaceTest, UnwritableFolderWithoutTheFileFails) {
    DIMCHAIN_POSIX_ONLY("POSIX folder modes");
#ifndef _WIN32
    fs::permissions(dir.Path(), Mode(0555));
    // Rewriting in place is allowed here, but there is no file to rewrite and none can be made, so
    // the save must fail and leave the folder empty.
    EXPECT_EQ(RunUnprivileged([&] { return Replace(path, kNew); }), 0);
    EXPECT_TRUE(dir.Entries().empty());
#endif
}

struct LinkCase {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    std::string saved;                                       // the name the save is given
    std::string target;                                      // the file that must get the data
    bool targetExists;
};

class FileReplaceLinkTest : public FileReplaceTest,
                            public ::testing::WithParamInterface<LinkCase> {};

TEST_P(FileReplaceLinkTest, SavesThroughSymbolicLinks) {
    DIMCHAIN_POSIX_ONLY("symbolic links");
#ifndef _WIN32
    const LinkCase& c = GetParam();
    // The target sits in a different folder from the link, so the test can tell in which of the
    // two a save works.
    fs::create_directories(dir.Path() / "real");
    if (c.targetExists) {
        WriteFileBytes(dir.File(c.target), kOld);
    }
    for (const auto& [link, pointsTo] : c.links) {
        // A relative target is resolved from the folder that holds the link, so "real/b.cfg" in
        // a.cfg means the file below the scratch folder. With no target made, the link dangles and
        // the save has to create the file it names.
        fs::create_symlink(pointsTo, dir.Path() / link);
    }
    ASSERT_TRUE(Replace(dir.File(c.saved), kNew)) << c.what;
    EXPECT_EQ(ReadFileBytes(dir.File(c.target)), kNew) << c.what;
    // Renaming a new file over the link itself would turn it into a plain file and leave the
    // target with its old data. Each link must therefore still be a link and point where it did.
    for (const auto& [link, pointsTo] : c.links) {
        EXPECT_TRUE(fs::is_symlink(dir.Path() / link)) << c.what << ": " << link;
        EXPECT_EQ(fs::read_symlink(dir.Path() / link), pointsTo) << c.what;
    }
    EXPECT_EQ(fs::directory_entry(dir.Path() / "real").is_directory(), true);
    size_t inReal = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.Path() / "real")) {
        ++inReal;
    }
    EXPECT_EQ(inReal, 1u) << c.what << ": nothing but the target in its folder";
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileReplaceLinkTest,
    ::testing::Values(
        LinkCase{"relative link", {{"a.cfg", "real/b.cfg"}}, "a.cfg", "real/b.cfg", true},
        LinkCase{"chain of links",
                 {{"a.cfg", "c.cfg"}, {"c.cfg", "real/b.cfg"}},
                 "a.cfg",
                 "real/b.cfg",
                 true},
        LinkCase{"link to a file not yet made",
                 {{"a.cfg", "real/b.cfg"}},
                 "a.cfg",
                 "real/b.cfg",
                 false}));

TEST_F(FileReplaceTest, LinkToAProtectedFileIsNotFollowedIntoAReplacement) {
    DIMCHAIN_POSIX_ONLY("symbolic links");
#ifndef _WIN32
    const std::string real = dir.File("real.cfg");
    WriteFileBytes(real, kOld);
    // The protection is on the target, not on the link, so the save must judge the file at the end
    // of the link before it replaces anything.
    fs::permissions(real, Mode(0444));
    fs::create_symlink("real.cfg", path);
    EXPECT_FALSE(Replace(path, kNew));
    EXPECT_EQ(ReadFileBytes(real), kOld);
    EXPECT_TRUE(fs::is_symlink(path));
#endif
}

TEST_F(FileReplaceTest, LinkLoopFails) {
    DIMCHAIN_POSIX_ONLY("symbolic links");
#ifndef _WIN32
    // The two links point at each other, so following them never reaches a file; the save has to
    // give up with ELOOP instead of going round for ever.
    fs::create_symlink("b.cfg", dir.Path() / "a.cfg");
    fs::create_symlink("a.cfg", dir.Path() / "b.cfg");
    errno = 0;
    EXPECT_FALSE(Replace(dir.File("a.cfg"), kNew));
    EXPECT_EQ(errno, ELOOP);
#endif
}

// What a save killed half way left: its temporaries are removed by the next save of the same
// file; temporaries of other files, other names and one a running save still holds stay.
TEST_F(FileReplaceTest, NextSaveRemovesWhatAKilledSaveLeft) {
    DIMCHAIN_POSIX_ONLY("flock and a killed child process");
#ifndef _WIN32
    // The prefix is made from the name of the saved file, which is how leftovers of other.cfg are
    // told from those of DimChain.cfg.
    const std::string prefix = TemporaryPrefixFor("DimChain.cfg");
    // A leftover is the prefix plus exactly six letters or digits. "backup1" has seven characters
    // and "ab.def" contains a dot, so both belong to the user and stay.
    const std::vector<std::string> abandoned = {prefix + "a1B2c3", prefix + "ZZZZZZ"};
    const std::vector<std::string> kept = {
        TemporaryPrefixFor("other.cfg") + "a1B2c3",
        prefix + "backup1",  // not one of ours: seven characters
        prefix + "ab.def",
        ".DimChain.cfg.swp",
    };
    for (const auto& name : abandoned) {
        WriteFileBytes(dir.File(name), std::string(1000, 'p'));
    }
    for (const auto& name : kept) {
        WriteFileBytes(dir.File(name), "user's");
    }
    const std::string inUse = prefix + "InUse0";
    WriteFileBytes(dir.File(inUse), "being written");
    // This descriptor plays the running save. A flock lock belongs to the open file, so even
    // within one process it blocks a lock taken through another open of the same name. It must
    // stay open until Replace returns, because closing it releases the lock.
    const int holder = ::open(dir.File(inUse).c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    ASSERT_TRUE(Replace(path, kNew));
    ::close(holder);

    std::vector<std::string> expected = kept;
    expected.push_back("DimChain.cfg");
    expected.push_back(inUse);
    // The names are compared as a list, so the expected ones are sorted to match the order of
    // Entries.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Entries(), expected);
#endif
}

// The file size limit kills the writer (SIGXFSZ) in the middle of its write: the old file is
// whole and nothing is left beside it.
TEST_F(FileReplaceTest, SaveKilledHalfWayLeavesTheOldFileAndNothingElse) {
    DIMCHAIN_POSIX_ONLY("the file size limit (SIGXFSZ)");
#ifndef _WIN32
    WriteFileBytes(path, kOld);
    const std::string big(1 << 20, 'b');
    // The statement runs in a child process, so the limits and the kill do not touch this one. A
    // killed process cleans nothing up, so the entry check below holds only if the half-written
    // data has no name in the folder at that moment.
    EXPECT_EXIT(SaveUnderSizeLimitThatKills(path, big), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadFileBytes(path), kOld);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"});
#endif
}

TEST_F(FileReplaceTest, FailedWriteKeepsTheOldFileAndLeavesNothing) {
    DIMCHAIN_POSIX_ONLY("the file size limit (setrlimit)");
#ifndef _WIN32
    WriteFileBytes(path, kOld);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which lets the process raise
    // the soft one again afterwards.
    rlimit small = saved;
    small.rlim_cur = 1024;
    // With the signal ignored, writing past the limit fails with EFBIG instead of killing the
    // process. Of the 4096 bytes 1024 still fit, so the failure comes after part of the data has
    // been written.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    errno = 0;
    const bool written = Replace(path, std::string(4096, 'b'));
    // Kept before the restoring calls, which may change errno. The limit is lifted before the
    // checks because it holds for every file this process writes.
    const int error = errno;
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, EFBIG);
    EXPECT_EQ(ReadFileBytes(path), kOld);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"DimChain.cfg"});
#endif
}

}  // namespace
}  // namespace dimchain::base
