// The three pages of the analysis window. Each shows what its ui/logic part gives and forwards
// the user's actions to it.
#pragma once

#include <wx/panel.h>
#include <wx/timer.h>

#include <atomic>
#include <memory>
#include <thread>

#include "analysis/chain_members.h"
#include "analysis/simulation.h"
#include "ui/analysis_window.h"
#include "ui/logic/analysis_contribution_page.h"
#include "ui/logic/analysis_input.h"
#include "ui/logic/analysis_inverse_page.h"

class wxButton;
class wxCheckListBox;
class wxChoice;
class wxGauge;
class wxListCtrl;
class wxRadioBox;
class wxStaticText;
class wxTextCtrl;

namespace dimchain {

using ui::AnalysisInput;

// A panel that paints itself with `paint` over its whole size.
class CChartPanel : public wxPanel {
public:
    CChartPanel(wxWindow* parent, const char* name,
                std::function<void(wxDC&, const wxSize&)> paint);
    // Saves what the panel shows as a PNG file the user chooses.
    void SaveAsPng(const char* title);

private:
    std::function<void(wxDC&, const wxSize&)> paint_;
};

class CContributionPage : public wxPanel {
public:
    explicit CContributionPage(wxWindow* parent);
    void Rebuild(const AnalysisInput& input);

private:
    wxListCtrl* list_ = nullptr;
    CChartPanel* chart_ = nullptr;
    std::vector<ui::ContributionRow> rows_;
};

class CSimulationPage : public wxPanel {
public:
    explicit CSimulationPage(wxWindow* parent);
    ~CSimulationPage() override;
    void Rebuild(const AnalysisInput& input);
    // Starts a run with the numbers typed; false (the user told) when they are not usable.
    bool Run();
    bool Running() const { return worker_.joinable(); }
    const analysis::SimulationResult& Result() const { return result_; }

private:
    void Stop();
    void OnTimer(wxTimerEvent& event);
    void Finish();
    void ShowSummary();

    std::vector<analysis::ChainMember> members_;
    wxTextCtrl* count_ = nullptr;
    wxTextCtrl* seed_ = nullptr;
    wxButton* run_ = nullptr;
    wxButton* cancel_ = nullptr;
    wxGauge* gauge_ = nullptr;
    wxStaticText* summary_ = nullptr;
    CChartPanel* chart_ = nullptr;
    wxTimer timer_;
    std::thread worker_;
    std::atomic<bool> cancelFlag_{false};
    std::atomic<bool> done_{false};
    std::atomic<int> progress_{0};  // per mille
    analysis::SimulationResult running_;
    analysis::SimulationResult result_;
};

class CInversePage : public wxPanel {
public:
    CInversePage(wxWindow* parent, ApplyLinkChanges apply);
    void Rebuild(const AnalysisInput& input);

private:
    analysis::InverseMethod SelectedMethod() const;
    void FillLinks();
    void FillAdjusting();
    void ShowProposal(const std::string& message);
    void Solve();
    void Apply();

    ApplyLinkChanges apply_;
    std::unique_ptr<ui::InversePage> page_;
    wxTextCtrl* upper_ = nullptr;
    wxTextCtrl* lower_ = nullptr;
    wxRadioBox* method_ = nullptr;
    wxCheckListBox* free_ = nullptr;
    wxChoice* adjusting_ = nullptr;
    wxButton* applyButton_ = nullptr;
    wxStaticText* message_ = nullptr;
    wxListCtrl* proposal_ = nullptr;
};

}  // namespace dimchain
