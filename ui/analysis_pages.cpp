#include "ui/analysis_pages.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/gauge.h>
#include <wx/listctrl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/tune_settings.h"
#include "host/host_guard.h"
#include "host/host_tolerances.h"
#include "res/analysis_strings.h"
#include "ui/analysis_charts_dc.h"
#include "ui/logic/analysis_csv.h"
#include "ui/logic/analysis_simulation_page.h"
#include "ui/window_names.h"

namespace dimchain {
namespace {

wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

wxButton* AddButton(wxWindow* parent, wxSizer* sizer, const char* label, const char* name) {
    auto* button = new wxButton(parent, wxID_ANY, Utf8(label), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, wxASCII_STR(name));
    sizer->Add(button, 0, wxRIGHT, 6);
    return button;
}

wxListCtrl* AddList(wxWindow* parent, const char* name, const std::vector<const char*>& columns) {
    auto* list =
        new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                       wxLC_REPORT | wxLC_SINGLE_SEL, wxDefaultValidator, wxASCII_STR(name));
    for (const char* column : columns) {
        list->AppendColumn(Utf8(column));
    }
    return list;
}

void FillRow(wxListCtrl* list, long row, const std::vector<std::string>& texts) {
    list->InsertItem(row, Utf8(texts[0]));
    for (size_t column = 1; column < texts.size(); ++column) {
        list->SetItem(row, static_cast<int>(column), Utf8(texts[column]));
    }
}

void FitColumns(wxListCtrl* list) {
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    }
}

int ShownDecimals() {
    return TuneSettings().Decimals() + 1;
}

}  // namespace

// ---- chart panel -----------------------------------------------------------------------------

CChartPanel::CChartPanel(wxWindow* parent, const char* name,
                         std::function<void(wxDC&, const wxSize&)> paint)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(420, 260), wxBORDER_SIMPLE,
              wxASCII_STR(name)),
      paint_(std::move(paint)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        paint_(dc, GetClientSize());
    });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh();
        event.Skip();
    });
}

void CChartPanel::SaveAsPng(const char* title) {
    std::string path;
    if (ui::ChooseChartFile(title, path)) {
        const wxSize size = GetClientSize();
        SaveChartPng(
            size, [&](wxDC& dc) { paint_(dc, size); }, path);
    }
}

// ---- "Вклад звеньев" -------------------------------------------------------------------------

CContributionPage::CContributionPage(wxWindow* parent) : wxPanel(parent) {
    list_ = AddList(this, ui::kContributionListName,
                    {res::kColumnName, res::kColumnSign, res::kColumnNominal, res::kColumnTolerance,
                     res::kColumnShare});
    chart_ = new CChartPanel(this, ui::kShareChartName, [this](wxDC& dc, const wxSize& size) {
        DrawShareChart(dc, size, rows_);
    });
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddButton(this, buttons, res::kSaveTable, ui::kSaveTableName)
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            ui::SaveCsvFile(ui::ContributionCsv(rows_), res::kSaveTableTitle);
        });
    AddButton(this, buttons, res::kSaveChart, ui::kSaveChartName)
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { chart_->SaveAsPng(res::kSaveChartTitle); });
    auto* body = new wxBoxSizer(wxHORIZONTAL);
    body->Add(list_, 1, wxEXPAND | wxRIGHT, 6);
    body->Add(chart_, 1, wxEXPAND);
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(body, 1, wxEXPAND | wxALL, 6);
    page->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(page);
}

void CContributionPage::Rebuild(const AnalysisInput& input) {
    rows_ =
        ui::ContributionRows(input.members, input.method, TuneSettings().dLambda2, TuneSettings());
    list_->DeleteAllItems();
    for (size_t k = 0; k < rows_.size(); ++k) {
        const ui::ContributionRow& row = rows_[k];
        FillRow(list_, static_cast<long>(k),
                {row.name, row.sign, row.nominal, row.tolerance, row.share});
    }
    FitColumns(list_);
    chart_->Refresh();
}

// ---- "Моделирование" -------------------------------------------------------------------------

CSimulationPage::CSimulationPage(wxWindow* parent) : wxPanel(parent), timer_(this) {
    auto* inputs = new wxBoxSizer(wxHORIZONTAL);
    inputs->Add(new wxStaticText(this, wxID_ANY, Utf8(res::kAssembliesLabel)), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    count_ = new wxTextCtrl(this, wxID_ANY,
                            wxString::FromUTF8(std::to_string(ui::SimulationInput().assemblies)),
                            wxDefaultPosition, wxSize(100, -1), 0, wxDefaultValidator,
                            wxASCII_STR(ui::kAssembliesName));
    inputs->Add(count_, 0, wxRIGHT, 12);
    inputs->Add(new wxStaticText(this, wxID_ANY, Utf8(res::kSeedLabel)), 0,
                wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    seed_ = new wxTextCtrl(
        this, wxID_ANY, wxString::FromUTF8(std::to_string(ui::SimulationInput().seed)),
        wxDefaultPosition, wxSize(80, -1), 0, wxDefaultValidator, wxASCII_STR(ui::kSeedName));
    inputs->Add(seed_, 0, wxRIGHT, 12);
    run_ = AddButton(this, inputs, res::kRunSimulation, ui::kRunName);
    run_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Run(); });
    cancel_ = AddButton(this, inputs, res::kCancel, ui::kCancelName);
    cancel_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { cancelFlag_ = true; });
    cancel_->Disable();
    gauge_ = new wxGauge(this, wxID_ANY, 1000, wxDefaultPosition, wxSize(140, -1), wxGA_HORIZONTAL,
                         wxDefaultValidator, wxASCII_STR(ui::kProgressName));
    inputs->Add(gauge_, 0, wxALIGN_CENTER_VERTICAL);

    chart_ = new CChartPanel(this, ui::kHistogramName, [this](wxDC& dc, const wxSize& size) {
        DrawHistogram(dc, size, result_, ShownDecimals());
    });
    summary_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxASCII_STR(ui::kSummaryName));
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddButton(this, buttons, res::kSaveTable, ui::kSaveTableName)
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            ui::SaveCsvFile(ui::SimulationCsv(result_, TuneSettings()), res::kSaveTableTitle);
        });
    AddButton(this, buttons, res::kSaveChart, ui::kSaveChartName)
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { chart_->SaveAsPng(res::kSaveChartTitle); });

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(inputs, 0, wxALL, 6);
    page->Add(chart_, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    page->Add(summary_, 0, wxALL, 6);
    page->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(page);
    Bind(wxEVT_TIMER, &CSimulationPage::OnTimer, this);
}

CSimulationPage::~CSimulationPage() {
    Stop();
}

void CSimulationPage::Stop() {
    timer_.Stop();
    if (worker_.joinable()) {
        cancelFlag_ = true;
        worker_.join();
    }
}

void CSimulationPage::Rebuild(const AnalysisInput& input) {
    Stop();
    members_ = input.members;
    result_ = analysis::SimulationResult();
    Run();
}

bool CSimulationPage::Run() {
    if (Running()) {
        return false;
    }
    ui::SimulationInput typed;
    const std::string problem = ui::ReadSimulationInput(count_->GetValue().utf8_string(),
                                                        seed_->GetValue().utf8_string(), typed);
    if (!problem.empty()) {
        ShowError(problem);
        return false;
    }
    const analysis::SimulationOptions options = ui::SimulationOptionsOf(typed, TuneSettings());
    cancelFlag_ = false;
    done_ = false;
    progress_ = 0;
    gauge_->SetValue(0);
    run_->Disable();
    cancel_->Enable(ui::ShowsProgress(typed.assemblies, members_.size()));
    summary_->SetLabel(Utf8(res::kSimulationRunning));
    // The run takes its own copy of the links: the page may be rebuilt meanwhile.
    worker_ = std::thread([this, members = members_, options] {
        analysis::SimulationControl control;
        control.cancel = &cancelFlag_;
        control.progress = [this](double done) { progress_ = static_cast<int>(done * 1000); };
        running_ = analysis::Simulate(members, options, control);
        done_ = true;
    });
    timer_.Start(50);
    return true;
}

void CSimulationPage::OnTimer(wxTimerEvent&) {
    gauge_->SetValue(progress_.load());
    if (done_) {
        Finish();
    }
}

void CSimulationPage::Finish() {
    timer_.Stop();
    worker_.join();
    run_->Enable();
    cancel_->Disable();
    if (running_.cancelled) {
        gauge_->SetValue(0);
        summary_->SetLabel(Utf8(res::kSimulationCancelled));
        return;
    }
    result_ = running_;
    gauge_->SetValue(1000);
    ShowSummary();
    chart_->Refresh();
}

void CSimulationPage::ShowSummary() {
    summary_->SetLabel(Utf8(ui::SimulationSummaryText(result_, TuneSettings())));
    Layout();
}

// ---- "Обратная задача" -----------------------------------------------------------------------

CInversePage::CInversePage(wxWindow* parent, ApplyLinkChanges apply)
    : wxPanel(parent), apply_(std::move(apply)) {
    auto* limits = new wxFlexGridSizer(2, 4, 6);
    limits->Add(new wxStaticText(this, wxID_ANY, Utf8(res::kRequiredUpper)), 0,
                wxALIGN_CENTER_VERTICAL);
    upper_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(90, -1), 0,
                            wxDefaultValidator, wxASCII_STR(ui::kRequiredUpperName));
    limits->Add(upper_);
    limits->Add(new wxStaticText(this, wxID_ANY, Utf8(res::kRequiredLower)), 0,
                wxALIGN_CENTER_VERTICAL);
    lower_ = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(90, -1), 0,
                            wxDefaultValidator, wxASCII_STR(ui::kRequiredLowerName));
    limits->Add(lower_);
    limits->Add(new wxStaticText(this, wxID_ANY, Utf8(res::kAdjustingLabel)), 0,
                wxALIGN_CENTER_VERTICAL);
    adjusting_ = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(120, -1), 0, nullptr, 0,
                              wxDefaultValidator, wxASCII_STR(ui::kAdjustingName));
    limits->Add(adjusting_);
    const wxString methods[] = {Utf8(res::kEqualTolerances), Utf8(res::kOneGrade)};
    method_ = new wxRadioBox(this, wxID_ANY, Utf8(res::kInverseMethodLabel), wxDefaultPosition,
                             wxDefaultSize, 2, methods, 1, wxRA_SPECIFY_COLS, wxDefaultValidator,
                             wxASCII_STR(ui::kInverseMethodName));
    method_->SetSelection(1);
    auto* freeBox = new wxBoxSizer(wxVERTICAL);
    freeBox->Add(new wxStaticText(this, wxID_ANY, Utf8(res::kFreeLinksLabel)));
    free_ = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxSize(150, 110), 0, nullptr, 0,
                               wxDefaultValidator, wxASCII_STR(ui::kFreeLinksName));
    freeBox->Add(free_, 1, wxEXPAND);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(limits, 0, wxRIGHT, 12);
    top->Add(method_, 0, wxRIGHT, 12);
    top->Add(freeBox, 1, wxEXPAND);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddButton(this, buttons, res::kSolve, ui::kSolveName)
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Solve(); });
    applyButton_ = AddButton(this, buttons, res::kApply, ui::kApplyName);
    applyButton_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Apply(); });
    AddButton(this, buttons, res::kSaveTable, ui::kSaveTableName)
        ->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
            if (page_) {
                ui::SaveCsvFile(page_->Csv(), res::kSaveTableTitle);
            }
        });
    message_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                wxASCII_STR(ui::kInverseMessageName));
    proposal_ = AddList(this, ui::kProposalListName,
                        {res::kColumnName, res::kColumnFree, res::kColumnAdjusting,
                         res::kColumnField, res::kColumnUpper, res::kColumnLower,
                         res::kColumnProposedField, res::kColumnUpper, res::kColumnLower});
    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(top, 0, wxEXPAND | wxALL, 6);
    page->Add(buttons, 0, wxLEFT | wxRIGHT, 6);
    page->Add(message_, 0, wxALL, 6);
    page->Add(proposal_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 6);
    SetSizer(page);

    method_->Bind(wxEVT_RADIOBOX, [this](wxCommandEvent&) {
        if (page_) {
            page_->method = SelectedMethod();
            ShowProposal({});
        }
    });
    free_->Bind(wxEVT_CHECKLISTBOX, [this](wxCommandEvent& event) {
        const int item = event.GetInt();
        page_->SetFree(static_cast<size_t>(item), free_->IsChecked(item));
        FillAdjusting();
        ShowProposal({});
    });
    adjusting_->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
        const std::vector<int> links = page_->FreeLinks();
        const int choice = adjusting_->GetSelection();
        if (choice >= 0 && choice < static_cast<int>(links.size())) {
            page_->SetAdjusting(links[choice]);
        }
        ShowProposal({});
    });
}

void CInversePage::Rebuild(const AnalysisInput& input) {
    page_ = std::make_unique<ui::InversePage>(input.members, input.closing, TuneSettings());
    page_->method = SelectedMethod();
    upper_->ChangeValue(Utf8(page_->upperText));
    lower_->ChangeValue(Utf8(page_->lowerText));
    FillLinks();
    FillAdjusting();
    ShowProposal({});
}

// The radio box lists the methods as InverseMethod orders them: equal tolerances, one grade.
analysis::InverseMethod CInversePage::SelectedMethod() const {
    return method_->GetSelection() == 0 ? analysis::InverseMethod::kEqualTolerances
                                        : analysis::InverseMethod::kOneGrade;
}

void CInversePage::FillLinks() {
    free_->Clear();
    const auto& members = page_->Members();
    for (size_t k = 0; k < members.size(); ++k) {
        free_->Append(Utf8(members[k].name));
        free_->Check(static_cast<unsigned>(k), page_->IsFree(k));
    }
}

void CInversePage::FillAdjusting() {
    adjusting_->Clear();
    for (int member : page_->FreeLinks()) {
        const int item = adjusting_->Append(Utf8(page_->Members()[member].name));
        if (member == page_->Adjusting()) {
            adjusting_->SetSelection(item);
        }
    }
}

void CInversePage::ShowProposal(const std::string& message) {
    message_->SetLabel(Utf8(message.empty() ? page_->Summary() : message));
    applyButton_->Enable(page_->CanApply());
    proposal_->DeleteAllItems();
    long row = 0;
    for (const ui::InverseRow& r : page_->Rows()) {
        FillRow(proposal_, row++,
                {r.name, r.free, r.adjusting, r.field, r.upper, r.lower, r.proposedField,
                 r.proposedUpper, r.proposedLower});
    }
    FitColumns(proposal_);
    Layout();
}

void CInversePage::Solve() {
    page_->upperText = upper_->GetValue().utf8_string();
    page_->lowerText = lower_->GetValue().utf8_string();
    const std::string message = page_->Solve(TuneSettings(), CHostTolerances());
    if (message == res::kInverseLookupFailed) {
        ResetHostErrorQuietly();
    }
    ShowProposal(message);
}

void CInversePage::Apply() {
    if (page_ && page_->CanApply() && apply_) {
        // The window is rebuilt by the recalculation the changes end in.
        apply_(page_->Changes());
    }
}

}  // namespace dimchain
