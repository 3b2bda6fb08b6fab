// The chain list's context menu as a user opens it, by the mouse and by the keyboard, with real
// input events: its items, the prompt of the highlighted item in the status bar, and no toolkit
// assertion on the way.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

#include "res/ids.h"
#include "tests/ui/support/gui_host.h"
#include "ui/logic/command_table.h"
#include "ui/logic/toolkit_ids.h"

namespace dimchain::testing {
namespace {

using namespace res;

// What the test sees of a context menu while it is open: its items, and what the status bar
// showed for the item the keyboard highlighted. The menu is left with Escape.
class MenuWatch {
public:
    MenuWatch(wxWindow& owner, wxFrame& frame) : owner_(owner), frame_(frame) {
        owner_.Bind(wxEVT_MENU_OPEN, &MenuWatch::OnOpen, this);
        owner_.Bind(wxEVT_MENU_HIGHLIGHT, &MenuWatch::OnHighlight, this);
        owner_.Bind(wxEVT_MENU_CLOSE, &MenuWatch::OnClose, this);
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Step(); });
    }
    ~MenuWatch() {
        owner_.Unbind(wxEVT_MENU_OPEN, &MenuWatch::OnOpen, this);
        owner_.Unbind(wxEVT_MENU_HIGHLIGHT, &MenuWatch::OnHighlight, this);
        owner_.Unbind(wxEVT_MENU_CLOSE, &MenuWatch::OnClose, this);
    }

    std::vector<std::string> labels;
    std::vector<int> commands;
    int highlighted = wxID_NONE;
    std::string statusWhileHighlighted;
    bool closed = false;
    // Where the screen around the frame goes while the menu is open; empty for no picture.
    std::string screenshot;

private:
    void OnOpen(wxMenuEvent& event) {
        if (wxMenu* menu = event.GetMenu(); menu != nullptr && labels.empty()) {
            for (const wxMenuItem* item : menu->GetMenuItems()) {
                if (!item->IsSeparator()) {
                    labels.push_back(item->GetItemLabelText().utf8_string());
                    commands.push_back(ui::CommandOfToolkitId(item->GetId()));
                }
            }
        }
        // The menu takes the keyboard once it is up.
        timer_.StartOnce(300);
        event.Skip();
    }
    void OnHighlight(wxMenuEvent& event) {
        // Leaving an item highlights "none" as the menu closes.
        if (event.GetMenuId() != wxID_NONE) {
            highlighted = event.GetMenuId();
        }
        event.Skip();
        // The library's handler runs after this one; its status text is read a moment later.
    }
    void OnClose(wxMenuEvent& event) {
        closed = true;
        event.Skip();
    }
    void Step() {
        wxUIActionSimulator input;
        if (step_++ == 0) {
            input.Char(WXK_DOWN);
            timer_.StartOnce(300);
        } else {
            statusWhileHighlighted = frame_.GetStatusBar()->GetStatusText().utf8_string();
            if (!screenshot.empty()) {
                SaveScreen(screenshot);
            }
            input.Char(WXK_ESCAPE);
        }
    }

    void SaveScreen(const std::string& path) {
        const wxRect rect = frame_.GetScreenRect().Inflate(0, 0).Union(
            wxRect(frame_.GetScreenPosition(), wxSize(frame_.GetSize().x + 200, 500)));
        wxBitmap shot(rect.width, rect.height);
        {
            wxScreenDC screen;
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
        }
        shot.ConvertToImage().SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
    }

    wxWindow& owner_;
    wxFrame& frame_;
    int step_ = 0;
    wxTimer timer_;
};

struct OpenWay {
    const char* name;
    std::function<void(wxListCtrl& list, long row)> open;
};

class ContextMenuTest : public GuiHostTest, public ::testing::WithParamInterface<OpenWay> {};

TEST_P(ContextMenuTest, OffersTheListCommandsAndShowsThePromptOfTheHighlightedOne) {
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        QueuePicks(shaft.Steps());
        Command(ID_LINK_ADD);
        SelectRow(0);
        MainFrame()->Raise();
        List()->SetFocus();
        EXPECT_TRUE(FlushUntil([&] { return wxWindow::FindFocus() == List(); }));
        {
            MenuWatch watch(*List(), *MainFrame());
            watch.screenshot = ArtefactsDir() + "/context_menu_" + GetParam().name + ".png";
            GetParam().open(*List(), 0);
            EXPECT_TRUE(FlushUntil([&] { return watch.closed; })) << "no menu opened";
            EXPECT_THAT(
                watch.labels,
                ::testing::ElementsAre("Удалить", "Показать звено", "Переименовать звено",
                                       "Редактировать звено", "Обновить данные ",
                                       "Изменить в документ", "Замыкающее звено", "Пересчитать"));
            EXPECT_THAT(watch.commands,
                        ::testing::ElementsAre(ID_LINK_DELETE, ID_LINK_SHOW, ID_LINK_RENAME,
                                               ID_LINK_EDIT, ID_DOC_REFRESH, ID_DOC_APPLY,
                                               ID_LINK_MAKECLOSING, ID_CALC_RECALC));
            const ui::CommandDeclaration* text =
                ui::FindCommand(ui::CommandOfToolkitId(watch.highlighted));
            EXPECT_NE(text, nullptr) << "the keyboard highlighted no command";
            EXPECT_EQ(watch.statusWhileHighlighted, text != nullptr ? text->prompt : "");
        }
        Flush();
        EXPECT_EQ(MainFrame()->GetStatusBar()->GetStatusText().utf8_string(), " ");
        answers.answers.push_back({wxID_NO, {}, {}});
        EXPECT_TRUE(CloseMain());
    });
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndKeyboard, ContextMenuTest,
                         ::testing::Values(OpenWay{"RightClick",
                                                   [](wxListCtrl& list, long row) {
                                                       wxRect rect;
                                                       list.GetItemRect(row, rect);
                                                       wxUIActionSimulator input;
                                                       input.MouseMove(list.ClientToScreen(
                                                           rect.GetPosition() +
                                                           wxPoint(20, rect.height / 2)));
                                                       input.MouseClick(wxMOUSE_BTN_RIGHT);
                                                   }},
                                           OpenWay{"ShiftF10",
                                                   [](wxListCtrl&, long) {
                                                       wxUIActionSimulator input;
                                                       input.Char(WXK_F10, wxMOD_SHIFT);
                                                   }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dimchain::testing
