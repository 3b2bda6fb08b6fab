// What the library sets up in the host's toolkit before its windows open: toolkit assertions
// that never reach the user as a dialog, and the toolkit's own texts (stock buttons, the help
// window, the find dialog, the file dialogs) in Russian, whatever the process locale.
#pragma once

#include <string>

class wxString;

namespace dimchain {

// A toolkit assertion as one line of text: where it failed, the condition and the message.
std::string AssertionText(const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg);

// Installs the library's assertion handler. A handler of the host's own keeps receiving every
// assertion; without one (the toolkit's default would show its English dialog) the assertion
// is written to standard error and the program carries on. Installing twice changes nothing.
void InstallAssertHandler();
// Puts back the handler that was there before, if the library's is still the current one.
void RemoveAssertHandler();

// Makes the toolkit translate its own texts into Russian with its standard catalog, and the
// native dialogs take Russian from the system's catalogs (the messages category of the locale
// becomes Russian; numbers and encoding stay as they are). A host that has set up translations
// of its own keeps them, with the toolkit's catalog added.
void UseRussianToolkitTexts();

}  // namespace dimchain
