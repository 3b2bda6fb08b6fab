// A small application library for the host's GUI tests: it enters the host as the project's
// library does (LIBRARYNAME, LIBRARYENTRY with the library loop, CALLBACKPROCCURSOR for point
// input) and writes what it saw into its list, which the scripts read back.
//
// Its main frame carries the names the script mode looks for; its commands exercise point
// input with and without a callback, message boxes, file dialogs, a dialog with controls,
// highlighting and selection, and a report window.
#include <dlfcn.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>
#include <wx/valgen.h>

#include <climits>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "host/nimbor_api.h"
#include "tests/nimbor/app/probe_commands.h"

#define PROBE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using namespace nimbor::app::probe;

nimbor::IApplication* host = nullptr;
void* ownModule = nullptr;
wxFrame* mainFrame = nullptr;
wxListCtrl* list = nullptr;
bool busy = false;
std::vector<int> pickedObjects;

wxString U8(const std::string& text) {
    return wxString::FromUTF8(text.c_str());
}

std::string Number(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    std::string text = buffer;
    for (char& c : text) {
        c = c == ',' ? '.' : c;  // whatever locale the toolkit chose
    }
    return text;
}

void AddRow(const std::vector<std::string>& cells) {
    const long row = list->InsertItem(list->GetItemCount(), U8(cells[0]));
    for (size_t c = 1; c < cells.size(); ++c) {
        list->SetItem(row, static_cast<int>(c), U8(cells[c]));
    }
}

std::string ActiveFileName() {
    auto document = host->GetActiveDocument();
    if (!document) {
        return "";
    }
    auto params = nimbor::NewParams<nimbor::IDocumentParams>(*host);
    document->GetObjectParams(document->Reference(), params.get(), -1);
    const std::string path = params->FileName();
    return path.substr(path.rfind('/') + 1);
}

void RequestPoints(bool withCallback) {
    auto document = host->GetActiveDocument();
    if (!document) {
        host->ReportHostError();
        return;
    }
    auto request = nimbor::NewParams<nimbor::IRequestParams>(*host);
    request->Init();
    request->SetPrompt(withCallback ? kCallbackPrompt : kPointPrompt);
    if (withCallback) {
        request->SetCallback("CALLBACKPROCCURSOR", ownModule, nullptr);
    }
    busy = true;
    double x = 0;
    double y = 0;
    while (document->RequestPoint(*request, x, y, nullptr) != 0) {
        AddRow({"point", Number(x), Number(y),
                std::to_string(document->FindObjectAt(x, y, document->GetPickRadius()))});
    }
    busy = false;
    AddRow({"ended"});
}

void AskQuestion() {
    wxMessageDialog box(mainFrame, U8(kQuestion), "Probe", wxYES_NO | wxCANCEL);
    const int answer = box.ShowModal();
    AddRow({"answer", answer == wxID_YES ? "yes" : answer == wxID_NO ? "no" : "cancel"});
}

void ChooseFile() {
    wxFileDialog dialog(mainFrame, "Save", "", "probe.txt", "*.txt", wxFD_SAVE);
    if (dialog.ShowModal() == wxID_OK) {
        AddRow({"file", dialog.GetPath().utf8_string()});
    } else {
        AddRow({"file", "cancelled"});
    }
}

void EditValues() {
    wxString text = "start";
    bool flag = false;
    bool toggled = false;
    wxDialog dialog(mainFrame, wxID_ANY, "Values");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxTextCtrl(&dialog, kTextControlId, "", wxDefaultPosition, wxDefaultSize, 0,
                              wxGenericValidator(&text)));
    sizer->Add(new wxCheckBox(&dialog, kCheckControlId, "Flag", wxDefaultPosition, wxDefaultSize, 0,
                              wxGenericValidator(&flag)));
    sizer->Add(new wxToggleButton(&dialog, kToggleControlId, "Toggle", wxDefaultPosition,
                                  wxDefaultSize, 0, wxGenericValidator(&toggled)));
    sizer->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL));
    dialog.SetSizerAndFit(sizer);
    if (dialog.ShowModal() == wxID_OK) {
        AddRow({"values", text.utf8_string(), flag ? "1" : "0", toggled ? "1" : "0"});
    } else {
        AddRow({"values", "cancelled"});
    }
}

void MarkPicked(bool select) {
    auto document = host->GetActiveDocument();
    for (int ref : pickedObjects) {
        if (select) {
            document->SelectObject(0, ref);
        } else {
            document->LightObject(ref, 1);
        }
    }
}

void OpenReport() {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Report", wxDefaultPosition, wxSize(300, 200),
                              wxDEFAULT_FRAME_STYLE, kReportFrameName);
    std::string text;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        text += list->GetItemText(row).utf8_string() + "\n";
    }
    new wxTextCtrl(frame, wxID_ANY, U8(text), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE,
                   wxDefaultValidator, kReportTextName);
    frame->Show();
}

void OnCommand(wxCommandEvent& event) {
    switch (event.GetId()) {
        case kPickWithCallback:
            RequestPoints(true);
            break;
        case kPickPoints:
            RequestPoints(false);
            break;
        case kClose:
            mainFrame->Close();
            break;
        case kAsk:
            AskQuestion();
            break;
        case kChooseFile:
            ChooseFile();
            break;
        case kEditValues:
            EditValues();
            break;
        case kLightPicked:
            MarkPicked(false);
            break;
        case kSelectPicked:
            MarkPicked(true);
            break;
        case kReport:
            OpenReport();
            break;
        case kFailAssertion:
            wxFAIL_MSG(kAssertionMessage);
            AddRow({"after the assertion"});
            break;
        case kChooseThenAsk:
            ChooseFile();
            AskQuestion();
            break;
        default:
            event.Skip();
    }
}

void BuildFrame() {
    mainFrame =
        new wxFrame(static_cast<wxWindow*>(host->GetMainWindow()), wxID_ANY, "Probe",
                    wxDefaultPosition, wxSize(400, 300), wxDEFAULT_FRAME_STYLE, kMainFrameName);
    wxToolBar* bar = mainFrame->CreateToolBar(wxTB_TEXT | wxTB_NOICONS);
    bar->AddTool(kPickWithCallback, "pick", wxNullBitmap, U8(kPickTip));
    bar->Realize();
    list = new wxListCtrl(mainFrame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                          wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, kListName);
    for (const char* title : {"event", "a", "b", "c", "d", "e"}) {
        list->AppendColumn(title);
    }
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [](wxListEvent& event) {
        AddRow({"selected", std::to_string(event.GetIndex())});
    });
    mainFrame->Bind(wxEVT_MENU, OnCommand);
    // While points are asked for, every command but the report waits, as a library's would.
    mainFrame->Bind(
        wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(!busy); }, kPickWithCallback,
        kSelectPicked);
    mainFrame->Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) {
        if (busy && event.CanVeto()) {
            event.Veto();
            return;
        }
        host->EndLibraryLoop();
    });
    mainFrame->Show();
}

nimbor::IApplication* ConnectHost() {
    char exe[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) {
        return nullptr;
    }
    std::string path(exe, static_cast<size_t>(n));
    path = path.substr(0, path.rfind('/') + 1) + nimbor::kAutomationLibraryName;
    void* library = dlopen(path.c_str(), RTLD_NOW);
    auto create = library ? reinterpret_cast<nimbor::CreateNimborObjectFn>(
                                dlsym(library, nimbor::kCreateNimborObjectExport))
                          : nullptr;
    return create ? create() : nullptr;
}

}  // namespace

PROBE_EXPORT const char* LIBRARYNAME() {
    return kProbeTitleCp1251;
}

PROBE_EXPORT void LIBRARYENTRY(int /*command*/) {
    if (host == nullptr) {
        host = ConnectHost();
        Dl_info info;
        if (dladdr(reinterpret_cast<void*>(&LIBRARYENTRY), &info) != 0) {
            ownModule = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
        }
    }
    if (host == nullptr) {
        return;
    }
    pickedObjects.clear();
    BuildFrame();
    const int ended = host->RunLibraryLoop("Probe");
    std::cout << "probe: the library loop returned " << ended << std::endl;
    mainFrame->Destroy();
    mainFrame = nullptr;
    list = nullptr;
}

PROBE_EXPORT int CALLBACKPROCCURSOR(int code, void* px, void* py, void*, void*, void*) {
    const double x = *static_cast<double*>(px);
    const double y = *static_cast<double*>(py);
    auto document = host->GetActiveDocument();
    const int ref = document->FindObjectAt(x, y, document->GetPickRadius());
    const int kind = ref != 0 ? document->GetObjectParams(ref, nullptr, -1) : 0;
    if (ref != 0) {
        pickedObjects.push_back(ref);
    }
    AddRow({"callback", Number(x), Number(y), std::to_string(ref), std::to_string(kind),
            ActiveFileName() + (code == 0 ? "" : " code " + std::to_string(code))});
    return ref != 0 ? 1 : 0;
}
