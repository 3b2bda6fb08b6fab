// The platform layer as its callers use it, on whichever system the tests run.
#include "base/platform.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/scratch_dir.h"

// Stands outside the namespaces because the module test below looks it up by its plain name,
// "PlatformTestExport". The name must stay exported and unmangled, and 42 is the value that test
// expects from the call through the pointer it finds.
DIMCHAIN_EXPORT_C int PlatformTestExport() {
    return 42;
}

namespace dimchain::base {
namespace {

using testing::ScratchDir;

TEST(PlatformPaths, SeparatorsAndAbsolutePaths) {
    struct Case {
        const char* path;
        size_t lastSeparator;
        bool absolute;
    };
#ifdef _WIN32
    // Positions count from 0 in the unescaped text: in C:\a\b.cfg the separators stand at 2 and 4,
    // and the last one counts. Either slash separates. C:x names a drive but no root, and /usr/x a
    // root but no drive, so neither is absolute; a network path beginning with two backslashes is.
    const Case cases[] = {{"C:\\a\\b.cfg", 4, true},
                          {"C:/a/b.cfg", 4, true},
                          {"C:\\a/b\\c", 6, true},
                          {"\\\\server\\x", 8, true},
                          {"/usr/x", 4, false},
                          {"a\\b", 1, false},
                          {"C:x", std::string::npos, false},
                          {"plain", std::string::npos, false}};
#else
    // Here a backslash is an ordinary character of a name, so a\b has no separator. The root alone
    // has its separator at 0, a valid position that must not be confused with npos.
    const Case cases[] = {{"/usr/lib/x.so", 8, true},
                          {"a/b", 1, false},
                          {"a\\b", std::string::npos, false},
                          {"/", 0, true},
                          {"plain", std::string::npos, false}};
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(LastPathSeparator(c.path), c.lastSeparator) << c.path;
        EXPECT_EQ(IsAbsolutePath(c.path), c.absolute) << c.path;
    }
}

TEST(PlatformUuid, LowerCaseRandomAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = NewUuid();
        ASSERT_EQ(id.size(), 36u) << id;
        for (size_t k = 0; k < id.size(); ++k) {
            // The dashes split the 36 characters into groups of 8, 4, 4, 4 and 12.
            if (k == 8 || k == 13 || k == 18 || k == 23) {
                EXPECT_EQ(id[k], '-') << id;
            } else {
                // The casts matter: the ctype functions are undefined for a negative char. Digits
                // pass the second check too, since they are not upper case.
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[k])) &&
                            !std::isupper(static_cast<unsigned char>(id[k])))
                    << id;
            }
        }
        // A random (version 4) UUID of the standard variant.
        EXPECT_EQ(id[14], '4') << id;
        // The variant occupies the top two bits of this digit, which are 10; that leaves 8, 9, a
        // and b.
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so 200 entries after 200 rounds mean that no value came twice.
    EXPECT_EQ(seen.size(), 200u);
}

TEST(PlatformTime, LocalTimeOfAKnownMoment) {
    std::tm local{};
    // tm_year counts from 1900 and tm_yday from 0. So 126 with 0 is the first of January 2026, and
    // 125 with 364 is the last day of 2025, which zones west of Greenwich still have at this
    // moment.
    ASSERT_TRUE(LocalTime(std::time_t{1767225600}, local));  // 2026-01-01 00:00 UTC
    // Whatever the zone, within a day of it.
    EXPECT_TRUE((local.tm_year == 126 && local.tm_yday == 0) ||
                (local.tm_year == 125 && local.tm_yday == 364))
        << local.tm_year << " " << local.tm_yday;
}

TEST(PlatformModules, TheProgramItsPathAndItsExports) {
    const std::string program = ExecutablePath();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(IsAbsolutePath(program)) << program;
    // Ties the test to the program's name: the path of the executable has to contain test_base.
    EXPECT_NE(program.find("test_base"), std::string::npos) << program;
    // The function lies in this program, so the module that holds its address is the program
    // itself. Only the file names are compared, as the two paths may spell the folder differently.
    const std::string module = ModulePathOf(reinterpret_cast<const void*>(&PlatformTestExport));
    EXPECT_EQ(std::filesystem::u8path(module).filename(),
              std::filesystem::u8path(program).filename());
    EXPECT_NE(ModuleOf(reinterpret_cast<const void*>(&PlatformTestExport)), nullptr);

    ModuleHandle self = ProgramModule();
    ASSERT_NE(self, nullptr);
    // The lookup knows nothing of the function's type, so this cast has to match the declaration
    // of PlatformTestExport.
    auto found = reinterpret_cast<int (*)()>(FindSymbol(self, "PlatformTestExport"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found(), 42);
    EXPECT_EQ(FindSymbol(self, "NoSuchExportAnywhere"), nullptr);
    // A null module finds nothing, even for a name the program does export.
    EXPECT_EQ(FindSymbol(nullptr, "PlatformTestExport"), nullptr);
    UnloadModule(self);
}

TEST(PlatformModules, AMissingModuleIsNoModuleAndSaysWhy) {
    ScratchDir dir;
    EXPECT_EQ(LoadModule(dir.File(std::string("missing") + kModuleExtension)), nullptr);
    EXPECT_FALSE(LastModuleError().empty());
}

TEST(PlatformFiles, PartsOfAFileReadByPathInAnyLetters) {
    ScratchDir dir;
    const std::string path = dir.Path().u8string() + "/Чертеж вала.dxf";
    std::FILE* out = OpenFile(path, "wb");
    ASSERT_NE(out, nullptr);
    const std::string bytes = "0123456789abcdef";
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    // Comes before fclose because it needs the stream still open.
    EXPECT_TRUE(FlushToDisk(out));
    std::fclose(out);

    FileFacts facts;
    ASSERT_TRUE(ReadFileFacts(path, facts));
    EXPECT_TRUE(facts.regular);
    EXPECT_EQ(facts.size, bytes.size());
    // The same facts object is used again, so regular must be written back to false for a folder
    // and not left true from the file.
    ASSERT_TRUE(ReadFileFacts(dir.Path().u8string(), facts));
    EXPECT_FALSE(facts.regular);

    ReadOnlyFile file;
    ASSERT_TRUE(file.Open(path));
    char part[6] = {};
    // Six bytes from offset 10 end exactly at the 16th and last byte, so this read must still
    // succeed.
    ASSERT_TRUE(file.ReadAt(part, 6, 10));
    EXPECT_EQ(std::string(part, 6), "abcdef");
    // From offset 12 only four of the six bytes exist. A part that is not there in full counts as
    // a failure, not as a short read.
    EXPECT_FALSE(file.ReadAt(part, 6, 12)) << "past the end";
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    errno = 0;
    EXPECT_FALSE(file.Open(dir.Path().u8string() + "/нет такого"));
    EXPECT_EQ(errno, ENOENT);
}

TEST(PlatformFiles, ReplaceAtomicallyTakesTheOldNamesPlace) {
    ScratchDir dir;
    const std::string from = dir.File("new");
    const std::string to = dir.File("old");
    // Each file holds a text of its own, so the contents show which of the two is left under the
    // name "old".
    for (const auto& [name, text] : {std::pair{from, "new"}, std::pair{to, "old"}}) {
        std::FILE* file = OpenFile(name, "wb");
        ASSERT_NE(file, nullptr);
        std::fputs(text, file);
        std::fclose(file);
    }
    ASSERT_TRUE(ReplaceAtomically(from, to));
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"old"});
    std::FILE* file = OpenFile(to, "rb");
    ASSERT_NE(file, nullptr);
    // Zeroed and longer than the text: fread stores three bytes and no terminator, and the zeros
    // behind them end the string for EXPECT_STREQ.
    char text[8] = {};
    EXPECT_EQ(std::fread(text, 1, sizeof text, file), 3u);
    std::fclose(file);
    EXPECT_STREQ(text, "new");
    errno = 0;
    EXPECT_FALSE(ReplaceAtomically(dir.File("gone"), to));
    EXPECT_EQ(errno, ENOENT);
}

TEST(PlatformEnvironment, ValuesInAnyLettersComeAndGo) {
    ASSERT_TRUE(SetEnvironmentValue("DIMCHAIN_PLATFORM_TEST", "значение"));
    EXPECT_EQ(EnvironmentValue("DIMCHAIN_PLATFORM_TEST"), "значение");
    ASSERT_TRUE(RemoveEnvironmentValue("DIMCHAIN_PLATFORM_TEST"));
    // A removed variable reads as an empty string, so this call cannot tell it from one set to
    // nothing.
    EXPECT_EQ(EnvironmentValue("DIMCHAIN_PLATFORM_TEST"), "");
}

}  // namespace
}  // namespace dimchain::base
