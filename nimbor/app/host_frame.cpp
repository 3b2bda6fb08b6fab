/*
 * Turns menu commands and calls from the rest of the program into work on the session's drawings.
 * The frame asks the session for the active drawing each time instead of keeping its own, and a
 * successful open, save, close or activation ends in ShowActive, which brings the canvas, title,
 * status text and window menu back in step. Libraries are owned here and run from inside a call to
 * RunLibrary, so the frame must outlive that call. A close that cannot be refused during a run
 * therefore only hides the window, and RunLibrary closes it for good once no library is running.
 */
#include "nimbor/app/host_frame.h"

#include <wx/filedlg.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <cstdio>

#include "nimbor/app/drawing_canvas.h"
#include "nimbor/app/host_language.h"
#include "nimbor/app/logic/drawing_files.h"
#include "nimbor/model/visibility.h"

namespace nimbor::app {
namespace {

// The two ranges hold 100 ids each, offsets 100 to 199 and 200 to 299, and must not overlap.
// Handlers get a list index back by subtracting the first id, so id kWindowIdFirst + 3 means index
// 3.
constexpr int kLibraryIdFirst = wxID_HIGHEST + 100;
constexpr int kLibraryIdLast = kLibraryIdFirst + 99;
constexpr int kWindowIdFirst = wxID_HIGHEST + 200;
constexpr int kWindowIdLast = kWindowIdFirst + 99;
constexpr double kMenuZoomStep = 1.5;
// The program's own name, in its windows' titles.
constexpr const char* kProgramTitle = "Nimbor";
// Descriptions and patterns alternate between the bars. Both letter cases are listed because file
// name matching can be case-sensitive.
constexpr const char* kDxfWildcard = "Чертежи DXF (*.dxf)|*.dxf;*.DXF|Все файлы (*)|*";

// The text must be valid UTF-8: wx gives an empty string for anything else.
wxString U8(const std::string& text) {
    return wxString::FromUTF8(text.c_str());
}

// "/work/plan.dxf" gives "plan.dxf"; a path without a slash comes back whole.
std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new text shows with the window's next paint. The toolkit's own status bar paints it at
// once, and with it everything else waiting in the window, the canvas included: twice for
// every point a library asks for, as the prompt is shown and cleared.
class DeferredStatusBar : public wxStatusBar {
public:
    DeferredStatusBar(wxWindow* parent, wxWindowID id, long style, const wxString& name)
        : wxStatusBar(parent, id, style, name) {}

protected:
    // The base class has stored the new text before it calls this, so marking the field's
    // rectangle for painting is enough. Calling the inherited version would bring the immediate
    // paint back.
    void DoUpdateStatusText(int number) override {
        wxRect field;
        if (GetFieldRect(number, field)) {
            Refresh(true, &field);
        }
    }
};

}  // namespace

HostFrame::HostFrame(api::HostContext& context, PointInput& input)
    : wxFrame(nullptr, wxID_ANY, U8(kProgramTitle), wxDefaultPosition, wxSize(1000, 700),
              wxDEFAULT_FRAME_STYLE, wxS("nimbor_main")),
      context_(context),
      input_(input) {
    BuildMenus();
    // Calls OnCreateStatusBar below, which is how the deferred bar gets into the window.
    CreateStatusBar(2);
    // The second field is 260 pixels wide for the coordinates; -1 gives the first, with prompts
    // and notes, all the rest.
    const int widths[] = {-1, 260};
    GetStatusBar()->SetStatusWidths(2, widths);
    // The canvas is a child window, so wx deletes it with the frame and canvas_ must not be
    // deleted by hand.
    canvas_ = new DrawingCanvas(this, input_, [this](model::Point p) { SetCoordinates(p); });
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(canvas_, 1, wxEXPAND);
    SetSizer(sizer);
    Bind(wxEVT_CLOSE_WINDOW, &HostFrame::OnClose, this);
}

HostFrame::~HostFrame() = default;

wxStatusBar* HostFrame::OnCreateStatusBar(int number, long style, wxWindowID id,
                                          const wxString& name) {
    auto* bar = new DeferredStatusBar(this, id, style, name);
    bar->SetFieldsCount(number);
    return bar;
}

void HostFrame::BuildMenus() {
    auto* file = new wxMenu;
    file->Append(wxID_OPEN, U8("Открыть...\tCtrl+O"));
    file->Append(wxID_SAVE, U8("Сохранить\tCtrl+S"));
    file->Append(wxID_SAVEAS, U8("Сохранить как..."));
    file->Append(wxID_CLOSE, U8("Закрыть\tCtrl+W"));
    file->AppendSeparator();
    file->Append(wxID_EXIT, U8("Выход\tCtrl+Q"));
    libraryMenu_ = new wxMenu;
    auto* view = new wxMenu;
    view->Append(wxID_ZOOM_FIT, U8("Показать всё\tHome"));
    view->Append(wxID_ZOOM_IN, U8("Увеличить\tCtrl++"));
    view->Append(wxID_ZOOM_OUT, U8("Уменьшить\tCtrl+-"));
    windowMenu_ = new wxMenu;
    auto* bar = new wxMenuBar;
    bar->Append(file, U8("Файл"));
    bar->Append(libraryMenu_, U8("Библиотеки"));
    bar->Append(view, U8("Вид"));
    bar->Append(windowMenu_, U8("Окно"));
    // The menu bar takes ownership of the menus. libraryMenu_ and windowMenu_ stay valid for
    // refilling as long as the bar keeps them.
    SetMenuBar(bar);
    RebuildLibraryMenu();

    Bind(wxEVT_MENU, &HostFrame::OnOpen, this, wxID_OPEN);
    Bind(wxEVT_MENU, &HostFrame::OnSave, this, wxID_SAVE);
    Bind(wxEVT_MENU, &HostFrame::OnSaveAs, this, wxID_SAVEAS);
    Bind(wxEVT_MENU, &HostFrame::OnCloseDocument, this, wxID_CLOSE);
    Bind(wxEVT_MENU, &HostFrame::OnExit, this, wxID_EXIT);
    // The whole id range is bound once, so the library and window menus can be emptied and
    // refilled without touching the bindings.
    Bind(wxEVT_MENU, &HostFrame::OnLibrary, this, kLibraryIdFirst, kLibraryIdLast);
    Bind(wxEVT_MENU, &HostFrame::OnWindow, this, kWindowIdFirst, kWindowIdLast);
    Bind(wxEVT_MENU, &HostFrame::OnZoom, this, wxID_ZOOM_FIT);
    Bind(wxEVT_MENU, &HostFrame::OnZoom, this, wxID_ZOOM_IN);
    Bind(wxEVT_MENU, &HostFrame::OnZoom, this, wxID_ZOOM_OUT);
    for (int id : {wxID_SAVE, wxID_SAVEAS, wxID_CLOSE}) {
        Bind(wxEVT_UPDATE_UI, &HostFrame::OnUpdateDocumentCommand, this, id);
    }
    Bind(wxEVT_UPDATE_UI, &HostFrame::OnUpdateLibrary, this, kLibraryIdFirst, kLibraryIdLast);
}

void HostFrame::RebuildLibraryMenu() {
    while (libraryMenu_->GetMenuItemCount() > 0) {
        // Items move up as the first one goes, so position 0 is the right one to destroy each
        // time.
        libraryMenu_->Destroy(libraryMenu_->FindItemByPosition(0));
    }
    if (libraries_.empty()) {
        // The placeholder takes the last library id, which the loop below stops short of.
        // OnUpdateLibrary turns that id into index 99, past the end of the empty list, and so
        // keeps the item disabled.
        libraryMenu_->Append(kLibraryIdLast, U8("(нет библиотек)"))->Enable(false);
        return;
    }
    // Ids run up to but not including kLibraryIdLast, so at most 99 libraries, indexes 0 to 98,
    // get an item.
    for (size_t i = 0; i < libraries_.size() && kLibraryIdFirst + int(i) < kLibraryIdLast; ++i) {
        libraryMenu_->Append(kLibraryIdFirst + static_cast<int>(i), U8(libraries_[i]->Title()),
                             U8(libraries_[i]->Path()));
    }
}

void HostFrame::RebuildWindowMenu() {
    while (windowMenu_->GetMenuItemCount() > 0) {
        windowMenu_->Destroy(windowMenu_->FindItemByPosition(0));
    }
    const auto& drawings = context_.Session().Drawings();
    const auto active = context_.Session().Active();
    for (size_t i = 0; i < drawings.size() && kWindowIdFirst + int(i) <= kWindowIdLast; ++i) {
        // Items are numbered from 1, the same numbers that ActivateDocument accepts. Adjacent
        // radio items form one group, so checking the active drawing's item clears the others.
        wxMenuItem* item = windowMenu_->AppendRadioItem(
            kWindowIdFirst + static_cast<int>(i),
            U8(std::to_string(i + 1) + " " + BaseName(drawings[i]->FileName())));
        item->Check(drawings[i] == active);
    }
}

std::shared_ptr<model::Drawing> HostFrame::ActiveDrawing() const {
    return context_.Session().Active();
}

// Must follow any change of the active drawing or its file name. With no drawing open the canvas
// is emptied, the note cleared and the title reduced to the program's name. The note goes into
// status field 0, which prompts use too, so it replaces a prompt on show.
void HostFrame::ShowActive() {
    const auto active = ActiveDrawing();
    canvas_->Show(active);
    SetStatusText(active ? U8(model::LeftOutNote(model::CountLeftOut(*active))) : wxString(), 0);
    SetTitle(U8(active ? BaseName(active->FileName()) + " - " + kProgramTitle : kProgramTitle));
    RebuildWindowMenu();
}

bool HostFrame::OpenDocument(const std::string& path, std::string& error) {
    if (!OpenDrawingFile(context_.Session(), path, error)) {
        return false;
    }
    ShowActive();
    return true;
}

bool HostFrame::SaveActive(const std::string& path, std::string& error) {
    const auto active = ActiveDrawing();
    if (!active) {
        error = "Нет открытого чертежа";
        return false;
    }
    if (!SaveDrawingFile(*active, path, error)) {
        return false;
    }
    ShowActive();  // a new file name changes the title and the window list
    return true;
}

// Returns false only when the drawing stays open, because the user cancelled or saving failed.
// Having nothing to close counts as success.
bool HostFrame::CloseActive() {
    // This shared pointer keeps the drawing alive until the function returns, even after the
    // session has closed it.
    const auto active = ActiveDrawing();
    if (!active) {
        return true;
    }
    if (active->IsModified()) {
        wxMessageDialog ask(this, U8("Сохранить изменения в " + BaseName(active->FileName()) + "?"),
                            U8(kProgramTitle), wxYES_NO | wxCANCEL | wxICON_QUESTION);
        UseRussianButtons(ask);
        const int answer = ask.ShowModal();
        if (answer == wxID_CANCEL) {
            return false;
        }
        std::string error;
        // Answering "no" skips the save and drops the changes. A failed save leaves the drawing
        // open, so the changes are not lost with it.
        if (answer == wxID_YES && !SaveDrawingFile(*active, "", error)) {
            ShowMessage(error);
            return false;
        }
    }
    // The canvas lets go of the drawing before the session closes it, so it is not left showing a
    // closed one. ShowActive then shows whatever the session has as active afterwards, if
    // anything.
    const int ref = active->Reference();
    canvas_->Show(nullptr);
    canvas_->Forget(ref);
    context_.Session().Close(ref);
    ShowActive();
    return true;
}

bool HostFrame::ActivateDocument(const std::string& which, std::string& error) {
    const auto& drawings = context_.Session().Drawings();
    int number = 0;
    // Only text that prints back identically counts as a number: "2" picks the second drawing,
    // while "2x" and "02" also scan as 2 but differ from "2" and are looked up as names.
    if (std::sscanf(which.c_str(), "%d", &number) == 1 && std::to_string(number) == which) {
        if (number < 1 || number > static_cast<int>(drawings.size())) {
            error = "Нет чертежа " + which;
            return false;
        }
        context_.Session().Activate(drawings[number - 1]->Reference());
        ShowActive();
        return true;
    }
    // Accepts a full file name or its last part. If two drawings share the last part, the earlier
    // in session order wins.
    for (const auto& drawing : drawings) {
        if (drawing->FileName() == which || BaseName(drawing->FileName()) == which) {
            context_.Session().Activate(drawing->Reference());
            ShowActive();
            return true;
        }
    }
    error = "Нет открытого чертежа " + which;
    return false;
}

void HostFrame::AddLibrary(std::unique_ptr<LibraryModule> library) {
    // Appending keeps the indexes, and so the menu ids, of the libraries already listed.
    libraries_.push_back(std::move(library));
    RebuildLibraryMenu();
}

// An empty title picks the first library; otherwise the first match by title, path or file name
// wins. The frame keeps ownership, and since each module is held by its own pointer, the result
// stays valid when more libraries are added.
LibraryModule* HostFrame::FindLibrary(const std::string& title) const {
    for (const auto& library : libraries_) {
        if (title.empty() || library->Title() == title || library->Path() == title ||
            BaseName(library->Path()) == title) {
            return library.get();
        }
    }
    return nullptr;
}

bool HostFrame::RunLibrary(LibraryModule& library, std::string& error) {
    // A false result is reported as the library being in a run already. Other events are handled
    // while a run goes on, so closePending_ may have changed by the time this returns.
    if (!library.Run(0)) {
        error = "Библиотека " + library.Title() + " уже запущена";
        return false;
    }
    // When one run was started inside another, the inner one still finds a library running and
    // leaves the closing to the outer. The close is queued instead of made here, so this function
    // and its callers finish with the frame and the library before either can be destroyed.
    if (closePending_ && !AnyLibraryRunning()) {
        // The window was asked to close while the run went on; now nothing holds it.
        CallAfter([this] { Close(true); });
        return true;
    }
    // The library may have changed the drawing and left the focus in its own windows.
    canvas_->Refresh();
    return true;
}

bool HostFrame::AnyLibraryRunning() const {
    for (const auto& library : libraries_) {
        if (library->Running()) {
            return true;
        }
    }
    return false;
}

void HostFrame::ShowMessage(const std::string& text) {
    wxMessageDialog box(this, U8(text), U8(kProgramTitle), wxOK | wxICON_INFORMATION);
    UseRussianButtons(box);
    box.ShowModal();
}

void HostFrame::SetPrompt(const std::string& prompt) {
    SetStatusText(U8(prompt), 0);
}

void HostFrame::SetCoordinates(model::Point point) {
    // Three decimals, with a point whatever the locale: (12.5, 3) shows as "12.500  3.000".
    SetStatusText(wxString::FromCDouble(point.x, 3) + wxS("  ") + wxString::FromCDouble(point.y, 3),
                  1);
}

void HostFrame::OnOpen(wxCommandEvent&) {
    wxFileDialog dialog(this, U8("Открыть чертёж"), wxString(), wxString(), U8(kDxfWildcard),
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    std::string error;
    if (!OpenDocument(dialog.GetPath().utf8_string(), error)) {
        ShowMessage(error);
    }
}

void HostFrame::OnSave(wxCommandEvent&) {
    std::string error;
    if (!SaveActive("", error)) {
        ShowMessage(error);
    }
}

void HostFrame::OnSaveAs(wxCommandEvent&) {
    const auto active = ActiveDrawing();
    if (!active) {
        return;
    }
    wxFileDialog dialog(this, U8("Сохранить чертёж как"), wxString(),
                        U8(BaseName(active->FileName())), U8(kDxfWildcard),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    std::string error;
    if (!SaveActive(dialog.GetPath().utf8_string(), error)) {
        ShowMessage(error);
    }
}

void HostFrame::OnCloseDocument(wxCommandEvent&) {
    CloseActive();
}

// An unforced close, so OnClose may still refuse it.
void HostFrame::OnExit(wxCommandEvent&) {
    Close();
}

void HostFrame::OnLibrary(wxCommandEvent& event) {
    const size_t index = static_cast<size_t>(event.GetId() - kLibraryIdFirst);
    if (index >= libraries_.size()) {
        return;
    }
    std::string error;
    if (!RunLibrary(*libraries_[index], error)) {
        ShowMessage(error);
    }
}

void HostFrame::OnWindow(wxCommandEvent& event) {
    std::string error;
    // Menu ids count from 0 and ActivateDocument from 1: id kWindowIdFirst + 1 becomes "2", the
    // second drawing.
    ActivateDocument(std::to_string(event.GetId() - kWindowIdFirst + 1), error);
}

void HostFrame::OnZoom(wxCommandEvent& event) {
    if (event.GetId() == wxID_ZOOM_FIT) {
        canvas_->ZoomToFit();
    } else {
        // The two factors are reciprocal, so one step in and one step out bring the scale back.
        canvas_->ZoomBy(event.GetId() == wxID_ZOOM_IN ? kMenuZoomStep : 1.0 / kMenuZoomStep);
    }
}

void HostFrame::OnUpdateDocumentCommand(wxUpdateUIEvent& event) {
    // Documents stay put while a library works on the active one.
    event.Enable(ActiveDrawing() != nullptr && !AnyLibraryRunning());
}

void HostFrame::OnUpdateLibrary(wxUpdateUIEvent& event) {
    const size_t index = static_cast<size_t>(event.GetId() - kLibraryIdFirst);
    event.Enable(index < libraries_.size() && !libraries_[index]->Running());
}

// Each successful close takes the active drawing out of the session, and the loop ends when none
// is active. Cancelling at the third drawing leaves the first two closed.
bool HostFrame::ConfirmCloseAll() {
    while (ActiveDrawing()) {
        if (!CloseActive()) {
            return false;
        }
    }
    return true;
}

// The flag must be set before Close, since OnClose reads it to skip both the refusal and the save
// questions; unsaved changes are dropped. Shutdown is called again by OnClose if a library is
// running, so it has to bear a second call.
void HostFrame::ForceClose() {
    forceClose_ = true;
    input_.Shutdown();
    Close(true);
}

void HostFrame::OnClose(wxCloseEvent& event) {
    if (!forceClose_) {
        if (AnyLibraryRunning() && event.CanVeto()) {
            ShowMessage("Библиотека ещё работает: сначала закройте её окно.");
            event.Veto();
            return;
        }
        // ConfirmCloseAll stands first in the condition, so the save questions are asked even when
        // the close cannot be vetoed; a cancel then no longer keeps the window.
        if (!ConfirmCloseAll() && event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    // A run still going on here means the close was forced or could not be vetoed. Destroying the
    // frame now would pull the canvas and the library from under RunLibrary, which is still on the
    // call stack.
    if (AnyLibraryRunning()) {
        // The library's run unwinds once its loop has ended; the window goes after it.
        closePending_ = true;
        // closePending_ is already set at this point, so the run finds it however soon ending the
        // input lets it return.
        input_.Shutdown();
        Hide();
        return;
    }
    // wx deletes a top-level window only after pending events are handled; the destroy event then
    // makes the application leave its main loop.
    Destroy();
}

}  // namespace nimbor::app
