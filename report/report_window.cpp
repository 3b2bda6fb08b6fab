#include "report/report_window.h"

#include <wx/accel.h>
#include <wx/bmpbndl.h>
#include <wx/dcclient.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fontdlg.h>
#include <wx/generic/printps.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/richtext/richtextprint.h>

#include <fstream>
#include <utility>

#include "report/report_text.h"
#include "report/report_window_classes.h"
#include "report/text_search.h"
#include "res/report_resources.h"
#include "res/string_table.h"
#include "common/tune_settings.h"
#include "ui/window_names.h"
#include "ui/wx_prompts.h"

namespace dimchain {

namespace {

wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

// The text by characters, as the control counts its positions.
std::u32string Utf32(const wxString& text) {
    std::u32string characters;
    characters.reserve(text.length());
    for (wxUniChar c : text) {
        characters.push_back(static_cast<char32_t>(c.GetValue()));
    }
    return characters;
}

int AskYesNoCancel(wxWindow* parent, const wxString& question) {
    wxMessageDialog box(parent, question, Utf8(res::LoadString(res::kIdsAppTitle)),
                        wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
    ui::UseRussianButtons(box);
    return box.ShowModal();
}

void ShowFailure(wxWindow* parent, const wxString& message) {
    wxMessageDialog box(parent, message, Utf8(res::LoadString(res::kIdsAppTitle)),
                        wxOK | wxICON_EXCLAMATION);
    ui::UseRussianButtons(box);
    box.ShowModal();
}

// The caption part of the document: its file name once it was saved, nothing before.
wxString DocumentTitle(const std::string& path) {
    return path.empty() ? wxString() : wxFileName(Utf8(path)).GetFullName();
}

// Guards the mirroring of the enabled state against echoes from the main frame.
bool g_mirroringEnable = false;

}  // namespace

// ---- document --------------------------------------------------------------------------------

void CReportDoc::BuildReport(const CChainCalc& calc) {
    text_ = BuildReportText(calc, TuneSettings());
    view_->TakeText(text_);
}

bool CReportDoc::Save(wxWindow* parent) {
    std::string path = path_;
    if (path.empty()) {
        const wxString filter =
            Utf8(res::kReportFilterName + std::string("|*") + res::kReportExtension);
        wxFileDialog dialog(parent, Utf8(ui::kSaveDialogTitle), wxString(), wxString(), filter,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK) {
            return false;
        }
        // The toolkit's chooser can hold a folder and a name whose whole path it does not give
        // yet; a dialog answered without a name saves nothing, rather than a file ".txt" in
        // whatever the current directory is.
        wxString whole = dialog.GetPath();
        if (whole.empty() && !dialog.GetFilename().empty() && !dialog.GetDirectory().empty()) {
            whole = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
        }
        if (whole.empty()) {
            return false;
        }
        wxFileName chosen(whole);
        if (!chosen.HasExt()) {
            chosen.SetExt(Utf8(res::kReportExtension).Mid(1));
        }
        path = chosen.GetFullPath().utf8_str().data();
    }
    return SaveAs(path, parent);
}

bool CReportDoc::SaveAs(const std::string& path, wxWindow* parent) {
    if (!WriteTo(path, parent)) {
        return false;
    }
    path_ = path;
    view_->DiscardEdits();
    return true;
}

bool CReportDoc::WriteTo(const std::string& path, wxWindow* parent) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::string text = view_->PlainText();
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    file.close();
    if (!file) {
        // Reporting success for a report that is not on disk would lose it on closing.
        ShowFailure(parent, Utf8("Не удалось сохранить отчет в файл " + path));
        return false;
    }
    return true;
}

bool CReportDoc::CanClose(wxWindow* parent) {
    if (TuneSettings().bClosePrompt == 0 || !view_->IsModified()) {
        return true;
    }
    const wxString name = path_.empty() ? Utf8(res::kReportWindowTitle) : DocumentTitle(path_);
    switch (AskYesNoCancel(parent, Utf8("Сохранить изменения в ") + name + wxS("?"))) {
        case wxID_YES:
            return Save(parent);
        case wxID_NO:
            return true;
        default:
            return false;
    }
}

// ---- view ------------------------------------------------------------------------------------

CReportView::CReportView(wxWindow* parent)
    : wxRichTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                     wxRE_MULTILINE | wxBORDER_NONE, wxDefaultValidator,
                     wxASCII_STR(ui::kReportTextName)) {
    wxRichTextAttr style;
    style.SetFontFaceName(Utf8(res::LoadString(res::kIdsReportFont)));
    style.SetFontSize(res::kReportFontPoints);
    style.SetFontWeight(wxFONTWEIGHT_NORMAL);
    style.SetFontStyle(wxFONTSTYLE_NORMAL);
    style.SetFontUnderlined(false);
    style.SetTextEffects(0);
    style.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
    style.SetTabs(ColumnTabs(style.GetFont()));
    SetBasicStyle(style);
    SetDefaultStyle(style);
    SetFont(style.GetFont());

    auto* menu = new wxMenu;
    for (const res::ReportMenuItem& item : res::kReportEditMenu) {
        if (item.command == 0) {
            menu->AppendSeparator();
        } else {
            menu->Append(item.command, Utf8(item.text));
        }
    }
    SetContextMenu(menu);
    Bind(wxEVT_FIND, &CReportView::OnFind, this);
    Bind(wxEVT_FIND_NEXT, &CReportView::OnFind, this);
    // The search goes down unless the user asks otherwise.
    findData_.SetFlags(wxFR_DOWN);
}

wxArrayInt CReportView::ColumnTabs(const wxFont& font) {
    // The report's columns are made with tabs for a fixed-pitch editor's 8 columns.
    constexpr int kTabColumns = 8;
    constexpr int kStops = 40;
    constexpr int kSampleCells = 80;
    wxClientDC dc(this);
    dc.SetFont(font);
    const double cell = dc.GetTextExtent(wxString('0', kSampleCells)).x / double(kSampleCells);
    wxArrayInt tabs;
    for (int stop : report::ColumnTabStops(cell, dc.GetPPI().x, kTabColumns, kStops)) {
        tabs.Add(stop);
    }
    return tabs;
}

void CReportView::TakeText(const std::string& text) {
    trailingBreak_ = !text.empty() && text.back() == '\n';
    SetValue(Utf8(text));
    SetInsertionPoint(0);
    DiscardEdits();
    Refresh();
}

std::string CReportView::PlainText() const {
    std::string text = GetValue().utf8_str().data();
    if (trailingBreak_ && (text.empty() || text.back() != '\n')) {
        text += '\n';
    }
    return text;
}

bool CReportView::Print(const wxPrintData& printData, bool prompt) {
    wxPrintDialogData dialogData(printData);
    wxRichTextPrintout printout(Utf8(res::kReportWindowTitle));
    printout.SetRichTextBuffer(&GetBuffer());
    const int margin = res::kReportMarginTenthsMm;
    printout.SetMargins(margin, margin, margin, margin);
    if (!prompt && printData.GetPrintMode() == wxPRINT_MODE_FILE) {
        // Straight into a PostScript file: the platform's print system is not asked for a
        // printer it may not have.
        wxPostScriptPrinter printer(&dialogData);
        return printer.Print(this, &printout, false);
    }
    wxPrinter printer(&dialogData);
    return printer.Print(this, &printout, prompt);
}

void CReportView::ShowFind() {
    auto* dialog = new wxFindReplaceDialog(this, &findData_, wxString::FromUTF8("Найти"));
    dialog->Bind(wxEVT_FIND, &CReportView::OnFind, this);
    dialog->Bind(wxEVT_FIND_NEXT, &CReportView::OnFind, this);
    dialog->Bind(wxEVT_FIND_CLOSE, [dialog](wxFindDialogEvent&) { dialog->Destroy(); });
    dialog->Show();
}

void CReportView::OnFind(wxFindDialogEvent& event) {
    report::FindOptions options;
    options.down = (event.GetFlags() & wxFR_DOWN) != 0;
    options.wholeWord = (event.GetFlags() & wxFR_WHOLEWORD) != 0;
    options.matchCase = (event.GetFlags() & wxFR_MATCHCASE) != 0;
    long start = GetInsertionPoint();
    long end = start;
    if (HasSelection()) {
        GetSelection(&start, &end);
    }
    const std::optional<report::TextRange> found =
        report::FindText(Utf32(GetValue()), Utf32(event.GetFindString()),
                         static_cast<size_t>(start), static_cast<size_t>(end), options);
    if (found) {
        const auto from = static_cast<long>(found->start);
        SetSelection(from, from + static_cast<long>(found->length));
        ShowPosition(from);
    }
}

void CReportView::ChooseFont() {
    wxRichTextAttr current;
    GetStyle(GetInsertionPoint(), current);
    wxFontData data;
    data.SetInitialFont(current.GetFont());
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    wxRichTextAttr chosen;
    chosen.SetFont(dialog.GetFontData().GetChosenFont());
    if (HasSelection()) {
        SetStyle(GetSelectionRange(), chosen);
    }
}

// ---- frame -----------------------------------------------------------------------------------

CReportFrame::CReportFrame(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, Utf8(res::kReportWindowTitle), wxDefaultPosition,
              wxSize(res::kReportWidth, res::kReportHeight), wxDEFAULT_FRAME_STYLE,
              wxASCII_STR(ui::kReportFrameName)),
      view_(new CReportView(this)),
      document_(view_) {
    SetIcon(wxBitmapBundle::FromSVG(res::kReportIconSvg, wxSize(16, 16)).GetIcon(wxSize(16, 16)));
    // The report's commands are its own: they must not reach the host's window, whose handlers
    // would decide them by the host's state (the host disables its own saving while a library
    // runs, and the report's commands carry the toolkit's ids for save and close).
    SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    BuildMenu();
    Bind(wxEVT_CLOSE_WINDOW, &CReportFrame::OnClose, this);
}

CReportFrame::~CReportFrame() {
    CReportTemplate::Instance().Forget(this);
}

void CReportFrame::BuildMenu() {
    auto* file = new wxMenu;
    for (const res::ReportMenuItem& item : res::kReportFileMenu) {
        item.command == 0 ? (void)file->AppendSeparator()
                          : (void)file->Append(item.command, Utf8(item.text));
    }
    auto* edit = new wxMenu;
    for (const res::ReportMenuItem& item : res::kReportEditMenu) {
        item.command == 0 ? (void)edit->AppendSeparator()
                          : (void)edit->Append(item.command, Utf8(item.text));
    }
    auto* bar = new wxMenuBar;
    bar->Append(file, Utf8(res::kReportFileMenuTitle));
    bar->Append(edit, Utf8(res::kReportEditMenuTitle));
    SetMenuBar(bar);

    Bind(
        wxEVT_MENU,
        [this](wxCommandEvent&) {
            if (document_.Save(this))
                UpdateTitle();
        },
        res::kReportSave);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { view_->Print(wxPrintData(), true); },
        res::kReportPrint);
    // As the close box: the frame asks before it goes.
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { CallAfter([this] { Close(); }); }, res::kReportExit);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { view_->Cut(); }, res::kReportCut);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { view_->Copy(); }, res::kReportCopy);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { view_->Paste(); }, res::kReportPaste);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { view_->DeleteSelection(); }, res::kReportClear);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { view_->SelectAll(); }, res::kReportSelectAll);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { view_->ShowFind(); }, res::kReportFind);
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { view_->ChooseFont(); }, res::kReportFont);
    for (int command : {res::kReportSave, res::kReportPrint, res::kReportExit}) {
        Bind(
            wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, command);
    }
    // Ctrl+S saves the report, as the save key of the Windows host does in its active window.
    wxAcceleratorEntry save(wxACCEL_CTRL, 'S', res::kReportSave);
    SetAcceleratorTable(wxAcceleratorTable(1, &save));
}

void CReportFrame::UpdateTitle() {
    const wxString title = DocumentTitle(document_.PathName());
    const wxString window = Utf8(res::kReportWindowTitle);
    SetTitle(title.empty() ? window : title + wxS(" - ") + window);
}

bool CReportFrame::Enable(bool enable) {
    const bool changed = wxFrame::Enable(enable);
    auto& listener = CReportTemplate::Instance().enableListener;
    if (changed && listener && !g_mirroringEnable) {
        g_mirroringEnable = true;
        listener(enable);
        g_mirroringEnable = false;
    }
    return changed;
}

void CReportFrame::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && !document_.CanClose(this)) {
        event.Veto();
        return;
    }
    // Gone for the template at once, though the window itself goes at the next idle time.
    CReportTemplate::Instance().Forget(this);
    Destroy();
}

// ---- template --------------------------------------------------------------------------------

CReportTemplate& CReportTemplate::Instance() {
    static CReportTemplate reportTemplate;
    return reportTemplate;
}

CReportFrame* CReportTemplate::OpenReport(wxWindow* parent) {
    if (frame_ != nullptr) {
        // Re-initialising the report asks about unsaved changes; whatever the answer, the new
        // report replaces the old text.
        frame_->Document().CanClose(frame_);
        return frame_;
    }
    frame_ = new CReportFrame(parent);
    frame_->Show();
    frame_->Raise();
    return frame_;
}

void CReportTemplate::Forget(CReportFrame* frame) {
    if (frame_ == frame) {
        frame_ = nullptr;
    }
}

// ---- the report window's functions -----------------------------------------------------------

void ShowReport(const CChainCalc& calc, wxWindow* hostMainWindow) {
    CReportFrame* frame = CReportTemplate::Instance().OpenReport(hostMainWindow);
    frame->Document().BuildReport(calc);
}

wxFrame* FindReportFrame() {
    CReportFrame* frame = CReportTemplate::Instance().Frame();
    // A frame that was closed lives on until the next idle time; it is no longer the report.
    return frame != nullptr && !frame->IsBeingDeleted() ? frame : nullptr;
}

std::string ReportText() {
    CReportFrame* frame = CReportTemplate::Instance().Frame();
    return frame != nullptr ? frame->View().PlainText() : std::string();
}

void CloseReport() {
    if (wxFrame* frame = FindReportFrame()) {
        frame->Close();
    }
}

void EnableReport(bool enabled) {
    if (wxFrame* frame = FindReportFrame()) {
        g_mirroringEnable = true;
        frame->Enable(enabled);
        g_mirroringEnable = false;
    }
}

void SetReportEnableListener(std::function<void(bool)> listener) {
    CReportTemplate::Instance().enableListener = std::move(listener);
}

}  // namespace dimchain
