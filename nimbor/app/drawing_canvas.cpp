#include "nimbor/app/drawing_canvas.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "nimbor/app/display_style.h"
#include "nimbor/app/drawing_scene.h"
#include "nimbor/app/object_shapes.h"

namespace nimbor::app {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kWheelZoomStep = 1.25;
constexpr double kFitMarginPixels = 20.0;
// Texts smaller than this on screen cannot be read; drawing them only costs time.
constexpr double kSmallestTextPixels = 3.0;
// A font's pixel size is its line height; its capital letters are about 0.62 of it high
// (measured on the canvas), and a drawing's text height is the height of its capitals.
constexpr double kFontLineToLetterHeight = 1.62;
// Screen coordinates are kept within this many pixels of the canvas's corner.
constexpr double kGuardPixels = 1e6;
// Objects whose box is smaller than this on screen are drawn as one dot.
constexpr double kTinyPixels = 1.5;

wxColour ToColour(render::Rgb c) {
    return wxColour(c.r, c.g, c.b);
}

// Everything drawn in one pen: the paths of one colour and role, collected over all objects
// so that each is stroked and filled in one go.
struct Batch {
    wxGraphicsPath lines;
    wxGraphicsPath fills;
    render::Rgb colour;
    int width = 1;
};

// What the scene's objects are drawn as: lit and selected objects in their role's colour and
// pen, over the others.
class Painter {
public:
    Painter(wxGraphicsContext& gc, const render::Scene& scene, const model::Drawing& drawing,
            const ViewTransform& view, double w, double h)
        : gc_(gc), scene_(scene), view_(view) {
        const Bounds visible = view.Visible(w, h);
        const std::vector<model::DrawingObject>& objects = drawing.Objects();
        const bool matching = objects.size() == scene.objects.size();
        roles_.resize(scene.objects.size(), DisplayRole::kNormal);
        shown_.resize(scene.objects.size(), kHidden);
        dotted_.assign(static_cast<size_t>(std::max(0.0, w) * std::max(0.0, h)), 0);
        width_ = static_cast<int>(w);
        height_ = static_cast<int>(h);
        const double scale = view.Scale();
        for (size_t i = 0; i < scene.objects.size(); ++i) {
            const render::Box& box = scene.objects[i].bounds;
            if (matching) {
                roles_[i] = RoleOf(objects[i]);
            }
            if (scene.objects[i].endless) {
                shown_[i] = kWhole;  // its line may cross the canvas from far away
                continue;
            }
            if (box.empty || box.maxX < visible.minX || box.minX > visible.maxX ||
                box.maxY < visible.minY || box.minY > visible.maxY) {
                continue;
            }
            // An object smaller than a pixel shows as its one pixel, as it would anyway.
            const bool tiny = (box.maxX - box.minX) * scale < kTinyPixels &&
                              (box.maxY - box.minY) * scale < kTinyPixels;
            shown_[i] = tiny ? kAsDot : kWhole;
        }
    }

    void Paint() {
        for (const render::Stroke& stroke : scene_.strokes) {
            if (shown_[stroke.object] == kWhole) {
                AddStroke(stroke, BatchOf(stroke.object, stroke.colour).lines);
            } else if (shown_[stroke.object] == kAsDot) {
                AddDot(stroke.object, stroke.colour);
            }
        }
        for (const render::Fill& fill : scene_.fills) {
            if (shown_[fill.object] == kWhole) {
                AddFill(fill, BatchOf(fill.object, fill.colour).fills);
            } else if (shown_[fill.object] == kAsDot) {
                AddDot(fill.object, fill.colour);
            }
        }
        // Lit and selected objects come last in the key order, so they are drawn over the rest.
        for (auto& [key, batch] : batches_) {
            const wxColour colour = ToColour(batch.colour);
            gc_.SetPen(wxPen(colour, batch.width));
            gc_.StrokePath(batch.lines);
            gc_.SetPen(*wxTRANSPARENT_PEN);
            gc_.SetBrush(wxBrush(colour));
            gc_.FillPath(batch.fills, wxODDEVEN_RULE);
        }
        PaintTexts();
    }

private:
    Batch& BatchOf(uint32_t object, render::Rgb own) {
        const DisplayRole role = roles_[object];
        const render::Rgb colour = role == DisplayRole::kNormal ? own : [&] {
            const Rgb c = ColourOf(role);
            return render::Rgb{c.r, c.g, c.b};
        }();
        const uint32_t key = (static_cast<uint32_t>(role) << 24) | (uint32_t{colour.r} << 16) |
                             (uint32_t{colour.g} << 8) | colour.b;
        auto it = batches_.find(key);
        if (it == batches_.end()) {
            it = batches_
                     .emplace(key,
                              Batch{gc_.CreatePath(), gc_.CreatePath(), colour, PenWidthOf(role)})
                     .first;
        }
        return it->second;
    }

    // One pixel at the object's middle, once per object and pixel.
    void AddDot(uint32_t object, render::Rgb colour) {
        shown_[object] = kDotted;
        const render::Box& box = scene_.objects[object].bounds;
        const ScreenPoint s =
            view_.ToScreen(model::Point{(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2});
        const int x = static_cast<int>(std::floor(s.x));
        const int y = static_cast<int>(std::floor(s.y));
        if (x < 0 || y < 0 || x >= width_ || y >= height_) {
            return;
        }
        char& done =
            dotted_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
        if (done != 0 && roles_[object] == DisplayRole::kNormal) {
            return;
        }
        done = 1;
        wxGraphicsPath& path = BatchOf(object, colour).lines;
        path.MoveToPoint(x, y + 0.5);
        path.AddLineToPoint(x + 1, y + 0.5);
    }

    void AddStroke(const render::Stroke& stroke, wxGraphicsPath& path) {
        const model::Point* p = &scene_.points[stroke.first];
        const ScreenPoint a = view_.ToScreen(p[0]);
        if (stroke.count == 1) {
            if (Inside(a)) {
                path.MoveToPoint(a.x, a.y);
                path.AddLineToPoint(a.x + 1, a.y);  // a dot still shows as one pixel
            }
            return;
        }
        bool open = false;  // a subpath is being drawn
        ScreenPoint last = a;
        const uint32_t n = stroke.closed ? stroke.count + 1 : stroke.count;
        for (uint32_t i = 1; i < n; ++i) {
            const ScreenPoint s = view_.ToScreen(p[i % stroke.count]);
            if (Inside(last) && Inside(s)) {
                // Chords within a tenth of a pixel of each other draw as one.
                if (open && i + 1 < n && std::fabs(s.x - last.x) < 0.1 &&
                    std::fabs(s.y - last.y) < 0.1) {
                    continue;
                }
                if (!open) {
                    path.MoveToPoint(last.x, last.y);
                    open = true;
                }
                path.AddLineToPoint(s.x, s.y);
            } else {
                ScreenPoint from = last;
                ScreenPoint to = s;
                if (ClipToSquare(from, to, kGuardPixels)) {
                    path.MoveToPoint(from.x, from.y);
                    path.AddLineToPoint(to.x, to.y);
                }
                open = false;
            }
            last = s;
        }
    }

    // The graphics library keeps coordinates in a fixed-point range of some million pixels;
    // what lies beyond is cut off here, far outside the canvas, instead of wrapping round there.
    static bool Inside(const ScreenPoint& s) {
        return std::fabs(s.x) <= kGuardPixels && std::fabs(s.y) <= kGuardPixels;
    }

    void AddFill(const render::Fill& fill, wxGraphicsPath& path) {
        for (uint32_t r = 0; r < fill.ringCount; ++r) {
            const render::Ring& ring = scene_.rings[fill.firstRing + r];
            const model::Point* p = &scene_.points[ring.first];
            bool inside = true;
            for (uint32_t i = 0; i < ring.count && inside; ++i) {
                inside = Inside(view_.ToScreen(p[i]));
            }
            if (!inside) {
                continue;  // left out rather than wrapped round by the graphics library
            }
            for (uint32_t i = 0; i < ring.count; ++i) {
                const ScreenPoint s = view_.ToScreen(p[i]);
                if (i == 0) {
                    path.MoveToPoint(s.x, s.y);
                } else {
                    path.AddLineToPoint(s.x, s.y);
                }
            }
            path.CloseSubpath();
        }
    }

    void PaintTexts() {
        for (const render::Text& text : scene_.texts) {
            const double pixels = text.height * view_.Scale();
            if (shown_[text.object] == kWhole && pixels >= kSmallestTextPixels) {
                PaintText(
                    text,
                    std::max(1, static_cast<int>(std::lround(pixels * kFontLineToLetterHeight))));
            }
        }
    }

    void UseFont(int pixels, const wxColour& colour) {
        if (pixels == fontPixels_ && colour == fontColour_) {
            return;
        }
        gc_.SetFont(wxFont(wxFontInfo(wxSize(0, pixels)).Family(wxFONTFAMILY_SWISS)), colour);
        fontPixels_ = pixels;
        fontColour_ = colour;
    }

    // Draws the text over the width the scene gave it, so that its parts line up as the scene
    // laid them out whatever the font's own letter widths.
    void PaintText(const render::Text& text, int fontPixels) {
        const DisplayRole role = roles_[text.object];
        const Rgb roleColour = ColourOf(role);
        const wxColour colour = role == DisplayRole::kNormal
                                    ? ToColour(text.colour)
                                    : wxColour(roleColour.r, roleColour.g, roleColour.b);
        UseFont(fontPixels, colour);
        const wxString label = wxString::FromUTF8(text.text);
        double realWidth = 0;
        double realHeight = 0;
        gc_.GetTextExtent(label, &realWidth, &realHeight);
        const double width = text.width * view_.Scale();
        const double shift = text.align == render::TextAlign::kLeft     ? 0.0
                             : text.align == render::TextAlign::kCentre ? width / 2
                                                                        : width;
        const double r = text.angleDeg * kPi / 180.0;
        const ScreenPoint at = view_.ToScreen(text.anchor);
        if (!Inside(at) || width > kGuardPixels) {
            return;
        }
        gc_.PushState();
        gc_.Translate(at.x, at.y);
        gc_.Rotate(-r);
        if (realWidth > 0.0 && width > 0.0) {
            gc_.Scale(width / realWidth, 1.0);
            gc_.DrawText(label, -shift * realWidth / width, -fontPixels / 2.0);
        } else {
            gc_.DrawText(label, -shift, -fontPixels / 2.0);
        }
        gc_.PopState();
    }

    wxGraphicsContext& gc_;
    const render::Scene& scene_;
    const ViewTransform& view_;
    enum : char { kHidden, kWhole, kAsDot, kDotted };
    std::vector<DisplayRole> roles_;
    std::vector<char> shown_;
    std::vector<char> dotted_;  // pixels that have a dot already
    int width_ = 0;
    int height_ = 0;
    std::map<uint32_t, Batch> batches_;
    int fontPixels_ = -1;
    wxColour fontColour_;
};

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
    Refresh();
}

const render::Scene& DrawingCanvas::CurrentScene(const model::Drawing& drawing) {
    if (sceneStale_) {
        scene_ = BuildScene(drawing);
        sceneStale_ = false;
    }
    return scene_;
}

void DrawingCanvas::OnDrawingChanged(const model::Drawing&, const model::Change& change) {
    if (change.kind != model::ChangeKind::kDisplayChanged) {
        sceneStale_ = true;
    }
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
    Painter(*gc, CurrentScene(*drawing), *drawing, view_, size.x, size.y).Paint();
}

void DrawingCanvas::OnPaint(wxPaintEvent&) {
    ++paintCount_;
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
