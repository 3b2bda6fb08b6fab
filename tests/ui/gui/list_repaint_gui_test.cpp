// What the chain list paints again after a pick that only adds a row: the rows from the new one
// down, not the rows above it or the header, and what the screen then shows is what a whole
// repaint of the list shows.
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <wx/listctrl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "res/ids.h"
#include "tests/ui/support/gui_host.h"

namespace dimchain::testing {
namespace {

using namespace res;

// Takes note of every area a window paints, and lets the window paint it.
class PaintLog : public wxEvtHandler {
public:
    explicit PaintLog(wxWindow& window) : window_(window) {
        Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
            painted.push_back(window_.GetUpdateRegion().GetBox());
            event.Skip();
        });
        window_.PushEventHandler(this);
    }
    ~PaintLog() override { window_.RemoveEventHandler(this); }

    std::vector<wxRect> painted;

private:
    wxWindow& window_;
};

// The window's pixels as the display shows them now, not as the window would draw itself.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> bytes;
    bool operator==(const ScreenPixels& other) const {
        return width == other.width && height == other.height && bytes == other.bytes;
    }
};

ScreenPixels OnScreen(wxWindow& window) {
    ScreenPixels shot;
    GdkWindow* drawn = window.GTKGetDrawingWindow();
    const wxSize size = window.GetClientSize();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(drawn, 0, 0, size.x, size.y);
    if (pixbuf == nullptr) {
        return shot;
    }
    shot.width = gdk_pixbuf_get_width(pixbuf);
    shot.height = gdk_pixbuf_get_height(pixbuf);
    const int rowBytes = shot.width * gdk_pixbuf_get_n_channels(pixbuf);
    const unsigned char* pixels = gdk_pixbuf_get_pixels(pixbuf);
    for (int y = 0; y < shot.height; ++y) {
        const unsigned char* row = pixels + y * gdk_pixbuf_get_rowstride(pixbuf);
        shot.bytes.insert(shot.bytes.end(), row, row + rowBytes);
    }
    g_object_unref(pixbuf);
    return shot;
}

class ListRepaintTest : public GuiHostTest {
protected:
    wxWindow* Rows() const { return List()->GetTargetWindow(); }
    wxWindow* Header() const {
        for (wxWindow* child : List()->GetChildren()) {
            if (child != Rows() && child->GetPosition().y == 0) {
                return child;
            }
        }
        return nullptr;
    }
    // Everything waiting to be painted, painted.
    void PaintNow() {
        Flush();
        MainFrame()->Update();
    }
    // The top of row `row` in the rows' window, the list scrolled to its top.
    int RowTop(long row) const {
        wxRect rect;
        List()->GetItemRect(0, rect);
        return static_cast<int>(row) * rect.height;
    }
    // Rows sorted by name, the first first, so that every pick of the shaft adds its row
    // under the rows there are.
    void SortByNameUpwards() {
        wxListEvent click(wxEVT_LIST_COL_CLICK, List()->GetId());
        click.SetEventObject(List());
        click.m_col = 0;
        List()->ProcessWindowEvent(click);
        PaintNow();
    }
};

// How much of the list the window shows: all of it as it opens, or a row and a half, so that
// the scroll bar comes and the later rows are added under what is seen.
struct ListHeight {
    const char* name;
    bool rowAndAHalf;
};

class AddedRowRepaint : public ListRepaintTest, public ::testing::WithParamInterface<ListHeight> {
protected:
    // Makes the rows' window a row and a half high, the frame keeping its width.
    void ShowARowAndAHalf() {
        wxRect row;
        List()->GetItemRect(0, row);
        const int surplus = Rows()->GetClientSize().y - row.height * 3 / 2;
        const wxSize frame = MainFrame()->GetSize();
        MainFrame()->SetSize(frame.x, frame.y - surplus);
        ASSERT_TRUE(FlushUntil([&] { return Rows()->GetClientSize().y < 2 * row.height; }));
    }
    void StartLogs() {
        rowsLog = std::make_unique<PaintLog>(*Rows());
        headerLog = std::make_unique<PaintLog>(*Header());
    }
    void ClearLogs() {
        rowsLog->painted.clear();
        headerLog->painted.clear();
    }
    // The display paints in its own time: paints until two rounds in a row paint nothing, and
    // forgets what was painted.
    bool Settle() {
        int quiet = 0;
        for (int round = 0; round < 200 && quiet < 2; ++round) {
            ClearLogs();
            PaintNow();
            quiet = rowsLog->painted.empty() && headerLog->painted.empty() ? quiet + 1 : 0;
        }
        ClearLogs();
        return quiet == 2;
    }
    // Paints until `done` holds, and a few rounds more for anything painted late.
    bool PaintUntil(const std::function<bool()>& done) {
        int round = 0;
        for (; round < 200 && !done(); ++round) {
            PaintNow();
        }
        for (int late = 0; late < 3; ++late) {
            PaintNow();
        }
        return done();
    }
    bool RowsPaintedWhole() const {
        const wxRect whole(wxPoint(0, 0), Rows()->GetClientSize());
        for (const wxRect& area : rowsLog->painted) {
            if (area.Contains(whole)) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<PaintLog> rowsLog;
    std::unique_ptr<PaintLog> headerLog;
};

TEST_P(AddedRowRepaint, RepaintsTheRowsFromItsPlaceDownAndShowsAsAWholeRepaint) {
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        SortByNameUpwards();
        ASSERT_NE(Header(), nullptr);
        StartLogs();
        ScreenPixels before;
        for (int step : shaft.Steps()) {
            driver.QueueAction([&] {
                if (GetParam().rowAndAHalf && List()->GetItemCount() == 1) {
                    ShowARowAndAHalf();
                }
                ASSERT_TRUE(Settle());
                before = OnScreen(*Rows());
            });
            const nimbor::model::Point at = ClickPointOf(*drawing, step);
            driver.QueuePoint(at.x, at.y);
            driver.QueueAction([&] {
                const long added = List()->GetItemCount() - 1;
                const std::string pick = "after the pick that made row " + std::to_string(added);
                ASSERT_EQ(List()->GetItemText(added, 0), "A" + std::to_string(added + 1)) << pick;
                ASSERT_EQ(List()->GetTopItem(), 0) << pick;
                const int height = Rows()->GetClientSize().y;
                const bool seen = RowTop(added) < height;
                PaintUntil([&] { return !seen || !rowsLog->painted.empty(); });
                // The first row may have the toolkit lay the empty list out anew, header and
                // all (it does when the library's window is not the program's first); and when
                // the rows first outgrow the window, the scroll bar comes, and GTK lays the list
                // out and paints it anew.
                const bool outgrown = height >= RowTop(added) && height < RowTop(added + 1);
                if (added > 0 && !outgrown) {
                    EXPECT_TRUE(headerLog->painted.empty()) << pick;
                    EXPECT_EQ(rowsLog->painted.empty(), !seen) << pick;
                    for (const wxRect& area : rowsLog->painted) {
                        EXPECT_GE(area.GetTop(), RowTop(added)) << pick;
                    }
                }
                const ScreenPixels shown = OnScreen(*Rows());
                EXPECT_EQ(shown == before, !seen) << pick << ": the new row is seen: " << seen;
                ClearLogs();
                Rows()->Refresh();
                ASSERT_TRUE(PaintUntil([&] { return RowsPaintedWhole(); })) << pick;
                EXPECT_TRUE(shown == OnScreen(*Rows()))
                    << pick << ": the screen differs from a whole repaint";
            });
        }
        driver.QueueEnd();
        Command(ID_LINK_ADD);
        ASSERT_EQ(List()->GetItemCount(), static_cast<int>(shaft.Steps().size()));
        rowsLog.reset();
        headerLog.reset();
        answers.answers.push_back({wxID_NO, {}, {}});
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_EQ(answers.unanswered, 0);
}

INSTANTIATE_TEST_SUITE_P(Heights, AddedRowRepaint,
                         ::testing::Values(ListHeight{"AsOpened", false},
                                           ListHeight{"ARowAndAHalf", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dimchain::testing
