// How long the user waits for the report of a long chain: from the report command until its
// window is on screen with the whole text in it, and for the rebuild of an open report after a
// recalculation.
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/long_chain.h"
#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "host/calc_settings.h"
#include "report/report_text.h"
#include "ui/report_window.h"

namespace dimchain {
namespace {

// A calculated closed chain of `count` links: an overall length, count - 2 steps of 5 and the
// closing gap.
void BuildCalculatedChain(CChainCalc& calc, int count) {
    bench::BuildChain(calc, count);
    calc.Recalculate(CalcOptionsOf(TuneSettings(), 1));
}

void StartToolkit() {
    static const bool started = [] {
        static int argc = 1;
        static char name[] = "bench_report_window";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
            std::fprintf(stderr, "no display: run the benchmark under xvfb-run -a\n");
            std::exit(1);
        }
        TuneSettings().Load("/nonexistent-directory/DimChain.cfg");
        TuneSettings().bClosePrompt = 0;
        return true;
    }();
    (void)started;
}

// Lets the toolkit map, lay out and paint what is pending, until the report is on screen.
bool WaitUntilShown() {
    for (int round = 0; round < 1000; ++round) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxFrame* frame = FindReportFrame();
        if (frame != nullptr && frame->IsShownOnScreen()) {
            frame->Update();
            wxTheApp->Yield(true);
            return true;
        }
    }
    return false;
}

void CloseReportWindow() {
    if (wxFrame* frame = FindReportFrame()) {
        frame->Close(true);
    }
    wxTheApp->ProcessIdle();
    wxTheApp->Yield(true);
}

// The first report command: the window is created, shown and filled.
void BM_OpenReportWindow(benchmark::State& state) {
    StartToolkit();
    CChainCalc calc;
    BuildCalculatedChain(calc, static_cast<int>(state.range(0)));
    const size_t expected = BuildReportText(calc, TuneSettings()).size();
    for (auto _ : state) {
        ShowReport(calc, nullptr);
        if (!WaitUntilShown() || ReportText().size() != expected) {
            state.SkipWithError("the report is not on screen with its whole text");
            break;
        }
        state.PauseTiming();
        CloseReportWindow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenReportWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The report command again with the window open, as after every recalculation.
void BM_RebuildOpenReport(benchmark::State& state) {
    StartToolkit();
    CChainCalc calc;
    BuildCalculatedChain(calc, static_cast<int>(state.range(0)));
    const size_t expected = BuildReportText(calc, TuneSettings()).size();
    ShowReport(calc, nullptr);
    WaitUntilShown();
    for (auto _ : state) {
        ShowReport(calc, nullptr);
        if (!WaitUntilShown() || ReportText().size() != expected) {
            state.SkipWithError("the report is not on screen with its whole text");
            break;
        }
    }
    CloseReportWindow();
}
BENCHMARK(BM_RebuildOpenReport)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dimchain
