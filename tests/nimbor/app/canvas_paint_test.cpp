// The canvas paints what its scene holds: linetypes as dashes, colours as they are, and an
// object far smaller than a pixel at the zoom that fits the drawing still as one pixel.
#include <gtest/gtest.h>

#include <string>

#include "host_session.h"
#include "png_colours.h"

namespace nimbor::app::testing {
namespace {

// Two horizontal red lines 200 mm long on layers CONT (continuous) and DASH (dashes of 6 mm and
// gaps of 4 mm), and a blue circle of 0.001 mm radius between them.
std::string Drawing(const std::string& dashedLayer) {
    return "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1015\n0\nENDSEC\n"
           "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n70\n1\n"
           "0\nLTYPE\n2\nDASH6\n70\n0\n73\n2\n40\n10.0\n49\n6.0\n74\n0\n49\n-4.0\n74\n0\n"
           "0\nENDTAB\n0\nTABLE\n2\nLAYER\n70\n2\n"
           "0\nLAYER\n2\nCONT\n70\n0\n62\n1\n6\nCONTINUOUS\n"
           "0\nLAYER\n2\nDASH\n70\n0\n62\n1\n6\n" +
           dashedLayer +
           "\n0\nENDTAB\n0\nENDSEC\n"
           "0\nSECTION\n2\nENTITIES\n"
           "0\nLINE\n5\n20\n8\nCONT\n10\n0\n20\n0\n11\n200\n21\n0\n"
           "0\nLINE\n5\n21\n8\nDASH\n10\n0\n20\n50\n11\n200\n21\n50\n"
           "0\nCIRCLE\n5\n22\n8\nCONT\n62\n5\n10\n100\n20\n25\n40\n0.001\n"
           "0\nENDSEC\n0\nEOF\n";
}

long RedPixels(HostSession& session, const std::string& dashedLayer, long* blue) {
    const std::string drawing = session.WriteFile("lines.dxf", Drawing(dashedLayer));
    const std::string shot = session.PathOf("lines.png");
    const HostRun run =
        session.RunScript("open " + drawing + "\nwrite screenshot " + shot + " canvas\n");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    *blue = CountPixels(shot, 0, 0, 255);
    return CountPixels(shot, 255, 0, 0);
}

TEST(CanvasPaintTest, DashedLinesAreDashedAndTinyObjectsStillShow) {
    HostSession session;
    long blue = 0;
    const long bothSolid = RedPixels(session, "CONTINUOUS", &blue);
    EXPECT_GE(blue, 1);
    const long oneDashed = RedPixels(session, "DASH6", &blue);
    EXPECT_GE(blue, 1);
    // The dashed line has six tenths of the ink of the solid one.
    ASSERT_GT(bothSolid, 400);
    const double dashedShare = static_cast<double>(oneDashed - bothSolid / 2) / (bothSolid / 2);
    EXPECT_NEAR(dashedShare, 0.6, 0.08);
}

}  // namespace
}  // namespace nimbor::app::testing
