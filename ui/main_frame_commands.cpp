// The main frame's commands: each declared command is bound here once and runs its handler.
#include "ui/main_frame.h"

#include "res/ui_strings.h"
#include "ui/analysis_window.h"
#include "ui/app_services.h"
#include "ui/chain_list.h"
#include "ui/logic/busy_flag.h"
#include "ui/logic/chain_commands.h"

namespace dimchain {

void CMainFrame::BindCommands() {
    // Every command has an enable rule here too: the chain list's commands are disabled while
    // the list does not exist.
    for (const ui::CommandDeclaration& command : ui::Commands()) {
        Bind(
            wxEVT_MENU, [this](wxCommandEvent& event) { RunCommand(event.GetId()); }, command.id);
        Bind(wxEVT_UPDATE_UI, &CMainFrame::OnUpdateCommand, this, command.id);
    }
}

void CMainFrame::OnUpdateCommand(wxUpdateUIEvent& event) {
    event.Enable(ui::IsCommandEnabled(event.GetId(), CommandState()));
}

void CMainFrame::RunCommand(int id) {
    const ui::CommandDeclaration* command = ui::FindCommand(id);
    if (command == nullptr || !ui::IsCommandEnabled(id, CommandState())) {
        return;
    }
    ui::ICommandHandlers& handlers = *this;
    (handlers.*(command->handler))();
}

void CMainFrame::OnList(
    const std::function<void(ui::ChainCommands&, const std::string& selectedKey)>& run) {
    ui::ChainCommands* commands = chainList_ != nullptr ? chainList_->Commands() : nullptr;
    if (commands != nullptr) {
        run(*commands, chainList_->SelectedKey());
    }
}

void CMainFrame::NewCalc() {
    if (ui::IsBusy() || (chainList_ != nullptr && !chainList_->QuerySave())) {
        return;
    }
    AppServices().NewCalculation(0, res::kNewCalcName);
}

void CMainFrame::OpenCalc() {
    if (ui::IsBusy() || (chainList_ != nullptr && !chainList_->QuerySave())) {
        return;
    }
    std::string path;
    if (ui::ChooseCalcToOpen(path)) {
        AppServices().NewCalculation(1, path);
    }
}

void CMainFrame::Report() {
    AppServices().OnReport();
}

void CMainFrame::Analysis() {
    if (chainList_ == nullptr || chainList_->Calc() == nullptr) {
        return;
    }
    // Owned as the report is: by the host's main window, beside the library's frame.
    ShowAnalysis(*chainList_->Calc(), GetParent(),
                 [this](const std::vector<ui::LinkValueChange>& changes) {
                     if (ui::IsBusy()) {
                         return;
                     }
                     OnList([&changes](ui::ChainCommands& commands, const std::string&) {
                         commands.ApplyLinkChanges(changes);
                     });
                 });
}

void CMainFrame::Settings() {
    AppServices().OnSettings();
}

void CMainFrame::Help() {
    AppServices().ShowHelp(0);
}

// The calculation's commands; their rules hold only while a calculation is shown.

void CMainFrame::SaveCalc() {
    OnList([](ui::ChainCommands& commands, const std::string&) { commands.SaveCalc(); });
}

void CMainFrame::AddLinks() {
    OnList([](ui::ChainCommands& commands, const std::string&) { commands.AddLinks(0); });
}

void CMainFrame::PickClosing() {
    OnList([](ui::ChainCommands& commands, const std::string&) { commands.AddLinks(1); });
}

void CMainFrame::Recalc() {
    OnList([](ui::ChainCommands& commands, const std::string&) { commands.Recalc(); });
}

void CMainFrame::RefreshFromDoc() {
    OnList([](ui::ChainCommands& commands, const std::string&) { commands.RefreshFromDoc(); });
}

void CMainFrame::ApplyToDoc() {
    OnList([](ui::ChainCommands& commands, const std::string& key) { commands.ApplyToDoc(key); });
}

void CMainFrame::EditLink() {
    OnList([](ui::ChainCommands& commands, const std::string& key) { commands.EditLink(key); });
}

void CMainFrame::DeleteLink() {
    OnList([](ui::ChainCommands& commands, const std::string& key) { commands.DeleteLink(key); });
}

void CMainFrame::ShowLink() {
    OnList([](ui::ChainCommands& commands, const std::string& key) { commands.ShowLink(key); });
}

void CMainFrame::MakeClosing() {
    OnList([](ui::ChainCommands& commands, const std::string& key) { commands.MakeClosing(key); });
}

void CMainFrame::RenameLink() {
    if (chainList_ != nullptr) {
        chainList_->StartRename();
    }
}

}  // namespace dimchain
