// The tool bar button under the mouse pointer, disabled buttons included: the toolkit reports
// the pointer over enabled buttons only (a disabled widget of GTK receives no pointer events),
// yet a disabled button's prompt tells the user what it is for.
#pragma once

class wxToolBar;

namespace dimchain::ui {

// The toolkit id of the button under the pointer; wxID_NONE over a separator, an empty part of
// the bar or elsewhere.
int ToolUnderPointer(wxToolBar& bar);

}  // namespace dimchain::ui
