#include "nimbor/app/drawing_canvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

#include "nimbor/app/display_style.h"
#include "nimbor/app/object_shapes.h"
#include "nimbor/model/visibility.h"

namespace nimbor::app {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWheelZoomStep = 1.25;
constexpr double kFitMarginPixels = 20.0;
// Texts smaller than this on screen cannot be read; drawing them only costs time.
constexpr double kSmallestTextPixels = 3.0;
// A font's pixel size is its line height; letters of a drawing's text height fill about this
// part of it.
constexpr double kFontLineToLetterHeight = 1.3;

wxColour ColourFor(DisplayRole role) {
    const Rgb c = ColourOf(role);
    return wxColour(c.r, c.g, c.b);
}

// What one display role draws, collected over all objects so that each is drawn in one go.
struct Layer {
    wxGraphicsPath lines;
    wxGraphicsPath fills;
    std::vector<ShapeText> texts;
};

bool SegmentVisible(const ScreenPoint& a, const ScreenPoint& b, double w, double h) {
    return std::max(a.x, b.x) >= -1 && std::min(a.x, b.x) <= w + 1 && std::max(a.y, b.y) >= -1 &&
           std::min(a.y, b.y) <= h + 1;
}

void AddShape(const ObjectShape& shape, const ViewTransform& view, double w, double h,
              Layer& layer) {
    for (const ShapeSegment& s : shape.segments) {
        const ScreenPoint a = view.ToScreen(s.a);
        const ScreenPoint b = view.ToScreen(s.b);
        if (!SegmentVisible(a, b, w, h)) {
            continue;
        }
        layer.lines.MoveToPoint(a.x, a.y);
        // A point or a zero-length segment still shows as one pixel.
        layer.lines.AddLineToPoint(b.x == a.x && b.y == a.y ? b.x + 1 : b.x, b.y);
    }
    for (const ShapeArc& arc : shape.arcs) {
        const ScreenPoint c = view.ToScreen(arc.center);
        const double r = arc.radius * view.Scale();
        if (c.x + r < 0 || c.x - r > w || c.y + r < 0 || c.y - r > h) {
            continue;
        }
        const double start = -arc.startDeg * kPi / 180.0;
        double end = -arc.endDeg * kPi / 180.0;
        if (arc.endDeg - arc.startDeg >= 360.0) {
            layer.lines.MoveToPoint(c.x + r, c.y);
            layer.lines.AddCircle(c.x, c.y, r);
            continue;
        }
        layer.lines.MoveToPoint(c.x + r * std::cos(start), c.y + r * std::sin(start));
        layer.lines.AddArc(c.x, c.y, r, start, end, false);
    }
    for (const auto& arrow : shape.arrows) {
        const ScreenPoint p0 = view.ToScreen(arrow[0]);
        if (p0.x < -50 || p0.x > w + 50 || p0.y < -50 || p0.y > h + 50) {
            continue;
        }
        layer.fills.MoveToPoint(p0.x, p0.y);
        for (int i = 1; i < 3; ++i) {
            const ScreenPoint p = view.ToScreen(arrow[i]);
            layer.fills.AddLineToPoint(p.x, p.y);
        }
        layer.fills.CloseSubpath();
    }
    for (const ShapeText& text : shape.texts) {
        if (text.height * view.Scale() < kSmallestTextPixels) {
            continue;
        }
        const ScreenPoint a = view.ToScreen(text.anchor);
        const double reach = (text.text.size() + 1) * text.height * view.Scale();
        if (a.x + reach < 0 || a.x - reach > w || a.y + reach < 0 || a.y - reach > h) {
            continue;
        }
        layer.texts.push_back(text);
    }
}

void DrawTexts(wxGraphicsContext& gc, const std::vector<ShapeText>& texts,
               const ViewTransform& view, const wxColour& colour) {
    int fontPixels = -1;
    for (const ShapeText& text : texts) {
        const int pixels = std::max(
            1, static_cast<int>(std::lround(text.height * view.Scale() * kFontLineToLetterHeight)));
        if (pixels != fontPixels) {
            gc.SetFont(wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS)), colour);
            fontPixels = pixels;
        }
        // The toolkit places a text by its top left corner.
        const double r = text.angleDeg * kPi / 180.0;
        const double lift = fontPixels / 2.0 / view.Scale();
        const model::Point topLeft{text.anchor.x - std::sin(r) * lift,
                                   text.anchor.y + std::cos(r) * lift};
        const ScreenPoint s = view.ToScreen(topLeft);
        gc.DrawText(wxString::FromUTF8(text.text), s.x, s.y, r);
    }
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
        for (const model::DrawingObject& object : drawing->Objects()) {
            if (model::IsShown(object)) {
                bounds.Include(ShapeBounds(ShapeOf(object)));
            }
        }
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

bool DrawingCanvas::IndicatePoint(model::Point point) {
    return input_.Indicate(point);
}

void DrawingCanvas::ViewChanged() {
    if (auto drawing = drawing_.lock()) {
        // The pick aperture stays the same number of pixels at every zoom.
        drawing->SetViewScale(view_.Scale());
    }
    Refresh();
}

void DrawingCanvas::OnDrawingChanged(const model::Drawing&, const model::Change&) {
    Refresh();  // the toolkit merges the repaints of many changes into one
}

void DrawingCanvas::Render(wxDC& dc, wxSize size) {
    dc.SetBackground(
        wxBrush(wxColour(kBackgroundColour.r, kBackgroundColour.g, kBackgroundColour.b)));
    dc.Clear();
    auto drawing = drawing_.lock();
    if (!drawing) {
        return;
    }
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (!gc) {
        return;
    }
    gc->SetAntialiasMode(wxANTIALIAS_NONE);
    Layer layers[3] = {{gc->CreatePath(), gc->CreatePath(), {}},
                       {gc->CreatePath(), gc->CreatePath(), {}},
                       {gc->CreatePath(), gc->CreatePath(), {}}};
    const double w = size.x;
    const double h = size.y;
    for (const model::DrawingObject& object : drawing->Objects()) {
        if (model::IsShown(object)) {
            AddShape(ShapeOf(object), view_, w, h, layers[static_cast<int>(RoleOf(object))]);
        }
    }
    // Lit and selected objects are drawn last, over the others.
    for (DisplayRole role : {DisplayRole::kNormal, DisplayRole::kLit, DisplayRole::kSelected}) {
        Layer& layer = layers[static_cast<int>(role)];
        const wxColour colour = ColourFor(role);
        gc->SetPen(wxPen(colour, PenWidthOf(role)));
        gc->StrokePath(layer.lines);
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(colour));
        gc->FillPath(layer.fills);
        DrawTexts(*gc, layer.texts, view_, colour);
    }
}

void DrawingCanvas::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc, GetClientSize());
}

void DrawingCanvas::OnSize(wxSizeEvent& event) {
    if (fitPending_) {
        ZoomToFit();
    }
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
        view_.PanBy(at.x - panFrom_.x, at.y - panFrom_.y);
        panFrom_ = at;
        ViewChanged();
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
