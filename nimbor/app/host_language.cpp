#include "nimbor/app/host_language.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "base/system_messages.h"

namespace nimbor::app {

void UseRussianTexts() {
    base::UseRussianSystemMessages();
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
