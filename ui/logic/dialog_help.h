// Help for the dialogs: the library's user interface installs the handler that opens its help at
// a context page; until then the help buttons do nothing.
#pragma once

#include <functional>

namespace dimchain::ui {

inline constexpr int kTuneDlgHelpContext = 5001;
inline constexpr int kQualityDlgHelpContext = 5002;
inline constexpr int kAnalysisHelpContext = 5003;

using DialogHelpHandler = std::function<void(int context)>;

// Replaces the handler; an empty one turns help off.
void SetDialogHelpHandler(DialogHelpHandler handler);
// Calls the installed handler with `context`, if there is one.
void ShowDialogHelp(int context);

}  // namespace dimchain::ui
