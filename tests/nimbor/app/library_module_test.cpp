/*
 * Checks how a library file becomes a loaded module with a readable title, or a refusal with a
 * reason. Titles pass from the Windows-1251 code page to UTF-8, and a failed load gives a null
 * pointer and fills the caller's error string.
 */
#include "nimbor/app/logic/library_module.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace nimbor::app {
namespace {

TEST(LibraryModuleTest, Cp1251TitlesBecomeUtf8) {
    // The cases reach beyond the main run of Cyrillic letters: Ё and ё have codes apart from the
    // rest, and № and the dash are signs. ASCII and the empty string come back unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xc1\xe8\xe1\xeb\xe8\xee\xf2\xe5\xea\xe0", "Библиотека"},
        {"\xa8\xb8", "Ёё"},
        {"ABC 123", "ABC 123"},
        {"\xb9 \x96", "№ –"},
        {"", ""},
    };
    for (const auto& [bytes, utf8] : cases) {
        EXPECT_EQ(Cp1251ToUtf8(bytes), utf8);
    }
}

TEST(LibraryModuleTest, ALibraryIsLoadedWithItsTitle) {
    std::string error;
    auto library = LibraryModule::Load(NIMBOR_PROBE_LIBRARY, error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(library->Title(), "Пробная библиотека");
    EXPECT_FALSE(library->Running());
}

TEST(LibraryModuleTest, FilesThatAreNoLibrariesAreRefusedWithAReason) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/nimbor-library-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string text = std::string(pattern) + "/text.so";
    std::ofstream(text) << "not a library\n";
    struct Case {
        std::string path;
        std::string error;
    };
    const Case cases[] = {
        {"/nonexistent/lib.so",
         "Не удалось загрузить библиотеку /nonexistent/lib.so: Нет такого файла или каталога"},
        {text, "Не удалось загрузить библиотеку " + text +
                   ": файл не является загружаемой библиотекой или ей недостает других библиотек"},
        // The C library is a loadable module without the two exports.
        {"libc.so.6", "libc.so.6: это не прикладная библиотека (нет функции LIBRARYNAME)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(LibraryModule::Load(c.path, error), nullptr);
        EXPECT_EQ(error, c.error);
    }
    std::filesystem::remove_all(pattern);
}

}  // namespace
}  // namespace nimbor::app
