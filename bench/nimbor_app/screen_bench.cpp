// What a designer waits for on screen: the host's real window with its canvas and status bar,
// shown under a display, painting a large drawing (open, fit and the first paint; a zoom step;
// a pan step; a highlight switched on and off), and the library writing every row of a
// calculation back into its dimension, one command after the other, each followed by the
// canvas's repaint. Every step is timed until the canvas has really painted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/nimbor_app/generated_scene_drawing.h"
#include "bench/support/first_dimensions.h"
#include "common/prompt_service.h"
#include "common/tune_settings.h"
#include "host/host_link.h"
#include "host/write_back.h"
#include "nimbor/api/host_control.h"
#include "nimbor/app/drawing_canvas.h"
#include "nimbor/app/host_frame.h"
#include "nimbor/app/logic/drawing_files.h"
#include "nimbor/app/point_input.h"

extern "C" nimbor::IApplication* CreateNimborObject();

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 800;
constexpr int kWrittenLinks = 250;

// The toolkit with an event loop of its own, and the host's window shown on the display.
struct Screen {
    nimbor::IApplication* app = nullptr;
    nimbor::api::HostContext* context = nullptr;
    std::unique_ptr<nimbor::app::PointInput> input;
    nimbor::app::HostFrame* frame = nullptr;
    wxGUIEventLoop* loop = nullptr;

    nimbor::app::DrawingCanvas& Canvas() { return frame->Canvas(); }
};

Screen& TheScreen() {
    static Screen screen = [] {
        static int argc = 1;
        static char name[] = "bench_nimbor_screen";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
            std::fprintf(stderr, "no display: run the benchmark under xvfb-run -a\n");
            std::exit(1);
        }
        Screen made;
        made.loop = new wxGUIEventLoop;
        wxEventLoopBase::SetActive(made.loop);
        made.app = CreateNimborObject();
        made.context = &dynamic_cast<nimbor::api::IHostControl*>(made.app)->Context();
        nimbor::app::HostFrame* frame = nullptr;
        made.input = std::make_unique<nimbor::app::PointInput>([&frame](const std::string& p) {
            if (frame != nullptr) {
                frame->SetStatusText(wxString::FromUTF8(p.c_str()), 0);
            }
        });
        made.frame = new nimbor::app::HostFrame(*made.context, *made.input);
        frame = made.frame;
        made.context->SetDriver(made.input.get());
        made.context->SetMainWindow(static_cast<wxFrame*>(made.frame));
        made.frame->SetSize(kWindowWidth, kWindowHeight);
        made.frame->Show();
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!made.frame->Canvas().IsShownOnScreen() && Clock::now() < deadline) {
            made.loop->DispatchTimeout(10);
        }
        return made;
    }();
    return screen;
}

// Lets the toolkit run until the canvas has painted once more than `before`.
void WaitForPaint(Screen& screen, int before) {
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (screen.Canvas().PaintCount() == before) {
        wxTheApp->ProcessPendingEvents();
        screen.Canvas().Update();
        if (screen.Canvas().PaintCount() != before) {
            break;
        }
        screen.loop->DispatchTimeout(1);
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "the canvas never painted\n");
            std::abort();
        }
    }
}

// Runs what is still pending (the window's first paints, a fit after a resize) before timing.
void Settle(Screen& screen) {
    for (int i = 0; i < 20; ++i) {
        wxTheApp->ProcessPendingEvents();
        screen.loop->DispatchTimeout(1);
    }
    screen.Canvas().Update();
}

class DrawingFile {
public:
    explicit DrawingFile(int entities)
        : path_((std::filesystem::temp_directory_path() /
                 ("nimbor_screen_bench_" + std::to_string(::getpid()) + "_" +
                  std::to_string(entities) + ".dxf"))
                    .string()) {
        std::ofstream(path_, std::ios::binary) << nimbor::app::bench::SceneDrawing(entities);
    }
    ~DrawingFile() { std::filesystem::remove(path_); }
    DrawingFile(const DrawingFile&) = delete;
    DrawingFile& operator=(const DrawingFile&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& PathOf(int entities) {
    static std::map<int, std::unique_ptr<DrawingFile>> files;
    auto& file = files[entities];
    if (!file) {
        file = std::make_unique<DrawingFile>(entities);
    }
    return file->Path();
}

void Open(Screen& screen, int entities) {
    std::string error;
    if (!screen.frame->OpenDocument(PathOf(entities), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
}

void CloseAll(Screen& screen) {
    while (auto drawing = screen.frame->ActiveDrawing()) {
        screen.Canvas().Forget(drawing->Reference());
        screen.context->Session().Close(drawing->Reference());
        screen.Canvas().Show(screen.frame->ActiveDrawing());
    }
    Settle(screen);
}

// The drawing open, shown and painted, kept open for the steps after it.
Screen& ShownDrawing(int entities) {
    Screen& screen = TheScreen();
    static int shown = 0;
    if (shown != entities) {
        CloseAll(screen);
        Open(screen, entities);
        shown = entities;
    }
    Settle(screen);
    return screen;
}

// What the user waits for after choosing the file: it opened, fitted and on screen.
void BM_ScreenOpenFitPaint(benchmark::State& state) {
    Screen& screen = TheScreen();
    const int entities = static_cast<int>(state.range(0));
    PathOf(entities);
    CloseAll(screen);
    for (auto _ : state) {
        const int before = screen.Canvas().PaintCount();
        Open(screen, entities);
        WaitForPaint(screen, before);
        state.PauseTiming();
        CloseAll(screen);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScreenOpenFitPaint)
    ->ArgName("entities")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// An open drawing shown again (its scene made afresh), fitted and painted: the canvas's share
// of opening.
void BM_ScreenFitPaint(benchmark::State& state) {
    Screen& screen = ShownDrawing(static_cast<int>(state.range(0)));
    auto drawing = screen.frame->ActiveDrawing();
    for (auto _ : state) {
        state.PauseTiming();
        screen.Canvas().Show(nullptr);
        screen.Canvas().Forget(drawing->Reference());
        Settle(screen);
        const int before = screen.Canvas().PaintCount();
        state.ResumeTiming();
        screen.Canvas().Show(drawing);
        WaitForPaint(screen, before);
    }
}
BENCHMARK(BM_ScreenFitPaint)
    ->ArgName("entities")
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// One wheel step in or out about the middle of the fitted drawing, until it is on screen.
void BM_ScreenZoomStep(benchmark::State& state) {
    Screen& screen = ShownDrawing(static_cast<int>(state.range(0)));
    screen.Canvas().ZoomToFit();
    Settle(screen);
    bool in = true;
    for (auto _ : state) {
        const int before = screen.Canvas().PaintCount();
        screen.Canvas().ZoomBy(in ? 1.25 : 0.8);
        WaitForPaint(screen, before);
        in = !in;
    }
}
BENCHMARK(BM_ScreenZoomStep)
    ->ArgName("entities")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// One step of a drag with the middle button, to and fro, until it is on screen.
void BM_ScreenPanStep(benchmark::State& state) {
    Screen& screen = ShownDrawing(static_cast<int>(state.range(0)));
    screen.Canvas().ZoomToFit();
    Settle(screen);
    double step = 40;
    for (auto _ : state) {
        const int before = screen.Canvas().PaintCount();
        screen.Canvas().PanBy(step, step / 2);
        WaitForPaint(screen, before);
        step = -step;
    }
}
BENCHMARK(BM_ScreenPanStep)
    ->ArgName("entities")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

int FirstDimension(const nimbor::model::Drawing& drawing) {
    for (const auto& object : drawing.Objects()) {
        if (object.kind == nimbor::model::ObjectKind::kLinearDimension) {
            return object.ref;
        }
    }
    return 0;
}

// A pick's highlight on, then off, until each is on screen.
void BM_ScreenHighlightToggle(benchmark::State& state) {
    Screen& screen = ShownDrawing(static_cast<int>(state.range(0)));
    auto drawing = screen.frame->ActiveDrawing();
    const int ref = FirstDimension(*drawing);
    bool on = true;
    for (auto _ : state) {
        const int before = screen.Canvas().PaintCount();
        drawing->SetLit(ref, on);
        WaitForPaint(screen, before);
        on = !on;
    }
    drawing->SetLit(ref, false);
}
BENCHMARK(BM_ScreenHighlightToggle)
    ->ArgName("entities")
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// ---- write-back through the library's own path

// Any message means the measured path went wrong: a benchmark of a failure measures nothing.
class AbortingPrompts : public dimchain::IPromptService {
public:
    AbortingPrompts() { dimchain::SetPromptService(this); }
    ~AbortingPrompts() override { dimchain::SetPromptService(nullptr); }
    dimchain::MessageAnswer ShowMessage(const std::string& text,
                                        dimchain::MessageButtons) override {
        std::fprintf(stderr, "unexpected message: %s\n", text.c_str());
        std::abort();
    }
};

using dimchain::bench::FirstDimensions;

// "Изменить в документ" on every row of a 250-link calculation, one command (one turn of the
// event loop) per row as the list runs it, and the canvas's repaint after each: until the last
// row's dimension is on screen. Each round writes other values, so every text really changes.
void BM_ScreenWriteBackEveryRow(benchmark::State& state) {
    Screen& screen = ShownDrawing(static_cast<int>(state.range(0)));
    auto drawing = screen.frame->ActiveDrawing();
    dimchain::TuneSettings() = dimchain::CTuneSettings();
    dimchain::TuneSettings().Load("/nonexistent-directory/DimChain.cfg");
    AbortingPrompts prompts;
    dimchain::HostLink().Attach(screen.app);
    const std::vector<int> dimensions = FirstDimensions(*drawing, kWrittenLinks);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int ref : dimensions) {
            const int before = screen.Canvas().PaintCount();
            wxTheApp->CallAfter([ref, round] {
                dimchain::CChainLink view;
                view.valid = 1;
                view.hostRef = ref;
                view.nominal = 20 + round % 2;
                view.upperDev = 0.021;
                view.lowerDev = 0.0;
                dimchain::WriteLinkToDimension(nullptr, view);
            });
            WaitForPaint(screen, before);
        }
    }
    dimchain::HostLink().Release();
    if (!drawing->IsModified()) {
        state.SkipWithError("nothing was written");
    }
    state.SetItemsProcessed(state.iterations() * kWrittenLinks);
}
BENCHMARK(BM_ScreenWriteBackEveryRow)
    ->ArgName("entities")
    ->Arg(100000)
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

}  // namespace
