// How core code asks or tells the user something. The user interface installs an implementation
// with message boxes and file dialogs; core tests install a recording one.
#pragma once

#include <string>

namespace dimchain {

enum class MessageButtons { kOk, kYesNoCancel };
enum class MessageAnswer { kOk, kYes, kNo, kCancel };

// A file dialog as the library asks for it. `filter` is in the "text|pattern|text|pattern"
// form; `initialPath` is the file chosen last (or a folder), where the dialog starts.
struct FileDialogRequest {
    std::string filter;
    std::string initialName;
    std::string defaultExtension;
    std::string initialPath;
    bool fileMustExist = false;
    bool overwritePrompt = false;
};

class IPromptService {
public:
    virtual ~IPromptService() = default;
    // A message box with the library's title; returns the button the user pressed.
    virtual MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) = 0;
    // The file-open and file-save dialogs: true with the confirmed full path in `path`. Without
    // a user to ask, nothing is chosen.
    virtual bool AskOpenFile(const FileDialogRequest& /*request*/, std::string& /*path*/) {
        return false;
    }
    virtual bool AskSaveFile(const FileDialogRequest& /*request*/, std::string& /*path*/) {
        return false;
    }
    // Opens the library's help at a context page (0: the contents).
    virtual void ShowHelp(int /*context*/) {}
};

// The installed service. Without one, messages go to standard error and questions are answered
// with Cancel, so nothing is lost when no user can be asked.
IPromptService& Prompts();
// Installs `service` (not owned); null restores the default.
void SetPromptService(IPromptService* service);

// Shorthand for the common message box with the OK button only.
inline void ShowError(const std::string& text) {
    Prompts().ShowMessage(text, MessageButtons::kOk);
}

}  // namespace dimchain
