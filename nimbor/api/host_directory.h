// Directories the host names for libraries.
#pragma once

#include <string>

namespace nimbor::api {

// The directory for library settings: $XDG_CONFIG_HOME/nimbor, or $HOME/.config/nimbor when
// XDG_CONFIG_HOME is unset, empty or relative (as the XDG rules say). Empty when neither
// variable gives a usable absolute directory. On Windows: %APPDATA%/nimbor.
std::string SettingsDirectory();

}  // namespace nimbor::api
