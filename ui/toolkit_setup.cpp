#include "ui/toolkit_setup.h"

#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/string.h>
#include <wx/translation.h>

#include <iostream>

#include "base/system_messages.h"

namespace dimchain {
namespace {

// The host's own handler, when it has one; assertions go on to it.
wxAssertHandler_t g_hostHandler = nullptr;
wxAssertHandler_t g_replaced = nullptr;

void LibraryAssertHandler(const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
    if (g_hostHandler != nullptr) {
        g_hostHandler(file, line, func, cond, msg);
        return;
    }
    std::cerr << "libdimchain: " << AssertionText(file, line, func, cond, msg) << std::endl;
}

wxAssertHandler_t ToolkitDefaultHandler() {
    // The toolkit does not publish its default handler; setting it shows which one it is.
    const wxAssertHandler_t current = wxTheAssertHandler;
    wxSetDefaultAssertHandler();
    const wxAssertHandler_t toolkitDefault = wxTheAssertHandler;
    wxSetAssertHandler(current);
    return toolkitDefault;
}

}  // namespace

std::string AssertionText(const wxString& file, int line, const wxString& func,
                          const wxString& cond, const wxString& msg) {
    std::string text =
        "assertion failed at " + file.utf8_string() + "(" + std::to_string(line) + ")";
    if (!func.empty()) {
        text += " in " + func.utf8_string() + "()";
    }
    text += ": \"" + cond.utf8_string() + "\"";
    if (!msg.empty()) {
        text += ": " + msg.utf8_string();
    }
    return text;
}

void InstallAssertHandler() {
    const wxAssertHandler_t current = wxTheAssertHandler;
    // A host that switched assertions off has decided; the library's own is in place already.
    if (current == nullptr || current == &LibraryAssertHandler) {
        return;
    }
    g_hostHandler = current == ToolkitDefaultHandler() ? nullptr : current;
    g_replaced = wxSetAssertHandler(&LibraryAssertHandler);
}

void RemoveAssertHandler() {
    if (wxTheAssertHandler != &LibraryAssertHandler) {
        return;
    }
    wxSetAssertHandler(g_replaced);
    g_replaced = nullptr;
    g_hostHandler = nullptr;
}

// The native dialogs (the file chooser, stock buttons) take their texts from the system's
// message catalogs.
void UseRussianToolkitTexts() {
    base::UseRussianSystemMessages();
    wxTranslations* translations = wxTranslations::Get();
    if (translations == nullptr) {
        translations = new wxTranslations;
        wxTranslations::Set(translations);
        // Not the process locale: the library speaks Russian in any locale.
        translations->SetLanguage(wxLANGUAGE_RUSSIAN);
    }
    // The toolkit's catalog is added once; a host's own catalogs stay as they are.
    if (!translations->IsLoaded(wxS("wxstd-3.2")) && !translations->IsLoaded(wxS("wxstd"))) {
        translations->AddStdCatalog();
    }
}

}  // namespace dimchain
