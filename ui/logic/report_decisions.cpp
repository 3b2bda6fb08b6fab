#include "ui/logic/report_decisions.h"

#include "base/file_replace.h"
#include "base/platform.h"
#include "res/report_strings.h"

namespace dimchain::ui {

namespace {

// Report files are named by the file chooser of this system, with its separators.
std::string NameOf(const std::string& path) {
    const size_t cut = base::LastPathSeparator(path);
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

}  // namespace

FileDialogRequest ReportSaveDialog() {
    FileDialogRequest request;
    request.filter = std::string(res::kReportFilterName) + "|*" + res::kReportExtension;
    request.defaultExtension = res::kReportExtension;
    request.overwritePrompt = true;
    return request;
}

std::string WithReportExtension(const std::string& path) {
    const std::string name = NameOf(path);
    // A leading dot makes a hidden name, not an extension.
    const size_t dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    return hasExtension ? path : path + res::kReportExtension;
}

std::string ReportCaption(const std::string& savedPath) {
    const std::string window = res::kReportWindowTitle;
    return savedPath.empty() ? window : NameOf(savedPath) + " - " + window;
}

std::string SaveChangesQuestion(const std::string& savedPath) {
    const std::string name = savedPath.empty() ? res::kReportWindowTitle : NameOf(savedPath);
    return res::kReportSaveQuestionStart + name + res::kReportSaveQuestionEnd;
}

bool AsksBeforeClosing(int closePrompt, bool changed) {
    return closePrompt != 0 && changed;
}

CloseStep StepForAnswer(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::kYes:
            return CloseStep::kSaveThenClose;
        case MessageAnswer::kNo:
            return CloseStep::kClose;
        default:
            return CloseStep::kStay;
    }
}

bool ReportFile::Save(IReportPage& page) {
    if (!path_.empty()) {
        return SaveAs(page, path_);
    }
    std::string chosen;
    if (!Prompts().AskSaveFile(ReportSaveDialog(), chosen) || chosen.empty()) {
        return false;
    }
    return SaveAs(page, WithReportExtension(chosen));
}

bool ReportFile::SaveAs(IReportPage& page, const std::string& path) {
    // The old file stays whole until the new text is complete: a full disk must not cost the
    // user the report saved before.
    if (!base::ReplaceFileContents(path, page.Text(),
                                   base::InPlaceRewrite::kWhereNoFileCanBeMade)) {
        // Reporting success for a report that is not on disk would lose it on closing.
        ShowError(res::kReportSaveFailedMessage + path);
        return false;
    }
    path_ = path;
    page.MarkSaved();
    return true;
}

bool ReportFile::MayClose(IReportPage& page, int closePrompt) {
    if (!AsksBeforeClosing(closePrompt, page.IsChanged())) {
        return true;
    }
    const MessageAnswer answer =
        Prompts().ShowMessage(SaveChangesQuestion(path_), MessageButtons::kYesNoCancel);
    switch (StepForAnswer(answer)) {
        case CloseStep::kSaveThenClose:
            return Save(page);
        case CloseStep::kClose:
            return true;
        case CloseStep::kStay:
            return false;
    }
    return false;
}

}  // namespace dimchain::ui
