// The host program speaks Russian whatever the process locale: the toolkit's own texts (stock
// buttons, the file chooser) and the buttons of its message boxes.
#pragma once

class wxMessageDialog;

namespace nimbor::app {

// Loads the toolkit's Russian catalog and makes the native dialogs take Russian from the
// system's catalogs: only the messages category of the locale changes, numbers stay as they are.
void UseRussianTexts();

// Gives a message box Russian buttons.
void UseRussianButtons(wxMessageDialog& box);

}  // namespace nimbor::app
