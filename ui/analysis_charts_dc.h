// The analysis charts drawn on a device context, for the window and for a PNG file alike.
#pragma once

#include <wx/dc.h>

#include <string>

#include "analysis/simulation.h"
#include "ui/logic/analysis_charts.h"

namespace dimchain {

void DrawShareChart(wxDC& dc, const wxSize& size, const std::vector<ui::ContributionRow>& rows);
void DrawHistogram(wxDC& dc, const wxSize& size, const analysis::SimulationResult& result,
                   int decimals);
// Draws with `draw` into a bitmap of `size` and saves it as PNG; false when it was not written
// (the user is told).
bool SaveChartPng(const wxSize& size, const std::function<void(wxDC&)>& draw,
                  const std::string& path);

}  // namespace dimchain
