/*
 * Shows modal message boxes and file choosers through wxWidgets, turning UTF-8 strings into
 * wxString on the way in and the chosen path back into UTF-8 on the way out. Each dialog asks for
 * its owner just before it is built: an active owner scope wins over the callback given at
 * construction. Opening and saving share one routine that differs by a flag.
 */
#include "ui/wx_prompts.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "res/string_table.h"

namespace dimchain::ui {

namespace {

// Shared by all prompt objects and changed without a lock, so scopes belong on the GUI thread.
wxWindow* g_scopedOwner = nullptr;

}  // namespace

PromptOwnerScope::PromptOwnerScope(wxWindow* owner) : previous_(g_scopedOwner) {
    g_scopedOwner = owner;
}

PromptOwnerScope::~PromptOwnerScope() {
    // Restoring the saved value lets scopes nest, provided they end in reverse order of creation.
    g_scopedOwner = previous_;
}

wxWindow* WxPrompts::Owner() const {
    if (g_scopedOwner != nullptr) {
        return g_scopedOwner;
    }
    return owner_ ? owner_() : nullptr;
}

std::string WildcardOf(const std::string& filter) {
    // For "A|*.a||" the last character that is not a bar is at index 4, so the first five,
    // "A|*.a", are kept. A filter that is empty or all bars gives an empty string.
    const size_t end = filter.find_last_not_of('|');
    return end == std::string::npos ? std::string() : filter.substr(0, end + 1);
}

void UseRussianButtons(wxMessageDialog& box) {
    box.SetOKCancelLabels(wxString::FromUTF8("ОК"), wxString::FromUTF8("Отмена"));
    box.SetYesNoCancelLabels(wxString::FromUTF8("Да"), wxString::FromUTF8("Нет"),
                             wxString::FromUTF8("Отмена"));
    box.SetHelpLabel(wxString::FromUTF8("Справка"));
}

MessageAnswer WxPrompts::ShowMessage(const std::string& text, MessageButtons buttons) {
    const bool question = buttons == MessageButtons::kYesNoCancel;
    const long style = question ? (wxYES_NO | wxCANCEL | wxICON_QUESTION) : (wxOK | wxICON_WARNING);
    wxMessageDialog dialog(Owner(), wxString::FromUTF8(text),
                           wxString::FromUTF8(res::LoadString(res::kIdsAppTitle)), style);
    // The labels must be set before ShowModal, which builds the box from them.
    UseRussianButtons(dialog);
    switch (dialog.ShowModal()) {
        case wxID_YES:
            return MessageAnswer::kYes;
        case wxID_NO:
            return MessageAnswer::kNo;
        case wxID_OK:
            return MessageAnswer::kOk;
        default:
            // Closing a question counts as cancel; a plain notice has no other answer than OK.
            return question ? MessageAnswer::kCancel : MessageAnswer::kOk;
    }
}

bool WxPrompts::AskOpenFile(const FileDialogRequest& request, std::string& path) {
    return AskFile(request, true, path);
}

bool WxPrompts::AskSaveFile(const FileDialogRequest& request, std::string& path) {
    return AskFile(request, false, path);
}

bool WxPrompts::AskFile(const FileDialogRequest& request, bool forOpen, std::string& path) {
    // The start is the file chosen last; its folder is where the dialog opens.
    const wxString start = wxString::FromUTF8(request.initialPath);
    // A start of "/work/a.txt" opens in "/work", while an existing directory is used whole, since
    // GetPath would drop its last part.
    const wxString folder = wxFileName::DirExists(start) ? start : wxFileName(start).GetPath();
    long style = forOpen ? wxFD_OPEN : wxFD_SAVE;
    if (request.fileMustExist) {
        style |= wxFD_FILE_MUST_EXIST;
    }
    if (request.overwritePrompt) {
        style |= wxFD_OVERWRITE_PROMPT;
    }
    wxFileDialog dialog(Owner(), wxString::FromUTF8(forOpen ? kOpenDialogTitle : kSaveDialogTitle),
                        folder, wxString::FromUTF8(request.initialName),
                        wxString::FromUTF8(WildcardOf(request.filter)), style);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    // The toolkit's chooser can hold a folder and a name whose whole path it does not give yet; a
    // dialog answered without a name chooses nothing, rather than a file in whatever the current
    // directory is.
    wxString chosen = dialog.GetPath();
    if (chosen.empty() && !dialog.GetFilename().empty() && !dialog.GetDirectory().empty()) {
        chosen = wxFileName(dialog.GetDirectory(), dialog.GetFilename()).GetFullPath();
    }
    if (chosen.empty()) {
        return false;
    }
    // Written only on success, so a cancelled dialog leaves the caller's path as it was.
    path = chosen.utf8_string();
    return true;
}

void WxPrompts::ShowHelp(int context) {
    // Calling an empty std::function would throw, so without a help callback the request does
    // nothing.
    if (help_) {
        help_(context);
    }
}

}  // namespace dimchain::ui
