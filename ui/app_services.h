// What the library's windows ask of the application object above them: its commands (a new
// calculation, the settings, the report, help) and the owner of modal dialogs. The application
// object registers itself; the windows never include it.
#pragma once

#include <string>

class wxWindow;

namespace dimchain {

class IAppServices {
public:
    virtual ~IAppServices() = default;

    // Brackets a modal dialog: between on and off, DialogOwner() is the window that owns it.
    virtual void UseHostAsOwner(int on) = 0;
    virtual wxWindow* DialogOwner() const = 0;
    // Replaces the current calculation by a new one or one read from a file.
    virtual void NewCalculation(int fromFile, const std::string& nameOrPath) = 0;
    virtual void OnSettings() = 0;
    // Builds the report of the current calculation, or rebuilds the open one.
    virtual void OnReport() = 0;
    // The help book at its contents (0) or at a context page.
    virtual void ShowHelp(int context) = 0;
};

// The registered application object; there is one while the library is loaded.
IAppServices& AppServices();
void RegisterAppServices(IAppServices* services);

}  // namespace dimchain
