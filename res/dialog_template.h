// Dialog templates: the controls of a dialog with their ids, texts and places in dialog units,
// and the builder that creates them in a window. Header-only, as every resource of the library:
// whatever includes it compiles the resource in.
#pragma once

#include <algorithm>
#include <vector>

#include <wx/accel.h>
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

#include "res/string_table.h"

namespace dimchain::res {

enum class ItemKind {
    kGroupBox,
    kLabel,
    kRadioFirst,    // first radio button of a group
    kRadio,         // a later radio button of the same group
    kDropDownList,  // a choice without typing
    kIconToggle,    // push-like check button showing an image
    kEdit,
    kReadOnlyEdit,
    kDigitsEdit,
    kSpinButton,
    kCheckBox,  // its text is broken into lines that fit its width
    kButton,
    kDefaultButton,
    kFieldList,  // a single-selection list in columns
};

struct DialogItem {
    int id;  // -1: a static control without an id of its own
    ItemKind kind;
    const char* text;
    int x, y, width, height;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;
    std::vector<DialogItem> items;
};

namespace detail {

// Breaks `text` at blanks into lines no wider than `width` pixels in `window`'s font, as a
// several-line check box shows it. The mnemonic marks take no room.
inline wxString WrapToWidth(wxWindow* window, const wxString& text, int width) {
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

// The templates name OK and Cancel 1 and 2; the toolkit gives those buttons its own ids, which
// make Enter, Escape and the dialog's result work.
inline int ToolkitId(int templateId) {
    if (templateId == 1)
        return wxID_OK;
    if (templateId == 2)
        return wxID_CANCEL;
    return templateId < 0 ? wxID_ANY : templateId;
}

// A check box has a box of its own in front of its text.
constexpr int kCheckMarkWidth = 28;

// A button labelled like the toolkit's stock button of its id (OK, "Отмена") would become that
// stock button and show the platform's own word ("Отменить") instead of the template's: the id
// is given only once the label is set.
inline wxButton* CreateButton(wxWindow* parent, int id, const wxString& text, const wxPoint& pos,
                              const wxSize& size) {
    auto* button = new wxButton(parent, wxID_ANY, text, pos, size);
    button->SetId(id);
    return button;
}

inline wxWindow* CreateItem(wxWindow* parent, const DialogItem& item, const wxPoint& pos,
                            const wxSize& size) {
    const wxString text = wxString::FromUTF8(item.text);
    const int id = ToolkitId(item.id);
    switch (item.kind) {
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
        case ItemKind::kSpinButton: {
            // The toolkit's spin button is wider than the template's; it keeps its right edge.
            auto* spin =
                new wxSpinButton(parent, id, pos, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
            const wxSize best = spin->GetBestSize();
            spin->SetSize(pos.x + size.x - best.x, pos.y, best.x, std::max(best.y, size.y));
            return spin;
        }
        case ItemKind::kCheckBox: {
            auto* check = new wxCheckBox(parent, id,
                                         WrapToWidth(parent, text, size.x - kCheckMarkWidth), pos);
            check->SetSize(size.x, std::max(size.y, check->GetBestSize().y));
            return check;
        }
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

}  // namespace detail

namespace detail {

// Dialog units follow the average width of the dialog font's Latin letters, but the labels are
// Cyrillic, whose letters are wider in the fonts of this platform than in the one the layouts
// were made with; so horizontal units are widened by this much, and the labels keep the lines
// they were laid out for.
constexpr double kHorizontalUnitScale = 1.2;

inline wxPoint ToPixels(wxWindow* dialog, int x, int y) {
    const wxPoint p = dialog->ConvertDialogToPixels(wxPoint(x, y));
    return wxPoint(static_cast<int>(p.x * kHorizontalUnitScale + 0.5), p.y);
}

inline wxSize ToPixels(wxWindow* dialog, const wxSize& units) {
    const wxSize s = dialog->ConvertDialogToPixels(units);
    return wxSize(static_cast<int>(s.x * kHorizontalUnitScale + 0.5), s.y);
}

}  // namespace detail

// Creates every item of `dialogTemplate` as a child of `dialog`, in template order (which is the
// tab order), and gives the dialog its caption and client size.
inline void CreateDialogItems(wxWindow* dialog, const DialogTemplate& dialogTemplate) {
    dialog->SetLabel(wxString::FromUTF8(dialogTemplate.caption));
    for (const DialogItem& item : dialogTemplate.items) {
        const wxPoint pos = detail::ToPixels(dialog, item.x, item.y);
        const wxSize size = detail::ToPixels(dialog, wxSize(item.width, item.height));
        detail::CreateItem(dialog, item, pos, size);
    }
    dialog->SetClientSize(
        detail::ToPixels(dialog, wxSize(dialogTemplate.width, dialogTemplate.height)));
}

// Alt plus a Latin letter key, sending the control `command` as a menu command.
struct AltAccelerator {
    char key;
    int command;
};

inline wxAcceleratorTable MakeAltAcceleratorTable(const std::vector<AltAccelerator>& keys) {
    std::vector<wxAcceleratorEntry> entries;
    for (const AltAccelerator& key : keys) {
        entries.emplace_back(wxACCEL_ALT, key.key, key.command);
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

// Focuses an edit with its whole text selected and the caret in view, as a mnemonic does. The
// selection comes last: showing a position moves the toolkit's caret there, which drops a
// selection made before.
inline void FocusAndSelectAll(wxTextCtrl* edit) {
    edit->SetFocus();
    edit->ShowPosition(edit->GetLastPosition());
    edit->SelectAll();
}

// The message box of a refused value, with the library's title and OK only.
inline void ShowRefusal(wxWindow* parent, const std::string& message) {
    wxMessageDialog box(parent, wxString::FromUTF8(message),
                        wxString::FromUTF8(LoadString(kIdsAppTitle)), wxOK | wxICON_EXCLAMATION);
    box.ShowModal();
}

}  // namespace dimchain::res
