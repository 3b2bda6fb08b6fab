// Dialog templates: the controls of a dialog with their ids, texts and places in dialog units,
// and the Alt-key tables that reach them. Plain tables, typed by each dialog's own enum class of
// control ids; the windows build themselves from them (ui/dialog_builder.h).
#pragma once

#include <vector>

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

// Every dialog's control ids hold these three: static controls without an id of their own
// (-1), OK (1) and Cancel (2).
template <class ControlId>
constexpr int ControlNumber(ControlId id) {
    return static_cast<int>(id);
}

template <class ControlId>
struct DialogItem {
    ControlId id;
    ItemKind kind;
    const char* text;
    int x, y, width, height;
};

template <class ControlId>
struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;
    std::vector<DialogItem<ControlId>> items;
};

// Alt plus a Latin letter key, sending the control `control` as a menu command.
template <class ControlId>
struct AltAccelerator {
    char key;
    ControlId control;
};

}  // namespace dimchain::res
