#include "nimbor/app/library_windows.h"

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/textentry.h>
#include <wx/toolbar.h>

namespace nimbor::app {
namespace {

wxToolBar* FindToolBar(wxWindow* window) {
    if (auto* frame = dynamic_cast<wxFrame*>(window)) {
        if (frame->GetToolBar() != nullptr) {
            return frame->GetToolBar();
        }
    }
    for (wxWindow* child : window->GetChildren()) {
        if (auto* bar = dynamic_cast<wxToolBar*>(child)) {
            return bar;
        }
    }
    return nullptr;
}

}  // namespace

wxWindow* FindNamedWindow(const std::string& name) {
    return wxWindow::FindWindowByName(wxString::FromUTF8(name.c_str()));
}

wxListCtrl* FindLibraryList() {
    return dynamic_cast<wxListCtrl*>(FindNamedWindow(kLibraryListName));
}

int FindToolByTip(wxWindow* frame, const std::string& tip) {
    wxToolBar* bar = frame != nullptr ? FindToolBar(frame) : nullptr;
    if (bar == nullptr) {
        return wxID_NONE;
    }
    const wxString wanted = wxString::FromUTF8(tip.c_str());
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        if (tool != nullptr && !tool->IsSeparator() && tool->GetShortHelp() == wanted) {
            return tool->GetId();
        }
    }
    return wxID_NONE;
}

bool SendFrameCommand(wxWindow* frame, int id, std::string& error) {
    wxUpdateUIEvent state(id);
    state.SetEventObject(frame);
    frame->ProcessWindowEvent(state);
    if (state.GetSetEnabled() && !state.GetEnabled()) {
        error = "команда " + std::to_string(id) + " недоступна";
        return false;
    }
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    return true;
}

std::string ListCell(wxListCtrl& list, long row, int column) {
    return list.GetItemText(row, column).utf8_string();
}

std::string ListText(wxListCtrl& list) {
    std::string text;
    const int columns = list.GetColumnCount();
    for (int c = 0; c < columns; ++c) {
        wxListItem header;
        header.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(c, header);
        text += (c > 0 ? "\t" : "") + header.GetText().utf8_string();
    }
    text += "\n";
    for (long row = 0; row < list.GetItemCount(); ++row) {
        for (int c = 0; c < std::max(columns, 1); ++c) {
            text += (c > 0 ? "\t" : "") + ListCell(list, row, c);
        }
        text += "\n";
    }
    return text;
}

bool SelectListRow(wxListCtrl& list, long row) {
    if (row < 0 || row >= list.GetItemCount()) {
        return false;
    }
    for (long other = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); other != -1;
         other = list.GetNextItem(other, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) {
        if (other != row) {
            list.SetItemState(other, 0, wxLIST_STATE_SELECTED);
        }
    }
    list.SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                      wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list.EnsureVisible(row);
    return true;
}

bool WindowText(wxWindow* window, std::string& text) {
    auto* entry = dynamic_cast<wxTextEntryBase*>(window);
    if (entry == nullptr) {
        return false;
    }
    text = entry->GetValue().utf8_string();
    return true;
}

}  // namespace nimbor::app
