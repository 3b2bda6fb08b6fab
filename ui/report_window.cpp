#include "ui/report_window.h"

#include <wx/accel.h>
#include <wx/bmpbndl.h>
#include <wx/dcclient.h>
#include <wx/fontdlg.h>
#include <wx/generic/printps.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextprint.h>

#include <memory>
#include <utility>

#include "common/tune_settings.h"
#include "report/report_text.h"
#include "report/text_search.h"
#include "res/string_table.h"
#include "ui/logic/report_decisions.h"
#include "ui/report_resources.h"
#include "ui/report_window_classes.h"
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

// The menu of the editing commands, for the window's menu bar and the view's context menu.
wxMenu* EditMenu() {
    auto* menu = new wxMenu;
    for (const res::ReportMenuItem& item : res::kReportEditMenu) {
        item.command == 0 ? (void)menu->AppendSeparator()
                          : (void)menu->Append(item.command, Utf8(item.text));
    }
    return menu;
}

wxFont ReportFont() {
    return wxFont(wxFontInfo(res::kReportFontPoints)
                      .FaceName(Utf8(res::LoadString(res::kIdsReportFont)))
                      .Family(wxFONTFAMILY_TELETYPE));
}

// Guards the mirroring of the enabled state against echoes from the main frame.
bool g_mirroringEnable = false;

}  // namespace

// ---- document --------------------------------------------------------------------------------

CReportDoc::CReportDoc(CReportView* view) : view_(view) {}

void CReportDoc::BuildReport(const CChainCalc& calc) {
    text_ = BuildReportText(calc, TuneSettings());
    view_->TakeText(text_);
}

bool CReportDoc::Save(wxWindow* parent) {
    ui::PromptOwnerScope owner(parent);
    return file_.Save(*view_);
}

bool CReportDoc::SaveAs(const std::string& path, wxWindow* parent) {
    ui::PromptOwnerScope owner(parent);
    return file_.SaveAs(*view_, path);
}

bool CReportDoc::CanClose(wxWindow* parent) {
    ui::PromptOwnerScope owner(parent);
    return file_.MayClose(*view_, TuneSettings().bClosePrompt);
}

// ---- view ------------------------------------------------------------------------------------

CReportView::CReportView(wxWindow* parent)
    : wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                 wxTE_MULTILINE | wxTE_DONTWRAP | wxBORDER_NONE, wxDefaultValidator,
                 wxASCII_STR(ui::kReportTextName)) {
    // The control's own font is the text's: the report's tabs then fall every 8 cells of it,
    // as the toolkit's default tab stops do.
    const wxFont font = ReportFont();
    SetFont(font);
    SetDefaultStyle(wxTextAttr(wxNullColour, wxNullColour, font));
    Bind(wxEVT_CONTEXT_MENU, &CReportView::OnContextMenu, this);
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
    // Setting a value sends no change of the user's: a new report is no edit.
    ChangeValue(Utf8(text));
    SetInsertionPoint(0);
    DiscardEdits();
}

std::string CReportView::PlainText() const {
    return GetValue().utf8_string();
}

bool CReportView::Print(const wxPrintData& printData, bool prompt) {
    // The printout lays the text out as a rich-text page only when it is printed, in the report's
    // font with its columns' tab stops, so that showing a long report costs no such layout.
    wxRichTextAttr style;
    style.SetFont(ReportFont());
    style.SetTabs(ColumnTabs(ReportFont()));
    wxRichTextBuffer buffer;
    buffer.SetBasicStyle(style);
    buffer.SetDefaultStyle(style);
    wxString text = GetValue();
    // A final line break ends the last line; it starts no empty one on the page.
    if (text.EndsWith(wxS("\n"))) {
        text.RemoveLast();
    }
    buffer.AddParagraphs(text);

    wxPrintDialogData dialogData(printData);
    wxRichTextPrintout printout(Utf8(res::kReportWindowTitle));
    printout.SetRichTextBuffer(&buffer);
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

void CReportView::OnContextMenu(wxContextMenuEvent&) {
    // The window's own editing commands, handled by the frame like its menu bar's.
    std::unique_ptr<wxMenu> menu(EditMenu());
    PopupMenu(menu.get());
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
    // The toolkit does not tell the font of a position, so the dialog starts from the report's.
    wxFontData data;
    data.SetInitialFont(GetFont());
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    long from = 0;
    long to = 0;
    GetSelection(&from, &to);
    if (from != to) {
        SetStyle(from, to,
                 wxTextAttr(wxNullColour, wxNullColour, dialog.GetFontData().GetChosenFont()));
        // A new font is a change of the report, as any edit.
        MarkDirty();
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
    wxMenu* edit = EditMenu();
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
        wxEVT_MENU, [this](wxCommandEvent&) { view_->RemoveSelection(); }, res::kReportClear);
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
    SetTitle(Utf8(ui::ReportCaption(document_.PathName())));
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
