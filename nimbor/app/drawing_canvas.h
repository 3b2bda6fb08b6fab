// The canvas: shows the active drawing, zooms with the wheel, pans with the middle button, and
// hands clicks to point input while a library asks for points.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <wx/bitmap.h>

#include <wx/window.h>

#include "nimbor/app/logic/paint_plan.h"
#include "nimbor/app/logic/view_transform.h"
#include "nimbor/app/point_input.h"
#include "nimbor/model/drawing.h"
#include "nimbor/render/scene.h"

class wxDC;

namespace nimbor::app {

class DrawingCanvas : public wxWindow, private model::DrawingObserver {
public:
    using CoordinateSink = std::function<void(model::Point)>;
    DrawingCanvas(wxWindow* parent, PointInput& input, CoordinateSink coordinates);
    ~DrawingCanvas() override;

    // The drawing shown; null shows nothing. Each drawing keeps its own view.
    void Show(const std::shared_ptr<model::Drawing>& drawing);
    // Forgets a closed drawing's view.
    void Forget(int drawingRef);

    void ZoomToFit();
    void ZoomBy(double factor);  // about the canvas's centre
    // Moves the drawing as a drag of the middle button by (dx, dy) pixels does.
    void PanBy(double dxPixels, double dyPixels);

    // What a left click at this drawing point does: during point input, indicates it.
    bool IndicatePoint(model::Point point);

    const ViewTransform& View() const { return view_; }
    // Draws the drawing as the canvas shows it, into any device context of the canvas's size.
    void Render(wxDC& dc, wxSize size);

    // Paint events handled so far, so that a caller can wait for the screen to show a change.
    int PaintCount() const { return paintCount_; }
    // The pixels the last paint event was asked to paint.
    wxRect LastPaintArea() const { return lastPaintArea_; }
    // Times the kept picture of the geometry was drawn, whole or in part.
    int GeometryDrawCount() const { return geometryDraws_; }

private:
    void OnDrawingChanged(const model::Drawing& drawing, const model::Change& change) override;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void ViewChanged();
    model::Point DrawingPointAt(const wxPoint& pixel) const;
    // The scene of the drawing shown, made again after objects came or went, and with the
    // objects that changed since drawn again.
    const render::Scene& CurrentScene(const model::Drawing& drawing);
    void ReplaceInScene(const model::Drawing& drawing, int ref);
    // Asks for the whole canvas to be painted again after this turn of the event loop, or with
    // `area` only the pixels that show it (added to what was asked for before).
    void RefreshSoon(const Bounds* area = nullptr);
    // The drawing area of the object under `ref` as the scene shows it; false when the scene does
    // not tell (it is to be made again, or the object shows an endless line).
    bool SceneAreaOf(int ref, Bounds& area) const;
    // Draws the marks of the objects that reach `reach` only (all of them when null).
    void Render(wxDC& dc, wxSize size, const Bounds* reach);
    // Brings the kept picture of the geometry up to date with the view and the scene.
    void DrawGeometry(const render::Scene& scene, wxSize size);
    // The pixels of the canvas that show `area`, with a margin.
    wxRect AreaOnScreen(const Bounds& area, wxSize size) const;

    PointInput& input_;
    CoordinateSink coordinates_;
    std::weak_ptr<model::Drawing> drawing_;
    int drawingRef_ = 0;
    ViewTransform view_;
    std::map<int, ViewTransform> savedViews_;
    render::Scene scene_;
    bool sceneStale_ = true;
    std::vector<int> changed_;  // objects whose part of the scene is to be made again
    wxBitmap geometry_;         // the geometry as the view shows it, without marks
    bool geometryStale_ = true;
    Bounds staleArea_;  // what of it is to be drawn again, when not all of it
    int geometryDraws_ = 0;
    bool refreshPosted_ = false;
    bool refreshWhole_ = false;  // what the posted refresh paints: all, or refreshArea_
    Bounds refreshArea_;
    // Objects that may be lit or selected; unknown (all may be) after objects came or went.
    std::optional<std::set<int>> markedRefs_;
    bool fitPending_ = false;  // fit once the canvas has its real size
    bool panning_ = false;
    wxPoint panFrom_;
    int paintCount_ = 0;
    wxRect lastPaintArea_;
};

}  // namespace nimbor::app
