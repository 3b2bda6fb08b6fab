// The chain list's header as it looks: every header whole and the sort triangle plain to see on
// whichever column sorts the rows. Screenshots of the main window on the way.
#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/imaglist.h>

#include <filesystem>

#include "res/ids.h"
#include "tests/ui/support/gui_host.h"
#include "ui/logic/chain_rows.h"

namespace dimchain::testing {
namespace {

using namespace res;

// What the toolkit's header renderer needs beside the text: a margin of 5 pixels either side,
// and the image with 2 pixels of its own.
constexpr int kRendererMargins = 2 * 5 + 2;
constexpr int kArrowWidth = 10;

class ListHeaderTest : public GuiHostTest {
protected:
    // The header window of the list: its child at the top.
    wxWindow* Header() const {
        for (wxWindow* child : List()->GetChildren()) {
            if (child->GetPosition().y == 0 && child->GetSize().y < List()->GetSize().y / 2) {
                return child;
            }
        }
        return nullptr;
    }
    void ClickHeader(int column) {
        wxListEvent event(wxEVT_LIST_COL_CLICK, List()->GetId());
        event.SetEventObject(List());
        event.m_col = column;
        List()->ProcessWindowEvent(event);
        Flush();
    }
    void NewShaft() { PickShaftChain(); }
};

TEST_F(ListHeaderTest, EveryHeaderShowsWholeWithTheSortMark) {
    std::string shot;
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        shot = SaveScreenshot("main_frame_new");
        wxWindow* header = Header();
        ASSERT_NE(header, nullptr);
        wxClientDC dc(header);
        dc.SetFont(header->GetFont());
        for (int column = 0; column < ui::kChainColumnCount; ++column) {
            const ui::ChainColumn& c = ui::kChainColumns[static_cast<size_t>(column)];
            const int text = dc.GetTextExtent(wxString::FromUTF8(c.header)).x;
            EXPECT_GE(List()->GetColumnWidth(column), text + kArrowWidth + kRendererMargins)
                << c.header;
            // Never narrower than the table made it.
            EXPECT_GE(List()->GetColumnWidth(column), c.width) << c.header;
        }
        EXPECT_TRUE(CloseMain());
    });
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// A window opened for the first time, with no place of its own stored, shows every column: none
// hides behind the edge of the list.
TEST_F(ListHeaderTest, AWindowWithoutAStoredPlaceShowsEveryColumn) {
    RunLibrary([&] {
        Command(ID_CALC_NEW);
        int columns = 0;
        for (int column = 0; column < ui::kChainColumnCount; ++column) {
            columns += List()->GetColumnWidth(column);
        }
        EXPECT_LE(columns, List()->GetClientSize().x);
        EXPECT_TRUE(CloseMain());
    });
}

// The opaque pixels of a picture: their count and the size of the box around them.
struct Mark {
    int pixels = 0;
    int width = 0;
    int height = 0;
};

Mark OpaquePart(const wxImage& image) {
    Mark mark;
    int minX = image.GetWidth(), maxX = -1, minY = image.GetHeight(), maxY = -1;
    for (int x = 0; x < image.GetWidth(); ++x) {
        for (int y = 0; y < image.GetHeight(); ++y) {
            const bool opaque = image.HasAlpha() ? image.GetAlpha(x, y) > 128
                                                 : !(image.HasMask() && image.IsTransparent(x, y));
            if (opaque) {
                ++mark.pixels;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    mark.width = maxX >= minX ? maxX - minX + 1 : 0;
    mark.height = maxY >= minY ? maxY - minY + 1 : 0;
    return mark;
}

TEST_F(ListHeaderTest, EveryColumnShowsTheTriangleOfItsDirectionWhenItSorts) {
    RunLibrary([&] {
        NewShaft();
        wxImageList* images = List()->GetImageList(wxIMAGE_LIST_SMALL);
        ASSERT_NE(images, nullptr);
        for (int sorted = 0; sorted < ui::kChainColumnCount; ++sorted) {
            for (int click = 0; click < 2; ++click) {
                ClickHeader(sorted);
                std::vector<int> shown;
                for (int column = 0; column < ui::kChainColumnCount; ++column) {
                    wxListItem item;
                    item.SetMask(wxLIST_MASK_IMAGE);
                    List()->GetColumn(column, item);
                    shown.push_back(item.GetImage());
                }
                ASSERT_GE(shown[static_cast<size_t>(sorted)], 0) << "column " << sorted;
                const wxImage mark =
                    images->GetBitmap(shown[static_cast<size_t>(sorted)]).ConvertToImage();
                const Mark part = OpaquePart(mark);
                EXPECT_GE(part.pixels, 20) << "column " << sorted;
                EXPECT_GE(part.width, 7) << "column " << sorted;
                EXPECT_GE(part.height, 4) << "column " << sorted;
                // Down: the wide side on top.
                const bool wideOnTop = OpaquePart(mark.GetSubImage(wxRect(0, 0, mark.GetWidth(),
                                                                          mark.GetHeight() / 2)))
                                           .pixels > part.pixels / 2;
                // Column 0 sorts descending from the start, so its first click turns it.
                const bool descending = sorted == 0 ? click == 1 : click == 0;
                EXPECT_EQ(wideOnTop, descending) << "column " << sorted << " click " << click;
                for (int column = 0; column < ui::kChainColumnCount; ++column) {
                    if (column != sorted) {
                        EXPECT_EQ(shown[static_cast<size_t>(column)], -1) << "column " << column;
                    }
                }
            }
        }
        ClickHeader(1);
        SaveScreenshot("main_frame_sorted_by_nominal");
        answers.answers.push_back({wxID_NO, {}, {}});
        EXPECT_TRUE(CloseMain());
    });
}

}  // namespace
}  // namespace dimchain::testing
