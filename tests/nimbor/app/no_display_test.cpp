// The program's window-free commands run where no display exists, and the window program
// itself says so instead of hanging or crashing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "host_session.h"
#include "test_drawings.h"

namespace nimbor::app::testing {
namespace {

// Takes the display away from the environment before each test body, so that the programs started
// there find neither an X nor a Wayland display.
class NoDisplayTest : public ::testing::Test {
protected:
    NoDisplayTest() {
        // Copied into a string before unsetenv, since the pointer getenv gives need not stay valid
        // after the environment changes.
        saved = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
    }
    ~NoDisplayTest() override {
        // An empty copy means DISPLAY was unset or empty, and it is then left unset.
        if (!saved.empty()) {
            setenv("DISPLAY", saved.c_str(), 1);
        }
    }
    std::string saved;
    HostSession session;
};

TEST_F(NoDisplayTest, WindowFreeCommandsAnswer) {
    const HostRun fit = session.Run({"fit", "H7", "20"});
    EXPECT_EQ(fit.exitCode, 0) << fit.err;
    // The upper deviation comes first, then the lower: H7 at 20 allows from 0 to +0.021.
    EXPECT_EQ(fit.out, "0.021 0\n");

    const std::string drawing =
        session.WriteFile("d.dxf", DxfDrawing({DxfLine("21", 0, -30, 100, -30)}));
    const HostRun info = session.Run({"info", drawing});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_NE(info.out.find("1 segment (0, -30) - (100, -30)"), std::string::npos) << info.out;

    const std::string damaged = session.WriteFile("damaged.dxf", "  0\nSECTION\nabc\nHEADER\n");
    const HostRun refused = session.Run({"info", damaged});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "nimbor info: " + damaged + ": строка 3: код группы не число: \"abc\"\n");
    const HostRun help = session.Run({"help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(
        help.out,
        "Использование: nimbor fit ПОЛЕ РАЗМЕР   отклонения поля допуска, например H7 при 20\n"
        "               nimbor info ФАЙЛ.dxf     все объекты чертежа\n");
}

TEST_F(NoDisplayTest, BadArgumentsAndBadScriptsAreRefusedBeforeAnyWindow) {
    // Wrong arguments exit with 2, while input that cannot be read or understood exits with 1, as
    // the cases below show.
    const HostRun option = session.Run({"--frobnicate"});
    EXPECT_EQ(option.exitCode, 2);
    EXPECT_EQ(
        option.err,
        "nimbor: неизвестный параметр --frobnicate\n"
        "Использование: nimbor [--library БИБЛИОТЕКА]... [--script СЦЕНАРИЙ] [ЧЕРТЕЖ.dxf]...\n"
        "               nimbor fit ПОЛЕ РАЗМЕР   отклонения поля допуска, например H7 при 20\n"
        "               nimbor info ФАЙЛ.dxf     все объекты чертежа\n");
    const HostRun script =
        session.Run({"--script", session.WriteFile("bad.script", "open x.dxf\nzoom\n")});
    EXPECT_EQ(script.exitCode, 1);
    EXPECT_EQ(script.err, session.PathOf("bad.script") + ":2: 'zoom': нужно fit, in или out\n");
    const HostRun missing = session.Run({"--script", session.PathOf("absent.script")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "nimbor: не удалось прочитать сценарий " +
                               session.PathOf("absent.script") +
                               ": Нет такого файла или каталога\n");
}

// The script itself is valid, so only the missing display can stop the run. Empty output shows
// that its echo was not reached, and the exit code is only required not to be zero.
TEST_F(NoDisplayTest, TheWindowProgramFailsCleanlyWithoutADisplay) {
    const HostRun run = session.Run({"--script", session.WriteFile("s.script", "echo hi\n")});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace nimbor::app::testing
