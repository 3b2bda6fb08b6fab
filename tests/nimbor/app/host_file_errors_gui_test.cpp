// A drawing that cannot be opened or saved, met through the host's own menus and file dialogs:
// the message box tells the user the file and the reason in Russian, whatever the locale.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/nimbor_api.h"
#include "nimbor/api/host_control.h"
#include "nimbor/app/dialog_answers.h"
#include "nimbor/app/host_frame.h"
#include "nimbor/app/host_language.h"
#include "nimbor/app/point_input.h"
#include "test_drawings.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_dir.h"

extern "C" nimbor::IApplication* CreateNimborObject();

namespace nimbor::app::testing {
namespace {

using dimchain::testing::ScratchDir;

// As the host's script mode does: the file chooser keeps its settings in memory instead of
// the desktop's, which a test machine may have no service for. Set before the toolkit starts.
[[maybe_unused]] const bool g_memorySettings = setenv("GSETTINGS_BACKEND", "memory", 0) == 0;

void Flush() {
    for (int round = 0; round < 20; ++round) {
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending()) {
            wxTheApp->Dispatch();
        }
        wxTheApp->ProcessIdle();
    }
}

void ChooseMenu(HostFrame& frame, int id) {
    wxCommandEvent menu(wxEVT_MENU, id);
    menu.SetEventObject(&frame);
    frame.ProcessWindowEvent(menu);
    Flush();
}

struct FileErrorCase {
    const char* what;
    const char* locale;
    // Sets the files up and opens what must be open before the menu is chosen; returns the
    // path the file dialog is answered with ("" when the command asks for none).
    std::string (*prepare)(const ScratchDir& dir, HostFrame& frame);
    int menu;
    const char* message;  // the whole text shown; FILE stands for the answered or opened path
};

std::string DamagedDrawing(const ScratchDir& dir, HostFrame&) {
    const std::string path = dir.File("damaged.dxf");
    dimchain::testing::WriteFileBytes(path, "  0\nSECTION\nabc\nHEADER\n");
    return path;
}

std::string OpenGoodDrawing(const ScratchDir& dir, HostFrame& frame, const std::string& name) {
    const std::string path = dir.File(name);
    dimchain::testing::WriteFileBytes(path, DxfDrawing({DxfLine("21", 0, 0, 10, 0)}));
    std::string error;
    EXPECT_TRUE(frame.OpenDocument(path, error)) << error;
    return path;
}

std::string ProtectedTarget(const ScratchDir& dir, HostFrame& frame) {
    OpenGoodDrawing(dir, frame, "part.dxf");
    const std::string target = dir.File("protected.dxf");
    dimchain::testing::WriteFileBytes(target, "kept\n");
    ::chmod(target.c_str(), 0444);
    return target;
}

std::string ProtectedOpenDrawing(const ScratchDir& dir, HostFrame& frame) {
    const std::string path = OpenGoodDrawing(dir, frame, "locked.dxf");
    ::chmod(path.c_str(), 0444);
    return "";
}

class HostFileErrorsTest : public ::testing::TestWithParam<FileErrorCase> {};

TEST_P(HostFileErrorsTest, TheMessageNamesTheFileAndTheReasonInRussian) {
    const FileErrorCase& c = GetParam();
    if (std::setlocale(LC_ALL, c.locale) == nullptr) {
        GTEST_SKIP() << "the system has no locale " << c.locale;
    }
    UseRussianTexts();
    auto* control = dynamic_cast<api::IHostControl*>(CreateNimborObject());
    ASSERT_NE(control, nullptr);
    PointInput input([](const std::string&) {});
    auto* frame = new HostFrame(control->Context(), input);
    frame->Show();
    Flush();
    ScratchDir dir;
    const std::string answered = c.prepare(dir, *frame);
    std::vector<std::string> failures;
    {
        DialogAnswers answers([&](const std::string& why) { failures.push_back(why); });
        answers.Register();
        if (!answered.empty()) {
            DialogAnswer file;
            file.kind = DialogAnswer::Kind::kFile;
            file.path = answered;
            answers.Queue(file);
        }
        DialogAnswer ok;
        ok.button = "ok";
        answers.Queue(ok);
        ChooseMenu(*frame, c.menu);
        EXPECT_EQ(answers.Pending(), 0u) << "every queued dialog was shown";
        std::string expected = c.message;
        const std::string file = answered.empty() ? dir.File("locked.dxf") : answered;
        expected.replace(expected.find("FILE"), 4, file);
        EXPECT_EQ(answers.Messages(), std::vector<std::string>{expected});
        answers.Unregister();
    }
    EXPECT_EQ(failures, std::vector<std::string>{});
    if (!answered.empty() && c.menu == wxID_SAVEAS) {
        EXPECT_EQ(dimchain::testing::ReadFileBytes(answered), "kept\n");
    }
    frame->Destroy();
    Flush();
    std::setlocale(LC_ALL, "C");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostFileErrorsTest,
    ::testing::Values(FileErrorCase{"damaged_C", "C", DamagedDrawing, wxID_OPEN,
                                    "FILE: строка 3: код группы не число: \"abc\""},
                      FileErrorCase{"damaged_Russian", "ru_RU.UTF-8", DamagedDrawing, wxID_OPEN,
                                    "FILE: строка 3: код группы не число: \"abc\""},
                      FileErrorCase{"save_as_over_protected_C", "C", ProtectedTarget, wxID_SAVEAS,
                                    "Не удалось сохранить FILE: Отказано в доступе"},
                      FileErrorCase{"save_as_over_protected_Russian", "ru_RU.UTF-8",
                                    ProtectedTarget, wxID_SAVEAS,
                                    "Не удалось сохранить FILE: Отказано в доступе"},
                      FileErrorCase{"save_protected_C", "C", ProtectedOpenDrawing, wxID_SAVE,
                                    "Не удалось сохранить FILE: Отказано в доступе"}),
    [](const ::testing::TestParamInfo<FileErrorCase>& info) { return info.param.what; });

}  // namespace
}  // namespace nimbor::app::testing
