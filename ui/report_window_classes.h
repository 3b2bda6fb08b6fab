// The report window's document, frame and view, and the template that keeps the one report.
#pragma once

#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

#include "ui/logic/report_decisions.h"

class wxPrintData;

namespace dimchain {

class CChainCalc;
class CReportView;

// The report text and the file it was last saved to.
class CReportDoc {
public:
    explicit CReportDoc(CReportView* view);

    void BuildReport(const CChainCalc& calc);
    const std::string& Text() const { return text_; }
    const std::string& PathName() const { return file_.Path(); }
    // Saves the view's text as plain text, asking for a file name the first time; `parent` owns
    // the questions.
    bool Save(wxWindow* parent);
    // Saves to `path`, which later saves reuse.
    bool SaveAs(const std::string& path, wxWindow* parent);
    // Whether the report may close; asks to save a changed report when the settings want it.
    bool CanClose(wxWindow* parent);

private:
    CReportView* view_;
    std::string text_;
    ui::ReportFile file_;
};

// The editable text of the report in a fixed-pitch font. A plain text control: it shows a long
// report at once, where a rich-text layout took seconds.
class CReportView : public wxTextCtrl, public ui::IReportPage {
public:
    explicit CReportView(wxWindow* parent);

    // Replaces the whole content with `text`, in the view's font; this is not an edit.
    void TakeText(const std::string& text);
    std::string PlainText() const;
    // Prints the content with half-inch margins; `prompt` shows the print dialog first.
    bool Print(const wxPrintData& printData, bool prompt);
    void ShowFind();
    // The font dialog for the selection.
    void ChooseFont();

    std::string Text() const override { return PlainText(); }
    bool IsChanged() const override { return IsModified(); }
    void MarkSaved() override { DiscardEdits(); }

private:
    void OnFind(wxFindDialogEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    // Tab stops every 8 character cells of `font`, for the printout.
    wxArrayInt ColumnTabs(const wxFont& font);

    wxFindReplaceData findData_;
};

class CReportFrame : public wxFrame {
public:
    explicit CReportFrame(wxWindow* parent);
    ~CReportFrame() override;

    CReportDoc& Document() { return document_; }
    CReportView& View() { return *view_; }
    // Enabling or disabling the report window does the same to the library's main window.
    bool Enable(bool enable = true) override;
    void UpdateTitle();

private:
    void BuildMenu();
    void OnClose(wxCloseEvent& event);

    CReportView* view_;
    CReportDoc document_;
};

// The single-document template: at most one report window, created on demand and reused.
class CReportTemplate {
public:
    static CReportTemplate& Instance();

    CReportFrame* Frame() const { return frame_; }
    // The open report window, else a new one owned by `parent`.
    CReportFrame* OpenReport(wxWindow* parent);
    void Forget(CReportFrame* frame);

    std::function<void(bool)> enableListener;

private:
    CReportFrame* frame_ = nullptr;
};

}  // namespace dimchain
