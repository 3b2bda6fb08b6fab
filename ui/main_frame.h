// The library's main window: the tool bar with every command, the status bar for their
// prompts and, between them, the chain list or, before the first calculation, an empty pane.
#pragma once

#include <wx/frame.h>
#include <wx/timer.h>

#include <functional>
#include <string>

#include "host/picking.h"
#include "ui/logic/chain_rows.h"
#include "ui/logic/command_rules.h"
#include "ui/logic/command_table.h"

class wxToolBar;

namespace dimchain {

class CChainList;
namespace ui {
class CEmptyPane;
class ChainCommands;
}  // namespace ui

// Every command is bound here once, from its declaration; the chain list's commands run on the
// list's calculation.
class CMainFrame : public wxFrame, public IPickListener, private ui::ICommandHandlers {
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
    void ShowPickedLink(const std::string& key) override;
    void RebuildReportIfOpen() override;
    // The title with the name part of a calculation's name or path.
    void SetTitleFrom(const std::string& nameOrPath);
    ui::CommandContext CommandState() const;
    // Runs command `id` if its rule enables it now: a command can arrive from a stale tool bar
    // or menu state, a script or a key.
    void RunCommand(int id);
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
    void BindCommands();
    void OnUpdateCommand(wxUpdateUIEvent& event);
    // Runs `run` on the calculation's commands with the selected row's key; nothing while no
    // calculation is shown.
    void OnList(const std::function<void(ui::ChainCommands&, const std::string& selectedKey)>& run);

    void NewCalc() override;
    void OpenCalc() override;
    void SaveCalc() override;
    void AddLinks() override;
    void PickClosing() override;
    void EditLink() override;
    void DeleteLink() override;
    void RefreshFromDoc() override;
    void ApplyToDoc() override;
    void Recalc() override;
    void Report() override;
    void Settings() override;
    void Help() override;
    void ShowLink() override;
    void MakeClosing() override;
    void RenameLink() override;
    void Analysis() override;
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
