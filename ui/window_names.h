// Names the library gives its windows (wxWindow::GetName), so that the host's script mode and the
// tests can find them.
#pragma once

namespace dimchain::ui {

// String constants that label the library's windows, so that code which creates a window and code
// which looks it up can share one spelling. The constants are inline, so every source file that
// includes the header refers to the same object. A changed literal still compiles, but anything
// outside that spells the name by hand stops matching.
inline constexpr const char* kMainFrameName = "dimchain_main";
inline constexpr const char* kChainListName = "dimchain_list";
inline constexpr const char* kReportFrameName = "dimchain_report";
// The report frame's name is the whole beginning of this one, so a lookup has to compare complete
// names; a prefix match on "dimchain_report" would hit both.
inline constexpr const char* kReportTextName = "dimchain_report_text";
inline constexpr const char* kAnalysisFrameName = "dimchain_analysis";
inline constexpr const char* kAnalysisBookName = "dimchain_analysis_pages";
inline constexpr const char* kContributionListName = "dimchain_analysis_shares";
// Differs from "dimchain_analysis_shares" only after "share", so neither can be shortened to that
// common part.
inline constexpr const char* kShareChartName = "dimchain_analysis_share_chart";
inline constexpr const char* kAssembliesName = "dimchain_analysis_assemblies";
inline constexpr const char* kSeedName = "dimchain_analysis_seed";
inline constexpr const char* kRunName = "dimchain_analysis_run";
inline constexpr const char* kCancelName = "dimchain_analysis_cancel";
inline constexpr const char* kProgressName = "dimchain_analysis_progress";
inline constexpr const char* kHistogramName = "dimchain_analysis_histogram";
inline constexpr const char* kSummaryName = "dimchain_analysis_summary";
inline constexpr const char* kRequiredUpperName = "dimchain_analysis_upper";
inline constexpr const char* kRequiredLowerName = "dimchain_analysis_lower";
inline constexpr const char* kInverseMethodName = "dimchain_analysis_method";
inline constexpr const char* kFreeLinksName = "dimchain_analysis_free";
inline constexpr const char* kAdjustingName = "dimchain_analysis_adjusting";
inline constexpr const char* kSolveName = "dimchain_analysis_solve";
inline constexpr const char* kApplyName = "dimchain_analysis_apply";
inline constexpr const char* kProposalListName = "dimchain_analysis_proposal";
inline constexpr const char* kInverseMessageName = "dimchain_analysis_message";
inline constexpr const char* kSaveTableName = "dimchain_analysis_save_table";
inline constexpr const char* kSaveChartName = "dimchain_analysis_save_chart";

}  // namespace dimchain::ui
