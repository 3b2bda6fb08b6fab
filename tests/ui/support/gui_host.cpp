#include "tests/ui/support/gui_host.h"

#include <dlfcn.h>
#include <stdlib.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/msgdlg.h>

#include <filesystem>

#include "host/nimbor_api.h"
#include "nimbor/api/host_control.h"
#include "res/ids.h"
#include "tests/support/fail_on_assert.h"
#include "tests/ui/support/visible_texts.h"
#include "ui/logic/toolkit_ids.h"
#include "ui/window_names.h"

// The host's factory, from the automation library the test program links.
extern "C" nimbor::IApplication* CreateNimborObject();

namespace dimchain::testing {
namespace {

// The one wxApp of the test program, as the host's.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static char arg0[] = "test_ui_gui";
        static char* argv[] = {arg0, nullptr};
        int argc = 1;
        InstallFailingAssertHandler();
        // The file chooser's state stays in memory instead of the desktop's settings.
        setenv("GSETTINGS_BACKEND", "memory", 0);
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display: run under xvfb-run";
        wxTheApp->CallOnInit();
        wxInitAllImageHandlers();
    }
    void TearDown() override { wxEntryCleanup(); }
};

[[maybe_unused]] ::testing::Environment* const g_wx =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

void* LibraryModule() {
    static void* module = [] {
        const std::string path = std::string(DIMCHAIN_RUNTIME_DIR) + "/libdimchain.so";
        void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            ADD_FAILURE() << dlerror();
        }
        return handle;
    }();
    return module;
}

nimbor::api::HostContext& HostContextOf(nimbor::IApplication* app) {
    auto* control = dynamic_cast<nimbor::api::IHostControl*>(app);
    if (control == nullptr) {
        throw std::runtime_error("the automation library gives no host control");
    }
    return control->Context();
}

}  // namespace

std::string ArtefactsDir() {
    const std::string dir = std::string(DIMCHAIN_RUNTIME_DIR) + "/../artefacts";
    std::filesystem::create_directories(dir);
    return dir;
}

int ModalAnswers::Enter(wxDialog* dialog) {
    dialogs.push_back(wxString(dialog->GetClassInfo()->GetClassName()).utf8_string());
    if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
        messages.push_back(box->GetMessage().utf8_string());
    }
    if (answers.empty()) {
        ++unanswered;
        return wxID_CANCEL;
    }
    DialogAnswer answer = answers.front();
    answers.pop_front();
    if (answer.prepare) {
        answer.prepare(*dialog);
    }
    if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
        fileWildcards.push_back(files->GetWildcard().utf8_string());
        if (answer.button == wxID_OK) {
            const std::filesystem::path path(answer.path);
            files->SetDirectory(wxString::FromUTF8(path.parent_path().string()));
            files->SetFilename(wxString::FromUTF8(path.filename().string()));
            // The toolkit takes the name over asynchronously.
            for (int i = 0; i < 500 && files->GetPath().utf8_string() != answer.path; ++i) {
                wxTheApp->Yield(true);
            }
        }
    }
    return answer.button;
}

void GuiDriver::QueuePoint(double x, double y) {
    steps_.push_back(Step{std::make_pair(x, y), nullptr, false});
}

void GuiDriver::QueueEnd() {
    steps_.push_back(Step{std::nullopt, nullptr, true});
}

void GuiDriver::QueueAction(std::function<void()> action) {
    steps_.push_back(Step{std::nullopt, std::move(action), false});
}

bool GuiDriver::NextPoint(const nimbor::api::PointRequest& request, double& x, double& y) {
    prompts.push_back(request.prompt);
    while (!steps_.empty()) {
        Step step = std::move(steps_.front());
        steps_.pop_front();
        if (step.action) {
            step.action();
            continue;
        }
        if (step.end || !step.point) {
            return false;
        }
        x = step.point->first;
        y = step.point->second;
        // The library's windows keep working while the user picks.
        GuiHostTest::Flush();
        return true;
    }
    return false;
}

int GuiDriver::RunLibraryLoop(const std::string& title) {
    loopTitles.push_back(title);
    wxGUIEventLoop loop;
    loop_ = &loop;
    loopRunning = true;
    std::function<void()> body = std::move(loopBody);
    loopBody = nullptr;
    wxTheApp->CallAfter([this, body] {
        if (body) {
            body();
        }
        if (loopRunning) {
            ADD_FAILURE() << "the library loop did not end";
            EndLibraryLoop();
        }
    });
    loop.Run();
    loop_ = nullptr;
    return 1;
}

void GuiDriver::EndLibraryLoop() {
    if (loop_ != nullptr && loopRunning) {
        loopRunning = false;
        loop_->ScheduleExit();
    }
}

GuiHostTest::GuiHostTest() {
    char pattern[] = "/tmp/dimchain-gui-XXXXXX";
    settingsDir = mkdtemp(pattern);
    setenv("XDG_CONFIG_HOME", settingsDir.c_str(), 1);
    void* module = LibraryModule();
    if (module != nullptr) {
        entry_ = reinterpret_cast<void (*)(int32_t)>(dlsym(module, "LIBRARYENTRY"));
    }
    context = &HostContextOf(CreateNimborObject());
    context->SetDriver(&driver);
    context->SetMessageSink([this](const std::string& m) { hostMessages.push_back(m); });
    for (const auto& open : std::vector(context->Session().Drawings())) {
        context->Session().Close(open->Reference());
    }
    drawing = context->Session().OpenDrawing(settingsDir + "/shaft.dxf");
    shaft = AddShaftChain(*drawing);
    hostWindow = new wxFrame(nullptr, wxID_ANY, "Nimbor", wxPoint(0, 0), wxSize(800, 600));
    hostWindow->Show();
    context->SetMainWindow(hostWindow);
}

GuiHostTest::~GuiHostTest() {
    context->SetMainWindow(nullptr);
    context->SetDriver(nullptr);
    context->SetMessageSink(nullptr);
    hostWindow->Destroy();
    Flush();
    std::error_code ignored;
    std::filesystem::remove_all(settingsDir, ignored);
}

void GuiHostTest::CallLibraryEntry() {
    ASSERT_NE(entry_, nullptr);
    entry_(0);
}

void GuiHostTest::RunLibrary(std::function<void()> body) {
    driver.loopBody = std::move(body);
    CallLibraryEntry();
    Flush();
}

wxFrame* GuiHostTest::MainFrame() const {
    return dynamic_cast<wxFrame*>(wxWindow::FindWindowByName(ui::kMainFrameName));
}

wxListCtrl* GuiHostTest::List() const {
    return dynamic_cast<wxListCtrl*>(wxWindow::FindWindowByName(ui::kChainListName));
}

wxToolBar* GuiHostTest::ToolBar() const {
    return MainFrame() != nullptr ? MainFrame()->GetToolBar() : nullptr;
}

void GuiHostTest::Command(int id) {
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(ToolBar());
    ToolBar()->ProcessWindowEvent(event);
    Flush();
}

bool GuiHostTest::Enabled(int id) {
    wxFrame* frame = MainFrame();
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    wxUpdateUIEvent event(id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    const bool enabled = event.GetSetEnabled() && event.GetEnabled();
    // The buttons carry the commands' toolkit ids.
    if (ToolBar()->FindById(ui::ToolkitId(id)) != nullptr) {
        EXPECT_EQ(ToolBar()->GetToolEnabled(ui::ToolkitId(id)), enabled)
            << "tool bar button " << id;
    }
    return enabled;
}

bool GuiHostTest::CloseMain() {
    return MainFrame()->Close();
}

void GuiHostTest::QueuePicks(const std::vector<int>& objects) {
    for (int object : objects) {
        const nimbor::model::Point at = ClickPointOf(*drawing, object);
        driver.QueuePoint(at.x, at.y);
    }
    driver.QueueEnd();
}

void GuiHostTest::PickShaftChain() {
    Command(res::ID_CALC_NEW);
    QueuePicks(shaft.Steps());
    Command(res::ID_LINK_ADD);
    QueuePicks({shaft.overall});
    Command(res::ID_LINK_PICKCLOSING);
}

std::vector<std::vector<std::string>> GuiHostTest::Rows() const {
    std::vector<std::vector<std::string>> rows;
    wxListCtrl* list = List();
    for (long row = 0; list != nullptr && row < list->GetItemCount(); ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < list->GetColumnCount(); ++column) {
            cells.push_back(list->GetItemText(row, column).utf8_string());
        }
        rows.push_back(cells);
    }
    return rows;
}

int GuiHostTest::RowOfName(const std::string& name) const {
    const auto rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i][0] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void GuiHostTest::SelectRow(int row) {
    List()->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    Flush();
}

void GuiHostTest::Flush() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        // The list control lays its rows out in idle time.
        wxTheApp->ProcessIdle();
    }
}

bool GuiHostTest::FlushUntil(const std::function<bool()>& done) {
    for (int round = 0; round < 2000; ++round) {
        if (done()) {
            return true;
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    return done();
}

std::string GuiHostTest::SaveScreenshot(const std::string& name) {
    return SaveWindowScreenshot(*MainFrame(), name);
}

std::string GuiHostTest::SaveWindowScreenshot(wxWindow& window, const std::string& name) {
    // The window draws itself into a picture of its own: what covers it on screen (there may be
    // no window manager to stack it) does not matter.
    window.Raise();
    window.Refresh();
    for (int round = 0; round < 20; ++round) {
        Flush();
    }
    const std::string path = ArtefactsDir() + "/" + name + ".png";
    SaveWindowPicture(window, path);
    return path;
}

}  // namespace dimchain::testing
