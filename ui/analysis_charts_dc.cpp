#include "ui/analysis_charts_dc.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "base/file_replace.h"

#include "common/prompt_service.h"
#include "res/analysis_strings.h"

namespace dimchain {
namespace {

constexpr int kRowHeight = 20;
constexpr int kLabelWidth = 90;
constexpr int kMargin = 24;

const wxColour kBarColour(74, 120, 200);
const wxColour kWorstCaseColour(200, 0, 0);
const wxColour kProbabilisticColour(0, 140, 60);

wxString Utf8(const std::string& text) {
    return wxString::FromUTF8(text);
}

void Clear(wxDC& dc) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(wxFontInfo(9));
    dc.SetTextForeground(*wxBLACK);
}

void DrawLimit(wxDC& dc, const ui::LimitLine& line, const ui::ChartBox& plot) {
    const wxColour colour = line.probabilistic ? kProbabilisticColour : kWorstCaseColour;
    dc.SetPen(wxPen(colour, 2, line.inside ? wxPENSTYLE_SOLID : wxPENSTYLE_SHORT_DASH));
    dc.DrawLine(line.x, plot.y, line.x, plot.y + plot.height);
    dc.SetTextForeground(colour);
    const wxSize extent = dc.GetTextExtent(Utf8(line.label));
    const int y = line.probabilistic ? plot.y - extent.y : plot.y + plot.height + 2;
    dc.DrawText(Utf8(line.label), line.x - extent.x / 2, y);
}

void DrawLegend(wxDC& dc, const wxSize& size) {
    int x = kMargin;
    const int y = size.y - kMargin + 6;
    for (bool probabilistic : {false, true}) {
        const wxColour colour = probabilistic ? kProbabilisticColour : kWorstCaseColour;
        dc.SetPen(wxPen(colour, 2));
        dc.DrawLine(x, y + 7, x + 20, y + 7);
        dc.SetTextForeground(colour);
        const wxString text =
            Utf8(probabilistic ? res::kLegendProbabilistic : res::kLegendWorstCase);
        dc.DrawText(text, x + 24, y);
        x += 24 + dc.GetTextExtent(text).x + 20;
    }
}

}  // namespace

void DrawShareChart(wxDC& dc, const wxSize& size, const std::vector<ui::ContributionRow>& rows) {
    Clear(dc);
    const ui::BarChart chart = ui::LayOutShareBars(rows, size.x, size.y, kRowHeight, kLabelWidth);
    dc.SetPen(wxPen(kBarColour.ChangeLightness(60)));
    dc.SetBrush(wxBrush(kBarColour));
    for (const ui::ShareBar& bar : chart.bars) {
        dc.DrawText(Utf8(bar.label), 4, bar.box.y);
        dc.DrawRectangle(bar.box.x, bar.box.y, std::max(1, bar.box.width), bar.box.height);
        dc.DrawText(Utf8(bar.value), bar.box.x + bar.box.width + 4, bar.box.y);
    }
    if (chart.leftOut > 0) {
        dc.DrawText(Utf8(chart.leftOutText), 4, static_cast<int>(chart.bars.size()) * kRowHeight);
    }
}

void DrawHistogram(wxDC& dc, const wxSize& size, const analysis::SimulationResult& result,
                   int decimals) {
    Clear(dc);
    const ui::Histogram chart = ui::LayOutHistogram(result, size.x, size.y, kMargin, decimals);
    const ui::ChartBox& plot = chart.plot;
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(kBarColour));
    for (const ui::ChartBox& bar : chart.bars) {
        if (bar.height > 0) {
            dc.DrawRectangle(bar.x, bar.y, bar.width, bar.height);
        }
    }
    dc.SetPen(*wxBLACK_PEN);
    dc.DrawLine(plot.x, plot.y + plot.height, plot.x + plot.width, plot.y + plot.height);
    if (chart.bars.empty()) {
        return;
    }
    for (const ui::LimitLine& line : chart.limits) {
        DrawLimit(dc, line, plot);
    }
    DrawLegend(dc, size);
}

bool SaveChartPng(const wxSize& size, const std::function<void(wxDC&)>& draw,
                  const std::string& path) {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        draw(dc);
    }
    // Encoded in memory and written as the library writes every file, so that a failing disk
    // leaves an older picture whole and the toolkit shows no message of its own.
    wxMemoryOutputStream png;
    const bool encoded = bitmap.ConvertToImage().SaveFile(png, wxBITMAP_TYPE_PNG);
    std::string bytes(png.GetLength(), '\0');
    png.CopyTo(bytes.data(), bytes.size());
    if (!encoded || !base::ReplaceFileContents(path, bytes, base::InPlaceRewrite::kNever)) {
        ShowError(res::kSaveChartFailed + path);
        return false;
    }
    return true;
}

}  // namespace dimchain
