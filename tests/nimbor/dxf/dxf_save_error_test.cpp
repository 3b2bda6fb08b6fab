// A drawing that cannot be saved or opened tells the user why in Russian, whatever the locale:
// the reason of the failed system call never comes from the C library's English texts.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <clocale>
#include <filesystem>
#include <functional>
#include <string>

#include "nimbor/dxf/dxf_document.h"
#include "nimbor/dxf/system_error_text.h"
#include "tests/support/file_bytes.h"
#include "tests/support/platform_marks.h"
#include "tests/support/scratch_dir.h"

namespace nimbor::dxf {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr bool kIsWindows = true;
#else
constexpr bool kIsWindows = false;
#endif

const std::string kDrawing = "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n";

struct SaveFailure {
    const char* what;
    bool posixOnly;  // symbolic links
    // Prepares the directory; returns the path the save goes to.
    std::function<std::string(const dimchain::testing::ScratchDir&)> prepare;
    const char* reason;
};

class DxfSaveErrorTest : public ::testing::TestWithParam<SaveFailure> {};

TEST_P(DxfSaveErrorTest, NamesTheFileAndTheReasonInRussian) {
    const SaveFailure& c = GetParam();
    if (c.posixOnly) {
        DIMCHAIN_POSIX_ONLY("symbolic links");
    }
    dimchain::testing::ScratchDir dir;
    const std::string target = c.prepare(dir);
    std::string error;
    auto doc = Document::Parse(kDrawing, &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_FALSE(doc->Save(target, &error));
    EXPECT_EQ(error, "Не удалось сохранить " + target + ": " + c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DxfSaveErrorTest,
    ::testing::Values(SaveFailure{"write protected", false,
                                  [](const dimchain::testing::ScratchDir& dir) {
                                      const std::string path = dir.File("protected.dxf");
                                      dimchain::testing::WriteFileBytes(path, kDrawing);
                                      fs::permissions(path, fs::perms::owner_read |
                                                                fs::perms::group_read |
                                                                fs::perms::others_read);
                                      return path;
                                  },
                                  "Отказано в доступе"},
                      SaveFailure{"missing directory", false,
                                  [](const dimchain::testing::ScratchDir& dir) {
                                      return dir.File("absent/drawing.dxf");
                                  },
                                  "Нет такого файла или каталога"},
                      SaveFailure{"a directory in the way", false,
                                  [](const dimchain::testing::ScratchDir& dir) {
                                      fs::create_directory(dir.File("folder.dxf"));
                                      return dir.File("folder.dxf");
                                  },
                                  "Является каталогом"},
                      SaveFailure{
                          "a file where a directory belongs", false,
                          [](const dimchain::testing::ScratchDir& dir) {
                              dimchain::testing::WriteFileBytes(dir.File("plain"), "x");
                              return dir.File("plain/drawing.dxf");
                          },
                          // Windows finds no such path there.
                          kIsWindows ? "Нет такого файла или каталога" : "Не является каталогом"},
                      SaveFailure{"a link to itself", true,
                                  [](const dimchain::testing::ScratchDir& dir) {
                                      fs::create_symlink("loop.dxf", dir.File("loop.dxf"));
                                      return dir.File("loop.dxf");
                                  },
                                  "Слишком много уровней символьных ссылок"}),
    [](const ::testing::TestParamInfo<SaveFailure>& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

// The texts must not follow the process locale as strerror does.
TEST(SystemErrorTextTest, IsRussianInTheCLocaleAndNamesUnknownNumbers) {
    std::setlocale(LC_ALL, "C");
    struct Known {
        int number;
        const char* text;
    };
    const Known cases[] = {
        {EACCES, "Отказано в доступе"},
        {ENOSPC, "На устройстве не осталось свободного места"},
        {EROFS, "Файловая система доступна только для чтения"},
        {EXDEV, "Файлы находятся на разных файловых системах"},
        {12345, "системная ошибка 12345"},
    };
    for (const Known& known : cases) {
        EXPECT_EQ(SystemErrorText(known.number), known.text) << known.number;
    }
}

TEST(DxfOpenErrorTest, AFileThatCannotBeReadIsRefusedInRussian) {
    DIMCHAIN_POSIX_ONLY("POSIX file modes");
#ifndef _WIN32
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads any file";
    }
    dimchain::testing::ScratchDir dir;
    const std::string path = dir.File("secret.dxf");
    dimchain::testing::WriteFileBytes(path, kDrawing);
    ::chmod(path.c_str(), 0000);
    std::string error;
    EXPECT_EQ(Document::Open(path, &error), nullptr);
    EXPECT_EQ(error, "Не удалось открыть " + path + ": Отказано в доступе");
#endif
}

}  // namespace
}  // namespace nimbor::dxf
