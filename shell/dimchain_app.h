// The library's application object: it lives while the library is loaded, makes the runs and
// handles the settings and report commands. It is no wxApp: the host owns the one wxApp.
#pragma once

#include <memory>
#include <string>

#include "common/tune_settings.h"
#include "ui/app_services.h"
#include "ui/tune_dlg.h"
#include "ui/wx_prompts.h"

class wxFrame;
class wxHtmlHelpController;
class wxWindow;

namespace dimchain {

class CMainFrame;

class CDimChainApp final : public IAppServices {
public:
    CDimChainApp();
    ~CDimChainApp() override;
    CDimChainApp(const CDimChainApp&) = delete;
    CDimChainApp& operator=(const CDimChainApp&) = delete;

    CTuneDlg tuneDlg{TuneSettings()};
    std::string attrLibraryPath;  // the tag type library beside the library's own file
    std::string settingsPath;

    // One call of the entry point: from connecting to the host until the main frame closed.
    void Run();

    int ToggleBusy(int toggle);
    // Brackets a modal dialog: between on and off, DialogOwner() is the window that owns it.
    void UseHostAsOwner(int on) override;
    wxWindow* DialogOwner() const override;
    // The open report window, or null.
    wxFrame* FindReport() const;
    // Replaces the current calculation by a new one or one read from a file.
    void NewCalculation(int fromFile, const std::string& nameOrPath) override;
    void OnSettings() override;
    // Builds the report of the current calculation, or rebuilds the open one.
    void OnReport() override;
    // The help book at its contents (0) or at a context page.
    void ShowHelp(int context) override;

    CMainFrame* MainFrame() const { return mainFrame_; }
    // The host's main window, the owner of the library's windows; null when unknown.
    wxWindow* HostWindow() const;
    // The folder of the library's own file, with a trailing slash.
    const std::string& ModuleDir() const { return moduleDir_; }

private:
    bool PrepareRun();
    void RunWithFrame(CMainFrame* frame);
    void EnsureModuleHandle();

    std::string moduleDir_;
    CMainFrame* mainFrame_ = nullptr;
    bool running_ = false;
    int ownerDepth_ = 0;
    bool moduleHandleSet_ = false;
    ui::WxPrompts prompts_;
    std::unique_ptr<wxHtmlHelpController> help_;
};

CDimChainApp& TheApp();

}  // namespace dimchain
