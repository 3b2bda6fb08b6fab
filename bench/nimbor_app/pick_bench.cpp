// What a designer waits for while building a chain: the host program's window with the real
// libdimchain loaded, its add-link command started, a click on the canvas over a dimension,
// timed until the link's row is in the library's list and both windows have repainted; a
// whole picking session; and the recalculation command with its list refill.
//
// The library runs its loop inside the host, and every pick runs in the host's point input
// nested inside that loop, so the benchmarks themselves run inside the library's loop: the
// program enters it first and runs them from there. Run under a display:
//     xvfb-run -a -s "-screen 0 1280x1024x24" build/<dir>/bin/bench_nimbor_pick
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/listctrl.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/nimbor_app/generated_chain_drawing.h"
#include "bench/nimbor_app/generated_scene_drawing.h"
#include "host/nimbor_api.h"
#include "nimbor/api/host_control.h"
#include "nimbor/app/drawing_canvas.h"
#include "nimbor/app/host_frame.h"
#include "nimbor/app/logic/library_module.h"
#include "nimbor/app/point_input.h"
#include "nimbor/model/picking.h"
#include "res/ids.h"
#include "ui/window_names.h"

extern "C" nimbor::IApplication* CreateNimborObject();

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using nimbor::app::bench::ChainClickPoint;

constexpr int kSceneEntities = 100000;

// Every question is answered "No": the save questions of a new calculation and of closing.
// Anything else that asks is written out, since a benchmark that shows a message times it.
class AnswerNo : public wxModalDialogHook {
public:
    AnswerNo() { Register(); }
    ~AnswerNo() override { Unregister(); }

protected:
    int Enter(wxDialog* dialog) override {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog)) {
            const std::string text = box->GetMessage().utf8_string();
            if (text.find("Сохранить") == std::string::npos) {
                std::fprintf(stderr, "message during the benchmark: %s\n", text.c_str());
            }
        }
        return wxID_NO;
    }
    void Exit(wxDialog*) override {}
};

struct Host {
    fs::path scratch;
    nimbor::api::HostContext* context = nullptr;
    std::unique_ptr<nimbor::app::PointInput> input;
    nimbor::app::HostFrame* frame = nullptr;
    std::map<std::string, std::string> openDrawings;  // by file name: the path opened
};

Host& TheHost() {
    static Host host;
    return host;
}

wxFrame* LibraryFrame() {
    return dynamic_cast<wxFrame*>(wxWindow::FindWindowByName(dimchain::ui::kMainFrameName));
}

// A new calculation makes a new list; the old one may wait for its destruction a while.
wxListCtrl* List() {
    for (wxWindow* child : LibraryFrame()->GetChildren()) {
        auto* list = dynamic_cast<wxListCtrl*>(child);
        if (list != nullptr && !list->IsBeingDeleted() &&
            list->GetName() == dimchain::ui::kChainListName) {
            return list;
        }
    }
    return nullptr;
}

long RowCount() {
    wxListCtrl* list = List();
    return list != nullptr ? list->GetItemCount() : -1;
}

// A click on the library's tool bar; returns when the command has ended.
void Command(int id) {
    wxToolBar* tools = LibraryFrame()->GetToolBar();
    wxCommandEvent event(wxEVT_TOOL, id);
    event.SetEventObject(tools);
    tools->ProcessWindowEvent(event);
}

// Paints what is waiting to be painted in both windows, as the display would show it.
void Repaint() {
    // Windows lay out and ask for their repaints when the program is idle, as it is next.
    wxTheApp->ProcessIdle();
    LibraryFrame()->Update();
    TheHost().frame->Update();
}

void Flush() {
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
    }
}

bool g_hideCanvas = false;

// Called once a benchmark has found where to click: with `--hide_canvas` the canvas goes.
void HideCanvasIfAsked() {
    if (g_hideCanvas) {
        TheHost().frame->Canvas().Hide();
    }
}

// The host's point input, seen from the benchmark: every call goes to the host's own, and the
// benchmark is told when an input starts waiting and when the library's callback has handled
// a point. There the windows are repainted and the time taken, so that nothing polls.
class TimingDriver : public nimbor::api::InteractionDriver {
public:
    explicit TimingDriver(nimbor::app::PointInput& input) : input_(input) {}

    // Runs once, inside the next point input, when it waits for its first point.
    std::function<void()> onWaiting;
    // Runs inside the point input after every handled point, once the windows have repainted.
    std::function<void()> afterPick;
    Clock::time_point shown;

    bool NextPoint(const nimbor::api::PointRequest& request, double& x, double& y) override {
        if (onWaiting) {
            wxTheApp->CallAfter(std::move(onWaiting));
            onWaiting = nullptr;
        }
        return input_.NextPoint(request, x, y);
    }
    void PointHandled(int result) override {
        input_.PointHandled(result);
        Repaint();
        shown = Clock::now();
        if (afterPick) {
            // Posted now, it runs in the input that waits for the next point.
            wxTheApp->CallAfter(afterPick);
        }
    }
    int RunLibraryLoop(const std::string& title) override { return input_.RunLibraryLoop(title); }
    void EndLibraryLoop() override { input_.EndLibraryLoop(); }

private:
    nimbor::app::PointInput& input_;
};

TimingDriver& Driver() {
    static TimingDriver driver(*TheHost().input);
    return driver;
}

void EndInput() {
    TheHost().input->EndInput();
}

// Opens (once) and activates a drawing written by `make`.
std::shared_ptr<nimbor::model::Drawing> ShowDrawing(const std::string& name,
                                                    const std::function<std::string()>& make) {
    Host& host = TheHost();
    std::string error;
    auto known = host.openDrawings.find(name);
    if (known == host.openDrawings.end()) {
        const std::string path = (host.scratch / name).string();
        std::ofstream(path, std::ios::binary) << make();
        if (!host.frame->OpenDocument(path, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        host.openDrawings[name] = path;
    } else if (!host.frame->ActivateDocument(known->second, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    Flush();
    return host.frame->ActiveDrawing();
}

// A pixel of the canvas where a click finds a linear dimension of the drawing shown.
wxPoint DimensionPixel(const nimbor::model::Drawing& drawing, nimbor::model::Point near) {
    const nimbor::app::ViewTransform& view = TheHost().frame->Canvas().View();
    const nimbor::app::ScreenPoint centre = view.ToScreen(near);
    for (int dy = -3; dy <= 3; ++dy) {
        for (int dx = -3; dx <= 3; ++dx) {
            const wxPoint pixel(static_cast<int>(centre.x) + dx, static_cast<int>(centre.y) + dy);
            const nimbor::model::Point at = view.ToDrawing({double(pixel.x), double(pixel.y)});
            const int ref = nimbor::model::FindObjectAt(drawing, at, drawing.PickRadius());
            const nimbor::model::DrawingObject* object = drawing.FindObject(ref);
            if (object != nullptr && object->kind == nimbor::model::ObjectKind::kLinearDimension) {
                return pixel;
            }
        }
    }
    std::fprintf(stderr, "no dimension under the pointer near (%g, %g)\n", near.x, near.y);
    std::abort();
}

void ClickCanvas(wxPoint pixel) {
    nimbor::app::DrawingCanvas& canvas = TheHost().frame->Canvas();
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = pixel.x;
    click.m_y = pixel.y;
    click.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(click);
}

std::shared_ptr<nimbor::model::Drawing> DrawingOf(int entities) {
    if (entities == 0) {
        return ShowDrawing("one_link.dxf", [] { return nimbor::app::bench::ChainDrawing(1); });
    }
    return ShowDrawing("scene.dxf",
                       [entities] { return nimbor::app::bench::SceneDrawing(entities); });
}

// One pick with a fresh calculation each time: from the left button going down over a
// dimension to its row shown in the list and both windows repainted. The click goes through
// the host's canvas and point input to the library's exported callback, which tags the
// dimension, highlights the chain, refills the list and asks for a repaint.
void BM_PickToRow(benchmark::State& state) {
    const int entities = static_cast<int>(state.range(0));
    auto drawing = DrawingOf(entities);
    // The scene's dimensions stand at odd positions of a grid 1,000 wide and 10 mm apart.
    const int middle = entities / 2 + 1;
    const nimbor::model::Point near =
        entities == 0
            ? ChainClickPoint(0, 1)
            : nimbor::model::Point{(middle % 1000) * 10.0 + 4, (middle / 1000) * 10.0 + 6};
    const wxPoint pixel = DimensionPixel(*drawing, near);
    HideCanvasIfAsked();
    for (auto _ : state) {
        Command(dimchain::res::ID_CALC_NEW);
        Clock::time_point clicked;
        Driver().onWaiting = [&] {
            clicked = Clock::now();
            ClickCanvas(pixel);
        };
        Driver().afterPick = EndInput;
        Command(dimchain::res::ID_LINK_ADD);
        state.SetIterationTime(std::chrono::duration<double>(Driver().shown - clicked).count());
        if (RowCount() != 1) {
            state.SkipWithError("the picked link is not in the list");
            break;
        }
    }
}
BENCHMARK(BM_PickToRow)
    ->ArgName("entities")
    ->Arg(0)
    ->Arg(kSceneEntities)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Picks links 0 to links - 1 of the chain one after another, each once its predecessor's row
// is shown, and ends the input after the last; `first` is the first click, `last` the last
// row shown.
void PickChain(int links, Clock::time_point& first, Clock::time_point& last) {
    int picked = 0;
    Driver().onWaiting = [&] {
        first = Clock::now();
        TheHost().frame->Canvas().IndicatePoint(ChainClickPoint(0, links));
    };
    Driver().afterPick = [&] {
        if (++picked < links) {
            TheHost().frame->Canvas().IndicatePoint(ChainClickPoint(picked, links));
            return;
        }
        last = Driver().shown;
        EndInput();
    };
    Command(dimchain::res::ID_LINK_ADD);
    Driver().afterPick = nullptr;
}

std::shared_ptr<nimbor::model::Drawing> ChainOf(int links) {
    return ShowDrawing("chain_" + std::to_string(links) + ".dxf",
                       [links] { return nimbor::app::bench::ChainDrawing(links); });
}

// A session of one add-link command picking a whole chain in a drawing of the chain alone,
// from the first click to the last row shown.
void BM_PickSession(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    ChainOf(links);
    HideCanvasIfAsked();
    for (auto _ : state) {
        Command(dimchain::res::ID_CALC_NEW);
        Clock::time_point first;
        Clock::time_point last;
        PickChain(links, first, last);
        state.SetIterationTime(std::chrono::duration<double>(last - first).count());
        if (RowCount() != links) {
            state.SkipWithError("not every link is in the list");
            break;
        }
    }
    state.SetComplexityN(links);
}
BENCHMARK(BM_PickSession)
    ->ArgName("links")
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

// The closing link's row (the red one) shows a nominal value.
bool ClosingRowIsCalculated() {
    wxListCtrl* list = List();
    for (long row = 0; row < list->GetItemCount(); ++row) {
        if (list->GetItemTextColour(row) == wxColour(255, 0, 0)) {
            const wxString nominal = list->GetItemText(row, 1);
            return !nominal.empty() && nominal != "*";
        }
    }
    return false;
}

// "Пересчитать" on a chain of 1,000 links and its closing link: the command as a whole, the
// list refilled and repainted.
void BM_RecalcCommand(benchmark::State& state) {
    const int links = static_cast<int>(state.range(0));
    ChainOf(links);
    HideCanvasIfAsked();
    Command(dimchain::res::ID_CALC_NEW);
    Clock::time_point first;
    Clock::time_point last;
    PickChain(links, first, last);
    Driver().onWaiting = [links] {
        TheHost().frame->Canvas().IndicatePoint(ChainClickPoint(links, links));
    };
    Driver().afterPick = EndInput;
    Command(dimchain::res::ID_LINK_PICKCLOSING);
    Driver().afterPick = nullptr;
    Flush();
    if (RowCount() != links + 1) {
        state.SkipWithError("the chain is not in the list");
        return;
    }
    for (auto _ : state) {
        Command(dimchain::res::ID_CALC_RECALC);
        Repaint();
    }
    if (!ClosingRowIsCalculated()) {
        state.SkipWithError("the recalculation gave the closing link no value");
    }
}
BENCHMARK(BM_RecalcCommand)->ArgName("links")->Arg(1000)->Unit(benchmark::kMillisecond);

// The host's window and its point input, made as the host program makes them, and the library
// loaded from beside the program.
nimbor::app::LibraryModule* StartHost() {
    Host& host = TheHost();
    auto* control = dynamic_cast<nimbor::api::IHostControl*>(CreateNimborObject());
    host.context = &control->Context();
    host.input = std::make_unique<nimbor::app::PointInput>([](const std::string& prompt) {
        if (TheHost().frame != nullptr) {
            TheHost().frame->SetStatusText(wxString::FromUTF8(prompt), 0);
        }
    });
    host.frame = new nimbor::app::HostFrame(*host.context, *host.input);
    host.context->SetDriver(&Driver());
    host.context->SetMainWindow(host.frame);
    host.context->SetMessageSink(
        [](const std::string& text) { std::fprintf(stderr, "host message: %s\n", text.c_str()); });
    host.frame->SetSize(1280, 900);
    host.frame->Show();
    std::string error;
    const fs::path program = fs::read_symlink("/proc/self/exe");
    auto library = nimbor::app::LibraryModule::Load(
        (program.parent_path() / "libdimchain.so").string(), error);
    if (!library) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::exit(1);
    }
    host.frame->AddLibrary(std::move(library));
    return host.frame->FindLibrary("");
}

// The library's settings in the scratch folder: its window stays open while the user picks,
// so that the list is seen to change.
void WriteSettings(const fs::path& scratch) {
    fs::create_directories(scratch / "nimbor");
    std::ofstream(scratch / "nimbor" / "DimChain.cfg") << "[Tune]\nbMinimize=0\n";
    setenv("XDG_CONFIG_HOME", scratch.c_str(), 1);
    setenv("GSETTINGS_BACKEND", "memory", 0);
}

// `--hide_canvas` leaves the canvas's share out: the host's window shows no drawing, so that
// what remains is the library's and the host's model's.
bool TakeHideCanvasFlag(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--hide_canvas") {
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const bool hideCanvas = TakeHideCanvasFlag(argc, argv);
    benchmark::Initialize(&argc, argv);
    Host& host = TheHost();
    host.scratch = fs::temp_directory_path() / ("nimbor_pick_bench_" + std::to_string(getpid()));
    WriteSettings(host.scratch);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "no display: run the benchmark under xvfb-run -a\n");
        return 1;
    }
    AnswerNo answers;
    nimbor::app::LibraryModule* library = StartHost();
    g_hideCanvas = hideCanvas;
    // The library starts only over an open drawing.
    DrawingOf(0);
    wxTheApp->CallAfter([] {
        Flush();
        if (LibraryFrame() == nullptr) {
            std::fprintf(stderr, "the library's window did not open\n");
            return;
        }
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        LibraryFrame()->Close();
    });
    std::string error;
    if (!host.frame->RunLibrary(*library, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    host.frame->ForceClose();
    Flush();
    wxEntryCleanup();
    fs::remove_all(host.scratch);
    return 0;
}
