#include "nimbor/app/host_language.h"

#include <stdlib.h>

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include <clocale>
#include <cstring>

namespace nimbor::app {
namespace {

void UseRussianSystemMessages() {
    const char* current = std::setlocale(LC_MESSAGES, nullptr);
    if (current != nullptr && std::strncmp(current, "ru", 2) == 0) {
        return;
    }
    for (const char* russian : {"ru_RU.UTF-8", "ru_RU.utf8"}) {
        if (std::setlocale(LC_MESSAGES, russian) != nullptr) {
            return;
        }
    }
    // The C locale never translates; any other takes the language list.
    if (std::setlocale(LC_MESSAGES, "C.UTF-8") != nullptr) {
        setenv("LANGUAGE", "ru", 1);
    }
}

}  // namespace

void UseRussianTexts() {
    UseRussianSystemMessages();
    if (wxTranslations::Get() == nullptr) {
        wxTranslations::Set(new wxTranslations);
    }
    wxTranslations::Get()->SetLanguage(wxLANGUAGE_RUSSIAN);
    wxTranslations::Get()->AddStdCatalog();
}

void UseRussianButtons(wxMessageDialog& box) {
    box.SetOKCancelLabels(wxString::FromUTF8("ОК"), wxString::FromUTF8("Отмена"));
    box.SetYesNoCancelLabels(wxString::FromUTF8("Да"), wxString::FromUTF8("Нет"),
                             wxString::FromUTF8("Отмена"));
}

}  // namespace nimbor::app
