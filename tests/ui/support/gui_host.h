// A test program that is the host: it owns the wxApp, a host main window and the drawing, loads
// the real libdimchain.so, runs the library loop as a nested event loop, gives scripted points
// to the picking input and answers modal dialogs through wxModalDialogHook.
#pragma once

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/toolbar.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nimbor/api/host_context.h"
#include "nimbor/api/interaction.h"
#include "tests/ui/support/drawing_builder.h"

namespace dimchain::testing {

// One answer to the next modal dialog: the button, and for a file dialog the path chosen.
struct DialogAnswer {
    int button = 0;  // wxID_OK, wxID_YES, wxID_NO, wxID_CANCEL
    std::string path;
    // Runs with the dialog before it is answered (to set its controls, for example).
    std::function<void(wxDialog&)> prepare;
};

class ModalAnswers : public wxModalDialogHook {
public:
    ModalAnswers() { Register(); }
    ~ModalAnswers() override { Unregister(); }

    std::deque<DialogAnswer> answers;
    // The text of every message box, and the class of every dialog, in the order shown.
    std::vector<std::string> messages;
    std::vector<std::string> dialogs;
    // File dialogs: their wildcard and the folder and name they started with.
    std::vector<std::string> fileWildcards;
    int unanswered = 0;

protected:
    int Enter(wxDialog* dialog) override;
};

// Interactive input: each picking input takes steps from the queue until an end (or the queue's
// end); actions run while the input lasts, as the user's clicks on the library's windows would.
class GuiDriver : public nimbor::api::InteractionDriver {
public:
    void QueuePoint(double x, double y);
    void QueueEnd();
    void QueueAction(std::function<void()> action);

    bool NextPoint(const nimbor::api::PointRequest& request, double& x, double& y) override;
    int RunLibraryLoop(const std::string& title) override;
    void EndLibraryLoop() override;

    // Runs inside the next library loop.
    std::function<void()> loopBody;
    std::vector<std::string> loopTitles;
    std::vector<std::string> prompts;
    bool loopRunning = false;

private:
    struct Step {
        std::optional<std::pair<double, double>> point;
        std::function<void()> action;
        bool end = false;
    };
    std::deque<Step> steps_;
    wxEventLoopBase* loop_ = nullptr;
};

class GuiHostTest : public ::testing::Test {
protected:
    GuiHostTest();
    ~GuiHostTest() override;

    // One run of the library; `body` runs inside its loop and must make the main frame close.
    void RunLibrary(std::function<void()> body);
    // Calls the entry point; for runs that end before the loop.
    void CallLibraryEntry();

    wxFrame* MainFrame() const;
    wxListCtrl* List() const;
    wxToolBar* ToolBar() const;
    // A tool bar click (or menu choice) of the command.
    void Command(int id);
    // The enabled state the frame's enable handlers give the command now.
    bool Enabled(int id);
    // Asks the frame to close, as its close box does; true when it agreed.
    bool CloseMain();
    // Queues clicks on the objects and the end of the input, for the next picking command.
    void QueuePicks(const std::vector<int>& objects);
    // A new calculation of the shaft's chain: its steps picked as links, the overall size as
    // the closing link; not yet calculated.
    void PickShaftChain();
    // The texts of every row as shown, top to bottom.
    std::vector<std::vector<std::string>> Rows() const;
    int RowOfName(const std::string& name) const;
    void SelectRow(int row);

public:
    // Lets the toolkit handle what is pending (layout, paints, calls queued for later).
    static void Flush();
    // Flushes until `done` holds, a bounded number of rounds; false when it never did.
    static bool FlushUntil(const std::function<bool()>& done);

protected:
    // The main frame as it looks, written to the build's artefacts folder.
    std::string SaveScreenshot(const std::string& name);

public:
    // Any window as it looks on screen, written to the build's artefacts folder.
    static std::string SaveWindowScreenshot(wxWindow& window, const std::string& name);

protected:
    nimbor::api::HostContext* context = nullptr;
    std::shared_ptr<nimbor::model::Drawing> drawing;
    ShaftChain shaft;
    GuiDriver driver;
    ModalAnswers answers;
    wxFrame* hostWindow = nullptr;
    std::vector<std::string> hostMessages;
    std::string settingsDir;

private:
    void (*entry_)(int32_t) = nullptr;
};

// The artefacts folder of the tests (screenshots).
std::string ArtefactsDir();

}  // namespace dimchain::testing
