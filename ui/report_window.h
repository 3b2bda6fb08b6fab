// The report window: one report at a time, shown beside the library's main window.
#pragma once

#include <functional>
#include <string>

class wxFrame;
class wxWindow;

namespace dimchain {

class CChainCalc;

// Builds the report of `calc` into the report window: the open one is reused (its text replaced),
// else a new one is created with `hostMainWindow` as its parent.
void ShowReport(const CChainCalc& calc, wxWindow* hostMainWindow);
// The open report window, or null when there is none.
wxFrame* FindReportFrame();
// The text the open report shows (empty when none is open).
std::string ReportText();
// Asks the open report window to close, as its close box would (the save question included).
void CloseReport();
// The main frame's enabled state, mirrored to the report window.
void EnableReport(bool enabled);
// Called whenever the report window is enabled or disabled (a modal dialog over it), so that the
// main frame follows it.
void SetReportEnableListener(std::function<void(bool)> listener);

}  // namespace dimchain
