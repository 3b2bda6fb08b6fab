// The main frame's commands: each declared command is bound here once and runs its handler.
#include "ui/main_frame.h"

#include "res/ui_strings.h"
#include "shell/dimchain_app.h"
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

ui::ChainCommands* CMainFrame::ListCommands() const {
    return chainList_ != nullptr ? chainList_->Commands() : nullptr;
}

std::string CMainFrame::SelectedKey() const {
    return chainList_ != nullptr ? chainList_->SelectedKey() : std::string();
}

void CMainFrame::NewCalc() {
    if (ui::IsBusy() || (chainList_ != nullptr && !chainList_->QuerySave())) {
        return;
    }
    TheApp().NewCalculation(0, res::kNewCalcName);
}

void CMainFrame::OpenCalc() {
    if (ui::IsBusy() || (chainList_ != nullptr && !chainList_->QuerySave())) {
        return;
    }
    std::string path;
    if (ui::ChooseCalcToOpen(path)) {
        TheApp().NewCalculation(1, path);
    }
}

void CMainFrame::Report() {
    TheApp().OnReport();
}

void CMainFrame::Settings() {
    TheApp().OnSettings();
}

void CMainFrame::Help() {
    TheApp().ShowHelp(0);
}

// The calculation's commands; their rules hold only while a calculation is shown.

void CMainFrame::SaveCalc() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->SaveCalc();
    }
}

void CMainFrame::AddLinks() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->AddLinks(0);
    }
}

void CMainFrame::PickClosing() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->AddLinks(1);
    }
}

void CMainFrame::Recalc() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->Recalc();
    }
}

void CMainFrame::RefreshFromDoc() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->RefreshFromDoc();
    }
}

void CMainFrame::ApplyToDoc() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->ApplyToDoc(SelectedKey());
    }
}

void CMainFrame::EditLink() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->EditLink(SelectedKey());
    }
}

void CMainFrame::DeleteLink() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->DeleteLink(SelectedKey());
    }
}

void CMainFrame::ShowLink() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->ShowLink(SelectedKey());
    }
}

void CMainFrame::MakeClosing() {
    if (ui::ChainCommands* commands = ListCommands()) {
        commands->MakeClosing(SelectedKey());
    }
}

void CMainFrame::RenameLink() {
    if (chainList_ != nullptr) {
        chainList_->StartRename();
    }
}

}  // namespace dimchain
