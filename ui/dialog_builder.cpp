#include "ui/dialog_builder.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/tokenzr.h>
#include <wx/valtext.h>

#include <algorithm>

#include "res/string_table.h"

namespace dimchain::ui {

namespace {

using res::ItemKind;

// Breaks `text` at blanks into lines no wider than `width` pixels in `window`'s font, as a
// several-line check box shows it. The mnemonic marks take no room.
wxString WrapToWidth(wxWindow* window, const wxString& text, int width) {
    wxString result;
    wxString line;
    wxStringTokenizer words(text, wxS(" "));
    while (words.HasMoreTokens()) {
        const wxString word = words.GetNextToken();
        const wxString candidate = line.empty() ? word : line + wxS(" ") + word;
        wxString visible = candidate;
        visible.Replace(wxS("&"), wxString());
        if (!line.empty() && window->GetTextExtent(visible).GetWidth() > width) {
            result += (result.empty() ? wxString() : wxString(wxS("\n"))) + line;
            line = word;
        } else {
            line = candidate;
        }
    }
    return result.empty() ? line : result + wxS("\n") + line;
}

// A check box has a box of its own in front of its text.
constexpr int kCheckMarkWidth = 28;

// A button labelled like the toolkit's stock button of its id (OK, "Отмена") would become that
// stock button and show the platform's own word ("Отменить") instead of the template's: the id
// is given only once the label is set.
wxButton* CreateButton(wxWindow* parent, int id, const wxString& text, const wxPoint& pos,
                       const wxSize& size) {
    auto* button = new wxButton(parent, wxID_ANY, text, pos, size);
    button->SetId(id);
    return button;
}

wxWindow* CreateSpinButton(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size) {
    // The toolkit's spin button is wider than the template's; it keeps its right edge.
    auto* spin = new wxSpinButton(parent, id, pos, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    const wxSize best = spin->GetBestSize();
    spin->SetSize(pos.x + size.x - best.x, pos.y, best.x, std::max(best.y, size.y));
    return spin;
}

wxWindow* CreateCheckBox(wxWindow* parent, int id, const wxString& text, const wxPoint& pos,
                         const wxSize& size) {
    auto* check =
        new wxCheckBox(parent, id, WrapToWidth(parent, text, size.x - kCheckMarkWidth), pos);
    check->SetSize(size.x, std::max(size.y, check->GetBestSize().y));
    return check;
}

wxWindow* CreateItem(wxWindow* parent, int templateId, ItemKind kind, const wxString& text,
                     const wxPoint& pos, const wxSize& size) {
    const int id = DialogToolkitId(templateId);
    switch (kind) {
        case ItemKind::kGroupBox:
            return new wxStaticBox(parent, id, text, pos, size);
        case ItemKind::kLabel:
            return new wxStaticText(parent, id, text, pos, size);
        case ItemKind::kRadioFirst:
            return new wxRadioButton(parent, id, text, pos, size, wxRB_GROUP);
        case ItemKind::kRadio:
            return new wxRadioButton(parent, id, text, pos, size);
        case ItemKind::kDropDownList:
            return new wxChoice(parent, id, pos, wxSize(size.x, -1));
        case ItemKind::kIconToggle:
            return new wxBitmapToggleButton(parent, id, wxBitmapBundle(), pos, size);
        case ItemKind::kEdit:
            return new wxTextCtrl(parent, id, wxString(), pos, size);
        case ItemKind::kReadOnlyEdit:
            return new wxTextCtrl(parent, id, wxString(), pos, size, wxTE_READONLY);
        case ItemKind::kDigitsEdit:
            return new wxTextCtrl(parent, id, wxString(), pos, size, 0,
                                  wxTextValidator(wxFILTER_DIGITS));
        case ItemKind::kSpinButton:
            return CreateSpinButton(parent, id, pos, size);
        case ItemKind::kCheckBox:
            return CreateCheckBox(parent, id, text, pos, size);
        case ItemKind::kButton:
            return CreateButton(parent, id, text, pos, size);
        case ItemKind::kDefaultButton: {
            wxButton* button = CreateButton(parent, id, text, pos, size);
            button->SetDefault();
            return button;
        }
        case ItemKind::kFieldList:
            return new wxListCtrl(parent, id, pos, size,
                                  wxLC_LIST | wxLC_SINGLE_SEL | wxBORDER_SUNKEN);
    }
    return nullptr;
}

// Dialog units follow the average width of the dialog font's Latin letters, but the labels are
// Cyrillic, whose letters are wider in the fonts of this platform than in the one the layouts
// were made with; so horizontal units are widened by this much, and the labels keep the lines
// they were laid out for.
constexpr double kHorizontalUnitScale = 1.2;

wxPoint ToPixels(wxWindow* dialog, int x, int y) {
    const wxPoint p = dialog->ConvertDialogToPixels(wxPoint(x, y));
    return wxPoint(static_cast<int>(p.x * kHorizontalUnitScale + 0.5), p.y);
}

wxSize ToPixels(wxWindow* dialog, const wxSize& units) {
    const wxSize s = dialog->ConvertDialogToPixels(units);
    return wxSize(static_cast<int>(s.x * kHorizontalUnitScale + 0.5), s.y);
}

}  // namespace

MissingControlError::MissingControlError(int dialogId, int controlId)
    : std::logic_error("В окне " + std::to_string(dialogId) + " нет элемента " +
                       std::to_string(controlId) + " нужного вида") {}

int DialogToolkitId(int templateId) {
    if (templateId == 1) {
        return wxID_OK;
    }
    if (templateId == 2) {
        return wxID_CANCEL;
    }
    return templateId < 0 ? wxID_ANY : templateId;
}

wxWindow* CreateDialogItem(wxWindow* dialog, int id, ItemKind kind, const char* text, int x, int y,
                           int width, int height) {
    return CreateItem(dialog, id, kind, wxString::FromUTF8(text), ToPixels(dialog, x, y),
                      ToPixels(dialog, wxSize(width, height)));
}

void SetDialogCaption(wxWindow* dialog, const char* caption) {
    dialog->SetLabel(wxString::FromUTF8(caption));
}

void SetDialogClientSize(wxWindow* dialog, int width, int height) {
    dialog->SetClientSize(ToPixels(dialog, wxSize(width, height)));
}

wxAcceleratorTable MakeAltAcceleratorTable(const std::vector<std::pair<char, int>>& keys) {
    std::vector<wxAcceleratorEntry> entries;
    for (const auto& [key, command] : keys) {
        entries.emplace_back(wxACCEL_ALT, key, command);
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

// The selection comes last: showing a position moves the toolkit's caret there, which drops a
// selection made before.
void FocusAndSelectAll(wxTextCtrl* edit) {
    edit->SetFocus();
    edit->ShowPosition(edit->GetLastPosition());
    edit->SelectAll();
}

void ShowRefusal(wxWindow* parent, const std::string& message) {
    wxMessageDialog box(parent, wxString::FromUTF8(message),
                        wxString::FromUTF8(res::LoadString(res::kIdsAppTitle)),
                        wxOK | wxICON_EXCLAMATION);
    box.ShowModal();
}

}  // namespace dimchain::ui
