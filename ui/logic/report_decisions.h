// The report window's decisions about its file and its closing, made without a display: when a
// changed report asks before it goes, what each answer does, where a save goes, what the caption
// says. The window only holds the text; the questions and the file dialog go through the prompt
// service.
#pragma once

#include <string>

#include "common/prompt_service.h"

namespace dimchain::ui {

// The report's text as its window holds it.
class IReportPage {
public:
    virtual ~IReportPage() = default;
    // The text shown, with the user's edits.
    virtual std::string Text() const = 0;
    // Whether the user changed the text since it was built or last saved.
    virtual bool IsChanged() const = 0;
    // The text shown is now the one on disk.
    virtual void MarkSaved() = 0;
};

// The save dialog of a report that has no file yet: text files, ".txt", overwriting asked.
FileDialogRequest ReportSaveDialog();
// `path` with ".txt" added when its file name has no extension.
std::string WithReportExtension(const std::string& path);
// The window's caption: "Отчет" before the first save, then the file's name before it.
std::string ReportCaption(const std::string& savedPath);
// The question before a changed report goes, naming its file, or the window before a first save.
std::string SaveChangesQuestion(const std::string& savedPath);
// A changed report asks before it goes only while the settings' `bClosePrompt` is 1.
bool AsksBeforeClosing(int closePrompt, bool changed);

// What an answer to the save question does.
enum class CloseStep {
    kSaveThenClose,  // Yes: the report goes once it was saved
    kClose,          // No: the report goes, its changes are lost
    kStay,           // Cancel, or the box closed: the report stays as it is
};
CloseStep StepForAnswer(MessageAnswer answer);

// The file of one report: none until the first save, then the one every later save goes to.
class ReportFile {
public:
    const std::string& Path() const { return path_; }
    // Saves the page's text, asking for a file the first time; false when no file was chosen or
    // the file could not be written (the user is told, and the page stays changed).
    bool Save(IReportPage& page);
    // Saves to `path`, which later saves reuse.
    bool SaveAs(IReportPage& page, const std::string& path);
    // Whether the report may close (or take a new report): asks about a changed page when the
    // settings want it, and saves it first when the user says so.
    bool MayClose(IReportPage& page, int closePrompt);

private:
    std::string path_;
};

}  // namespace dimchain::ui
