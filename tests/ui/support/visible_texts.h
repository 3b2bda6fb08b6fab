// Every text a user can see in a window of the toolkit, read from the native widgets themselves
// (so the texts the platform's own dialogs add count too): the title, labels, button texts, tool
// tips, column titles of lists and tree views, menu items with their submenus, the status bar.
#pragma once

#include <string>
#include <vector>

class wxWindow;
class wxMessageDialog;

namespace dimchain::testing {

struct VisibleText {
    std::string where;  // the kind of widget that shows it
    std::string text;
};

std::vector<VisibleText> VisibleTexts(wxWindow& window);

// A message box shows its title, its text and its buttons' labels.
std::vector<VisibleText> VisibleTexts(const wxMessageDialog& box);

// The window drawn by itself into a PNG file: what covers it on screen does not matter (there may
// be no window manager to stack it).
void SaveWindowPicture(wxWindow& window, const std::string& path);

}  // namespace dimchain::testing
