/*
 * Pins down how ProfileFile reads, edits and stores a settings file made of sections and key=value
 * lines. The first tests work in memory, from FromBytes through GetValue, SetValue or
 * DeleteSection to ToBytes; the ProfileFileDiskTest ones go through Load and Save in a scratch
 * directory. Two rules run through them: a change leaves the other lines as they were, apart from
 * turning Windows-1251 text into UTF-8, and a save that fails leaves the old file whole with no
 * temporary file beside it.
 */
#include "common/profile_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/file_bytes.h"
#include "tests/support/platform_marks.h"
#include "tests/support/scratch_dir.h"

namespace dimchain {
namespace {

using namespace std::string_literals;
using testing::ReadFileBytes;
using testing::ScratchDir;
using testing::WriteFileBytes;

// One look-up in a file given as bytes. An expected value of nothing means that the key is absent,
// which differs from an empty string: the line "k=" gives "".
struct LookupCase {
    const char* what;
    std::string bytes;
    std::string section;
    std::string key;
    std::optional<std::string> expected;
};

// Files a user or another program may have left: every case must read without harm, give the
// expected value, and (being UTF-8) come back byte for byte when written out unchanged.
TEST(ProfileFileTest, ReadsHostileFiles) {
    // 1 << 20 makes the value 1048576 characters long, so a reader with a fixed line buffer would
    // cut it.
    const std::string longValue(1 << 20, 'x');
    // Blanks around a value go first, then at most one matching pair of quotes: ""x"" reads as "x"
    // with its inner quotes, and " x " in quotes keeps its blanks. A lone quote stays, as one
    // character cannot both open and close. Texts with a NUL inside need the s suffix; a plain
    // literal would end at the first NUL when turned into a std::string.
    const LookupCase cases[] = {
        {"empty file", "", "S", "k", std::nullopt},
        {"keys before any section", "k=1\n[S]\nj=2\n", "S", "k", std::nullopt},
        {"no section at all", "k=1\nj=2\n", "S", "k", std::nullopt},
        {"first duplicate wins", "[S]\nk=first\nk=second\n", "S", "k", "first"},
        {"duplicate in other case", "[S]\nK=first\nk=second\n", "S", "k", "first"},
        {"names ignore case", "[tUnE]\nDT=x\n", "Tune", "dt", "x"},
        {"only first section counts", "[S]\na=1\n[s]\nb=2\n", "S", "b", std::nullopt},
        {"line without equals", "[S]\ngarbage\nk=v\n", "S", "k", "v"},
        {"key without equals", "[S]\nk\n", "S", "k", std::nullopt},
        {"empty key name", "[S]\n=v\n", "S", "", std::nullopt},
        {"blanks around value dropped", "[S]\ncsQual = js12 \t\n", "S", "csQual", "js12"},
        {"blanks inside value kept", "[S]\nk= a  b \n", "S", "k", "a  b"},
        {"double quotes dropped", "[S]\nk= \"A1, #\" \n", "S", "k", "A1, #"},
        {"single quotes dropped", "[S]\nk='A1'\n", "S", "k", "A1"},
        {"only one pair dropped", "[S]\nk=\"\"x\"\"\n", "S", "k", "\"x\""},
        {"blanks inside quotes kept", "[S]\nk=\" x \"\n", "S", "k", " x "},
        {"unmatched quotes kept", "[S]\nk=\"A1'\n", "S", "k", "\"A1'"},
        {"quote at one end kept", "[S]\nk=\"A1, #, #\n", "S", "k", "\"A1, #, #"},
        {"lone quote kept", "[S]\nk=\"\n", "S", "k", "\""},
        {"comment is no key", "[S]\n; k=old\nk=new\n", "S", "k", "new"},
        {"indented comment is no key", "[S]\n \t;k=old\n", "S", "k", std::nullopt},
        {"comment key name", "[S]\n;k=1\n", "S", ";k", std::nullopt},
        {"semicolon inside a line", "[S]\nk=a;b\n", "S", "k", "a;b"},
        {"blanks around key", "[S]\n \tk \t=v\n", "S", "k", "v"},
        {"equals in value", "[S]\nk=a=b\n", "S", "k", "a=b"},
        {"empty value", "[S]\nk=\n", "S", "k", ""},
        {"crlf line ends", "[S]\r\nk=v\r\n", "S", "k", "v"},
        {"mixed line ends", "[S]\nj=1\r\nk=v\n", "S", "k", "v"},
        {"lone cr kept", "[S]\nk=a\rb\n", "S", "k", "a\rb"},
        {"no final line end", "[S]\nk=v", "S", "k", "v"},
        {"nul in value", "[S]\nk=a\0b\n"s, "S", "k", "a\0b"s},
        {"nul in key", "[S]\nk\0x=1\nk=2\n"s, "S", "k", "2"},
        {"nul in header", "[S\0]\nk=1\n"s, "S\0"s, "k", "1"},
        {"very long value", "[S]\nk=" + longValue + "\n", "S", "k", longValue},
        {"very long junk line", "[S]\n" + longValue + "\nk=v\n", "S", "k", "v"},
        {"padded header", "  [ S ]  junk\nk=v\n", "S", "k", "v"},
        {"header without bracket", "[S\nk=v\n", "S", "k", "v"},
        {"byte order mark", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "v"},
        {"cyrillic value", "[S]\nk=Разброс\n", "S", "k", "Разброс"},
        {"cyrillic names compare exactly", "[S]\nКлюч=1\n", "S", "ключ", std::nullopt},
        {"only blank lines", "\n\n\r\n", "S", "k", std::nullopt},
    };
    for (const auto& c : cases) {
        const ProfileFile file = ProfileFile::FromBytes(c.bytes);
        EXPECT_EQ(file.GetValue(c.section, c.key), c.expected) << c.what;
        // Every case here is valid UTF-8, even those with NUL bytes or Cyrillic letters, so none
        // may be taken for Windows-1251.
        EXPECT_FALSE(file.wasLegacyEncoded()) << c.what;
        // The bytes must match exactly, including the byte order mark, mixed line ends and a
        // missing final line end.
        EXPECT_EQ(file.ToBytes(), c.bytes) << c.what;
    }
}

TEST(ProfileFileTest, ReadsWindows1251File) {
    // The value's bytes do not form valid UTF-8, so the line is read as Windows-1251 and the
    // look-up gives UTF-8.
    const ProfileFile file =
        ProfileFile::FromBytes("[Tune]\r\ncsQual=\xCD\xE0\xE7\xE2\xE0\xED\xE8\xE5\r\n");
    EXPECT_TRUE(file.wasLegacyEncoded());
    EXPECT_EQ(file.GetValue("Tune", "csQual"), "Название");
}

// Each line has its own encoding: one line written in Windows-1251 must not turn the UTF-8
// lines around it into mojibake.
TEST(ProfileFileTest, DecidesTheEncodingOfEachLine) {
    const ProfileFile file = ProfileFile::FromBytes(
        "[CHAIN]\nk1=Вал, #, #, #, #\nk2=\xD8\xE0\xE9\xE1\xE0, #, #, #, #\nk3=Ось\n");
    EXPECT_TRUE(file.wasLegacyEncoded());
    EXPECT_EQ(file.GetValue("CHAIN", "k1"), "Вал, #, #, #, #");
    EXPECT_EQ(file.GetValue("CHAIN", "k2"), "Шайба, #, #, #, #");
    EXPECT_EQ(file.GetValue("CHAIN", "k3"), "Ось");
    // The converted line is written in UTF-8, so the output differs from the input although no
    // value was set.
    EXPECT_EQ(file.ToBytes(), "[CHAIN]\nk1=Вал, #, #, #, #\nk2=Шайба, #, #, #, #\nk3=Ось\n");
}

TEST(ProfileFileTest, RewritesWindows1251FileWholeInUtf8) {
    ProfileFile file = ProfileFile::FromBytes(
        "; \xEA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9\r\n[Tune]\r\ncsQual=\xDF\r\n");
    // Adding dt to the section also brings the old comment and the csQual line out in UTF-8, so
    // the file does not end up in two encodings. The new line takes the CR LF ending of its
    // neighbours.
    ASSERT_TRUE(file.SetValue("Tune", "dt", "0800000008"));
    EXPECT_EQ(file.ToBytes(), "; комментарий\r\n[Tune]\r\ncsQual=Я\r\ndt=0800000008\r\n");
}

// A file as a user may have shaped it: comments, blank lines, CR/LF, odd spacing.
const char kShapedFile[] =
    "; settings\r\n"
    "[First]\r\n"
    "Alpha = 1\r\n"
    "; inside\r\n"
    "beta=2\r\n"
    "\r\n"
    "[Second]\r\n"
    "gamma=3\r\n";

// One SetValue call on kShapedFile; `expected` is the whole file afterwards, so an unwanted change
// to any other line shows up too.
struct RewriteCase {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
    const char* expected;
};

TEST(ProfileFileTest, WritesValuesKeepingEverythingElse) {
    // Replacing a value keeps the line up to the equals sign and renews all that follows, the
    // blank included: "Alpha = 1" becomes "Alpha =10". The section and key are given in another
    // case than in the file and must still find the old line instead of adding a second one.
    const RewriteCase cases[] = {
        {"in place, spelling and spacing of the key kept", "first", "ALPHA", "10",
         "; settings\r\n[First]\r\nAlpha =10\r\n; inside\r\nbeta=2\r\n\r\n"
         "[Second]\r\ngamma=3\r\n"},
        {"new key after the section's last line, before the blank line", "First", "delta", "4",
         "; settings\r\n[First]\r\nAlpha = 1\r\n; inside\r\nbeta=2\r\ndelta=4\r\n\r\n"
         "[Second]\r\ngamma=3\r\n"},
        {"new key in the last section", "Second", "eps", "",
         "; settings\r\n[First]\r\nAlpha = 1\r\n; inside\r\nbeta=2\r\n\r\n"
         "[Second]\r\ngamma=3\r\neps=\r\n"},
        {"new section at the end", "Third", "z", "9",
         "; settings\r\n[First]\r\nAlpha = 1\r\n; inside\r\nbeta=2\r\n\r\n"
         "[Second]\r\ngamma=3\r\n[Third]\r\nz=9\r\n"},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so one case's change cannot reach the next.
        ProfileFile file = ProfileFile::FromBytes(kShapedFile);
        ASSERT_TRUE(file.SetValue(c.section, c.key, c.value)) << c.what;
        EXPECT_EQ(file.ToBytes(), c.expected) << c.what;
        EXPECT_EQ(ProfileFile::FromBytes(file.ToBytes()).GetValue(c.section, c.key), c.value)
            << c.what;
    }
}

// Values that would lose blanks or quotes when read are written in quotes; every other value is
// written as it is.
TEST(ProfileFileTest, WritesValuesSoThatTheyReadBack) {
    // A value with quotes at both ends gets another pair, because reading takes one pair off: "A1"
    // is stored as ""A1"". A value with only an opening quote is written bare, since the reader
    // leaves unmatched quotes alone.
    const std::pair<std::string, std::string> cases[] = {
        {"js12", "k=js12\n"},     {" js12", "k=\" js12\"\n"},
        {"A1\t", "k=\"A1\t\"\n"}, {"\"A1\"", "k=\"\"A1\"\"\n"},
        {"'A1'", "k=\"'A1'\"\n"}, {"\"A1, #, #, #, #", "k=\"A1, #, #, #, #\n"},
        {"\"", "k=\"\n"},         {"", "k=\n"},
    };
    for (const auto& [value, line] : cases) {
        // Starting from an empty file, the first SetValue has to create the section header as
        // well; lines then end in a plain LF.
        ProfileFile file;
        ASSERT_TRUE(file.SetValue("S", "k", value)) << value;
        EXPECT_EQ(file.ToBytes(), "[S]\n" + line) << value;
        EXPECT_EQ(ProfileFile::FromBytes(file.ToBytes()).GetValue("S", "k"), value) << value;
    }
}

TEST(ProfileFileTest, CommentsAreNoKeysAndStayOnRewrite) {
    // Both comments contain an equals sign and would look like keys if the semicolon were not
    // checked first.
    const std::string bytes = "[CHAIN]\n; old: k1=A9, #, #, #, #\nk1=A1\n  ;k2=A2\n";
    ProfileFile file = ProfileFile::FromBytes(bytes);
    EXPECT_EQ(file.KeyNames("CHAIN"), (std::vector<std::string>{"k1"}));
    ASSERT_TRUE(file.SetValue("CHAIN", "k1", "A5"));
    // The only k2 line is commented out, so setting k2 adds a new line after it and leaves the
    // comment as it stands.
    ASSERT_TRUE(file.SetValue("CHAIN", "k2", "A6"));
    EXPECT_EQ(file.ToBytes(), "[CHAIN]\n; old: k1=A9, #, #, #, #\nk1=A5\n  ;k2=A2\nk2=A6\n");
}

TEST(ProfileFileTest, NewFileAndFileWithoutFinalLineEnd) {
    ProfileFile empty;
    ASSERT_TRUE(empty.SetValue("Tune", "a", "1"));
    // The second call must find the section made by the first instead of adding another [Tune].
    ASSERT_TRUE(empty.SetValue("Tune", "b", "2"));
    EXPECT_EQ(empty.ToBytes(), "[Tune]\na=1\nb=2\n");

    // The last line has no end, so one must be added before the new key; otherwise the text would
    // run together as "k=vj=w".
    ProfileFile unterminated = ProfileFile::FromBytes("[S]\nk=v");
    ASSERT_TRUE(unterminated.SetValue("S", "j", "w"));
    ASSERT_TRUE(unterminated.SetValue("T", "x", "y"));
    EXPECT_EQ(unterminated.ToBytes(), "[S]\nk=v\nj=w\n[T]\nx=y\n");

    // The final CR belongs to the value and is not half of a line end. Simply appending LF would
    // form CR LF, and the value would read back as "v" without its CR.
    ProfileFile strayCr = ProfileFile::FromBytes("[S]\nk=v\r");
    ASSERT_TRUE(strayCr.SetValue("S", "j", "w"));
    EXPECT_EQ(ProfileFile::FromBytes(strayCr.ToBytes()).GetValue("S", "k"), "v\r");

    // Here the header itself is the unfinished line, and the key must still start on a line of its
    // own.
    ProfileFile headerOnly = ProfileFile::FromBytes("[S]");
    ASSERT_TRUE(headerOnly.SetValue("S", "k", "v"));
    EXPECT_EQ(headerOnly.ToBytes(), "[S]\nk=v\n");
}

// A section, key or value of which SetValue must write nothing, because reading the file back
// would give something else.
struct RefusedCase {
    const char* what;
    std::string section;
    std::string key;
    std::string value;
};

TEST(ProfileFileTest, RefusesWhatCouldNotBeReadBack) {
    // Each case would change its meaning when read. "a=b" would split at the first equals sign
    // into key a and value "b=v"; a line break in a key could open a section [T]; a key of one
    // blank is empty once trimmed. Bytes that are not UTF-8 would be taken for Windows-1251 and
    // come back as other text.
    const RefusedCase cases[] = {
        {"line break in value", "S", "k", "a\nb"},
        {"carriage return in value", "S", "k", "a\rb"},
        {"line break in key", "S", "k\n[T]", "v"},
        {"equals in key", "S", "a=b", "v"},
        {"key like a header", "S", " [k", "v"},
        {"empty key", "S", " ", "v"},
        {"empty section", "", "k", "v"},
        {"bracket in section", "a]b", "k", "v"},
        {"line break in section", "S\nk=v", "k", "v"},
        {"value not UTF-8", "S", "k", "\xCF\xF0"},
        {"key not UTF-8", "S", "\xCF", "v"},
        {"key like a comment", "S", " ;k", "v"},
    };
    for (const auto& c : cases) {
        ProfileFile file = ProfileFile::FromBytes(kShapedFile);
        EXPECT_FALSE(file.SetValue(c.section, c.key, c.value)) << c.what;
        // kShapedFile has no section S, so a refusal that came too late would show here as a stray
        // [S] header.
        EXPECT_EQ(file.ToBytes(), kShapedFile) << c.what;
    }
}

TEST(ProfileFileTest, DeletesSectionWithAllItsLines) {
    // Two sections share the name in different case, and a blank line closes the second. All of it
    // must go, while the sections between and after them stay.
    ProfileFile file = ProfileFile::FromBytes(
        "[CHAIN]\na=1\n[OTHER]\nLAST_INDEX=3\n[chain]\nb=2\n\n[ENCLOSER]\n_=a\n");
    EXPECT_TRUE(file.DeleteSection("Chain"));
    EXPECT_FALSE(file.HasSection("CHAIN"));
    EXPECT_EQ(file.ToBytes(), "[OTHER]\nLAST_INDEX=3\n[ENCLOSER]\n_=a\n");
    // With no such section left, deleting reports false; the first call reported true because it
    // removed something.
    EXPECT_FALSE(file.DeleteSection("CHAIN"));
    // A deleted section can be made again, and it then goes to the end of the file instead of its
    // old place.
    ASSERT_TRUE(file.SetValue("CHAIN", "c", "3"));
    EXPECT_EQ(file.ToBytes(), "[OTHER]\nLAST_INDEX=3\n[ENCLOSER]\n_=a\n[CHAIN]\nc=3\n");
}

TEST(ProfileFileTest, ListsKeyNamesInFileOrder) {
    // ZETA repeats zeta in another case and is left out, as a look-up would only ever find the
    // first. Names come back trimmed but in the file's own spelling, and the line without an
    // equals sign gives no name.
    const ProfileFile file = ProfileFile::FromBytes(
        "[Other]\nx=0\n[CHAIN]\n zeta =1\nno equals\nAlpha=2\nZETA=3\nmid=4\n[Next]\ny=5\n");
    EXPECT_EQ(file.KeyNames("chain"), (std::vector<std::string>{"zeta", "Alpha", "mid"}));
    // A missing section gives an empty list, just as a section without keys does.
    EXPECT_TRUE(file.KeyNames("missing").empty());
    EXPECT_TRUE(ProfileFile::FromBytes("[Empty]\n\n").KeyNames("Empty").empty());
}

// The one-pass read of a section must give exactly what a look-up per key gives.
TEST(ProfileFileTest, KeyValuesAgreeWithLookUpsOfEveryKey) {
    // The texts cover what could make the two ways of reading differ: repeated sections and keys,
    // comments, quotes, blanks, an empty value, a second equals sign, and a name and value in
    // Windows-1251 next to a UTF-8 line without a final line end.
    const std::string files[] = {
        "[Other]\nx=0\n[CHAIN]\n zeta =1\nno equals\nAlpha=2\nZETA=3\nmid=4\n[Next]\ny=5\n",
        "[chain]\nk=first\n[CHAIN]\nk=second\nj=only in the later section\n",
        "[CHAIN]\n;k=comment\nq = \" quoted \" \nr='single'\ne=\nsp=  a  b  \nx==y\n",
        "[CHAIN]\r\nw\xEF=\xC2\xE0\xEB\r\nv=\xD0\x92\xD0\xB0\xD0\xBB",
        "[Empty]\n\n",
        "",
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes);
        const ProfileFile file = ProfileFile::FromBytes(bytes);
        std::vector<std::pair<std::string, std::string>> expected;
        for (const std::string& name : file.KeyNames("Chain")) {
            // value() throws if a listed name cannot be looked up, so that mismatch fails the test
            // too.
            expected.emplace_back(name, file.GetValue("Chain", name).value());
        }
        EXPECT_EQ(file.KeyValues("Chain"), expected);
    }
    // The expected list is written out here, so an error shared by KeyNames, GetValue and
    // KeyValues would still be noticed: the quotes go and the later K is dropped.
    EXPECT_EQ(ProfileFile::FromBytes("[CHAIN]\nk = \"v\" \nK=other\n").KeyValues("chain"),
              (std::vector<std::pair<std::string, std::string>>{{"k", "v"}}));
}

// Gives each disk test its own directory, a path for the settings file in it and an old content to
// be kept or replaced.
class ProfileFileDiskTest : public ::testing::Test {
protected:
    // Must stay declared before `path`, whose initialiser calls dir.File(); members are
    // initialised in the order of declaration.
    ScratchDir dir;
    const std::string path = dir.File("DimChain.cfg");
    const std::string oldContent = "[Tune]\nold=1\n";

    // Builds the old content plus a value of 4096 characters. That size matters to
    // WriteErrorKeepsOldFile, whose limit of 1024 bytes must be too small for the file.
    ProfileFile ChangedFile() {
        ProfileFile file = ProfileFile::FromBytes(oldContent);
        EXPECT_TRUE(file.SetValue("Tune", "new", std::string(4096, 'n')));
        return file;
    }
};

TEST_F(ProfileFileDiskTest, MissingFileLoadsEmpty) {
    // The object starts with content so that the empty result proves that Load dropped it, even
    // though there was no file to read.
    ProfileFile file = ProfileFile::FromBytes("[S]\nk=v\n");
    EXPECT_EQ(file.Load(path), ProfileFile::LoadStatus::kMissing);
    EXPECT_EQ(file.ToBytes(), "");
}

TEST_F(ProfileFileDiskTest, DirectoryInsteadOfFileIsUnreadable) {
    std::filesystem::create_directory(path);
    ProfileFile file;
    EXPECT_EQ(file.Load(path), ProfileFile::LoadStatus::kUnreadable);
    // Saving must fail as well, without replacing the directory or leaving a temporary file next
    // to it.
    EXPECT_FALSE(file.Save(path));
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DimChain.cfg"}));
}

TEST_F(ProfileFileDiskTest, EndlessDeviceIsUnreadable) {
    DIMCHAIN_POSIX_ONLY("the endless device /dev/zero");
#ifndef _WIN32
    ProfileFile file;
    // /dev/zero never reaches an end of file, so a Load that read until the end would not return.
    EXPECT_EQ(file.Load("/dev/zero"), ProfileFile::LoadStatus::kUnreadable);
    EXPECT_EQ(file.ToBytes(), "");
#endif
}

TEST_F(ProfileFileDiskTest, SaveReplacesFileAndLoadReadsItBack) {
    WriteFileBytes(path, oldContent);
    const ProfileFile changed = ChangedFile();
    ASSERT_TRUE(changed.Save(path));
    EXPECT_EQ(ReadFileBytes(path), changed.ToBytes());
    ProfileFile loaded;
    ASSERT_EQ(loaded.Load(path), ProfileFile::LoadStatus::kLoaded);
    // The look-up uses other case than the file, and all 4096 characters must come back.
    EXPECT_EQ(loaded.GetValue("tune", "NEW"), std::string(4096, 'n'));
    // The settings file is the only entry, so Save has cleared away any temporary file it made.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DimChain.cfg"}));
}

TEST_F(ProfileFileDiskTest, SaveIntoMissingDirectoryFails) {
    // Save does not create missing parent directories; it reports failure and leaves the disk as
    // it was.
    EXPECT_FALSE(ChangedFile().Save(dir.File("absent/DimChain.cfg")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("absent")));
}

// Run in a child process: a superuser ignores directory permissions, so the child gives up
// its privileges first.
TEST_F(ProfileFileDiskTest, SaveIntoUnwritableDirectoryKeepsOldFile) {
    DIMCHAIN_POSIX_ONLY("POSIX folder modes and setuid");
#ifndef _WIN32
    namespace fs = std::filesystem;
    WriteFileBytes(path, oldContent);
    // Nobody may write to the directory, but read and search rights stay for others, so the child
    // can still reach the old file after changing its user.
    fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec |
                                    fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    const ProfileFile changed = ChangedFile();
    // The exit codes are turned round: the child ends with 0 when Save fails, which is the result
    // wanted here, and with 1 when Save succeeds.
    EXPECT_EXIT(
        {
            constexpr uid_t kNobody = 65534;
            if (geteuid() == 0 && setuid(kNobody) != 0) {
                // Code 2 keeps a failed change of user apart from a refused save, so the test
                // fails instead of passing for the wrong reason.
                std::_Exit(2);
            }
            std::_Exit(changed.Save(path) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(ReadFileBytes(path), oldContent);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DimChain.cfg"}));
#endif
}

// A write that fails half-way (here: the file size limit, which binds every user) must not
// put a cut file in the old one's place, nor leave the temporary file behind.
TEST_F(ProfileFileDiskTest, WriteErrorKeepsOldFile) {
    DIMCHAIN_POSIX_ONLY("the file size limit (setrlimit)");
#ifndef _WIN32
    WriteFileBytes(path, oldContent);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    rlimit small = saved;
    small.rlim_cur = 1024;
    // By default SIGXFSZ ends the process when a write passes the limit. With the signal ignored,
    // the write returns an error that Save can handle.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved_ok = ChangedFile().Save(path);
    // The limit and the handler are put back before the checks, because they hold for the whole
    // process and would affect whatever it writes next.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved_ok);
    EXPECT_EQ(ReadFileBytes(path), oldContent);
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"DimChain.cfg"}));
#endif
}

TEST_F(ProfileFileDiskTest, SaveKeepsAccessRights) {
    DIMCHAIN_POSIX_ONLY("POSIX file modes");
#ifndef _WIN32
    namespace fs = std::filesystem;
    WriteFileBytes(path, oldContent);
    // Rights for the owner alone differ from what a new file commonly gets, so a Save that swapped
    // in a file with default rights would be noticed.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(ChangedFile().Save(path));
    // The mask leaves just the read, write and execute bits of owner, group and others to compare.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
#endif
}

// Settings and calculations live under names the user gives, in Cyrillic letters too; a file
// the user marked read-only is never replaced.
TEST_F(ProfileFileDiskTest, CyrillicNamesAndTheReadOnlyMarkOnWindows) {
    DIMCHAIN_WINDOWS_ONLY("the read-only attribute and UTF-16 file names");
    namespace fs = std::filesystem;
    // u8string() gives the path in UTF-8; string() would use the system's code page on Windows,
    // which may lack the Cyrillic letters.
    const std::string russian = dir.Path().u8string() + "\\Настройки цепей.cfg";
    const ProfileFile changed = ChangedFile();
    ASSERT_TRUE(changed.Save(russian));
    ProfileFile loaded;
    ASSERT_EQ(loaded.Load(russian), ProfileFile::LoadStatus::kLoaded);
    EXPECT_EQ(loaded.ToBytes(), changed.ToBytes());

    WriteFileBytes(path, oldContent);
    // On Windows, taking away the write permissions sets the read-only attribute.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    EXPECT_FALSE(changed.Save(path));
    // The mark comes off again after the refused save, since a read-only file can resist being
    // deleted along with its directory.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(ReadFileBytes(path), oldContent);
}

TEST_F(ProfileFileDiskTest, SaveWritesThroughSymbolicLink) {
    DIMCHAIN_POSIX_ONLY("symbolic links");
#ifndef _WIN32
    namespace fs = std::filesystem;
    const std::string real = dir.File("real.cfg");
    WriteFileBytes(real, oldContent);
    fs::create_symlink(real, path);
    const ProfileFile changed = ChangedFile();
    ASSERT_TRUE(changed.Save(path));
    // A Save that renamed a new file onto `path` would turn the link into a plain file and leave
    // real.cfg with the old content.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(ReadFileBytes(real), changed.ToBytes());
#endif
}

}  // namespace
}  // namespace dimchain
