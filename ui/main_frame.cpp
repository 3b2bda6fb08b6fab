#include "ui/main_frame.h"

#include <numeric>
#include <vector>

#include <wx/display.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include "common/window_placement.h"
#include "engine/chain_calc.h"
#include "host/host_link.h"
#include "res/string_table.h"
#include "res/ui_strings.h"
#include "ui/analysis_window.h"
#include "ui/app_services.h"
#include "ui/chain_list.h"
#include "ui/empty_pane.h"
#include "ui/logic/busy_flag.h"
#include "ui/logic/chain_commands.h"
#include "ui/logic/frame_title.h"
#include "ui/logic/toolkit_ids.h"
#include "ui/report_window.h"
#include "ui/tool_art.h"
#include "ui/tool_hover.h"
#include "ui/window_names.h"

namespace dimchain {

namespace {

wxString Wx(const std::string& utf8) {
    return wxString::FromUTF8(utf8);
}

std::string LibraryTitle() {
    return res::LoadString(res::kIdsMainTitle);
}

// The show commands of a stored placement.
constexpr int32_t kShowMinimized = 2;
constexpr int32_t kShowMaximized = 3;
constexpr int32_t kShowMinNoActive = 6;
constexpr int32_t kShowMinNoActivate = 7;
constexpr int32_t kShowNormalCmd = 1;

// How often the pointer over the tool bar is looked at.
constexpr int kToolHoverMilliseconds = 100;

std::vector<ScreenRect> DisplayAreas() {
    std::vector<ScreenRect> areas;
    for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) {
        const wxRect area = wxDisplay(i).GetGeometry();
        areas.push_back(ScreenRect{area.x, area.y, area.width, area.height});
    }
    return areas;
}

}  // namespace

CMainFrame::CMainFrame(wxWindow* owner)
    : wxFrame(owner, wxID_ANY, Wx(LibraryTitle()), wxDefaultPosition, wxSize(640, 400),
              wxDEFAULT_FRAME_STYLE, wxASCII_STR(ui::kMainFrameName)) {}

CMainFrame* CMainFrame::CreateFrame(wxWindow* owner, const std::string& settingsPath) {
    auto* frame = new CMainFrame(owner);
    if (!frame->Build(settingsPath)) {
        delete frame;
        return nullptr;
    }
    return frame;
}

CMainFrame::~CMainFrame() {
    toolHover_.Stop();
    SetPickListener(nullptr);
    SetReportEnableListener(nullptr);
    ui::SetCommandStateRefresher(nullptr);
    // Its "Применить" runs on this frame's chain list.
    CloseAnalysis();
}

bool CMainFrame::Build(const std::string& settingsPath) {
    settingsPath_ = settingsPath;
    SetIcon(ui::SmallIcon());
    BuildToolBar();
    wxStatusBar* status = CreateStatusBar(1, wxSTB_DEFAULT_STYLE & ~wxSTB_SIZEGRIP);
    if (GetToolBar() == nullptr || status == nullptr) {
        return false;
    }
    SetStatusText(Wx(res::kIdleText));
    emptyPane_ = new ui::CEmptyPane(this);

    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        RememberNormalRect();
        // The base lays the bars out and then calls Layout().
        event.Skip();
    });
    Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
        RememberNormalRect();
        event.Skip();
    });
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        if (chainList_ != nullptr) {
            chainList_->SetFocus();
        }
        event.Skip();
    });
    BindCommands();
    toolHover_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FollowPointerOverTools(); });
    toolHover_.Start(kToolHoverMilliseconds);
    SetPickListener(this);
    SetReportEnableListener([this](bool enabled) {
        if (!followingReport_ && IsEnabled() != enabled) {
            followingReport_ = true;
            wxFrame::Enable(enabled);
            followingReport_ = false;
        }
    });
    ui::SetCommandStateRefresher([this] { UpdateWindowUI(wxUPDATE_UI_RECURSE); });
    RestorePlacement();
    LayOutClient();
    ui::RefreshCommandState();
    return true;
}

void CMainFrame::BuildToolBar() {
    wxToolBar* bar = CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER, wxID_ANY);
    if (bar == nullptr) {
        return;
    }
    bar->SetToolBitmapSize(wxSize(16, 16));
    for (int id : ui::ToolBarLayout()) {
        if (id == ui::kSeparator) {
            bar->AddSeparator();
            continue;
        }
        const ui::CommandDeclaration& command = *ui::FindCommand(id);
        const int toolId = ui::ToolkitId(id);
        bar->AddTool(toolId, wxString(), ui::ToolImage(command.image), Wx(command.toolTip),
                     wxITEM_NORMAL);
        bar->SetToolLongHelp(toolId, Wx(command.prompt));
    }
    bar->Realize();
}

void CMainFrame::FollowPointerOverTools() {
    wxToolBar* bar = GetToolBar();
    const int hovered = bar != nullptr ? ui::ToolUnderPointer(*bar) : wxID_NONE;
    if (hovered == hoveredTool_) {
        return;
    }
    hoveredTool_ = hovered;
    const ui::CommandDeclaration* command = ui::FindCommand(ui::CommandOfToolkitId(hovered));
    SetStatusText(
        Wx(hovered != wxID_NONE && command != nullptr ? command->prompt : res::kIdleText));
}

void CMainFrame::RestorePlacement() {
    const PlacementRestore plan = PlanPlacementRestore(settingsPath_, DisplayAreas());
    if (plan.applyStored) {
        const WindowPlacement& wp = plan.placement;
        const wxRect rect(plan.normalRect.x, plan.normalRect.y, plan.normalRect.width,
                          plan.normalRect.height);
        SetSize(rect);
        normalRect_ = rect;
        Show();
        if (wp.showCmd == kShowMaximized) {
            Maximize(true);
        } else if (wp.showCmd == kShowMinimized || wp.showCmd == kShowMinNoActive ||
                   wp.showCmd == kShowMinNoActivate) {
            Iconize(true);
        }
        return;
    }
    FitColumnsByDefault();
    normalRect_ = GetRect();
    Show();
}

void CMainFrame::FitColumnsByDefault() {
    const std::vector<int> widths = CChainList::ColumnWidths(*this);
    // The list's border and the vertical scroll bar of a long chain.
    const int needed = std::accumulate(widths.begin(), widths.end(), 0) +
                       wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) + 4;
    const wxSize client = GetClientSize();
    if (client.x < needed) {
        SetClientSize(needed, client.y);
    }
}

void CMainFrame::RememberNormalRect() {
    if (IsShown() && !IsMaximized() && !IsIconized()) {
        normalRect_ = GetRect();
    }
}

void CMainFrame::SavePlacement() {
    RememberNormalRect();
    WindowPlacement wp;
    wp.showCmd = IsIconized() ? kShowMinimized : (IsMaximized() ? kShowMaximized : kShowNormalCmd);
    wp.normalLeft = normalRect_.x;
    wp.normalTop = normalRect_.y;
    wp.normalRight = normalRect_.x + normalRect_.width;
    wp.normalBottom = normalRect_.y + normalRect_.height;
    WritePlacement(settingsPath_, wp);
}

wxWindow* CMainFrame::EmptyPane() const {
    return emptyPane_;
}

bool CMainFrame::Layout() {
    wxFrame::Layout();
    LayOutClient();
    return true;
}

void CMainFrame::LayOutClient() {
    // The client area already lies between the tool bar and the status bar.
    wxWindow* target = chainList_ != nullptr ? static_cast<wxWindow*>(chainList_) : emptyPane_;
    if (target == nullptr) {
        return;
    }
    const wxSize client = GetClientSize();
    target->SetSize(0, 0, client.x, client.y);
    target->Refresh();
}

CChainList* CMainFrame::RecreateList(const std::string& nameOrPath) {
    if (chainList_ != nullptr) {
        // Its calculation goes with it, and the analysis of it.
        CloseAnalysis();
        chainList_->Destroy();
        chainList_ = nullptr;
    }
    if (emptyPane_ != nullptr) {
        emptyPane_->Hide();
    }
    auto* list = new CChainList(this, sort_);
    chainList_ = list;
    LayOutClient();
    SetTitleFrom(nameOrPath);
    return list;
}

void CMainFrame::RefreshList() {
    if (chainList_ != nullptr) {
        chainList_->FillList();
    }
}

void CMainFrame::ShowPickedLink(const std::string& key) {
    if (chainList_ != nullptr) {
        chainList_->ShowPickedLink(key);
    }
}

void CMainFrame::RebuildReportIfOpen() {
    if (FindReportFrame() != nullptr) {
        AppServices().OnReport();
    }
    if (chainList_ != nullptr && chainList_->Calc() != nullptr) {
        RebuildAnalysisIfOpen(*chainList_->Calc());
    }
}

void CMainFrame::SetTitleFrom(const std::string& nameOrPath) {
    SetTitle(Wx(ui::FrameTitle(LibraryTitle(), nameOrPath)));
}

ui::CommandContext CMainFrame::CommandState() const {
    if (chainList_ != nullptr) {
        return chainList_->CommandState();
    }
    ui::CommandContext context;
    context.busy = ui::IsBusy();
    return context;
}

bool CMainFrame::Enable(bool enable) {
    if (!followingReport_) {
        followingReport_ = true;
        EnableReport(enable);
        followingReport_ = false;
    }
    return wxFrame::Enable(enable);
}

bool CMainFrame::TryBefore(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type != wxEVT_MENU && type != wxEVT_UPDATE_UI) {
        return wxFrame::TryBefore(event);
    }
    // A tool or menu item gives its toolkit id; the frame and the list know the command number.
    const int toolkitId = event.GetId();
    const int command = ui::CommandOfToolkitId(toolkitId);
    if (command != toolkitId) {
        event.SetId(command);
        const bool handled = ProcessWindowEventLocally(event);
        event.SetId(toolkitId);
        return handled;
    }
    return wxFrame::TryBefore(event);
}

void CMainFrame::OnClose(wxCloseEvent& event) {
    // The frame is never destroyed here: the run destroys it after the host's loop returned.
    if (ui::IsBusy() || (chainList_ != nullptr && !chainList_->QuerySave())) {
        event.Veto();
        return;
    }
    ui::BusyScope busy;
    try {
        HostLink().App().EndLibraryLoop();
    } catch (const nimbor::HostCallError&) {
    }
    if (FindReportFrame() != nullptr) {
        CloseReport();
    }
    CloseAnalysis();
}

}  // namespace dimchain
