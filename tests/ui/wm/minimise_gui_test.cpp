// With a window manager on the display: the library's window gets out of the user's way while the
// user picks in the drawing, and comes back when the input ends, as the settings ask.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/tune_settings.h"
#include "res/ids.h"
#include "tests/ui/support/gui_host.h"
#include "tests/ui/wm/window_manager.h"

namespace dimchain::testing {
namespace {

class MinimiseTest : public GuiHostTest {
protected:
    std::string SettingsFile() const { return settingsDir + "/nimbor/DimChain.cfg"; }

    // Picks one dimension; reports whether the main window was minimised while the input ran.
    bool MinimisedWhilePicking() {
        bool minimised = false;
        Command(res::ID_CALC_NEW);
        const nimbor::model::Point at = ClickPointOf(*drawing, shaft.step20);
        driver.QueuePoint(at.x, at.y);
        driver.QueueAction(
            [&] { minimised = FlushUntil([&] { return MainFrame()->IsIconized(); }); });
        driver.QueueEnd();
        Command(res::ID_LINK_ADD);
        return minimised;
    }

    void CloseWithoutSaving() {
        answers.answers.push_back({wxID_NO});
        EXPECT_TRUE(CloseMain());
    }

    WindowManager windowManager;
};

TEST_F(MinimiseTest, MainWindowIsMinimisedWhileTheUserPicksAndRestoredAfter) {
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not come up on the display";
    RunLibrary([&] {
        EXPECT_TRUE(MinimisedWhilePicking());
        EXPECT_TRUE(FlushUntil([&] { return !MainFrame()->IsIconized(); }));
        EXPECT_TRUE(MainFrame()->IsShown());
        EXPECT_EQ(Rows().size(), 1u);
        CloseWithoutSaving();
    });
}

TEST_F(MinimiseTest, MainWindowStaysWhenTheSettingsSaySo) {
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not come up on the display";
    std::filesystem::create_directories(std::filesystem::path(SettingsFile()).parent_path());
    ASSERT_TRUE(WriteTuneInt(SettingsFile(), "Tune", "bMinimize", 0));
    RunLibrary([&] {
        EXPECT_FALSE(MinimisedWhilePicking());
        EXPECT_EQ(Rows().size(), 1u);
        CloseWithoutSaving();
    });
}

}  // namespace
}  // namespace dimchain::testing
