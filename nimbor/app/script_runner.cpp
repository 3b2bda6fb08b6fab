#include "nimbor/app/script_runner.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/listctrl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "nimbor/app/drawing_canvas.h"
#include "nimbor/app/host_frame.h"
#include "nimbor/app/library_windows.h"
#include "nimbor/app/nested_loop.h"
#include "nimbor/app/point_input.h"
#include "nimbor/app/window_capture.h"
#include "nimbor/cli/drawing_listing.h"

namespace nimbor::app {
namespace {

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// How soon the runner looks again when it had to let an idle moment pass.
constexpr int kWakeUpMilliseconds = 2;

bool ExpectEqual(const std::string& what, const std::string& actual, const std::string& wanted,
                 std::string& error) {
    if (actual == wanted) {
        return true;
    }
    error = what + ": '" + actual + "', ожидалось '" + wanted + "'";
    return false;
}

int CountObjects(const model::Drawing& drawing, bool model::DrawingObject::*flag) {
    return static_cast<int>(std::count_if(drawing.Objects().begin(), drawing.Objects().end(),
                                          [flag](const auto& o) { return o.*flag; }));
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, std::string scriptPath, HostFrame& frame,
                           PointInput& input)
    : script_(std::move(script)),
      scriptPath_(std::move(scriptPath)),
      scriptDirectory_(DirectoryOf(scriptPath_)),
      frame_(frame),
      input_(input),
      answers_([this](const std::string& why) { Fail(why); }) {
    wakeUp_.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); });
}

ScriptRunner::~ScriptRunner() {
    wakeUp_.Stop();
    answers_.Unregister();
    wxTheApp->Unbind(wxEVT_IDLE, &ScriptRunner::OnIdle, this);
}

void ScriptRunner::Start() {
    answers_.Register();
    wxTheApp->Bind(wxEVT_IDLE, &ScriptRunner::OnIdle, this);
}

std::string ScriptRunner::Resolve(const std::string& path) const {
    if (path.empty() || path == "-" || path[0] == '/') {
        return path;
    }
    return scriptDirectory_ + "/" + path;
}

void ScriptRunner::Fail(const std::string& why) {
    if (finished_) {
        return;
    }
    failed_ = true;
    // Before the first step, what failed came from the command line, not from a line.
    std::cerr << scriptPath_ << (currentLine_ > 0 ? ":" + std::to_string(currentLine_) : "") << ": "
              << why << std::endl;
    Finish();
}

void ScriptRunner::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    // Closing from inside a step would pull the window away under it; close once idle.
    wxTheApp->CallAfter([this] { frame_.ForceClose(); });
}

void ScriptRunner::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (finished_) {
        return;
    }
    wxEventLoopBase* active = wxEventLoopBase::GetActive();
    // A step now would run inside a loop that is ending, inside the step still running in this
    // loop, or before the dialog a step opened has been answered and closed; look again a
    // little later.
    if (NestedLoop::AnyExitPending() || answers_.DialogOpen() ||
        std::find(loopsInStep_.begin(), loopsInStep_.end(), active) != loopsInStep_.end()) {
        if (!wakeUp_.IsRunning()) {
            wakeUp_.StartOnce(kWakeUpMilliseconds);
        }
        return;
    }
    if (next_ >= script_.steps.size()) {
        Finish();
        return;
    }
    const ScriptStep& step = script_.steps[next_++];
    currentLine_ = step.line;
    loopsInStep_.push_back(active);
    // A step may wait in a loop of its own (a point input, a dialog) while the following steps
    // run. Idle processing resumes inside that loop only when something wakes it, and the loop
    // may have nothing else to wake for: the wake-up is set before the step, not only after it.
    if (!wakeUp_.IsRunning()) {
        wakeUp_.StartOnce(kWakeUpMilliseconds);
    }
    std::string error;
    const bool ok = RunScriptStep(*this, step, error);
    loopsInStep_.pop_back();
    if (!ok && !finished_) {
        currentLine_ = step.line;
        Fail(error);
    }
    // The next step waits for the next turn of the loops: a loop the step ended (a dialog's,
    // a point input's) must get the chance to return first, which it cannot while idle
    // processing goes on.
    if (!wakeUp_.IsRunning()) {
        wakeUp_.StartOnce(kWakeUpMilliseconds);
    }
}

bool ScriptRunner::Open(const ScriptStep& step, std::string& error) {
    return frame_.OpenDocument(Resolve(step.args[0]), error);
}

bool ScriptRunner::Activate(const ScriptStep& step, std::string& error) {
    return frame_.ActivateDocument(step.args[0], error);
}

bool ScriptRunner::Save(const ScriptStep& step, std::string& error) {
    return frame_.SaveActive(step.args.empty() ? "" : Resolve(step.args[0]), error);
}

bool ScriptRunner::Close(const ScriptStep&, std::string& error) {
    if (!frame_.CloseActive()) {
        error = "чертеж не закрыт";
        return false;
    }
    return true;
}

bool ScriptRunner::Library(const ScriptStep& step, std::string& error) {
    std::unique_ptr<LibraryModule> library = LibraryModule::Load(Resolve(step.args[0]), error);
    if (!library) {
        return false;
    }
    frame_.AddLibrary(std::move(library));
    return true;
}

bool ScriptRunner::Run(const ScriptStep& step, std::string& error) {
    const std::string title = step.args.empty() ? "" : step.args[0];
    LibraryModule* library = frame_.FindLibrary(title);
    if (library == nullptr) {
        error = title.empty() ? "ни одна библиотека не загружена" : "нет библиотеки " + title;
        return false;
    }
    return frame_.RunLibrary(*library, error);
}

bool ScriptRunner::Zoom(const ScriptStep& step, std::string& error) {
    const std::string& how = step.args[0];
    wxCommandEvent zoom(wxEVT_MENU, how == "fit"   ? wxID_ZOOM_FIT
                                    : how == "in"  ? wxID_ZOOM_IN
                                    : how == "out" ? wxID_ZOOM_OUT
                                                   : wxID_NONE);
    if (zoom.GetId() == wxID_NONE) {
        error = "zoom: нужно fit, in или out";
        return false;
    }
    frame_.ProcessWindowEvent(zoom);
    return true;
}

bool ScriptRunner::Echo(const ScriptStep& step, std::string&) {
    std::string line;
    for (const std::string& word : step.args) {
        line += (line.empty() ? "" : " ") + word;
    }
    std::cout << line << std::endl;
    return true;
}

bool ScriptRunner::Quit(const ScriptStep&, std::string&) {
    Finish();
    return true;
}

bool ScriptRunner::Command(const ScriptStep& step, std::string& error) {
    wxWindow* frame = FindNamedWindow(kLibraryMainFrameName);
    if (frame == nullptr) {
        error = "главное окно библиотеки не открыто";
        return false;
    }
    int id = wxID_NONE;
    if (!ParseScriptInteger(step.args[0], id)) {
        id = FindToolByTip(frame, step.args[0]);
        if (id == wxID_NONE) {
            error = "нет кнопки с подсказкой '" + step.args[0] + "'";
            return false;
        }
    }
    return SendFrameCommand(frame, id, error);
}

bool ScriptRunner::Select(const ScriptStep& step, std::string& error) {
    wxListCtrl* list = FindLibraryList();
    int row = 0;
    if (list == nullptr) {
        error = "список библиотеки не открыт";
        return false;
    }
    if (!ParseScriptInteger(step.args[0], row) || !SelectListRow(*list, row)) {
        error = "в списке нет строки " + step.args[0];
        return false;
    }
    return true;
}

bool ScriptRunner::PointOfStep(const ScriptStep& step, model::Point& point, std::string& error) {
    if (!ParseScriptNumber(step.args[0], point.x) || !ParseScriptNumber(step.args[1], point.y)) {
        error = "point: нужны два числа";
        return false;
    }
    if (!input_.Waiting()) {
        error = "ввод точки не ожидается";
        return false;
    }
    return true;
}

bool ScriptRunner::Point(const ScriptStep& step, std::string& error) {
    model::Point point{0, 0};
    return PointOfStep(step, point, error) && frame_.Canvas().IndicatePoint(point);
}

bool ScriptRunner::Click(const ScriptStep& step, std::string& error) {
    model::Point point{0, 0};
    if (!PointOfStep(step, point, error)) {
        return false;
    }
    // A click goes the whole way a user's does: from the pixel under the point through the
    // canvas's mouse handling.
    DrawingCanvas& canvas = frame_.Canvas();
    const ScreenPoint pixel = canvas.View().ToScreen(point);
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.m_x = static_cast<int>(std::lround(pixel.x));
    click.m_y = static_cast<int>(std::lround(pixel.y));
    click.SetEventObject(&canvas);
    canvas.ProcessWindowEvent(click);
    return true;
}

bool ScriptRunner::End(const ScriptStep& step, std::string& error) {
    const std::string how = step.args.empty() ? "esc" : step.args[0];
    if (!input_.Waiting()) {
        error = "ввод точки не ожидается";
        return false;
    }
    DrawingCanvas& canvas = frame_.Canvas();
    if (how == "esc") {
        // The key goes where the keyboard focus is, often a library window, as a real one does.
        wxWindow* target = wxWindow::FindFocus() != nullptr ? wxWindow::FindFocus() : &canvas;
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(target);
        target->ProcessWindowEvent(key);
    } else if (how == "right") {
        wxMouseEvent click(wxEVT_RIGHT_DOWN);
        click.SetEventObject(&canvas);
        canvas.ProcessWindowEvent(click);
    } else {
        error = "end: нужно esc или right";
        return false;
    }
    return true;
}

bool ScriptRunner::Answer(const ScriptStep& step, std::string& error) {
    DialogAnswer answer;
    const std::string& what = step.args[0];
    if (what == "message") {
        answer.kind = DialogAnswer::Kind::kMessage;
        answer.button = step.args[1];
        if (DialogAnswers::ButtonId(answer.button) == wxID_NONE) {
            error = "нет кнопки " + answer.button;
            return false;
        }
    } else if (what == "file") {
        answer.kind = DialogAnswer::Kind::kFile;
        answer.path = step.args[1] == "cancel" ? "" : Resolve(step.args[1]);
    } else {
        error = "answer: нужно message или file";
        return false;
    }
    answers_.Queue(std::move(answer));
    return true;
}

bool ScriptRunner::Dialog(const ScriptStep& step, std::string& error) {
    DialogAnswer answer;
    answer.kind = DialogAnswer::Kind::kDialog;
    answer.button = step.args[0];
    if (DialogAnswers::ButtonId(answer.button) == wxID_NONE) {
        error = "нет кнопки " + answer.button;
        return false;
    }
    if ((step.args.size() - 1) % 2 != 0) {
        error = "dialog: после кнопки нужны пары из номера элемента и значения";
        return false;
    }
    for (size_t i = 1; i + 1 < step.args.size(); i += 2) {
        int id = 0;
        if (!ParseScriptInteger(step.args[i], id)) {
            error = "не номер элемента: " + step.args[i];
            return false;
        }
        answer.values.emplace_back(id, step.args[i + 1]);
    }
    answers_.Queue(std::move(answer));
    return true;
}

bool ScriptRunner::Expect(const ScriptStep& step, std::string& error) {
    const std::string& what = step.args[0];
    const auto& args = step.args;
    if (what == "message") {
        const auto& messages = answers_.Messages();
        return ExpectEqual("последнее сообщение", messages.empty() ? "" : messages.back(), args[1],
                           error);
    }
    if (what == "prompt") {
        return ExpectEqual("подсказка", input_.Prompt(), args[1], error);
    }
    if (what == "callback") {
        return ExpectEqual("последний результат вызова",
                           std::to_string(input_.LastCallbackResult()), args[1], error);
    }
    if (what == "file") {
        if (!std::ifstream(Resolve(args[1])).good()) {
            error = "нет файла " + Resolve(args[1]);
            return false;
        }
        return true;
    }
    const auto active = frame_.ActiveDrawing();
    if (what == "active") {
        return ExpectEqual("активный чертеж", active ? BaseName(active->FileName()) : "", args[1],
                           error);
    }
    if (what == "lit" || what == "selected") {
        const int count =
            active ? CountObjects(*active, what == "lit" ? &model::DrawingObject::lit
                                                         : &model::DrawingObject::selected)
                   : 0;
        return ExpectEqual("число объектов " + what, std::to_string(count), args[1], error);
    }
    wxListCtrl* list = FindLibraryList();
    if (what == "rows" || what == "cell") {
        if (list == nullptr) {
            error = "список библиотеки не открыт";
            return false;
        }
        if (what == "rows") {
            return ExpectEqual("число строк", std::to_string(list->GetItemCount()), args[1], error);
        }
        int row = 0;
        int column = 0;
        if (args.size() != 4 || !ParseScriptInteger(args[1], row) ||
            !ParseScriptInteger(args[2], column) || row < 0 || row >= list->GetItemCount() ||
            column < 0 || column >= std::max(1, list->GetColumnCount())) {
            error = "expect cell: нужны существующая строка, столбец и текст";
            return false;
        }
        return ExpectEqual("ячейка " + args[1] + " " + args[2], ListCell(*list, row, column),
                           args[3], error);
    }
    error = "нельзя проверить '" + what + "'";
    return false;
}

bool ScriptRunner::WriteText(const std::string& path, const std::string& text, std::string& error) {
    if (path == "-") {
        // Whatever the script prints next starts on a line of its own.
        std::cout << text << (text.empty() || text.back() == '\n' ? "" : "\n") << std::flush;
        return true;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) {
        error = "Не удалось записать " + path;
        return false;
    }
    return true;
}

bool ScriptRunner::Write(const ScriptStep& step, std::string& error) {
    const std::string& what = step.args[0];
    const std::string path = Resolve(step.args[1]);
    if (what == "list") {
        wxListCtrl* list = FindLibraryList();
        if (list == nullptr) {
            error = "список библиотеки не открыт";
            return false;
        }
        return WriteText(path, ListText(*list), error);
    }
    if (what == "report") {
        std::string text;
        if (!WindowText(FindNamedWindow(kLibraryReportTextName), text)) {
            error = "окно отчета не открыто";
            return false;
        }
        return WriteText(path, text, error);
    }
    if (what == "objects") {
        const auto active = frame_.ActiveDrawing();
        if (!active) {
            error = "Нет открытого чертежа";
            return false;
        }
        std::ostringstream listing;
        cli::ListDrawing(*active, listing);
        return WriteText(path, listing.str(), error);
    }
    if (what == "screenshot") {
        const std::string window = step.args.size() > 2 ? step.args[2] : "canvas";
        if (window == "canvas") {
            return CaptureCanvas(frame_.Canvas(), path, error);
        }
        wxWindow* target = window == "main" ? &frame_ : FindNamedWindow(window);
        if (target == nullptr) {
            error = "нет окна " + window;
            return false;
        }
        return CaptureWindow(target, path, error);
    }
    error = "write: нужно list, report, objects или screenshot";
    return false;
}

}  // namespace nimbor::app
