// The chain list: one row per link of the current calculation, which it owns. It shows rows,
// forwards its events to the chain commands and answers their requests to show something. The
// control holds no rows of its own: it asks for the texts of the rows it paints, so that a
// refill after every pick costs the rows' texts and not a toolkit item for each of them.
#pragma once

#include <wx/imaglist.h>
#include <wx/listctrl.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/logic/chain_commands.h"
#include "ui/logic/chain_rows.h"
#include "ui/logic/command_rules.h"

namespace dimchain {

class CChainCalc;
class CMainFrame;

class CChainList : public wxListCtrl, public ui::IChainWindow {
public:
    // `sort` belongs to the frame, so that the order chosen survives a new calculation.
    CChainList(CMainFrame* frame, ui::SortState& sort);
    ~CChainList() override;

    // Takes the calculation over and shows it; `filePath` is the file it was read from, empty
    // for a new calculation.
    void AttachCalc(std::unique_ptr<CChainCalc> calc, const std::string& filePath);
    CChainCalc* Calc() const { return calc_.get(); }
    void FillList() override;
    // After a pick that made or renewed the link under `key`: a new link alone among unchanged
    // ones gets its row put in place, anything else refills.
    void ShowPickedLink(const std::string& key);

    // The key of the selected row, empty when none is selected.
    std::string SelectedKey() const;
    // The key of row `row` as shown.
    std::string KeyOfRow(long row) const;
    ui::CommandContext CommandState() const;
    // The commands on the calculation; null before one is attached.
    ui::ChainCommands* Commands() const { return commands_.get(); }
    // Edits the selected row's name in place.
    void StartRename();
    // The save question before the calculation is replaced or the library closes.
    bool QuerySave();
    // The widths of the columns in `window`'s font: wide enough for their headers with the sort
    // mark beside them.
    static std::vector<int> ColumnWidths(wxWindow& window);

private:
    void AppendColumns();
    void OnColumnClick(wxListEvent& event);
    void OnEndLabelEdit(wxListEvent& event);
    void OnActivated(wxListEvent& event);
    void OnListKeyDown(wxListEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // The status bar shows the prompt of the highlighted context menu item.
    void OnMenuHighlight(wxMenuEvent& event);
    void ShowSortMark();
    void SelectKey(const std::string& key);
    // Paints the rows from `row` down, the row added last included, and what lies below them.
    void RepaintFromRow(long row);

    // The rows as the control asks for them.
    wxString OnGetItemText(long item, long column) const override;
    wxItemAttr* OnGetItemAttr(long item) const override;
    int OnGetItemImage(long item) const override;
    int OnGetItemColumnImage(long item, long column) const override;

    // What the commands ask of the windows.
    void MinimizeFrame() override;
    void RestoreFrame() override;
    void SetTitleFrom(const std::string& nameOrPath) override;
    void RebuildReportIfOpen() override;
    bool EditLinkValues(ui::LinkValueTexts& texts) override;

    CMainFrame* frame_;
    ui::SortState& sort_;
    std::unique_ptr<wxImageList> rowImages_;  // the row height and the sort triangles
    std::unique_ptr<CChainCalc> calc_;
    std::unique_ptr<ui::ChainCommands> commands_;
    std::vector<ui::ChainRow> rows_;  // as shown, top to bottom
    std::unordered_set<std::string> shownKeys_;
    ui::RowsBasis basis_;            // of the rows shown
    mutable wxItemAttr closingRow_;  // the closing link's row is drawn in red
};

}  // namespace dimchain
