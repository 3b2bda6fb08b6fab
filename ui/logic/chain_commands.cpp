#include "ui/logic/chain_commands.h"
#include "files/calc_file_io.h"
#include "host/add_link.h"

#include <cmath>

#include "analysis/inverse_problem.h"
#include "common/c_number.h"
#include "common/path_util.h"
#include "common/tune_settings.h"
#include "engine/chain_calc.h"
#include "engine/messages.h"
#include "host/calc_settings.h"
#include "host/helpers.h"
#include "host/host_guard.h"
#include "host/host_messages.h"
#include "host/host_tolerances.h"
#include "host/link_tags.h"
#include "host/picking.h"
#include "host/write_back.h"
#include "res/ui_strings.h"
#include "ui/logic/busy_flag.h"

namespace dimchain::ui {

FileDialogRequest CalcFileDialog(bool forOpen, const std::string& lastChosen,
                                 const std::string& saveName) {
    FileDialogRequest request;
    request.filter = res::kCalcFileFilter;
    request.initialName = forOpen ? std::string(res::kCalcFileInitialName) : saveName;
    request.initialPath = lastChosen;
    request.fileMustExist = forOpen;
    request.overwritePrompt = !forOpen;
    return request;
}

std::string WithCalcExtension(const std::string& path) {
    const std::string extension = res::kCalcFileExtension;
    const bool hasIt =
        path.size() >= extension.size() &&
        path.compare(path.size() - extension.size(), extension.size(), extension) == 0;
    return hasIt ? path : path + extension;
}

bool ChooseCalcToOpen(std::string& path) {
    CTuneSettings& settings = TuneSettings();
    if (!Prompts().AskOpenFile(CalcFileDialog(true, settings.csDefaultDir), path)) {
        return false;
    }
    settings.csDefaultDir = path;
    return true;
}

std::string TrimTrailingSpace(const std::string& text) {
    const size_t end = text.find_last_not_of(" \t\r\n\v\f");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int AskSaveChanges(const CChainCalc& calc) {
    if (calc.modified == 0) {
        return -1;
    }
    switch (Prompts().ShowMessage(msg::kSaveChanges, MessageButtons::kYesNoCancel)) {
        case MessageAnswer::kYes:
            return 1;
        case MessageAnswer::kNo:
            return -1;
        default:
            return 0;
    }
}

bool ChainCommands::QuerySave() {
    switch (AskSaveChanges(calc_)) {
        case 0:
            return false;
        case 1:
            return SaveCalc();
        default:
            return true;
    }
}

bool ChainCommands::SaveCalc() {
    CTuneSettings& settings = TuneSettings();
    std::string chosen;
    const std::string name = filePath_.empty() ? std::string() : FileNamePart(filePath_);
    if (!Prompts().AskSaveFile(CalcFileDialog(false, settings.csDefaultDir, name), chosen)) {
        return false;
    }
    settings.csDefaultDir = chosen;
    const std::string path = WithCalcExtension(chosen);
    const bool saved = SaveToFile(calc_, path);
    if (saved) {
        filePath_ = path;
        window_.SetTitleFrom(path);
    }
    RefreshCommandState();
    return saved;
}

void ChainCommands::AddLinks(int makeClosing) {
    BusyScope busy;
    const bool minimize = TuneSettings().bMinimize == 1;
    if (minimize) {
        window_.MinimizeFrame();
    }
    PickLinks(calc_, makeClosing);
    window_.FillList();
    if (minimize) {
        window_.RestoreFrame();
    }
}

void ChainCommands::WriteBackIfValid(const std::string& key) {
    CChainLink view;
    calc_.GetLinkView(key, view);
    if (calc_.links.Contains(key) && view.valid == 1) {
        WriteLinkToDimension(nullptr, view);
    }
}

void ChainCommands::Recalc() {
    BusyScope busy;
    ShowMessages(calc_.Recalculate(CalcOptionsOf(TuneSettings(), 0)));
    if (TuneSettings().bAutoSave == 1) {
        WriteBackIfValid(calc_.closingKey);
    }
    window_.RebuildReportIfOpen();
    window_.FillList();
}

void ChainCommands::ApplyToDoc(const std::string& key) {
    BusyScope busy;
    if (!key.empty()) {
        WriteBackIfValid(key);
    }
}

void ChainCommands::EditLink(const std::string& key) {
    if (key.empty() || key == calc_.closingKey) {
        return;
    }
    const CTuneSettings& settings = TuneSettings();
    CChainLink view;
    calc_.GetLinkView(key, view);
    LinkValueTexts texts;
    texts.nominal = settings.Format(std::fabs(view.nominal));
    texts.field = view.quality;
    texts.upper = settings.Format(view.upperDev);
    texts.lower = settings.Format(view.lowerDev);
    if (!window_.EditLinkValues(texts)) {
        return;
    }
    CChainLink& link = calc_.links.FindOrCreate(key);
    link.ClearValues();
    const double nominal = ParseLeadingDouble(texts.nominal);
    if (!texts.field.empty()) {
        // A field's own deviations take precedence over typed ones.
        ApplyValuesFromHost(link, nominal, kNotSet, kNotSet, texts.field, 1);
    } else {
        ApplyValuesFromHost(link, nominal, ParseLeadingDouble(texts.upper),
                            ParseLeadingDouble(texts.lower), std::string(), 1);
    }
    calc_.hasUserValues = 1;
    calc_.modified = 1;
    calc_.calculated = 0;
    if (settings.bAutoSave == 1) {
        WriteBackIfValid(key);
    }
    window_.FillList();
}

void ChainCommands::ApplyLinkChanges(const std::vector<LinkValueChange>& changes) {
    bool changed = false;
    // Written back as the links now are, not as the last calculation left them.
    calc_.calculated = 0;
    for (const LinkValueChange& change : changes) {
        CChainLink* link = calc_.links.Find(change.key);
        if (link == nullptr || change.key == calc_.closingKey) {
            continue;
        }
        analysis::ClearValuesKeepingNominal(*link);
        if (!change.field.empty()) {
            ApplyValuesFromHost(*link, kNotSet, kNotSet, kNotSet, change.field, 1);
        } else {
            ApplyValuesFromHost(*link, kNotSet, change.upperDev, change.lowerDev, std::string(), 1);
        }
        changed = true;
        if (TuneSettings().bAutoSave == 1) {
            WriteBackIfValid(change.key);
        }
    }
    if (changed) {
        calc_.hasUserValues = 1;
        calc_.modified = 1;
    }
    Recalc();
}

void ChainCommands::DeleteLink(const std::string& key) {
    // The Delete key reaches the list without an enable rule.
    if (IsBusy()) {
        return;
    }
    BusyScope busy;
    if (!key.empty()) {
        calc_.RemoveLink(key);
        window_.FillList();
    }
}

void ChainCommands::ShowLink(const std::string& key) {
    BusyScope busy;
    if (key.empty()) {
        return;
    }
    CChainLink& link = calc_.links.FindOrCreate(key);
    const bool found = GuardHostCalls(msg::kHostFailure, [&] { FindTaggedObject(link, key); });
    if (!found) {
        // The failure has been reported; asking for a new object would fail the same way.
    } else if (link.hostRef != 0) {
        HLPLightObj(link.hostRef, false);
    } else {
        RepickLink(calc_, key);
    }
    window_.FillList();
}

void ChainCommands::RefreshFromDoc() {
    BusyScope busy;
    RefreshFromDrawing(calc_);
    window_.FillList();
}

void ChainCommands::MakeClosing(const std::string& key) {
    BusyScope busy;
    if (key.empty()) {
        return;
    }
    calc_.closingKey = key;
    if (TuneSettings().bAutoCalc == 1) {
        ShowMessages(calc_.Recalculate(CalcOptionsOf(TuneSettings(), 1)));
        window_.RebuildReportIfOpen();
    }
    window_.FillList();
}

bool ChainCommands::RenameLink(const std::string& key, const std::string& newText) {
    if (newText.find(',') != std::string::npos) {
        ShowError(res::kCommaInNameMessage);
        return false;
    }
    calc_.links.FindOrCreate(key).name = TrimTrailingSpace(newText);
    window_.FillList();
    return true;
}

}  // namespace dimchain::ui
