#include "ui/empty_pane.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>

namespace dimchain::ui {

CEmptyPane::CEmptyPane(wxWindow* parent)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE,
               wxASCII_STR(kEmptyPaneName)) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CEmptyPane::OnPaint, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        Refresh();
        event.Skip();
    });
}

void CEmptyPane::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxRect area = GetClientRect();
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(area);
    // A sunken edge: dark above and left, light below and right.
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW);
    const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_3DDKSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_3DHIGHLIGHT);
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE);
    const int r = area.GetRight();
    const int b = area.GetBottom();
    dc.SetPen(wxPen(shadow));
    dc.DrawLine(0, 0, r, 0);
    dc.DrawLine(0, 0, 0, b);
    dc.SetPen(wxPen(dark));
    dc.DrawLine(1, 1, r - 1, 1);
    dc.DrawLine(1, 1, 1, b - 1);
    dc.SetPen(wxPen(light));
    dc.DrawLine(0, b, r + 1, b);
    dc.DrawLine(r, 0, r, b);
    dc.SetPen(wxPen(face));
    dc.DrawLine(1, b - 1, r, b - 1);
    dc.DrawLine(r - 1, 1, r - 1, b - 1);
}

}  // namespace dimchain::ui
