// The canvas keeps a picture of the drawing's geometry and draws highlights and selection over
// it: marking objects, adding attributes and the like do not draw the geometry again, and the
// marks still show on the window as GTK draws it. What changes the geometry's look does.
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "nimbor/app/drawing_canvas.h"
#include "nimbor/app/logic/display_style.h"
#include "nimbor/app/point_input.h"
#include "nimbor/app/window_capture.h"
#include "png_colours.h"

namespace nimbor::app::testing {
namespace {

using Clock = std::chrono::steady_clock;

class CanvasMarksTest : public ::testing::Test {
protected:
    void SetUp() override {
        wxEventLoopBase::SetActive(&loop_);
        frame_ = new wxFrame(nullptr, wxID_ANY, wxS("canvas"), wxDefaultPosition, wxSize(400, 300));
        canvas_ = new DrawingCanvas(frame_, input_, nullptr);
        frame_->CreateStatusBar();
        frame_->Show();
        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!canvas_->IsShownOnScreen() && Clock::now() < deadline) {
            loop_.DispatchTimeout(10);
        }
        drawing_ = std::make_shared<model::Drawing>("marks.dxf");
        lower_ = drawing_->AddObject(model::ObjectKind::kSegment,
                                     model::SegmentGeometry{{0, 0}, {100, 0}});
        upper_ = drawing_->AddObject(model::ObjectKind::kSegment,
                                     model::SegmentGeometry{{0, 50}, {100, 50}});
        Shown([&] { canvas_->Show(drawing_); });
    }

    void TearDown() override {
        canvas_->Show(nullptr);
        frame_->Destroy();
        wxTheApp->ProcessPendingEvents();
        wxEventLoopBase::SetActive(nullptr);
        std::filesystem::remove(shot_);
    }

    // Does `step` and lets the toolkit run until the canvas has painted after it.
    void Shown(const std::function<void()>& step) {
        const int before = canvas_->PaintCount();
        step();
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (canvas_->PaintCount() == before && Clock::now() < deadline) {
            wxTheApp->ProcessPendingEvents();
            canvas_->Update();
            loop_.DispatchTimeout(5);
        }
        ASSERT_NE(canvas_->PaintCount(), before) << "the canvas did not paint";
    }

    // Pixels of the role's colour on the canvas as GTK draws the window now.
    long PixelsOf(DisplayRole role) {
        std::string error;
        EXPECT_TRUE(CaptureWindow(canvas_, shot_, error)) << error;
        const Rgb c = ColourOf(role);
        return CountPixels(shot_, c.r, c.g, c.b);
    }

    wxGUIEventLoop loop_;
    PointInput input_{nullptr};
    wxFrame* frame_ = nullptr;
    DrawingCanvas* canvas_ = nullptr;
    std::shared_ptr<model::Drawing> drawing_;
    int lower_ = 0;
    int upper_ = 0;
    std::string shot_ = (std::filesystem::temp_directory_path() /
                         ("canvas_marks_" + std::to_string(::getpid()) + ".png"))
                            .string();
};

TEST_F(CanvasMarksTest, MarksAreDrawnOverTheKeptGeometryWithoutDrawingItAgain) {
    struct Step {
        const char* what;
        std::function<void(model::Drawing&, int lower, int upper)> change;
        bool lit;       // the lower line shows lit
        bool selected;  // the upper line shows selected
    };
    const Step steps[] = {
        {"highlight on", [](model::Drawing& d, int l, int) { d.SetLit(l, true); }, true, false},
        {"selection on", [](model::Drawing& d, int, int u) { d.SetSelected(u, true); }, true, true},
        {"an attribute", [](model::Drawing& d, int l, int) { d.AddAttribute(l, 7.0, {"tag"}); },
         true, true},
        {"highlight off", [](model::Drawing& d, int l, int) { d.SetLit(l, false); }, false, true},
        {"selection off", [](model::Drawing& d, int, int u) { d.SetSelected(u, false); }, false,
         false},
    };
    const int geometryDraws = canvas_->GeometryDrawCount();
    ASSERT_GE(geometryDraws, 1);
    for (const Step& step : steps) {
        Shown([&] {
            step.change(*drawing_, lower_, upper_);
            canvas_->Refresh();  // an attribute alone asks for no paint at all
        });
        EXPECT_EQ(canvas_->GeometryDrawCount(), geometryDraws) << step.what;
        EXPECT_EQ(PixelsOf(DisplayRole::kLit) > 100, step.lit) << step.what;
        EXPECT_EQ(PixelsOf(DisplayRole::kSelected) > 100, step.selected) << step.what;
        // A marked line hides its own colour under its role's wider pen, as if it were drawn
        // in that colour alone: with both lines marked nothing of the plot's black is left.
        EXPECT_EQ(PixelsOf(DisplayRole::kNormal) == 0, step.lit && step.selected) << step.what;
    }
}

// Lighting or putting out one object paints its own area only: the marks of the others stay
// on the screen, and an object put out shows its plain line again.
TEST_F(CanvasMarksTest, AMarkChangedAloneRepaintsItsObjectAndKeepsTheOthers) {
    struct Step {
        const char* what;
        int object;  // 0 the lower line, 1 the upper
        bool lit;
        int litLines;  // lines that show lit afterwards
    };
    const Step steps[] = {
        {"the lower line lit", 0, true, 1},
        {"the upper line lit too", 1, true, 2},
        {"the lower line put out", 0, false, 1},
        {"the upper line put out", 1, false, 0},
    };
    long litOfOne = 0;
    for (const Step& step : steps) {
        Shown([&] { drawing_->SetLit(step.object == 0 ? lower_ : upper_, step.lit); });
        // The lines lie across the canvas, a third of its height apart.
        const wxRect painted = canvas_->LastPaintArea();
        EXPECT_LT(painted.height, canvas_->GetClientSize().y / 4) << step.what;
        EXPECT_GE(painted.width, canvas_->GetClientSize().x / 2) << step.what;
        // A capture paints the whole window again; what it shows is the marks' final state.
        const long lit = PixelsOf(DisplayRole::kLit);
        if (litOfOne == 0) {
            litOfOne = lit;
            ASSERT_GT(litOfOne, 100) << step.what;
        }
        EXPECT_NEAR(double(lit), double(step.litLines * litOfOne), litOfOne * 0.2) << step.what;
        EXPECT_EQ(PixelsOf(DisplayRole::kNormal) > 100, step.litLines < 2) << step.what;
    }
}

// A status bar paints its new text at once; the canvas's repaint after a change waits for the
// event loop instead of being drawn with it (once per change, a library's long command painted
// the whole canvas for every object it touched).
TEST_F(CanvasMarksTest, AStatusTextAfterAChangeDoesNotPaintTheCanvasAtOnce) {
    struct Step {
        const char* what;
        std::function<void(model::Drawing&, int lower, int upper)> change;
    };
    const Step steps[] = {
        {"highlight", [](model::Drawing& d, int l, int) { d.SetLit(l, true); }},
        {"dimension moved",
         [](model::Drawing& d, int, int u) {
             d.SetGeometry(u, model::SegmentGeometry{{0, 45}, {100, 45}});
         }},
        {"object added",
         [](model::Drawing& d, int, int) {
             d.AddObject(model::ObjectKind::kSegment, model::SegmentGeometry{{0, 10}, {9, 10}});
         }},
    };
    for (const Step& step : steps) {
        Shown([&] {
            const int before = canvas_->PaintCount();
            for (int i = 0; i < 5; ++i) {
                step.change(*drawing_, lower_, upper_);
                frame_->SetStatusText(wxString::Format(wxS("шаг %d"), i));
            }
            EXPECT_EQ(canvas_->PaintCount(), before) << step.what;
        });
    }
}

TEST_F(CanvasMarksTest, WhatChangesTheGeometryOrTheViewDrawsItAgain) {
    struct Step {
        const char* what;
        std::function<void(DrawingCanvas&, model::Drawing&, int)> change;
    };
    const Step steps[] = {
        {"moved",
         [](DrawingCanvas&, model::Drawing& d, int u) {
             d.SetGeometry(u, model::SegmentGeometry{{0, 40}, {100, 40}});
         }},
        {"added",
         [](DrawingCanvas&, model::Drawing& d, int) {
             d.AddObject(model::ObjectKind::kSegment, model::SegmentGeometry{{0, 20}, {50, 20}});
         }},
        {"zoomed", [](DrawingCanvas& c, model::Drawing&, int) { c.ZoomBy(1.25); }},
        {"panned", [](DrawingCanvas& c, model::Drawing&, int) { c.PanBy(10, 5); }},
    };
    for (const Step& step : steps) {
        const int before = canvas_->GeometryDrawCount();
        Shown([&] { step.change(*canvas_, *drawing_, upper_); });
        EXPECT_EQ(canvas_->GeometryDrawCount(), before + 1) << step.what;
    }
    // The line drawn again in its own part of the picture still takes its highlight.
    Shown([&] { drawing_->SetLit(upper_, true); });
    EXPECT_GT(PixelsOf(DisplayRole::kLit), 100);
}

}  // namespace
}  // namespace nimbor::app::testing
