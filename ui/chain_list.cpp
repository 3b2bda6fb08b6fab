#include "ui/chain_list.h"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>

#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "res/ids.h"
#include "res/ui_strings.h"
#include "ui/app_services.h"
#include "ui/dropped_repaints.h"
#include "ui/logic/busy_flag.h"
#include "ui/logic/column_widths.h"
#include "ui/logic/command_table.h"
#include "ui/logic/toolkit_ids.h"
#include "ui/main_frame.h"
#include "ui/menus.h"
#include "ui/quality_dlg.h"
#include "ui/report_window.h"
#include "ui/tool_art.h"
#include "ui/window_names.h"

namespace dimchain {

namespace {

// The list's keys that run a command.
ui::CommandKey CommandKeyOf(int keyCode) {
    return keyCode == WXK_DELETE ? ui::CommandKey::kDelete : ui::CommandKey::kNone;
}

wxString Wx(const std::string& utf8) {
    return wxString::FromUTF8(utf8);
}

}  // namespace

CChainList::CChainList(CMainFrame* frame, ui::SortState& sort)
    : wxListCtrl(frame, 1, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_SINGLE_SEL | wxLC_EDIT_LABELS | wxLC_HRULES |
                     wxLC_VRULES | wxBORDER_SUNKEN,
                 wxDefaultValidator, wxASCII_STR(ui::kChainListName)),
      frame_(frame),
      sort_(sort),
      rowImages_(ui::ListImages(GetDPIScaleFactor())) {
    closingRow_.SetTextColour(wxColour(255, 0, 0));
    SetImageList(rowImages_.get(), wxIMAGE_LIST_SMALL);
    AppendColumns();
    ShowSortMark();
    Bind(wxEVT_LIST_COL_CLICK, &CChainList::OnColumnClick, this);
    Bind(wxEVT_LIST_END_LABEL_EDIT, &CChainList::OnEndLabelEdit, this);
    Bind(wxEVT_LIST_ITEM_ACTIVATED, &CChainList::OnActivated, this);
    Bind(wxEVT_LIST_KEY_DOWN, &CChainList::OnListKeyDown, this);
    Bind(wxEVT_CONTEXT_MENU, &CChainList::OnContextMenu, this);
    // The context menu's highlights come here, not to the frame, which has no menu bar to find
    // the items in.
    Bind(wxEVT_MENU_HIGHLIGHT, &CChainList::OnMenuHighlight, this);
    Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent&) { frame_->SetStatusText(Wx(res::kIdleText)); });
    // The tool bar follows the selection at once.
    Bind(wxEVT_LIST_ITEM_SELECTED, [](wxListEvent& e) {
        ui::RefreshCommandState();
        e.Skip();
    });
    Bind(wxEVT_LIST_ITEM_DESELECTED, [](wxListEvent& e) {
        ui::RefreshCommandState();
        e.Skip();
    });
}

CChainList::~CChainList() {
    // The image list must outlive the control's use of it.
    SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

std::vector<int> CChainList::ColumnWidths(wxWindow& window) {
    // The header shows its text beside a margin on either side and the sort triangle.
    constexpr int kHeaderMargins = 2 * 6 + 4;
    wxClientDC dc(&window);
    dc.SetFont(window.GetFont());
    const wxString alphabet =
        wxString::FromAscii("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const double average = dc.GetTextExtent(alphabet).x / double(alphabet.length());
    int arrowWidth = 0;
    int arrowHeight = 0;
    ui::ListImages(window.GetDPIScaleFactor())
        ->GetSize(ui::kSortArrowDown, arrowWidth, arrowHeight);
    std::vector<int> widths;
    for (const ui::ChainColumn& c : ui::kChainColumns) {
        const int header = dc.GetTextExtent(Wx(c.header)).x + arrowWidth + kHeaderMargins;
        widths.push_back(ui::ColumnWidth(c.width, average, header));
    }
    return widths;
}

void CChainList::AppendColumns() {
    const std::vector<int> widths = ColumnWidths(*this);
    for (size_t column = 0; column < widths.size(); ++column) {
        AppendColumn(Wx(ui::kChainColumns[column].header), wxLIST_FORMAT_LEFT, widths[column]);
    }
}

void CChainList::AttachCalc(std::unique_ptr<CChainCalc> calc, const std::string& filePath) {
    calc_ = std::move(calc);
    commands_ = std::make_unique<ui::ChainCommands>(*calc_, *this, filePath);
    FillList();
}

void CChainList::FillList() {
    // A refill leaves no row selected, as every command that refills expects.
    DeleteAllItems();
    rows_.clear();
    shownKeys_.clear();
    basis_ = ui::RowsBasis();
    if (calc_) {
        rows_ = ui::BuildChainRows(*calc_, TuneSettings());
        ui::SortChainRows(rows_, *calc_, sort_);
        for (const ui::ChainRow& row : rows_) {
            shownKeys_.insert(row.key);
        }
        basis_ = ui::BasisOf(*calc_);
    }
    // The control repaints its rows once it is idle; refreshing the whole control would
    // repaint the column headers too, which no refill changes.
    SetItemCount(static_cast<long>(rows_.size()));
}

void CChainList::ShowPickedLink(const std::string& key) {
    // An edit in progress refers to its row by its place, which the new row may move.
    if (!calc_ || GetEditControl() != nullptr ||
        !ui::PickOnlyAddedRow(basis_, *calc_, key, shownKeys_.count(key) != 0, rows_.size())) {
        FillList();
        return;
    }
    // As after a refill, no row is selected and none has the focus.
    if (GetSelectedItemCount() > 0) {
        SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    }
    const long focused = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (focused >= 0) {
        SetItemState(focused, 0, wxLIST_STATE_FOCUSED);
    }
    const size_t place = ui::PlaceOfNewRow(rows_, *calc_, key, sort_);
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(place),
                 ui::BuildChainRow(*calc_, key, TuneSettings()));
    shownKeys_.insert(key);
    SetItemCount(static_cast<long>(rows_.size()));
    RepaintFromRow(static_cast<long>(place));
}

void CChainList::RepaintFromRow(long row) {
#ifndef __WXGTK__
    // A native list control repaints what its new row count changes by itself.
    RefreshItems(row, GetItemCount() - 1);
#else
    {
        // The toolkit's list lays itself out in its idle time, or in its next paint instead of
        // painting, and then paints all of it again, header included (and GTK repaints a window
        // whose scroll range grows). Laid out now, the repaints dropped, nothing is left pending.
        ui::DroppedRepaints dropped(*this);
        wxListCtrl::OnInternalIdle();
    }
    // The rows from the new one down move by a row, and the rule under the last row moves
    // with them; the rest of the list shows what it showed.
    wxRect rect;
    GetItemRect(row, rect);
    wxWindow* rowsWindow = GetTargetWindow();
    const wxSize size = rowsWindow->GetClientSize();
    // The rows' window scrolls by whole rows: its first row starts at its top.
    const long top = std::max((row - GetTopItem()) * rect.height, 0L);
    if (top < size.y) {
        const int from = static_cast<int>(top);
        rowsWindow->RefreshRect(wxRect(0, from, size.x, size.y - from));
    }
#endif
}

wxString CChainList::OnGetItemText(long item, long column) const {
    if (item < 0 || static_cast<size_t>(item) >= rows_.size() || column < 0 ||
        column >= ui::kChainColumnCount) {
        return wxString();
    }
    return Wx(rows_[static_cast<size_t>(item)].cells[static_cast<size_t>(column)]);
}

wxItemAttr* CChainList::OnGetItemAttr(long item) const {
    const bool closing = item >= 0 && static_cast<size_t>(item) < rows_.size() &&
                         rows_[static_cast<size_t>(item)].closing;
    return closing ? &closingRow_ : nullptr;
}

// The image list gives the rows their height and the headers their sort marks; rows show no
// image.
int CChainList::OnGetItemImage(long) const {
    return -1;
}

int CChainList::OnGetItemColumnImage(long, long) const {
    return -1;
}

std::string CChainList::KeyOfRow(long row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) {
        return {};
    }
    return rows_[static_cast<size_t>(row)].key;
}

std::string CChainList::SelectedKey() const {
    // The tool bar asks for every tool in idle time; finding no selected row would otherwise
    // walk every row.
    if (GetSelectedItemCount() == 0) {
        return {};
    }
    return KeyOfRow(GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

ui::CommandContext CChainList::CommandState() const {
    ui::CommandContext context;
    context.busy = ui::IsBusy();
    context.listExists = true;
    context.linkCount = calc_ ? calc_->links.Size() : 0;
    const std::string key = SelectedKey();
    context.hasSelection = !key.empty();
    context.selectionIsClosing = calc_ && !key.empty() && key == calc_->closingKey;
    context.calculated = calc_ && calc_->calculated == 1;
    return context;
}

bool CChainList::QuerySave() {
    return !commands_ || commands_->QuerySave();
}

void CChainList::ShowSortMark() {
    // The triangle of bitmap 4059 stands left of the sorted column's text: pointing down while
    // the larger values come first, up for the other way.
    const int arrow = sort_.Ascending() ? ui::kSortArrowUp : ui::kSortArrowDown;
    for (int column = 0; column < ui::kChainColumnCount; ++column) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_IMAGE);
        header.SetImage(column == sort_.column ? arrow : -1);
        SetColumn(column, header);
    }
}

void CChainList::SelectKey(const std::string& key) {
    for (long row = 0; row < GetItemCount(); ++row) {
        if (!key.empty() && KeyOfRow(row) == key) {
            SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
            EnsureVisible(row);
        }
    }
}

void CChainList::OnColumnClick(wxListEvent& event) {
    const int column = event.GetColumn();
    if (column < 0 || column >= ui::kChainColumnCount) {
        return;
    }
    sort_.Click(column);
    ShowSortMark();
    // A new order keeps the selected row selected.
    const std::string selected = SelectedKey();
    FillList();
    SelectKey(selected);
}

void CChainList::StartRename() {
    const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row >= 0) {
        EditLabel(row);
    }
}

void CChainList::OnEndLabelEdit(wxListEvent& event) {
    if (event.IsEditCancelled()) {
        return;
    }
    // The new name shows through the refill, never as the edited text.
    event.Veto();
    const std::string key = KeyOfRow(event.GetIndex());
    const std::string text = event.GetLabel().utf8_string();
    if (key.empty() || !commands_) {
        return;
    }
    // Renaming refills the list: it must not happen while the control ends its editing.
    CallAfter([this, key, text] { commands_->RenameLink(key, text); });
}

void CChainList::OnActivated(wxListEvent&) {
    if (ui::IsBusy() || !commands_) {
        return;
    }
    commands_->ShowLink(SelectedKey());
}

void CChainList::OnListKeyDown(wxListEvent& event) {
    // The key runs its command the way the tool bar does, rule included.
    if (const ui::CommandDeclaration* command =
            ui::CommandOfKey(CommandKeyOf(event.GetKeyCode()))) {
        frame_->RunCommand(command->id);
    }
    event.Skip();
}

void CChainList::OnContextMenu(wxContextMenuEvent& event) {
    wxPoint at = event.GetPosition();
    if (at == wxDefaultPosition) {
        // From the keyboard: beside the selected row, or the list's corner.
        wxRect rect;
        const long row = GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        at = row >= 0 && GetItemRect(row, rect) ? rect.GetBottomLeft() : wxPoint(0, 0);
    } else {
        at = ScreenToClient(at);
    }
    std::unique_ptr<wxMenu> menu = ui::LoadPopupMenu(res::kMenuChainList);
    PopupMenu(menu.get(), at);
}

void CChainList::OnMenuHighlight(wxMenuEvent& event) {
    const ui::CommandDeclaration* command =
        ui::FindCommand(ui::CommandOfToolkitId(event.GetMenuId()));
    frame_->SetStatusText(Wx(command != nullptr ? command->prompt : res::kIdleText));
}

void CChainList::MinimizeFrame() {
    frame_->Iconize(true);
}

void CChainList::RestoreFrame() {
    frame_->Maximize(false);
    frame_->Iconize(false);
    frame_->Show();
}

void CChainList::SetTitleFrom(const std::string& nameOrPath) {
    frame_->SetTitleFrom(nameOrPath);
}

void CChainList::RebuildReportIfOpen() {
    frame_->RebuildReportIfOpen();
}

bool CChainList::EditLinkValues(ui::LinkValueTexts& texts) {
    CQualityDlg dialog;
    dialog.editMode = 1;
    dialog.nominalText = texts.nominal;
    dialog.fieldText = texts.field;
    dialog.upperText = texts.upper;
    dialog.lowerText = texts.lower;
    IAppServices& app = AppServices();
    app.UseHostAsOwner(1);
    const bool confirmed = dialog.DoModal(app.DialogOwner());
    app.UseHostAsOwner(0);
    if (confirmed) {
        texts.nominal = dialog.nominalText;
        texts.field = dialog.fieldText;
        texts.upper = dialog.upperText;
        texts.lower = dialog.lowerText;
    }
    return confirmed;
}

}  // namespace dimchain
