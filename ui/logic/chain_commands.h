// The commands that work on the current calculation, as ordered calls into the engine, the
// drawing integration and the calculation files. The windows only forward their events here and
// show what these ask them to show.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/prompt_service.h"

namespace dimchain {

class CChainCalc;

namespace ui {

// The texts of the tolerance field dialog of the edit command.
struct LinkValueTexts {
    std::string nominal;
    std::string field;
    std::string upper;
    std::string lower;
};

// New values for one link from the analysis window: a tolerance field, or (with an empty field)
// deviations as fixed values.
struct LinkValueChange {
    std::string key;
    std::string field;
    double upperDev = 0.0;
    double lowerDev = 0.0;
};

// What the commands need from the windows.
class IChainWindow {
public:
    virtual ~IChainWindow() = default;
    // Rebuilds every row from the calculation.
    virtual void FillList() = 0;
    virtual void MinimizeFrame() = 0;
    // Shows the main frame in its normal size and position, also after it was maximised.
    virtual void RestoreFrame() = 0;
    virtual void SetTitleFrom(const std::string& nameOrPath) = 0;
    virtual void RebuildReportIfOpen() = 0;
    // Runs the tolerance field dialog in its editing mode over the texts; true after OK.
    virtual bool EditLinkValues(LinkValueTexts& texts) = 0;
};

// The calculation file dialogs: their filter, initial name and start. The open dialog offers the
// pattern "*.clc" as its name; the save dialog offers `saveName`, the calculation's own file name
// (empty for a calculation never saved), since a name that is a pattern would be saved as a file
// of that name.
FileDialogRequest CalcFileDialog(bool forOpen, const std::string& lastChosen,
                                 const std::string& saveName = {});
// `path` with ".clc" appended unless it ends exactly (case-sensitively) in ".clc".
std::string WithCalcExtension(const std::string& path);
// The open command's question: true with the chosen file; the settings remember it.
bool ChooseCalcToOpen(std::string& path);
// 1 save, -1 go on without saving, 0 cancel; asks "Сохранить изменения?" only when the
// calculation has unsaved changes.
int AskSaveChanges(const CChainCalc& calc);
// `text` without trailing white space; leading white space stays.
std::string TrimTrailingSpace(const std::string& text);

// Every command takes the key of the selected link, empty when no row is selected.
class ChainCommands {
public:
    // `filePath` is the calculation file the calculation was read from, empty for a new one.
    ChainCommands(CChainCalc& calc, IChainWindow& window, std::string filePath = {})
        : calc_(calc), window_(window), filePath_(std::move(filePath)) {}

    // Before the calculation is replaced or the library closes: true when the caller may go on.
    // A "yes" whose save does not happen (dialog cancelled, file not written) stops the caller,
    // so that no changes are lost without a word.
    bool QuerySave();
    // The save command; true when the file was written.
    bool SaveCalc();
    void AddLinks(int makeClosing);
    void Recalc();
    void ApplyToDoc(const std::string& key);
    void EditLink(const std::string& key);
    // Puts the analysis window's values on the links as an edit does (fixed by the user, the
    // nominal kept, written back by the settings' rule, the calculation marked modified), then
    // recalculates. Keys the calculation no longer holds are passed over.
    void ApplyLinkChanges(const std::vector<LinkValueChange>& changes);
    void DeleteLink(const std::string& key);
    void ShowLink(const std::string& key);
    void RefreshFromDoc();
    void MakeClosing(const std::string& key);
    // The end of an in-place renaming. A name with a comma is refused with a message (false):
    // it would not survive the calculation file.
    bool RenameLink(const std::string& key, const std::string& newText);

private:
    void WriteBackIfValid(const std::string& key);

    CChainCalc& calc_;
    IChainWindow& window_;
    std::string filePath_;  // the file last read or written
};

}  // namespace ui
}  // namespace dimchain
