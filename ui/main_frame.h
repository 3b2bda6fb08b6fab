// The library's main window: the tool bar with every command, the status bar for their
// prompts and, between them, the chain list or, before the first calculation, an empty pane.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <string>

#include "host/picking.h"
#include "ui/logic/chain_rows.h"
#include "ui/logic/command_rules.h"

class wxToolBar;

namespace dimchain {

class CChainList;
namespace ui {
class CEmptyPane;
}

class CMainFrame : public wxFrame, public IPickListener {
public:
    // Null when the window cannot be created. The frame takes its stored placement from the
    // settings file and is visible afterwards.
    static CMainFrame* CreateFrame(wxWindow* owner, const std::string& settingsPath);
    ~CMainFrame() override;

    // A new chain list window for a new calculation; null when it cannot be created.
    CChainList* RecreateList(const std::string& nameOrPath);
    CChainList* ChainList() const { return chainList_; }
    wxWindow* EmptyPane() const;

    // Refills the chain list if there is one (the settings or a picked point changed it).
    void RefreshList() override;
    void RebuildReportIfOpen() override;
    // The title with the name part of a calculation's name or path.
    void SetTitleFrom(const std::string& nameOrPath);
    ui::CommandContext CommandState() const;
    // Stores the placement; the run calls it before it destroys the frame.
    void SavePlacement();

    // The report window follows the frame's enabled state.
    bool Enable(bool enable = true) override;
    // Puts the chain list, or the empty pane, between the bars.
    bool Layout() override;

private:
    explicit CMainFrame(wxWindow* owner);
    bool Build(const std::string& settingsPath);
    void BuildToolBar();
    void RestorePlacement();
    // Without a stored place the window opens wide enough for every column of the list.
    void FitColumnsByDefault();
    void LayOutClient();

    bool TryBefore(wxEvent& event) override;
    void OnClose(wxCloseEvent& event);
    void OnNewCalc(wxCommandEvent& event);
    void OnOpenCalc(wxCommandEvent& event);
    void OnUpdateCommand(wxUpdateUIEvent& event);
    void RememberNormalRect();
    // The status bar follows the pointer over the tool bar, disabled buttons included.
    void FollowPointerOverTools();

    std::string settingsPath_;
    ui::CEmptyPane* emptyPane_ = nullptr;
    CChainList* chainList_ = nullptr;
    ui::SortState sort_;
    wxRect normalRect_;
    bool followingReport_ = false;
    wxTimer toolHover_;
    int hoveredTool_ = wxID_NONE;
};

}  // namespace dimchain
