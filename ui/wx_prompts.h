// The library's prompt service in its windows: message boxes, the file dialogs and the help.
#pragma once

#include <functional>

#include "common/prompt_service.h"

class wxMessageDialog;
class wxWindow;

namespace dimchain::ui {

class WxPrompts : public IPromptService {
public:
    // `owner` gives the window that owns the dialogs at the moment they open.
    explicit WxPrompts(std::function<wxWindow*()> owner, std::function<void(int)> help)
        : owner_(std::move(owner)), help_(std::move(help)) {}

    MessageAnswer ShowMessage(const std::string& text, MessageButtons buttons) override;
    bool AskOpenFile(const FileDialogRequest& request, std::string& path) override;
    bool AskSaveFile(const FileDialogRequest& request, std::string& path) override;
    void ShowHelp(int context) override;

private:
    bool AskFile(const FileDialogRequest& request, bool forOpen, std::string& path);
    wxWindow* Owner() const;

    std::function<wxWindow*()> owner_;
    std::function<void(int)> help_;
};

// While it lives, the prompt service's dialogs are owned by `owner` (a window that asks for
// itself, such as the report window, rather than the library's main window).
class PromptOwnerScope {
public:
    explicit PromptOwnerScope(wxWindow* owner);
    ~PromptOwnerScope();
    PromptOwnerScope(const PromptOwnerScope&) = delete;
    PromptOwnerScope& operator=(const PromptOwnerScope&) = delete;

private:
    wxWindow* previous_;
};

// The titles of the file dialogs, as the Windows host's own dialogs have them.
inline constexpr const char* kOpenDialogTitle = "Открыть";
inline constexpr const char* kSaveDialogTitle = "Сохранить как";

// Gives a message box of the library Russian buttons, whatever the process locale.
void UseRussianButtons(wxMessageDialog& box);

// The "text|pattern|..." filter without the resource form's closing bars.
std::string WildcardOf(const std::string& filter);

}  // namespace dimchain::ui
