#include "nimbor/app/drawing_canvas.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "nimbor/app/logic/display_style.h"
#include "nimbor/app/logic/drawing_scene.h"
#include "nimbor/app/logic/object_shapes.h"
#include "nimbor/app/logic/redraw_rule.h"

namespace nimbor::app {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWheelZoomStep = 1.25;
constexpr double kFitMarginPixels = 20.0;
// A part of the picture drawn again reaches this far past the changed objects (their wider
// pens, dots and letters below the line), and the objects drawn into it this far again.
constexpr double kOverdrawPixels = 8.0;

wxColour ToColour(render::Rgb c) {
    return wxColour(c.r, c.g, c.b);
}

wxColour Background() {
    return wxColour(kBackgroundColour.r, kBackgroundColour.g, kBackgroundColour.b);
}

wxGraphicsPath PathOf(wxGraphicsContext& gc, const PathPiece& piece, bool closed) {
    wxGraphicsPath path = gc.CreatePath();
    for (const auto& [begin, end] : piece.subpaths) {
        path.MoveToPoint(piece.points[begin].x, piece.points[begin].y);
        for (uint32_t i = begin + 1; i < end; ++i) {
            path.AddLineToPoint(piece.points[i].x, piece.points[i].y);
        }
        if (closed) {
            path.CloseSubpath();
        }
    }
    return path;
}

// The dots' runs of pixels as boxes one pixel high. They cover the pixels a pen one pixel wide
// covers along the run: the toolkit moves such a pen's lines by half a pixel, onto the pixels
// right of them.
wxGraphicsPath RowBoxesOf(wxGraphicsContext& gc, const PathPiece& piece) {
    wxGraphicsPath path = gc.CreatePath();
    for (const auto& [begin, end] : piece.subpaths) {
        const ScreenPoint& left = piece.points[begin];
        const ScreenPoint& right = piece.points[end - 1];
        path.AddRectangle(left.x + 1.0, left.y - 0.5, right.x - left.x, 1.0);
    }
    return path;
}

// Draws the text over the width the scene gave it, so that its parts line up as the scene laid
// them out whatever the font's own letter widths.
class TextPainter {
public:
    TextPainter(wxGraphicsContext& gc, const ViewTransform& view) : gc_(gc), view_(view) {}

    void Paint(const PlannedText& planned) {
        const render::Text& text = *planned.text;
        const double width = text.width * view_.Scale();
        const ScreenPoint at = view_.ToScreen(text.anchor);
        if (std::fabs(at.x) > kGuardPixels || std::fabs(at.y) > kGuardPixels ||
            width > kGuardPixels) {
            return;
        }
        UseFont(planned.fontPixels, ToColour(planned.colour));
        const wxString label = wxString::FromUTF8(text.text);
        double realWidth = 0;
        double realHeight = 0;
        gc_.GetTextExtent(label, &realWidth, &realHeight);
        const double shift = text.align == render::TextAlign::kLeft     ? 0.0
                             : text.align == render::TextAlign::kCentre ? width / 2
                                                                        : width;
        gc_.PushState();
        gc_.Translate(at.x, at.y);
        gc_.Rotate(-text.angleDeg * kPi / 180.0);
        if (realWidth > 0.0 && width > 0.0) {
            gc_.Scale(width / realWidth, 1.0);
            gc_.DrawText(label, -shift * realWidth / width, -planned.fontPixels / 2.0);
        } else {
            gc_.DrawText(label, -shift, -planned.fontPixels / 2.0);
        }
        gc_.PopState();
    }

private:
    void UseFont(int pixels, const wxColour& colour) {
        if (pixels == fontPixels_ && colour == fontColour_) {
            return;
        }
        gc_.SetFont(wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS)), colour);
        fontPixels_ = pixels;
        fontColour_ = colour;
    }

    wxGraphicsContext& gc_;
    const ViewTransform& view_;
    int fontPixels_ = -1;
    wxColour fontColour_;
};

// Strokes and fills the plan's pieces pen by pen, then its texts.
void PaintPlanInto(wxGraphicsContext& gc, const PaintPlan& plan, const ViewTransform& view) {
    for (const auto& [key, batch] : plan.batches) {
        const wxColour colour = ToColour(batch.colour);
        gc.SetPen(wxPen(colour, batch.width));
        for (const PathPiece& piece : batch.lines) {
            gc.StrokePath(PathOf(gc, piece, false));
        }
        gc.SetPen(*wxTRANSPARENT_PEN);
        gc.SetBrush(wxBrush(colour));
        for (const PathPiece& piece : batch.dotRuns) {
            gc.FillPath(RowBoxesOf(gc, piece));
        }
        for (const PathPiece& piece : batch.fills) {
            gc.FillPath(PathOf(gc, piece, true), wxODDEVEN_RULE);
        }
    }
    TextPainter texts(gc, view);
    for (const PlannedText& text : plan.texts) {
        texts.Paint(text);
    }
}

std::unique_ptr<wxGraphicsContext> ContextOf(wxDC& dc) {
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (gc) {
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
    }
    return gc;
}

// The objects lit or selected, by their place in the scene. `refs` holds every object that
// may be marked (all of them are looked at when it is null) and is left holding those that are.
MarkedObjects MarkedOf(const model::Drawing& drawing, const render::Scene& scene,
                       std::optional<std::set<int>>& refs) {
    MarkedObjects marked;
    const std::vector<model::DrawingObject>& objects = drawing.Objects();
    if (objects.size() != scene.objects.size()) {
        return marked;
    }
    if (!refs) {
        refs.emplace();
        for (const model::DrawingObject& object : objects) {
            refs->insert(object.ref);
        }
    }
    for (auto ref = refs->begin(); ref != refs->end();) {
        const auto at = std::lower_bound(
            objects.begin(), objects.end(), *ref,
            [](const model::DrawingObject& object, int r) { return object.ref < r; });
        if (at == objects.end() || at->ref != *ref || !(at->lit || at->selected)) {
            ref = refs->erase(ref);
            continue;
        }
        marked.emplace_back(static_cast<uint32_t>(at - objects.begin()), RoleOf(*at));
        ++ref;
    }
    // Selected objects are drawn over lit ones, as their pens' order says.
    std::stable_sort(marked.begin(), marked.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    return marked;
}

}  // namespace

DrawingCanvas::DrawingCanvas(wxWindow* parent, PointInput& input, CoordinateSink coordinates)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS,
               wxS("nimbor_canvas")),
      input_(input),
      coordinates_(std::move(coordinates)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &DrawingCanvas::OnPaint, this);
    Bind(wxEVT_SIZE, &DrawingCanvas::OnSize, this);
    Bind(wxEVT_MOUSEWHEEL, &DrawingCanvas::OnWheel, this);
    Bind(wxEVT_MIDDLE_DOWN, &DrawingCanvas::OnMiddleDown, this);
    Bind(wxEVT_MIDDLE_UP, &DrawingCanvas::OnMiddleUp, this);
    Bind(wxEVT_MOTION, &DrawingCanvas::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &DrawingCanvas::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &DrawingCanvas::OnRightDown, this);
    Bind(wxEVT_KEY_DOWN, &DrawingCanvas::OnKey, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &DrawingCanvas::OnCaptureLost, this);
}

DrawingCanvas::~DrawingCanvas() {
    if (auto drawing = drawing_.lock()) {
        drawing->RemoveObserver(this);
    }
}

void DrawingCanvas::Show(const std::shared_ptr<model::Drawing>& drawing) {
    auto current = drawing_.lock();
    if (current == drawing) {
        return;
    }
    if (current) {
        current->RemoveObserver(this);
        savedViews_[drawingRef_] = view_;
    }
    drawing_ = drawing;
    drawingRef_ = drawing ? drawing->Reference() : 0;
    sceneStale_ = true;
    scene_ = render::Scene{};
    changed_.clear();
    geometryStale_ = true;
    markedRefs_.reset();
    if (drawing) {
        drawing->AddObserver(this);
        auto saved = savedViews_.find(drawingRef_);
        if (saved != savedViews_.end()) {
            view_ = saved->second;
            ViewChanged();
        } else {
            ZoomToFit();
        }
    }
    Refresh();
}

void DrawingCanvas::Forget(int drawingRef) {
    savedViews_.erase(drawingRef);
}

void DrawingCanvas::ZoomToFit() {
    auto drawing = drawing_.lock();
    Bounds bounds;
    if (drawing) {
        bounds = CurrentScene(*drawing).Bounds();
    }
    const wxSize size = GetClientSize();
    // Before the window is laid out its size means nothing; fit again once it has one.
    fitPending_ = size.x < 50 || size.y < 50;
    view_.Fit(bounds, std::max(size.x, 1), std::max(size.y, 1), kFitMarginPixels);
    ViewChanged();
}

void DrawingCanvas::ZoomBy(double factor) {
    const wxSize size = GetClientSize();
    view_.ZoomAt(factor, ScreenPoint{size.x / 2.0, size.y / 2.0});
    ViewChanged();
}

void DrawingCanvas::PanBy(double dxPixels, double dyPixels) {
    view_.PanBy(dxPixels, dyPixels);
    ViewChanged();
}

bool DrawingCanvas::IndicatePoint(model::Point point) {
    return input_.Indicate(point);
}

void DrawingCanvas::ViewChanged() {
    if (auto drawing = drawing_.lock()) {
        // The pick aperture stays the same number of pixels at every zoom.
        drawing->SetViewScale(view_.Scale());
    }
    geometryStale_ = true;
    Refresh();
}

const render::Scene& DrawingCanvas::CurrentScene(const model::Drawing& drawing) {
    if (sceneStale_) {
        scene_ = BuildScene(drawing);
        sceneStale_ = false;
        changed_.clear();
        geometryStale_ = true;
    }
    for (int ref : changed_) {
        ReplaceInScene(drawing, ref);
    }
    changed_.clear();
    return scene_;
}

void DrawingCanvas::ReplaceInScene(const model::Drawing& drawing, int ref) {
    const auto& objects = drawing.Objects();
    const auto at =
        std::lower_bound(objects.begin(), objects.end(), ref,
                         [](const model::DrawingObject& object, int r) { return object.ref < r; });
    const auto index = static_cast<size_t>(at - objects.begin());
    if (at == objects.end() || at->ref != ref || index >= scene_.objects.size() ||
        scene_.objects[index].ref != ref) {
        sceneStale_ = true;  // the scene no longer matches the drawing: made again
        CurrentScene(drawing);
        return;
    }
    // An endless line crosses the whole view, so the whole picture is drawn again.
    const bool wasEndless = scene_.objects[index].endless;
    staleArea_.Include(scene_.objects[index].bounds);
    scene_.ReplaceObject(static_cast<uint32_t>(index), BuildObjectScene(drawing, index));
    staleArea_.Include(scene_.objects[index].bounds);
    if (wasEndless || scene_.objects[index].endless) {
        geometryStale_ = true;
    }
}

void DrawingCanvas::OnDrawingChanged(const model::Drawing&, const model::Change& change) {
    switch (RedrawFor(change.kind)) {
        case Redraw::kNothing:
            return;
        case Redraw::kMarks: {
            if (markedRefs_) {
                markedRefs_->insert(change.ref);
            }
            // Lighting one link of a long chain repaints that link, not every lit one.
            Bounds area;
            if (SceneAreaOf(change.ref, area)) {
                RefreshSoon(&area);
                return;
            }
            break;
        }
        case Redraw::kObject:
            changed_.push_back(change.ref);
            break;
        case Redraw::kScene:
            sceneStale_ = true;
            markedRefs_.reset();
            break;
    }
    RefreshSoon();
}

void DrawingCanvas::RefreshSoon(const Bounds* area) {
    if (area == nullptr) {
        refreshWhole_ = true;
    } else {
        refreshArea_.Include(*area);
    }
    // Many changes in one turn of the event loop (a library's command) are painted once, after
    // it; a status bar that paints its new text at once then finds nothing of the canvas to
    // paint with it.
    if (refreshPosted_) {
        return;
    }
    refreshPosted_ = true;
    CallAfter([this] {
        refreshPosted_ = false;
        const wxRect area = AreaOnScreen(refreshArea_, GetClientSize());
        if (refreshWhole_) {
            Refresh();
        } else if (!area.IsEmpty()) {
            RefreshRect(area);
        }
        refreshWhole_ = false;
        refreshArea_ = Bounds{};
    });
}

bool DrawingCanvas::SceneAreaOf(int ref, Bounds& area) const {
    auto drawing = drawing_.lock();
    if (!drawing || sceneStale_ || !changed_.empty()) {
        return false;
    }
    const auto& objects = drawing->Objects();
    const auto at =
        std::lower_bound(objects.begin(), objects.end(), ref,
                         [](const model::DrawingObject& object, int r) { return object.ref < r; });
    const auto index = static_cast<size_t>(at - objects.begin());
    if (at == objects.end() || at->ref != ref || objects.size() != scene_.objects.size() ||
        scene_.objects[index].ref != ref || scene_.objects[index].endless ||
        scene_.objects[index].bounds.empty) {
        return false;
    }
    area = scene_.objects[index].bounds;
    return true;
}

void DrawingCanvas::DrawGeometry(const render::Scene& scene, wxSize size) {
    const wxSize bitmapSize(std::max(size.x, 1), std::max(size.y, 1));
    const bool whole = geometryStale_ || !geometry_.IsOk() || geometry_.GetSize() != bitmapSize;
    if (!whole && staleArea_.empty) {
        return;
    }
    if (!geometry_.IsOk() || geometry_.GetSize() != bitmapSize) {
        geometry_.Create(bitmapSize, 24);
    }
    wxMemoryDC dc(geometry_);
    const PaintPlanner planner(scene, view_, size.x, size.y);
    if (whole) {
        dc.SetBackground(wxBrush(Background()));
        dc.Clear();
        if (auto gc = ContextOf(dc)) {
            PaintPlanInto(*gc, planner.Geometry(), view_);
        }
    } else {
        const wxRect area = AreaOnScreen(staleArea_, size);
        if (!area.IsEmpty()) {
            dc.SetClippingRegion(area);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(Background()));
            dc.DrawRectangle(area);
            if (auto gc = ContextOf(dc)) {
                gc->Clip(area.x, area.y, area.width, area.height);
                Bounds reach;
                reach.Add(view_.ToDrawing(
                    ScreenPoint{area.x - kOverdrawPixels, area.y - kOverdrawPixels}));
                reach.Add(view_.ToDrawing(ScreenPoint{area.GetRight() + 1 + kOverdrawPixels,
                                                      area.GetBottom() + 1 + kOverdrawPixels}));
                PaintPlanInto(*gc, planner.Geometry(reach), view_);
            }
        }
    }
    ++geometryDraws_;
    geometryStale_ = false;
    staleArea_ = Bounds{};
}

wxRect DrawingCanvas::AreaOnScreen(const Bounds& area, wxSize size) const {
    const ScreenPoint a = view_.ToScreen(model::Point{area.minX, area.maxY});
    const ScreenPoint b = view_.ToScreen(model::Point{area.maxX, area.minY});
    const double left = std::max(0.0, std::floor(a.x - kOverdrawPixels));
    const double top = std::max(0.0, std::floor(a.y - kOverdrawPixels));
    const double right = std::min<double>(size.x, std::ceil(b.x + kOverdrawPixels));
    const double bottom = std::min<double>(size.y, std::ceil(b.y + kOverdrawPixels));
    if (!(right > left) || !(bottom > top)) {
        return wxRect();
    }
    return wxRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top));
}

void DrawingCanvas::Render(wxDC& dc, wxSize size) {
    Render(dc, size, nullptr);
}

void DrawingCanvas::Render(wxDC& dc, wxSize size, const Bounds* reach) {
    auto drawing = drawing_.lock();
    if (!drawing) {
        dc.SetBackground(wxBrush(Background()));
        dc.Clear();
        return;
    }
    const render::Scene& scene = CurrentScene(*drawing);
    DrawGeometry(scene, size);
    dc.DrawBitmap(geometry_, 0, 0);
    MarkedObjects marked = MarkedOf(*drawing, scene, markedRefs_);
    if (reach != nullptr) {
        marked.erase(std::remove_if(marked.begin(), marked.end(),
                                    [&](const auto& mark) {
                                        const render::SceneObject& object =
                                            scene.objects[mark.first];
                                        return !object.endless && !object.bounds.Intersects(*reach);
                                    }),
                     marked.end());
    }
    if (marked.empty()) {
        return;
    }
    if (auto gc = ContextOf(dc)) {
        PaintPlanInto(*gc, PaintPlanner(scene, view_, size.x, size.y).Marked(marked), view_);
    }
}

void DrawingCanvas::OnPaint(wxPaintEvent&) {
    ++paintCount_;
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxRect update = GetUpdateRegion().GetBox();
    lastPaintArea_ = update;
    if (update.Contains(wxRect(size))) {
        Render(dc, size);
        return;
    }
    // Only the marks that reach the pixels to paint are drawn over the kept picture.
    Bounds reach;
    reach.Add(view_.ToDrawing(ScreenPoint{update.x - kOverdrawPixels, update.y - kOverdrawPixels}));
    reach.Add(view_.ToDrawing(ScreenPoint{update.GetRight() + 1 + kOverdrawPixels,
                                          update.GetBottom() + 1 + kOverdrawPixels}));
    Render(dc, size, &reach);
}

void DrawingCanvas::OnSize(wxSizeEvent& event) {
    if (fitPending_) {
        ZoomToFit();
    }
    geometryStale_ = true;
    Refresh();
    event.Skip();
}

model::Point DrawingCanvas::DrawingPointAt(const wxPoint& pixel) const {
    return view_.ToDrawing(ScreenPoint{static_cast<double>(pixel.x), static_cast<double>(pixel.y)});
}

void DrawingCanvas::OnWheel(wxMouseEvent& event) {
    const double steps =
        static_cast<double>(event.GetWheelRotation()) / std::max(1, event.GetWheelDelta());
    const wxPoint at = event.GetPosition();
    view_.ZoomAt(std::pow(kWheelZoomStep, steps), ScreenPoint{double(at.x), double(at.y)});
    ViewChanged();
}

void DrawingCanvas::OnMiddleDown(wxMouseEvent& event) {
    panning_ = true;
    panFrom_ = event.GetPosition();
    if (!HasCapture()) {
        CaptureMouse();
    }
}

void DrawingCanvas::OnMiddleUp(wxMouseEvent&) {
    panning_ = false;
    if (HasCapture()) {
        ReleaseMouse();
    }
}

void DrawingCanvas::OnCaptureLost(wxMouseCaptureLostEvent&) {
    panning_ = false;
}

void DrawingCanvas::OnMotion(wxMouseEvent& event) {
    const wxPoint at = event.GetPosition();
    if (panning_) {
        const wxPoint from = panFrom_;
        panFrom_ = at;
        PanBy(at.x - from.x, at.y - from.y);
    }
    if (coordinates_) {
        coordinates_(DrawingPointAt(at));
    }
}

void DrawingCanvas::OnLeftDown(wxMouseEvent& event) {
    SetFocus();
    if (!IndicatePoint(DrawingPointAt(event.GetPosition()))) {
        event.Skip();
    }
}

void DrawingCanvas::OnRightDown(wxMouseEvent& event) {
    if (!input_.EndInput()) {
        event.Skip();
    }
}

void DrawingCanvas::OnKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && input_.EndInput()) {
        return;
    }
    event.Skip();
}

}  // namespace nimbor::app
