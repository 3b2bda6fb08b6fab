/*
 * Keeps one frame reachable through a static pointer, which the free functions at the end work
 * through. ShowAnalysis creates the frame when the pointer is null, then fills it: the constructor
 * gives the pages no calculation data, so a Rebuild must follow. A rebuild turns the calculation
 * into one AnalysisInput and hands it to the three pages. Closing or destroying the frame clears
 * the pointer, so the next ShowAnalysis starts a new one.
 */
#include "ui/analysis_window.h"

#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include "engine/chain_calc.h"
#include "res/analysis_strings.h"
#include "res/tool_images.h"
#include "ui/analysis_pages.h"
#include "ui/logic/dialog_help.h"
#include "ui/window_names.h"

namespace dimchain {
namespace {

class CAnalysisFrame : public wxFrame {
public:
    CAnalysisFrame(wxWindow* owner, ApplyLinkChanges apply)
        : wxFrame(owner, wxID_ANY, wxString::FromUTF8(res::kAnalysisTitle), wxDefaultPosition,
                  wxSize(860, 560), wxDEFAULT_FRAME_STYLE, wxASCII_STR(ui::kAnalysisFrameName)) {
        auto* root = new wxPanel(this);
        auto* book = new wxNotebook(root, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                    wxASCII_STR(ui::kAnalysisBookName));
        contributions_ = new CContributionPage(book);
        simulation_ = new CSimulationPage(book);
        inverse_ = new CInversePage(book, std::move(apply));
        book->AddPage(contributions_, wxString::FromUTF8(res::kAnalysisContributionPage), true);
        book->AddPage(simulation_, wxString::FromUTF8(res::kAnalysisSimulationPage));
        book->AddPage(inverse_, wxString::FromUTF8(res::kAnalysisInversePage));
        auto* help = new wxButton(root, wxID_HELP, wxString::FromUTF8(res::kHelpButton));
        help->Bind(wxEVT_BUTTON,
                   [](wxCommandEvent&) { ui::ShowDialogHelp(ui::kAnalysisHelpContext); });
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(book, 1, wxEXPAND);
        sizer->Add(help, 0, wxALIGN_RIGHT | wxALL, 6);
        root->SetSizer(sizer);
        // The pages' command events stop at the window, as the report's do: the host's handlers
        // must not decide them.
        SetExtraStyle(GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
        SetIcon(
            wxBitmapBundle::FromSVG(res::ToolImageSvg(res::ToolImageId::kAnalysis), wxSize(16, 16))
                .GetIcon(wxSize(16, 16)));
        Bind(wxEVT_CLOSE_WINDOW, &CAnalysisFrame::OnClose, this);
    }

    void Rebuild(const CChainCalc& calc) {
        // Built once, so the pages show the same state of the calculation. It lives only until
        // this method returns.
        const AnalysisInput input = ui::AnalysisInputOf(calc);
        contributions_->Rebuild(input);
        simulation_->Rebuild(input);
        inverse_->Rebuild(input);
    }

    // Returned by reference so that ShowAnalysis can store the new frame through it; null means no
    // window is open.
    static CAnalysisFrame*& Open() {
        static CAnalysisFrame* frame = nullptr;
        return frame;
    }

    ~CAnalysisFrame() override {
        // Covers a frame deleted without a close event, for example together with its owner. After
        // OnClose a newer frame may already be registered, and the comparison leaves its pointer
        // alone.
        if (Open() == this) {
            Open() = nullptr;
        }
    }

private:
    void OnClose(wxCloseEvent&) {
        // Destroy delays the deletion of a top-level window until idle time. With the pointer
        // cleared first, a ShowAnalysis in between creates a new frame instead of filling the
        // dying one.
        if (Open() == this) {
            Open() = nullptr;
        }
        Destroy();
    }

    CContributionPage* contributions_ = nullptr;
    CSimulationPage* simulation_ = nullptr;
    CInversePage* inverse_ = nullptr;
};

}  // namespace

void ShowAnalysis(const CChainCalc& calc, wxWindow* owner, ApplyLinkChanges apply) {
    CAnalysisFrame*& frame = CAnalysisFrame::Open();
    if (frame == nullptr) {
        // An open frame keeps the callback it was created with; apply is used only here.
        frame = new CAnalysisFrame(owner, std::move(apply));
        frame->Show();
    }
    frame->Rebuild(calc);
    frame->Raise();
}

void RebuildAnalysisIfOpen(const CChainCalc& calc) {
    if (CAnalysisFrame* frame = CAnalysisFrame::Open()) {
        // With any other value the pages keep what they last showed.
        if (calc.calculated == 1) {
            frame->Rebuild(calc);
        }
    }
}

wxFrame* FindAnalysisFrame() {
    return CAnalysisFrame::Open();
}

void CloseAnalysis() {
    if (wxFrame* frame = FindAnalysisFrame()) {
        frame->Close(true);
    }
}

}  // namespace dimchain
