#include "shell/dimchain_app.h"
#include "files/calc_file_io.h"

#include <wx/filename.h>
#include <wx/fs_zip.h>
#include <wx/html/helpctrl.h>
#include <wx/module.h>

#include "base/platform.h"
#include "engine/chain_calc.h"
#include "host/helpers.h"
#include "host/host_connection.h"
#include "host/host_link.h"
#include "host/link_tags.h"
#include "host/picking.h"
#include "res/string_table.h"
#include "res/ui_strings.h"
#include "ui/chain_list.h"
#include "ui/logic/busy_flag.h"
#include "ui/logic/dialog_help.h"
#include "ui/main_frame.h"
#include "ui/report_window.h"
#include "ui/toolkit_setup.h"

namespace dimchain {

CDimChainApp& TheApp() {
    static CDimChainApp app;
    return app;
}

namespace {

// Constructs the application object when the library is loaded, as the platform's static one.
[[maybe_unused]] const bool g_constructedOnLoad = (TheApp(), true);

const char* const kTitle = "Библиотека расчета размерных цепей";

}  // namespace

CDimChainApp::CDimChainApp()
    : moduleDir_(ModuleDirectory(reinterpret_cast<const void*>(&TheApp))),
      prompts_([this] { return DialogOwner(); }, [this](int context) { ShowHelp(context); }) {
    attrLibraryPath = moduleDir_ + kTagLibraryFileName;
    SetTagLibraryPath(attrLibraryPath);
    SetPromptService(&prompts_);
    RegisterAppServices(this);
    // The dialogs' help buttons open the same book.
    ui::SetDialogHelpHandler([this](int context) { ShowHelp(context); });
}

CDimChainApp::~CDimChainApp() {
    RegisterAppServices(nullptr);
    SetPromptService(nullptr);
    ui::SetDialogHelpHandler(nullptr);
    SetPickListener(nullptr);
    // The handler's code goes away with the library.
    RemoveAssertHandler();
    // The help window belongs to the host's toolkit, which may be gone by now.
    help_.release();
    HostLink().Release();
}

void CDimChainApp::EnsureModuleHandle() {
    if (moduleHandleSet_) {
        return;
    }
    // The host looks the pick callback up in this handle. The extra reference is given back at
    // once, so that the host can still unload the library.
    base::ModuleHandle self = base::ModuleOf(reinterpret_cast<const void*>(&TheApp));
    if (self != nullptr) {
        SetLibraryModule(self);
        moduleHandleSet_ = true;
    }
}

wxWindow* CDimChainApp::HostWindow() const {
    if (!HostLink().IsConnected()) {
        return nullptr;
    }
    try {
        return static_cast<wxWindow*>(HostLink().App().GetMainWindow());
    } catch (const nimbor::HostCallError&) {
        return nullptr;
    }
}

bool CDimChainApp::PrepareRun() {
    ConnectHost(HostLink(), ExecutablePath());
    if (!CheckActiveDocument(HostLink())) {
        return false;
    }
    std::string hostDir;
    try {
        hostDir = HostLink().App().GetHostDirectory(nimbor::kSettingsDirectory);
    } catch (const nimbor::HostCallError&) {
    }
    if (hostDir.empty()) {
        // The host names no directory: the run keeps its settings in memory only, and the
        // failed lookup is not left to be reported as the cause of a later failure.
        HostLink().App().ResetHostError();
    }
    settingsPath = SettingsFilePath(hostDir);
    TuneSettings().Load(settingsPath);
    if (!FileExists(attrLibraryPath)) {
        ShowError(res::kFileNotFoundMessage + attrLibraryPath);
        return false;
    }
    return true;
}

void CDimChainApp::Run() {
    if (running_) {
        // One run at a time: the running one comes to the front instead.
        if (mainFrame_ != nullptr) {
            mainFrame_->Iconize(false);
            mainFrame_->Raise();
        }
        return;
    }
    running_ = true;
    EnsureModuleHandle();
    InstallAssertHandler();
    UseRussianToolkitTexts();
    // Toolkit libraries loaded with the library (HTML help, rich text) bring modules that the
    // host's start-up could not initialise; already initialised ones are left alone.
    wxModule::RegisterModules();
    wxModule::InitializeModules();
    if (PrepareRun()) {
        CMainFrame* frame = CMainFrame::CreateFrame(HostWindow(), settingsPath);
        if (frame == nullptr) {
            // Without a frame nothing could ever end the host's loop.
            ShowError(res::kFrameNotCreatedMessage);
        } else {
            RunWithFrame(frame);
        }
    }
    running_ = false;
}

void CDimChainApp::RunWithFrame(CMainFrame* frame) {
    mainFrame_ = frame;
    nimbor::IApplication& host = HostLink().App();
    try {
        host.ResetHostError();
        host.RunLibraryLoop(kTitle);
    } catch (const nimbor::HostCallError&) {
    }
    TuneSettings().Save(settingsPath);
    HLPLightObj(0, true);
    if (wxWindow* hostWindow = HostWindow()) {
        hostWindow->SetFocus();
    }
    mainFrame_ = nullptr;
    frame->SavePlacement();
    // Deleted at once, not at the next idle time: the host may unload the library right after.
    frame->Hide();
    delete frame;
}

int CDimChainApp::ToggleBusy(int toggle) {
    return ui::ToggleBusy(toggle);
}

void CDimChainApp::UseHostAsOwner(int on) {
    ownerDepth_ += on != 0 ? 1 : (ownerDepth_ > 0 ? -1 : 0);
}

wxWindow* CDimChainApp::DialogOwner() const {
    // The window last active over the host's main window: the main frame while it is there.
    if (mainFrame_ != nullptr && mainFrame_->IsShown() && !mainFrame_->IsIconized()) {
        return mainFrame_;
    }
    return HostWindow();
}

wxFrame* CDimChainApp::FindReport() const {
    return FindReportFrame();
}

void CDimChainApp::NewCalculation(int fromFile, const std::string& nameOrPath) {
    if (mainFrame_ == nullptr) {
        return;
    }
    auto calc = std::make_unique<CChainCalc>();
    if (fromFile != 0) {
        LoadFromFile(*calc, nameOrPath);
    } else {
        calc->InitNew(nameOrPath);
    }
    CChainList* list = mainFrame_->RecreateList(nameOrPath);
    if (list == nullptr) {
        ShowError(res::kFrameNotCreatedMessage);
        return;
    }
    list->AttachCalc(std::move(calc), fromFile != 0 ? nameOrPath : std::string());
    ui::RefreshCommandState();
}

void CDimChainApp::OnSettings() {
    if (ui::IsBusy()) {
        return;
    }
    UseHostAsOwner(1);
    const bool confirmed = tuneDlg.DoModal(DialogOwner());
    UseHostAsOwner(0);
    if (confirmed && mainFrame_ != nullptr) {
        mainFrame_->RefreshList();
    }
}

void CDimChainApp::OnReport() {
    if (mainFrame_ == nullptr || mainFrame_->ChainList() == nullptr ||
        mainFrame_->ChainList()->Calc() == nullptr) {
        return;
    }
    ShowReport(*mainFrame_->ChainList()->Calc(), HostWindow());
    // A minimised frame stays minimised.
    mainFrame_->Show();
}

void CDimChainApp::ShowHelp(int context) {
    const wxString book =
        wxString::FromUTF8(moduleDir_ + res::kHelpDirectory + "/" + res::kHelpProjectFile);
    if (!wxFileName::FileExists(book)) {
        ShowError(res::kHelpNotFoundMessage + book.utf8_string());
        return;
    }
    if (!help_) {
        help_ = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE);
        help_->AddBook(wxFileName(book), false);
    }
    if (context == 0) {
        help_->DisplayContents();
    } else {
        help_->Display(context);
    }
}

}  // namespace dimchain
