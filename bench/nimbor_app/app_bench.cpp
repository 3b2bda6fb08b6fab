// How fast the host opens and draws a large drawing (lines, some of them dashed, inserts of a
// block, and dimensions drawn through their own blocks), and how quickly a click during point
// input reaches a pick callback: the host's half of a pick. A pick with the library's own
// callback, to its row in the library's list, is timed by bench_nimbor_pick.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/nimbor_app/generated_scene_drawing.h"
#include "host/nimbor_api.h"
#include "nimbor/api/host_control.h"
#include "nimbor/app/drawing_canvas.h"
#include "nimbor/app/logic/drawing_files.h"
#include "nimbor/app/logic/drawing_scene.h"
#include "nimbor/app/point_input.h"

extern "C" nimbor::IApplication* CreateNimborObject();

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEntities = 100000;
constexpr int kCanvasWidth = 1000;
constexpr int kCanvasHeight = 650;

// The toolkit, a window with a canvas and the host's application object, made once.
struct Host {
    nimbor::IApplication* app = nullptr;
    nimbor::api::HostContext* context = nullptr;
    std::unique_ptr<nimbor::app::PointInput> input;
    wxFrame* frame = nullptr;
    nimbor::app::DrawingCanvas* canvas = nullptr;
};

Host& TheHost() {
    static Host host = [] {
        static int argc = 1;
        static char name[] = "bench_nimbor_app";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp);
        if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
            std::fprintf(stderr, "no display: run the benchmark under xvfb-run -a\n");
            std::exit(1);
        }
        Host made;
        made.app = CreateNimborObject();
        made.context = &dynamic_cast<nimbor::api::IHostControl*>(made.app)->Context();
        made.input = std::make_unique<nimbor::app::PointInput>(nullptr);
        made.context->SetDriver(made.input.get());
        made.frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition,
                                 wxSize(kCanvasWidth, kCanvasHeight));
        made.canvas = new nimbor::app::DrawingCanvas(made.frame, *made.input, nullptr);
        made.canvas->SetSize(kCanvasWidth, kCanvasHeight);
        return made;
    }();
    return host;
}

const std::string& DrawingPath() {
    static const std::string path = [] {
        std::string file = (std::filesystem::temp_directory_path() /
                            ("nimbor_app_bench_" + std::to_string(::getpid()) + ".dxf"))
                               .string();
        std::ofstream(file, std::ios::binary) << nimbor::app::bench::SceneDrawing(kEntities);
        std::atexit([] { std::filesystem::remove(DrawingPath()); });
        return file;
    }();
    return path;
}

std::shared_ptr<nimbor::model::Drawing> Open(Host& host) {
    std::string error;
    auto drawing = nimbor::app::OpenDrawingFile(host.context->Session(), DrawingPath(), error);
    if (!drawing) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    return drawing;
}

void Close(Host& host, const std::shared_ptr<nimbor::model::Drawing>& drawing) {
    host.canvas->Show(nullptr);
    host.canvas->Forget(drawing->Reference());
    host.context->Session().Close(drawing->Reference());
}

void Draw(Host& host) {
    wxBitmap bitmap(kCanvasWidth, kCanvasHeight, 24);
    wxMemoryDC dc(bitmap);
    host.canvas->Render(dc, wxSize(kCanvasWidth, kCanvasHeight));
}

// What the user waits for: the file opened, the whole drawing fitted and drawn once.
void BM_OpenAndDraw100k(benchmark::State& state) {
    Host& host = TheHost();
    DrawingPath();
    for (auto _ : state) {
        auto drawing = Open(host);
        host.canvas->Show(drawing);
        Draw(host);
        state.PauseTiming();
        Close(host, drawing);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAndDraw100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// Drawing alone: the whole drawing drawn again after a change of the view (a zoom by 1 keeps
// the view where it is but makes the canvas draw its kept picture of the geometry afresh).
void BM_Redraw100k(benchmark::State& state) {
    Host& host = TheHost();
    auto drawing = Open(host);
    host.canvas->Show(drawing);
    for (auto _ : state) {
        host.canvas->ZoomBy(1.0);
        Draw(host);
    }
    Close(host, drawing);
}
BENCHMARK(BM_Redraw100k)->Unit(benchmark::kMillisecond);

// What the canvas draws, made from the drawing once after every change to it.
void BM_BuildScene100k(benchmark::State& state) {
    Host& host = TheHost();
    auto drawing = Open(host);
    for (auto _ : state) {
        benchmark::DoNotOptimize(nimbor::app::BuildScene(*drawing));
    }
    Close(host, drawing);
}
BENCHMARK(BM_BuildScene100k)->Unit(benchmark::kMillisecond);

// ---- click to callback

Clock::time_point clickedAt;
double roundTripSeconds = 0.0;

}  // namespace

// A stand-in for a library's pick callback that only finds the object under the point, so
// that what is timed is the host's half of a pick alone.
extern "C" __attribute__((visibility("default"))) int BenchPickCallback(int, void* px, void* py,
                                                                        void*, void*, void*) {
    Host& host = TheHost();
    auto document = host.app->GetActiveDocument();
    const int object = document->FindObjectAt(*static_cast<double*>(px), *static_cast<double*>(py),
                                              document->GetPickRadius());
    roundTripSeconds = std::chrono::duration<double>(Clock::now() - clickedAt).count();
    // The input ends once this point is taken, as the user's Esc would end it.
    wxTheApp->CallAfter([&host] { host.input->EndInput(); });
    return object != 0 ? 1 : 0;
}

namespace {

// From the left button going down on the canvas to the stand-in callback having found the
// object: the canvas maps the pixel, the point input's loop returns, the host calls the
// callback. The library's work after that (tag, highlight, list, repaint) is not in it.
void BM_ClickToCallback(benchmark::State& state) {
    Host& host = TheHost();
    std::shared_ptr<nimbor::model::Drawing> drawing;
    if (state.range(0) > 0) {
        drawing = Open(host);
    } else {
        drawing = host.context->Session().OpenDrawing("small.dxf");
        drawing->AddObject(nimbor::model::ObjectKind::kSegment,
                           nimbor::model::SegmentGeometry{{0, 0}, {100, 0}});
    }
    host.canvas->Show(drawing);
    auto request = nimbor::NewParams<nimbor::IRequestParams>(*host.app);
    request->Init();
    request->SetPrompt("pick");
    request->SetCallback("BenchPickCallback", dlopen(nullptr, RTLD_NOW), nullptr);
    auto document = host.app->GetActiveDocument();
    for (auto _ : state) {
        wxTheApp->CallAfter([&host] {
            wxMouseEvent click(wxEVT_LEFT_DOWN);
            click.m_x = kCanvasWidth / 2;
            click.m_y = kCanvasHeight / 2;
            click.SetEventObject(host.canvas);
            clickedAt = Clock::now();
            host.canvas->ProcessWindowEvent(click);
        });
        double x = 0;
        double y = 0;
        document->RequestPoint(*request, x, y, nullptr);
        state.SetIterationTime(roundTripSeconds);
    }
    Close(host, drawing);
}
BENCHMARK(BM_ClickToCallback)
    ->ArgName("entities")
    ->Arg(0)
    ->Arg(kEntities)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
