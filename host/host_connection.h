// The run's checks before any window opens: the connection to the host's automation library,
// the active document and the files the library needs.
#pragma once

#include <string>

namespace dimchain {

class CHostLink;

// The automation library's path: `executablePath` with its file name (after the last separator)
// replaced by `libraryName`. Only the last component is replaced, so a folder that happens to
// carry the executable's name is left alone.
std::string AutomationLibraryPath(const std::string& executablePath,
                                  const std::string& libraryName);

// The full path of the process's executable, empty when it cannot be read.
std::string ExecutablePath();

// Makes the host connection if there is none: loads the automation library beside
// `executablePath`, calls its factory and keeps the application object. False when there is
// still no connection afterwards.
bool ConnectHost(CHostLink& link, const std::string& executablePath);

// True when the host's active document is a drawing or a fragment (types 1 to 3); otherwise,
// also without a connection or when the host fails, the document message is shown.
bool CheckActiveDocument(CHostLink& link);

// False only when opening the file fails because the file itself is not there: a missing
// folder or a denied access count as present, as they do on the Windows host.
bool FileExists(const std::string& path);

// The directory of the module that holds `addressInModule`, with a trailing slash; empty when
// it cannot be found.
std::string ModuleDirectory(const void* addressInModule);

}  // namespace dimchain
